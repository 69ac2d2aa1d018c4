#pragma once
// The builders of the two scenes: the UI root with its four canvases and three UI cameras, the
// module manager, and whatever other folders add. The race adds its track and cars to the game
// scene here, and its lifecycle's start-from-loading.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "player/GlobalConst.h"

namespace engine {
class ComponentRegistry;
class Scene;
}  // namespace engine

namespace zk {

class UIManagerBase;

class SceneSetups {
public:
    using Setup = std::function<void(engine::Scene&)>;
    // A named setup run after the scene's UI exists; adding a name again replaces it.
    static void Add(SceneType scene, const std::string& name, Setup setup);
    static void Remove(SceneType scene, const std::string& name);
    static void Run(SceneType scene, engine::Scene& target);
};

// What the race lifecycle answers during the hand-over. Unset parts fall back to stand-ins.
struct GameSceneHooks {
    // The race starts once the loading page is gone (the opening sweep, then the countdown).
    static inline std::function<void()> startFromLoading;
    // True when the race lifecycle itself starts the game UI manager and raises IsReady; otherwise
    // the scene carries a GameSceneStart that does it.
    static inline bool lifecycleStartsUI = false;
    static void StartFromLoading() {
        if (startFromLoading) startFromLoading();
    }
};

// Stand-in for the race lifecycle's start: starts the game UI manager and raises IsReady.
class GameSceneStart : public engine::Component {
public:
    void Start() override;
    static void Register(engine::ComponentRegistry& r);
};

// Names of the scene objects the builders make.
inline constexpr const char* kUIRootName = "UIRoot";
inline constexpr const char* kUICameraName = "UICamera";

void BuildUIScene(engine::Scene& scene);
void BuildGameScene(engine::Scene& scene);
// Registers both builders with the scene manager.
void RegisterSceneBuilders();

}  // namespace zk
