#pragma once
// A short effect shown where a pick-up was taken; it goes back to its pool when it has played.
// Effects are for drawing: a race that nobody watches spawns none.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/Poolable.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class PickUpEffect : public engine::Component, public engine::Poolable {
public:
    static constexpr const char* kPoolName = "PickUpEffectPool";
    float lifetime = 0.6f;

    // Spawns the effect template under parent at a local position.
    static void Play(std::string_view templateName, engine::GameObject* parent, const engine::Vec3& localPos);

    void OnSpawned() override;

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Routine Expire();
};

}  // namespace zk
