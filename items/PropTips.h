#pragma once
// The weapon tips: a small prop icon that pops up when the player's weapon hits a car, or when
// the player's car is hit. One tip at a time; a request while one shows is dropped.
#include "engine/core/SingleInstance.h"
#include "foundation/PropType.h"

namespace engine {
class ComponentRegistry;
class UILabel;
class UISprite;
}  // namespace engine

namespace zk {

class PropTips : public engine::SingleInstance<PropTips> {
public:
    engine::Handle<engine::GameObject> typeBeHit;
    engine::Handle<engine::GameObject> typeHit;
    engine::Handle<engine::UISprite> beHitSprite;
    engine::Handle<engine::UISprite> hitSprite;
    engine::Handle<engine::UILabel> beText;
    engine::Handle<engine::UILabel> hitText;
    bool isShowing = false;
    engine::Handle<engine::GameObject> curTransform;

    static constexpr const char* kTweenId = "PropTips";

    void ShowHit(PropType propType);
    void ShowBeHit(PropType propType);
    void Recycle();
    void Start() override;
    void OnDestroy() override;

    static void Register(engine::ComponentRegistry& r);

private:
    void ShowTip(engine::GameObject* tip, engine::UISprite* sprite, PropType propType);
};

}  // namespace zk
