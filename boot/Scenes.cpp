/*
 * Builds the menu scene and the game scene in code and registers both by name with the scene
 * manager. Each makes a UI root with its manager, and BuildUIRoot adds the cameras, canvases and
 * event system they share; the game scene then adds the race and its visuals. In both, the root
 * stays inactive until everything it needs is in place.
 */
#include "boot/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/core/Runtime.h"
#include "items/RegisterItems.h"
#include "meta/MissionBoard.h"
#include "meta/RegisterMeta.h"
#include "player/GlobalConst.h"
#include "race/GameController.h"
#include "race/RaceScene.h"
#include "player/RaceSelection.h"
#include "race/RaceVisuals.h"
#include "race_screens/RegisterRaceScreens.h"
#include "boot/VorlinMain.h"
#include "ui/EventLayer.h"
#include "ui/EventLayerController.h"
#include "ui/GameUIManager.h"
#include "ui/UIManager.h"
#include "ui/UIRootNames.h"

namespace zk {

namespace {

// Each layer number becomes one bit: layers 0 and 3 give 1 + 8 = 9. The numbers must stay below 31
// to fit a positive int.
int Bits(std::initializer_list<int> layers) {
    int mask = 0;
    for (int layer : layers) mask |= 1 << layer;
    return mask;
}

engine::GameObject* MakeCamera(engine::Scene& scene, const char* name, float depth, int cullingMask) {
    engine::GameObject* object = engine::GameObject::Create(name, &scene);
    auto* camera = object->AddComponent<engine::UICamera>();
    camera->SetDepth(depth);
    camera->SetCullingMask(cullingMask);
    // Nothing is touchable until a module becomes current.
    camera->SetTouchMask(0);
    return object;
}

// The cameras, the UI root with its canvases under the manager, and the layer switch.
void BuildUIRoot(engine::Scene& scene, UIManagerBase& manager) {
    // Each layer belongs to one camera's mask, so a new layer has to be added to one of these
    // lists before a camera here shows it.
    engine::GameObject* uiCamera = MakeCamera(scene, kUICameraName, 0.0f, Bits({kUILayer}));
    MakeCamera(scene, "DialogCamera1", 1.0f, Bits({kFirstDialogLayer, kSecondDialogLayer}));
    MakeCamera(scene, "DialogCamera2", 2.0f, Bits({kThirdDialogLayer, kFourthDialogLayer, kGuideLayer}));
    uiCamera->AddComponent<EventLayerController>();

    engine::GameObject* root = manager.gameObject();
    auto canvas = [&](const char* name) {
        engine::GameObject* node = engine::GameObject::Create(name, &scene);
        node->transform().SetParent(&root->transform(), false);
        return engine::Handle<engine::GameObject>(node);
    };
    manager.UICanvas = canvas("UICanvas");
    manager.FirstCanvas = canvas("FirstCanvas");
    manager.SecondCanvas = canvas("SecondCanvas");
    manager.ThirdCanvas = canvas("ThirdCanvas");
    // Installs into the current runtime, so one must exist before either scene is built.
    engine::UIEventSystem::Install(engine::Runtime::Current());
}

}  // namespace

void BuildUIScene(engine::Scene& scene) {
    engine::GameObject::Create("VorlinMain", &scene)->AddComponent<VorlinMain>();
    engine::GameObject* root = engine::GameObject::Create(kUIRootName, &scene);
    // The manager must not start before its canvases exist: it is added last.
    root->SetActive(false);
    auto* manager = root->AddComponent<UIManager>();
    BuildUIRoot(scene, *manager);
    root->SetActive(true);
}

// RunRace passes this function to BuildRaceScene as the game scene does, so a part added here also
// joins headless races.
void AddRaceManagerParts(engine::GameObject& manager) {
    AddItemsToRaceManager(manager);
    AddRaceScreensToRaceManager(manager);
    AddMetaToRaceManager(manager);
}

void BuildGameScene(engine::Scene& scene) {
    engine::GameObject* root = engine::GameObject::Create(kUIRootName, &scene);
    // Kept inactive until the race is built as well, so the manager does not start with half a
    // scene.
    root->SetActive(false);
    auto* manager = root->AddComponent<GameUIManager>();
    BuildUIRoot(scene, *manager);

    // The race: track, cars, director, camera and lifecycle, which starts the race UI itself.
    RaceSceneOptions options;
    options.addManagerParts = AddRaceManagerParts;
    const RaceScene race = BuildRaceScene(options);
    // Here the controller prepares the session when it starts; RunRace turns this off because it
    // calls Init itself.
    if (GameController* controller = race.controller.Get()) controller->initSessionOnStart = true;
    const RaceSelection selection = RaceSelection::Current();
    // The rank target comes from a level's missions, so an endless race sets none.
    if (!selection.endless)
        if (MissionBoard* board = race.manager->GetComponent<MissionBoard>()) board->InitRankTarget(selection.level);
    AddRaceVisuals(scene);
    root->SetActive(true);
}

// Must run before either scene is loaded by name, and the names must match those used to load
// them.
void RegisterSceneBuilders() {
    engine::SceneManager::RegisterBuilder("UIScene", BuildUIScene);
    engine::SceneManager::RegisterBuilder("GameScene", BuildGameScene);
}

}  // namespace zk
