#pragma once
// The builders of the two scenes: the UI root with its four canvases and three UI cameras and the
// module manager; in the game scene also the race, with every folder's part of its manager.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace zk {

void BuildUIScene(engine::Scene& scene);
void BuildGameScene(engine::Scene& scene);
// The parts the folders above the race add to its manager (drops, HUD, missions), in layer order.
void AddRaceManagerParts(engine::GameObject& manager);
// Registers both builders with the scene manager.
void RegisterSceneBuilders();

}  // namespace zk
