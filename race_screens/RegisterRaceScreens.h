#pragma once
// The race screens' part of the game: their template components and the HUD on the race manager.
namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace zk {

void RegisterRaceScreens(engine::ComponentRegistry& r);
void AddRaceScreensToRaceManager(engine::GameObject& manager);

}  // namespace zk
