#pragma once
// The currency bar over the menus: coins, jewels and stamina, kept current through the player
// record's change events. Shown over whatever screen is current without becoming current itself.
#include "ui/PlaceholderBox.h"

namespace engine {
class UILabel;
}

namespace zk {

class PropertyDisplayControllor : public PlaceholderBox {
public:
    engine::Handle<engine::UILabel> coinText;
    engine::Handle<engine::UILabel> jewelText;
    engine::Handle<engine::UILabel> strengthText;

    void OnEnable() override;
    void OnDisable() override;
    void Show() override;
    void Refresh();

    static void Register(engine::ComponentRegistry& r);

private:
    int coinToken_ = 0, jewelToken_ = 0, strengthToken_ = 0;
};

}  // namespace zk
