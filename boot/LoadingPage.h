#pragma once
// The loading page that covers every scene switch: it saves the player record, fills its bar over
// 60 frames while the next scene builds, waits for both ready flags, then opens the menu screen or
// starts the race. One page lives for the whole process.
#include <string>

#include "engine/core/SingleInstance.h"
#include "player/GlobalConst.h"

namespace engine {
class ComponentRegistry;
class UILabel;
}  // namespace engine

namespace zk {

class ProgressBarNoMask;

class LoadingPage : public engine::SingleInstance<LoadingPage> {
public:
    engine::Handle<ProgressBarNoMask> ProgressBar;
    engine::Handle<engine::UILabel> ProgressText;
    engine::Handle<engine::UILabel> TipText;
    // The part that is shown and hidden; the page's own object stays active so its routines run.
    engine::Handle<engine::GameObject> Panel;
    float curProgress = 0.0f;

    // The first scene of the process starts: the platform settings and the page are created, and
    // the page covers the scene's own start.
    static void FirstStart(SceneType startedScene);

    void InitScene();
    // Switches to GlobalConst::SceneName. Callers set it (and ShowModuleType) first.
    void LoadScene();
    void SetProgress();
    void LoadSceneComplete();
    void LoadUISceneComplete();
    void LoadGameSceneComplete();

    bool IsShown() const;
    // The percentage text shown now ("5%").
    std::string ProgressString() const;

    // Waiting longer than this for the ready flags is logged once.
    static constexpr float kSlowWaitSeconds = 10.0f;
    // How long a race that cannot start shows why before the menu comes back.
    static constexpr float kProblemSeconds = 3.0f;

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Routine IEInitScene();
    engine::Routine IELoadScene();
    engine::Routine IEWaiting();
    engine::Routine IEBackToMenu(std::string problem);
    void SetShown(bool shown);
    void SendLoadingEvent(const std::string& state);

    std::string progressText_;
    bool shown_ = false;
};

}  // namespace zk
