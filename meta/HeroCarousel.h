#pragma once
// The 3D hero models of a carousel: one model per roster entry, spawned once from the hero pool
// under a model view's container, of which only the shown one is active. Each hero's voice plays
// while it is shown. The menu, the level panel and the hero detail screen each own one.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace zk {

class AnimatorManager;

class HeroCarousel {
public:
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
