#pragma once
// What both module managers share: one box per module created hidden one per frame, the chain of
// predecessors that closing walks back, the input layer and the mask of the current module, and
// the back key.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/UISceneModuleType.h"
#include "ui/Screens.h"

namespace zk {

class UIBoxBase;

class UIManagerBase : public engine::Component {
public:
    // One step of the creation routine.
    struct BoxPlan {
        enum class Kind { Box, RaiseReady, DialogBox };
        Kind kind = Kind::Box;
        UISceneModuleType module = UISceneModuleType::MainInterface;
        Canvas parent = Canvas::UICanvas;
        bool sameFrame = false;  // created in the frame of the step before
    };

    // Makes a box node from a template under a parent, instead of spawning "UIScene/<name>" from the
    // pool spUIModules (tests); an empty spawner restores the pool.
    using Spawner = std::function<engine::GameObject*(const std::string& templateName, engine::GameObject* parent)>;
    static void SetSpawner(Spawner spawner);

    void OnEnable() override;

    void ShowModule(UISceneModuleType type);
    void HideModule(UISceneModuleType type);
    void AndroidBackOnClick();
    engine::GameObject* CreateUIBox(const std::string& templateName, engine::GameObject* parent);

    // Creates a listed box now if the routine has not reached it yet; false when this scene has none.
    bool EnsureBox(UISceneModuleType type);
    UIBoxBase* GetBox(UISceneModuleType type) const;
    bool HasBox(UISceneModuleType type) const { return GetBox(type) != nullptr; }
    // Open from Show until it is hidden again.
    bool IsOpen(UISceneModuleType type) const;
    bool AllBoxesCreated() const { return allCreated_; }
    engine::GameObject* CanvasNode(Canvas canvas) const;

    engine::Handle<engine::GameObject> UICanvas, FirstCanvas, SecondCanvas, ThirdCanvas;
    engine::Handle<engine::GameObject> tranUIMask;
    engine::Handle<engine::GameObject> tranDialog;
    UISceneModuleType curBoxType = UISceneModuleType::MainInterface;
    std::string spUIModules = "UIModulesPool";

protected:
    // A scene's steps from the screen table: its boxes in row order, the ready step after the box
    // that asks for it, and (race scene) the dialog box in the frame after that.
    static std::vector<BoxPlan> PlanFromScreens(ScreenPlacement ScreenInfo::*scene, bool dialogAfterReady);
    virtual const std::vector<BoxPlan>& CreationPlan() const = 0;
    virtual void RaiseReadyFlags() = 0;
    // The game scene places every box at its parent's origin.
    virtual bool ResetBoxPosition() const { return false; }
    // Starts the creation routine and takes the cameras; both managers call it at their start.
    void BeginScene();

private:
    struct Slot {
        engine::Handle<UIBoxBase> box;
        engine::Handle<engine::GameObject> node;
        bool open = false;
    };
    engine::Routine UIBoxInit();
    void CreateListedBox(const BoxPlan& plan);
    void CreateDialogBox();
    void ApplyCurrent();
    const BoxPlan* FindPlan(UISceneModuleType type) const;

    std::map<UISceneModuleType, Slot> boxes_;
    bool allCreated_ = false;
};

}  // namespace zk
