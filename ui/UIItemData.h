#pragma once
// One power-up button of the race HUD: its count or, when none is left, its price; and the
// cool-down overlay whose top edge falls as the cool-down runs out (paused with the race).
#include "engine/core/Component.h"
#include "foundation/ItemType.h"

namespace engine {
class ComponentRegistry;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace zk {

class UIItemData : public engine::Component {
public:
    engine::Handle<engine::UISprite> ClippedSprite;
    engine::Handle<engine::UILabel> UINumberText;
    engine::Handle<engine::UILabel> UIJewelCostText;
    engine::Handle<engine::UILabel> UICoinCostText;
    engine::Handle<engine::GameObject> UIJewelCostObj;
    engine::Handle<engine::GameObject> UICoinCostObj;
    ItemType SkillType = ItemType::SpeedUp;
    float skillTime = 0.0f;
    float coolTime = 0.0f;
    bool coolFlag = false;

    void Init(ItemType type);
    void SetNumberText(int n);
    void ShowClippedEffect();
    void HideClippedEffect();

    static constexpr const char* kCoolRoutine = "HideClippedSprite";
    static void Register(engine::ComponentRegistry& r);

private:
    engine::Routine HideClippedSprite();
    void SetPressAnimation(bool on);
    void SetClip(const engine::Vec4& rect);
};

}  // namespace zk
