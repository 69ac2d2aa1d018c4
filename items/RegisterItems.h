#pragma once
// The items folder's part of the game: its template components, the race's end banner, and its
// parts of the race manager.
namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace zk {

// Registers the components and answers the race lifecycle's end-banner request.
void RegisterItems(engine::ComponentRegistry& r);
// The drop service on the race manager, and beside it the track item placement with the item
// templates it draws on.
void AddItemsToRaceManager(engine::GameObject& manager);

}  // namespace zk
