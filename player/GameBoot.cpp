#include "player/GameBoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace zk {

void GameBoot::RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    // The menu scene; its screens arrive with the UI module manager.
    if (!engine::SceneManager::HasBuilder("UIScene"))
        engine::SceneManager::RegisterBuilder("UIScene", [](engine::Scene& scene) {
            engine::GameObject::Create("UIRoot", &scene);
        });
}

bool GameBoot::Configure(const engine::AppOptions& options) {
    (void)options;
    return true;
}

void GameBoot::Start(engine::Runtime& runtime) {
    RegisterAll();
    runtime.scenes().LoadScene("UIScene");
}

void GameBoot::Quit(engine::Runtime& runtime) {
    engine::Log::Info("quitting");
    runtime.RequestQuit();
}

}  // namespace zk
