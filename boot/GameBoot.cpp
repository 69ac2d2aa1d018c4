/*
 * Wires the program together and hands control to the first scene. Configure settles the data
 * folder; Start then registers everything, installs the exit hook and the activity server, and
 * loads the menu scene. Registration fills process-wide tables and hooks, so it has to come before
 * any scene is loaded. Quit is reached through the exit hook and saves both records before it asks
 * the runtime to stop.
 */
#include "boot/GameBoot.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/app/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/storage/DataFolder.h"
#include "boot/LoadingPage.h"
#include "boot/Scenes.h"
#include "boot/VorlinMain.h"
#include "activities/RegisterActivities.h"
#include "foundation/TimeManager.h"
#include "items/RegisterItems.h"
#include "meta/RegisterMeta.h"
#include "player/ExchangeActivityData.h"
#include "player/GameData.h"
#include "player/PlayerData.h"
#include "race/RaceVisuals.h"
#include "race/looks/Models.h"
#include "race/RegisterRace.h"
#include "online/PlatformHost.h"
#include "boot/OnlineActivityServer.h"
#include "online/RegisterOnline.h"
#include "race_screens/RegisterRaceScreens.h"
#include "ui/RegisterUI.h"
#include "ui/SceneSwitch.h"

namespace zk {

void GameBoot::RegisterAll() {
    // Later calls return at once. This matters because the headless race runner calls RegisterAll
    // for every race, not just at start-up.
    static bool done = false;
    if (done) return;
    done = true;
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    // Layer order, low to high: a box's base is registered before the boxes inheriting its fields.
    engine::RegisterEngineComponents(r);
    RegisterOnline(r);
    RegisterUI(r);
    RegisterRace(r);
    RegisterItems(r);
    RegisterRaceScreens(r);
    RegisterMeta(r);
    RegisterActivities(r);
    LoadingPage::Register(r);
    VorlinMain::Register(r);
    RegisterSceneBuilders();
    RegisterRaceModels();

    // What the lower folders ask of the ones above them.
    TimeManager::isRaceRunning = [] {
        // With no GameData, as when no race scene is up, the answer is false, the same as for a
        // paused race.
        const GameData* race = GameData::Instance();
        return race && !race->IsPause();
    };
    // `load` uses the page without a null check, so a caller must ask `available` first.
    SceneSwitch::Install({
        .firstStart = [](SceneType started) { LoadingPage::FirstStart(started); },
        .available = [] { return LoadingPage::Instance() != nullptr; },
        .load = [] { LoadingPage::Instance()->LoadScene(); },
    });
}

bool GameBoot::Configure(const engine::AppOptions& options) {
    std::string error;
    std::optional<std::string_view> dir;
    // An empty option leaves `dir` unset rather than passing an empty path, which lets Init choose
    // the folder itself.
    if (!options.dataDir.empty()) dir = options.dataDir;
    if (!engine::DataFolder::Init(dir, &error)) {
        engine::Log::Error("cannot use the data folder: " + error);
        return false;
    }
    engine::Log::Info("data folder: " + engine::DataFolder::Get().string());
    return true;
}

// The exit hook captures `runtime` by reference, so the caller must keep it alive for as long as
// the host can call onExit.
void GameBoot::Start(engine::Runtime& runtime) {
    RegisterAll();
    // The desktop host's exit is the game's own quit.
    DesktopHost::onExit = [&runtime] { Quit(runtime); };
    // Bound before the scene loads, so that requests made by the first scene already have a
    // server.
    ActivityRequests::Get().Bind(std::make_shared<OnlineActivityServer>());
    runtime.scenes().LoadScene("UIScene");
}

void GameBoot::Quit(engine::Runtime& runtime) {
    // The exit dialog saves both records before the process ends.
    PlayerData::Instance().SaveData();
    ExchangeActivityData::Instance().SaveData();
    engine::Log::Info("quitting");
    runtime.RequestQuit();
}

}  // namespace zk
