/*
 * Asks for consent when the stored answer is not an acceptance, and keeps the consent gate in step
 * with that answer. Start sets the gate and the panel from the stored value; acceptPressed stores
 * the value, hides the panel and opens the gate. Both paths then start the push service.
 */
#include "online/privacyPolicy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/storage/Settings.h"
#include "engine/ui/UIButton.h"
#include "online/ConsentGate.h"
#include "online/PlatformHost.h"
#include "online/PushService.h"
#include "sound/AudioManger.h"

namespace zk {
namespace {

// The click holds a handle, not a raw pointer, so a click after the component is gone plays the
// sound and does nothing more.
void Bind(engine::UIButton* button, privacyPolicy* owner, void (privacyPolicy::*action)()) {
    if (!button) return;
    engine::Handle<privacyPolicy> self(owner);
    button->onClick.Add([self, action] {
        AudioManger::GetOrCreate().PlaySound(AudioManger::SoundName::ButtonClick);
        if (privacyPolicy* policy = self.Get()) (policy->*action)();
    });
}

}  // namespace

bool privacyPolicy::Accepted() { return engine::Settings::Instance().GetInt(kConsentKey) == kAccepted; }

void privacyPolicy::Start() {
    if (!GDPRPanel) engine::Log::Error("template \"UIScene/PrivacyPolicy\": no GDPRPanel; consent cannot be asked");
    Bind(acceptButton.Get(), this, &privacyPolicy::acceptPressed);
    Bind(policyButton.Get(), this, &privacyPolicy::blogLink);
    const bool accepted = Accepted();
    ConsentGate::SetAllowed(accepted);
    SetShown(!accepted);
    if (accepted) PushService::InitPushService();
}

void privacyPolicy::acceptPressed() {
    engine::Settings& settings = engine::Settings::Instance();
    settings.SetInt(kConsentKey, kAccepted);
    // A failed save does not hold the player up: the consent still counts for this run.
    if (!settings.Save()) engine::Log::Error("consent: the answer could not be stored; it is asked again next start");
    SetShown(false);
    // The gate must open before the push service starts, since InitPushService returns early while
    // it is closed.
    ConsentGate::SetAllowed(true);
    PushService::InitPushService();
}

// Only the panel changes; an answer already given stays stored and the gate stays as it is.
void privacyPolicy::showit() { SetShown(true); }

void privacyPolicy::blogLink() {
    // The address comes from the template alone, and only a web page is ever opened.
    if (policyUrl.rfind("https://", 0) != 0) {
        engine::Log::Error("consent: privacy-policy address \"" + policyUrl + "\" is not https; not opened");
        return;
    }
    PlatformHost::Current().OpenUrl(policyUrl);
}

bool privacyPolicy::IsShown() const { return GDPRPanel && GDPRPanel->activeInHierarchy(); }

void privacyPolicy::SetShown(bool shown) {
    if (GDPRPanel) GDPRPanel->SetActive(shown);
}

void privacyPolicy::Register(engine::ComponentRegistry& r) {
    r.Add<privacyPolicy>("privacyPolicy")
        .Field("GDPRPanel", &privacyPolicy::GDPRPanel)
        .Field("acceptButton", &privacyPolicy::acceptButton)
        .Field("policyButton", &privacyPolicy::policyButton)
        .Field("policyUrl", &privacyPolicy::policyUrl);
}

}  // namespace zk
