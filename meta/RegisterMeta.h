#pragma once
// The menus' part of the game: their template components and the level's star missions on the
// race manager.
namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace zk {

void RegisterMeta(engine::ComponentRegistry& r);
void AddMetaToRaceManager(engine::GameObject& manager);

}  // namespace zk
