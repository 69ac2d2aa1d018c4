/*
 * Builds the UI and game scenes in code and lets other modules add their own objects to them.
 * RegisterSceneBuilders hands both builders to the scene manager. Each builder makes an inactive
 * root, puts the module manager on it, adds cameras and canvases, runs the setups stored for that
 * scene type, and activates the root last. Setups live in one shared table, so a setup has to be
 * added before its scene is built to take part.
 */
#include "player/Scenes.h"

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/core/Runtime.h"
#include "player/GameData.h"
#include "player/VorlinMain.h"
#include "ui/EventLayer.h"
#include "ui/EventLayerController.h"
#include "ui/GameUIManager.h"
#include "ui/UIManager.h"

namespace zk {

namespace {

// The table is made on first use, so Add works even when called during static initialization of
// another source file.
std::map<SceneType, std::vector<std::pair<std::string, SceneSetups::Setup>>>& SetupTable() {
    static std::map<SceneType, std::vector<std::pair<std::string, SceneSetups::Setup>>> table;
    return table;
}

// Turns layer numbers into a mask with one bit per layer: layers 1 and 3 give 2 | 8 = 10. An empty
// list gives 0.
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
    engine::GameObject* uiCamera = MakeCamera(scene, kUICameraName, 0.0f, Bits({kUILayer}));
    MakeCamera(scene, "DialogCamera1", 1.0f, Bits({kFirstDialogLayer, kSecondDialogLayer}));
    MakeCamera(scene, "DialogCamera2", 2.0f, Bits({kThirdDialogLayer, kFourthDialogLayer, kGuideLayer}));
    uiCamera->AddComponent<EventLayerController>();

    // The canvases hang under the manager's own object, so the manager must already be attached to
    // the root.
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
    engine::UIEventSystem::Install(engine::Runtime::Current());
}

}  // namespace

void SceneSetups::Add(SceneType scene, const std::string& name, Setup setup) {
    auto& list = SetupTable()[scene];
    for (auto& entry : list)
        if (entry.first == name) {
            // Replacing in place keeps the setup's position, so the order in which setups run does
            // not change.
            entry.second = std::move(setup);
            return;
        }
    list.emplace_back(name, std::move(setup));
}

void SceneSetups::Remove(SceneType scene, const std::string& name) {
    std::erase_if(SetupTable()[scene], [&](const auto& entry) { return entry.first == name; });
}

void SceneSetups::Run(SceneType scene, engine::Scene& target) {
    // Runs over a copy, so a setup may add or remove setups without breaking this loop; such
    // changes count from the next run.
    const auto list = SetupTable()[scene];
    for (const auto& [name, setup] : list)
        if (setup) setup(target);
}

void GameSceneStart::Start() {
    // IsReady is raised after the UI manager's Init, and also when there is no manager.
    if (GameUIManager* ui = GameUIManager::Instance()) ui->Init();
    GlobalConst::IsReady = true;
}

void GameSceneStart::Register(engine::ComponentRegistry& r) { r.Add<GameSceneStart>("GameSceneStart"); }

void BuildUIScene(engine::Scene& scene) {
    engine::GameObject::Create("VorlinMain", &scene)->AddComponent<VorlinMain>();
    engine::GameObject* root = engine::GameObject::Create(kUIRootName, &scene);
    // The manager must not start before its canvases exist: it is added last.
    root->SetActive(false);
    auto* manager = root->AddComponent<UIManager>();
    BuildUIRoot(scene, *manager);
    // Setups find the canvases in place while the root is still inactive.
    SceneSetups::Run(SceneType::UIScene, scene);
    root->SetActive(true);
}

void BuildGameScene(engine::Scene& scene) {
    engine::GameObject* root = engine::GameObject::Create(kUIRootName, &scene);
    root->SetActive(false);
    auto* manager = root->AddComponent<GameUIManager>();
    BuildUIRoot(scene, *manager);
    SceneSetups::Run(SceneType::GameScene, scene);
    // The flag is read here, after the setups, so it must be set by then. When the lifecycle
    // starts the UI itself, leaving this object out keeps Init from running twice.
    if (!GameSceneHooks::lifecycleStartsUI) engine::GameObject::Create("GameSceneStart", &scene)->AddComponent<GameSceneStart>();
    root->SetActive(true);
}

void RegisterSceneBuilders() {
    engine::SceneManager::RegisterBuilder("UIScene", BuildUIScene);
    engine::SceneManager::RegisterBuilder("GameScene", BuildGameScene);
}

}  // namespace zk
