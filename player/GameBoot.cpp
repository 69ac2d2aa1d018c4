#include "player/GameBoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/DataFolder.h"
#include "player/ExchangeActivityData.h"
#include "player/PlayerData.h"

#include <optional>
#include <string>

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
    std::string error;
    std::optional<std::string_view> dir;
    if (!options.dataDir.empty()) dir = options.dataDir;
    if (!engine::DataFolder::Init(dir, &error)) {
        engine::Log::Error("cannot use the data folder: " + error);
        return false;
    }
    engine::Log::Info("data folder: " + engine::DataFolder::Get().string());
    return true;
}

void GameBoot::Start(engine::Runtime& runtime) {
    RegisterAll();
    runtime.scenes().LoadScene("UIScene");
}

void GameBoot::AttachRenderer(engine::DesktopDriver& driver) {
    // Until the scene renderer exists the window shows the clear colour.
    (void)driver;
}

void GameBoot::Quit(engine::Runtime& runtime) {
    // The exit dialog saves both records before the process ends.
    PlayerData::Instance().SaveData();
    ExchangeActivityData::Instance().SaveData();
    engine::Log::Info("quitting");
    runtime.RequestQuit();
}

}  // namespace zk
