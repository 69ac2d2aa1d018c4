/*
 * Builds a scene's boxes step by step from a plan and tracks which module is current. BeginScene
 * starts the routine that walks CreationPlan; ShowModule may run before it finishes, because
 * EnsureBox creates a listed box on demand and the routine later skips it. Showing and hiding move
 * curBoxType along the preBoxType links kept in the boxes, then ApplyCurrent brings input layer
 * and mask into line. Overlay modules stay out of that chain.
 */
#include "ui/UIManagerBase.h"

#include "engine/core/Log.h"
#include "ui/EventLayerController.h"
#include "engine/resources/PoolManager.h"
#include "ui/PublicSceneObject.h"
#include "ui/TranslucentUIMaskManager.h"
#include "ui/UIBoxBase.h"

namespace zk {

namespace {

constexpr float kMaskFadeTime = 0.3f;

UIManagerBase::Spawner& SpawnerSlot() {
    static UIManagerBase::Spawner spawner;
    return spawner;
}

// Falls back to the enum's number, so a log line still identifies a module that has no name.
std::string ModuleText(UISceneModuleType type) {
    std::string_view name = ModuleName(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

}  // namespace

void UIManagerBase::SetSpawner(Spawner spawner) { SpawnerSlot() = std::move(spawner); }


void UIManagerBase::OnEnable() {
    // Exactly one manager answers the back key.
    PublicSceneObject& pso = PublicSceneObject::Instance();
    pso.ClearAndroidBackKeyEvent();
    // The callback is stored outside this manager and may outlive it, so it captures a handle and
    // checks it at each press instead of keeping a raw pointer.
    engine::Handle<UIManagerBase> self(this);
    pso.AddAndroidBackKeyEvent([self] {
        if (UIManagerBase* m = self.Get()) m->AndroidBackOnClick();
    });
}

engine::GameObject* UIManagerBase::CanvasNode(Canvas canvas) const {
    switch (canvas) {
        case Canvas::None: return nullptr;
        case Canvas::UICanvas: return UICanvas.Get();
        case Canvas::FirstCanvas: return FirstCanvas.Get();
        case Canvas::SecondCanvas: return SecondCanvas.Get();
        case Canvas::ThirdCanvas: return ThirdCanvas.Get();
    }
    return nullptr;
}

std::vector<UIManagerBase::BoxPlan> UIManagerBase::PlanFromScreens(ScreenPlacement ScreenInfo::*scene,
                                                                    bool dialogAfterReady) {
    // With screens A, B and C placed in the scene, B marked readyAfter and dialogAfterReady set,
    // the steps are A, B, RaiseReady, DialogBox, C.
    std::vector<BoxPlan> plan;
    for (const ScreenInfo& screen : AllScreens()) {
        const ScreenPlacement& place = screen.*scene;
        if (place.canvas == Canvas::None) continue;
        plan.push_back(BoxPlan{BoxPlan::Kind::Box, screen.module, place.canvas, place.sameFrame});
        if (!place.readyAfter) continue;
        plan.push_back(BoxPlan{BoxPlan::Kind::RaiseReady, UISceneModuleType::MainInterface, Canvas::UICanvas, true});
        if (dialogAfterReady)
            plan.push_back(BoxPlan{BoxPlan::Kind::DialogBox, UISceneModuleType::MainInterface, Canvas::ThirdCanvas, false});
    }
    return plan;
}

void UIManagerBase::BeginScene() {
    StartRoutine(UIBoxInit(), "UIBoxInit");
    // The routine waits a frame before its first box, so the layers are initialised before it
    // creates any.
    if (EventLayerController* layers = EventLayerController::Instance()) layers->Init();
}

// Returns the new node inactive, or null when the spawner or pool yields none, so callers must
// check.
engine::GameObject* UIManagerBase::CreateUIBox(const std::string& templateName, engine::GameObject* parent) {
    engine::GameObject* node = SpawnerSlot()
                                   ? SpawnerSlot()(templateName, parent)
                                   : engine::PoolManager::Current().Get(spUIModules).Spawn("UIScene/" + templateName, parent);
    if (!node) return nullptr;
    node->transform().SetParent(parent ? &parent->transform() : nullptr, false);
    if (ResetBoxPosition()) node->transform().SetLocalPosition(engine::Vec3(0.0f));
    node->SetActive(false);
    return node;
}

// The kind test matters: ready and dialog steps also carry MainInterface, merely as a filler, and
// must not be taken for its box.
const UIManagerBase::BoxPlan* UIManagerBase::FindPlan(UISceneModuleType type) const {
    for (const BoxPlan& plan : CreationPlan())
        if (plan.kind == BoxPlan::Kind::Box && plan.module == type) return &plan;
    return nullptr;
}

void UIManagerBase::CreateListedBox(const BoxPlan& plan) {
    // EnsureBox may have created this box before the routine reached it; a second one would
    // replace the slot and lose track of the first.
    if (boxes_.count(plan.module)) return;
    const std::string name(ModuleName(plan.module));
    engine::GameObject* node = CreateUIBox(name, CanvasNode(plan.parent));
    // No slot is stored on this path, so a later EnsureBox tries the creation again.
    if (!node) {
        engine::Log::Error("UI box \"" + name + "\" could not be created; the module stays without a box");
        return;
    }
    UIBoxBase* box = node->GetComponent<UIBoxBase>();
    if (!box) {
        engine::Log::Error("UI box \"" + name + "\" has no box component on its root");
        return;
    }
    box->moduleType = plan.module;
    box->manager = engine::Handle<UIManagerBase>(this);
    // Stored before Init, so that anything Init triggers which asks this manager for the module
    // finds this box rather than creating another.
    boxes_[plan.module] = Slot{engine::Handle<UIBoxBase>(box), engine::Handle<engine::GameObject>(node), false};
    box->Init();
}

void UIManagerBase::CreateDialogBox() {
    if (tranDialog) return;
    engine::GameObject* node = CreateUIBox("DialogBox", ThirdCanvas.Get());
    if (!node) return;
    tranDialog = engine::Handle<engine::GameObject>(node);
    if (UIBase* dialog = node->GetComponent<UIBase>()) dialog->Init();
}

bool UIManagerBase::EnsureBox(UISceneModuleType type) {
    if (boxes_.count(type)) return true;
    const BoxPlan* plan = FindPlan(type);
    if (!plan) return false;
    CreateListedBox(*plan);
    // CreateListedBox reports failure only to the log, so success is read from the map.
    return boxes_.count(type) > 0;
}

UIBoxBase* UIManagerBase::GetBox(UISceneModuleType type) const {
    auto it = boxes_.find(type);
    return it == boxes_.end() ? nullptr : it->second.box.Get();
}

bool UIManagerBase::IsOpen(UISceneModuleType type) const {
    auto it = boxes_.find(type);
    // The handle is tested as well as the flag, so a box that no longer exists does not count as
    // open.
    return it != boxes_.end() && it->second.open && it->second.box;
}

// Started in frame n, it makes the mask in n+1. Steps with sameFrame false, false, true then run
// in n+2, n+3 and n+3.
engine::Routine UIManagerBase::UIBoxInit() {
    co_await engine::NextFrame{};
    if (!tranUIMask) {
        engine::GameObject* mask = CreateUIBox("TranslucentUIMask", gameObject());
        if (mask) {
            tranUIMask = engine::Handle<engine::GameObject>(mask);
            if (auto* manager = mask->GetComponent<TranslucentUIMaskManager>()) manager->Init();
            else engine::Log::Error("template \"TranslucentUIMask\" has no TranslucentUIMaskManager on its root");
        }
    }
    // The loop keeps its place in the plan across frames, so CreationPlan must return a vector
    // that outlives the routine and is not changed meanwhile.
    for (const BoxPlan& plan : CreationPlan()) {
        if (!plan.sameFrame) co_await engine::NextFrame{};
        switch (plan.kind) {
            case BoxPlan::Kind::Box: CreateListedBox(plan); break;
            case BoxPlan::Kind::RaiseReady: RaiseReadyFlags(); break;
            case BoxPlan::Kind::DialogBox: CreateDialogBox(); break;
        }
    }
    allCreated_ = true;
}

// Reads curBoxType, so callers update it first. Either singleton may be absent and is then
// skipped.
void UIManagerBase::ApplyCurrent() {
    if (EventLayerController* layers = EventLayerController::Instance()) layers->SetEventLayer(curBoxType);
    if (TranslucentUIMaskManager* mask = TranslucentUIMaskManager::Instance()) mask->Show(curBoxType, kMaskFadeTime);
}

void UIManagerBase::ShowModule(UISceneModuleType type) {
    // A module without a box would take the input layer with nothing on it to give it back.
    if (!EnsureBox(type)) {
        engine::Log::Warning("ShowModule(" + ModuleText(type) + "): this scene has no box for it; nothing opened");
        return;
    }
    // EnsureBox has succeeded, so this finds the existing slot and never inserts an empty one.
    Slot& slot = boxes_[type];
    UIBoxBase* box = slot.box.Get();
    if (ScreenOf(type).overlay) {
        // Shows over whatever is current and changes neither layer nor mask.
        slot.open = true;
        box->Show();
        return;
    }
    // Showing the current module again keeps its predecessor, so one Hide still walks back.
    if (type != curBoxType) box->preBoxType = curBoxType;
    curBoxType = type;
    slot.open = true;
    // Current module, layer and mask are settled before Show, so code run from it already sees the
    // new state.
    ApplyCurrent();
    box->Show();
}

// Say A was opened over MainInterface and B over A. Hiding B makes A current. Hiding A first
// leaves B current but relinks its predecessor to MainInterface, so hiding B afterwards does not
// return to the closed A.
void UIManagerBase::HideModule(UISceneModuleType type) {
    auto it = boxes_.find(type);
    if (ScreenOf(type).overlay) {
        // The box's own Hide comes back here; only the first call hides it.
        if (it != boxes_.end() && it->second.open) {
            // Cleared before Hide, because the nested call must find the flag false and skip this
            // block, or the two would call each other without end.
            it->second.open = false;
            if (UIBoxBase* box = it->second.box.Get()) box->Hide();
        }
        ApplyCurrent();
        return;
    }
    // MainInterface is the bottom of the chain and has nothing to step back to, so hiding it only
    // clears its flag. For the other modules here just the bookkeeping changes; unlike for
    // overlays, the box's Hide is not called.
    if (type != UISceneModuleType::MainInterface && it != boxes_.end() && it->second.box) {
        UIBoxBase* closed = it->second.box.Get();
        if (type == curBoxType) {
            curBoxType = closed->preBoxType;
        } else if (it->second.open) {
            // Closed from below the top: take it out of the chain and leave the top current.
            for (auto& [module, slot] : boxes_) {
                UIBoxBase* box = slot.box.Get();
                // Closed boxes are passed over, since ShowModule sets their predecessor anew when
                // they open over another module.
                if (module != type && slot.open && box && box->preBoxType == type) box->preBoxType = closed->preBoxType;
            }
        }
        it->second.open = false;
    } else if (it != boxes_.end()) {
        it->second.open = false;
    }
    ApplyCurrent();
}

void UIManagerBase::AndroidBackOnClick() {
    if (ScreenOf(curBoxType).overlay) return;
    // GetBox gives null while the current module has no box yet, and the press is then ignored.
    if (UIBoxBase* box = GetBox(curBoxType)) box->Back();
}

}  // namespace zk
