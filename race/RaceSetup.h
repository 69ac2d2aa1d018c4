#pragma once
// What the race adds to the game: the template components of the race scene, and the game
// scene's race content (track, cars, director, camera, lifecycle) with the lifecycle's
// start-from-loading hooked into the loading page's hand-over.
namespace engine {
class ComponentRegistry;
class Scene;
}  // namespace engine

namespace zk {

struct RaceSetupOptions {
    bool autopilot = false;  // the player's car drives itself (headless races)
};

// Registers the race's components for templates.
void RegisterRaceComponents(engine::ComponentRegistry& r);
// Registers the components and adds the race to every game scene built from now on.
void InstallRace(engine::ComponentRegistry& r, RaceSetupOptions options = {});
// Builds the race content into the game scene being built.
void BuildRaceContent(engine::Scene& scene, const RaceSetupOptions& options);

}  // namespace zk
