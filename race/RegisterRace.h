#pragma once
// Registers every component of the race for templates: the car movement, opponent driver,
// traffic car, autopilot, director, lifecycle, camera, animators, effects and the race's looks.
namespace engine {
class ComponentRegistry;
}

namespace zk {

void RegisterRace(engine::ComponentRegistry& r);

}  // namespace zk
