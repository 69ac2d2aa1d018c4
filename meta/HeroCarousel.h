#pragma once
// The 3D hero models of a carousel: one model per roster entry, spawned once from the hero pool
// under a model view's container, of which only the shown one is active. Each hero's voice plays
// while it is shown. The menu, the level panel and the hero detail screen each own one.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"

namespace zk {

class AnimatorManager;

class HeroCarousel {
public:
    // A drag across the carousel longer than this turns it.
    static constexpr float kSwipePixels = 30.0f;
    // -1: the drag went right, turn left; +1: it went left, turn right; 0: too short to count.
    static int SwipeTurn(engine::Vec2 down, engine::Vec2 up) {
        const float dx = up.x - down.x;
        return dx > kSwipePixels ? -1 : dx < -kSwipePixels ? 1 : 0;
    }
    // Hands the swipe area's press and release to the screen's SlideOnDown and SlideOnUp.
    template <typename Screen>
    static void BindSwipe(engine::GameObject* area, Screen& screen) {
        auto* button = area ? area->GetComponent<engine::UIButton>() : nullptr;
        if (!button) return;
        engine::Handle<Screen> self(&screen);
        button->onPress.Add([self](engine::Vec2 at) {
            if (self) self->SlideOnDown(at);
        });
        button->onRelease.Add([self](engine::Vec2 at) {
            if (self) self->SlideOnUp(at);
        });
    }

    // The page dots under "Hero/Pages" of a screen: one per hero, the shown one lit (laid out again
    // only when the count changes).
    static void ShowPages(engine::GameObject& screen, int count, int index);

    std::string poolName = "CharactersPool";
    // Model units to design pixels.
    float modelScale = 45.0f;

    // Spawns the model of each entry under the container (an unowned hero wears its level-1 look).
    // Entries whose model is already there keep it.
    void Build(engine::GameObject* container, const std::vector<int>& stateIds, int layer);
    // Only the model at index is active; its hero speaks and the others fall silent.
    void Show(int index);
    // The shown model starts `height` above its rest and comes down to it in `seconds`.
    void Drop(int index, float height, float seconds);

    engine::GameObject* Model(int index) const;
    AnimatorManager* Anim(int index) const;
    int count() const { return static_cast<int>(modelTranArr.size()); }

    std::vector<engine::Handle<engine::GameObject>> modelTranArr;
    std::vector<engine::Handle<AnimatorManager>> modelAnimArr;

private:
    std::vector<std::string> voices_;
    engine::Handle<engine::GameObject> container_;
};

}  // namespace zk
