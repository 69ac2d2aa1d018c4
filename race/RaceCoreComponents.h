#pragma once
// Registers the race core's components (car movement, opponent driver, traffic car, power-up
// flags, autopilot) for the car templates in assets/Cars.
namespace engine {
class ComponentRegistry;
}

namespace zk {

void RegisterRaceCoreComponents(engine::ComponentRegistry& r);
// Registers them, and the engine's physics components, in the global registry unless done.
void EnsureRaceCoreComponents();

}  // namespace zk
