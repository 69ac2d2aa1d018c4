#include "player/GameBoot.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/app/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiPass.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/storage/DataFolder.h"
#include "meta/LevelInfoControllor.h"
#include "meta/PropertyDisplayControllor.h"
#include "player/ExchangeActivityData.h"
#include "player/LoadingPage.h"
#include "player/PlayerData.h"
#include "player/Scenes.h"
#include "player/VorlinMain.h"
#include "race/RaceSetup.h"
#include "race_screens/GamePauseControllor.h"
#include "race/RaceVisuals.h"
#include "ui/EventLayerController.h"
#include "ui/GameUIManager.h"
#include "ui/LockTipControllor.h"
#include "ui/PlaceholderBox.h"
#include "ui/ProgressBarNoMask.h"
#include "ui/TranslucentUIMaskManager.h"
#include "ui/UIBoxBase.h"
#include "ui/UIBoxTween.h"
#include "ui/UIItemData.h"
#include "ui/UIManager.h"

namespace zk {

void GameBoot::RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    // Engine components first: physics, drawing and the UI toolkit's widgets.
    engine::RegisterEngineComponents(r);
    // Bases before the boxes that inherit their fields.
    UIBoxBase::Register(r);
    PlaceholderBox::Register(r);
    LevelInfoControllor::Register(r);
    PropertyDisplayControllor::Register(r);
    GamePauseControllor::Register(r);
    LockTipControllor::Register(r);
    UIBoxTween::Register(r);
    EventLayerController::Register(r);
    TranslucentUIMaskManager::Register(r);
    UIManager::Register(r);
    GameUIManager::Register(r);
    UIItemData::Register(r);
    ProgressBarNoMask::Register(r);
    LoadingPage::Register(r);
    VorlinMain::Register(r);
    GameSceneStart::Register(r);

    RegisterSceneBuilders();
    // The race's track, cars, director, camera and lifecycle, and its countdown and banner boxes.
    InstallRace(r);
    // The race scene's look: road ribbon, land and props, car and item meshes, the camera view.
    InstallRaceVisuals();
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
    if (!driver.renderer()) return;
    // One scene renderer for the whole run: the 3D scene, then the UI over it.
    auto scene = std::make_shared<engine::SceneRenderer>(*driver.renderer());
    scene->AddContributor(AddRaceBillboards);
    scene->AddContributor([](engine::RenderList& list) { engine::AddUiWidgets(list); });
    driver.SetFrameRenderer([scene](engine::Renderer&, engine::Runtime& runtime) { scene->Draw(runtime); });
}

void GameBoot::Quit(engine::Runtime& runtime) {
    // The exit dialog saves both records before the process ends.
    PlayerData::Instance().SaveData();
    ExchangeActivityData::Instance().SaveData();
    engine::Log::Info("quitting");
    runtime.RequestQuit();
}

}  // namespace zk
