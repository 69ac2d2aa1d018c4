#pragma once
// The one-time consent panel. Until the player accepts, the consent gate stays closed: no request
// leaves the game and the host hears no analytics. The answer is kept for the installation.
#include <string>

#include "engine/core/SingleInstance.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class UIButton;
}  // namespace engine

namespace zk {

class privacyPolicy : public engine::SingleInstance<privacyPolicy> {
public:
    static constexpr const char* kConsentKey = "GDPR";
    static constexpr int kAccepted = 3;

    engine::Handle<engine::GameObject> GDPRPanel;
    engine::Handle<engine::UIButton> acceptButton;
    engine::Handle<engine::UIButton> policyButton;
    // The privacy-policy page; only an https address is opened.
    std::string policyUrl = "https://zephon-kart.example.org/privacy";

    // Whether this installation has accepted.
    static bool Accepted();

    void Start() override;
    void acceptPressed();
    void showit();
    void blogLink();
    bool IsShown() const;

    static void Register(engine::ComponentRegistry& r);

private:
    void SetShown(bool shown);
};

}  // namespace zk
