#pragma once
// One offer of the stamina shop: how much stamina, its price and currency, and the buy button.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/ItemType.h"

namespace engine {
class ComponentRegistry;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace zk {

class StrengthItem : public engine::Component {
public:
    int iItemID = 0;
    int count = 0;
    int price = 0;
    std::optional<ItemType> itemType;

    engine::Handle<engine::UILabel> CostText;
    engine::Handle<engine::UILabel> CountText;
    engine::Handle<engine::UILabel> CountTipsText;
    engine::Handle<engine::UISprite> TypeIcon;
    engine::Handle<engine::UIButton> BuyButton;

    void Awake() override;
    // Takes row `id` of the shop table.
    void InitData(int id);
    // Buys the offer when the player has the price; with less money nothing changes.
    bool BuyButtonOnClick();

    static void Register(engine::ComponentRegistry& r);

private:
    void Bind();
    bool bound_ = false;
};

}  // namespace zk
