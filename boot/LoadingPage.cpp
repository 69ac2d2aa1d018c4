/*
 * Covers scene switches with a progress page and opens the new scene once it is ready. FirstStart
 * builds the page for the scene already starting, while LoadScene serves later switches and starts
 * the load itself. Both paths fill the bar, then wait for the two ready flags before the page
 * hides and either the menu's modules or the race are opened. The scenes share state through
 * GlobalConst: SceneName must be set before a switch, and ShowModuleType chooses what the menu
 * opens.
 */
#include "boot/LoadingPage.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/UILabel.h"
#include "boot/RaceSetUpCheck.h"
#include "meta/LevelInfoControllor.h"
#include "meta/SignInControllor.h"
#include "online/Adcontrol.h"
#include "online/CollectInfoEvent.h"
#include "player/ExchangeActivityData.h"
#include "player/PlayerData.h"
#include "race/GameController.h"
#include "sound/AudioManger.h"
#include "ui/GameUIManager.h"
#include "ui/LockTipControllor.h"
#include "ui/ProgressBarNoMask.h"
#include "ui/PublicSceneObject.h"
#include "ui/UIManager.h"

namespace zk {

void LoadingPage::FirstStart(SceneType startedScene) {
    // The headless race runner clears this same flag by hand, since it runs without a loading
    // page.
    GlobalConst::FirstIn = false;
    if (engine::GameObject* platform = engine::Templates::Instantiate("UIScene/PlatformSetting")) {
        platform->SetActive(true);
        // Marked to survive scene loads; otherwise the first switch would destroy it along with
        // the old scene.
        engine::GameObject::DontDestroyOnLoad(platform);
    }
    // The ads and the consent panel live for the process; the panel waits under the loading page.
    for (const char* name : {"UIScene/Adcontrol", "UIScene/PrivacyPolicy"})
        if (engine::GameObject* object = engine::Templates::Instantiate(name)) {
            object->SetActive(true);
            engine::GameObject::DontDestroyOnLoad(object);
        }
    engine::GameObject* node = engine::Templates::Instantiate("UIScene/LoadingPage");
    // A missing template and a template without the component both end up as a null page.
    // SceneName is still recorded in that case, and only the covering is lost.
    LoadingPage* page = node ? node->GetComponent<LoadingPage>() : nullptr;
    if (!page) {
        engine::Log::Error("template \"UIScene/LoadingPage\" gives no LoadingPage; scenes will open uncovered");
        GlobalConst::SceneName = startedScene;
        return;
    }
    // Must come before InitScene, whose loading event puts the scene's name in its text.
    GlobalConst::SceneName = startedScene;
    page->InitScene();
}

void LoadingPage::InitScene() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    PublicSceneObject& pso = PublicSceneObject::Instance();
    pso.Init();
    // The back key stays off while the page covers the screen; IEWaiting turns it on again just
    // before hiding the page.
    pso.SetIsReceiveAndroidBackKeyEvent(false);
    SendLoadingEvent("start  level");
    StartRoutine(IEInitScene(), "IEInitScene");
}

// Expects SceneName to hold the target already. Both records are saved before the load begins.
void LoadingPage::LoadScene() {
    PlayerData::Instance().ClearPlayerDataChangeEvent();
    PublicSceneObject& pso = PublicSceneObject::Instance();
    pso.ClearAndroidBackKeyEvent();
    PlayerData::Instance().SaveData();
    ExchangeActivityData::Instance().SaveData();
    // Lowered before the routine starts: flags still raised by the old scene would let IEWaiting
    // pass at once and uncover a scene that is not ready.
    GlobalConst::IsReady = false;
    GlobalConst::IsUIReady = false;
    SetShown(true);
    StartRoutine(IELoadScene(), "IELoadScene");
    pso.SetIsReceiveAndroidBackKeyEvent(false);
    SendLoadingEvent("start level");
}

// Loads nothing, because the starting scene is opened elsewhere; the bar only fills over time.
engine::Routine LoadingPage::IEInitScene() {
    AudioManger::GetOrCreate().StopAll();
    SetShown(true);
    curProgress = 0;
    while (curProgress < 100) {
        SetProgress();
        co_await engine::NextFrame{};
    }
    co_await engine::Seconds(0.2f);
    LoadSceneComplete();
}

engine::Routine LoadingPage::IELoadScene() {
    AudioManger::GetOrCreate().StopAll();
    curProgress = 0;
    // The bar does not follow this load's real progress. It may reach 100 early, and the ready
    // flags in IEWaiting are what hold the page up.
    engine::Runtime::Current().scenes().LoadSceneAsync(std::string(SceneTypeName(GlobalConst::SceneName)));
    while (curProgress < 100) {
        SetProgress();
        co_await engine::NextFrame{};
    }
    co_await engine::Seconds(0.2f);
    LoadSceneComplete();
}

// Advances the bar by one frame's step: 10 calls of 5 take it from 0 to 50, then 50 calls of 1
// reach 100. The page therefore stays at least 60 frames, however fast the scene loads.
void LoadingPage::SetProgress() {
    curProgress += curProgress < 50 ? 5.0f : 1.0f;
    if (curProgress > 100) curProgress = 100;
    // The text is kept even when there is no label, so ProgressString works without one.
    progressText_ = std::to_string(static_cast<int>(curProgress)) + "%";
    if (ProgressText) ProgressText->SetText(progressText_);
    if (ProgressBar) ProgressBar->SetProgress(curProgress / 100.0f);
}

std::string LoadingPage::ProgressString() const { return progressText_; }

void LoadingPage::LoadSceneComplete() {
    SendLoadingEvent("end level");
    // Stopping an earlier wait first leaves a single waiter, so the scene is not opened twice.
    StopRoutine("IEWaiting");
    StartRoutine(IEWaiting(), "IEWaiting");
}

engine::Routine LoadingPage::IEWaiting() {
    constexpr float kCheckEvery = 0.2f;
    // Adding 0.5 rounds to the nearest whole count, since 0.2f is not exact and a plain cast could
    // drop one. With a limit of 10 s, 10 / 0.2 gives 50 checks.
    const int slowChecks = static_cast<int>(kSlowWaitSeconds / kCheckEvery + 0.5f);
    int checks = 0;
    while (!(GlobalConst::IsReady && GlobalConst::IsUIReady)) {
        // The counter goes on rising past the limit, so equality holds once and the warning is
        // logged a single time.
        if (checks++ == slowChecks) {
            // Still waiting, as before; but a scene that never gets ready is no longer silent.
            std::string missing = !GlobalConst::IsReady ? "IsReady" : "";
            if (!GlobalConst::IsUIReady) missing += missing.empty() ? "IsUIReady" : " and IsUIReady";
            engine::Log::Warning("loading page: " + std::string(SceneTypeName(GlobalConst::SceneName)) +
                                 " is not ready after 10 s; waiting for " + missing);
        }
        // Polling means the page can stay up to about 0.2 s after the second flag rises.
        co_await engine::Seconds(kCheckEvery);
    }
    PublicSceneObject::Instance().SetIsReceiveAndroidBackKeyEvent(true);
    SetShown(false);
    if (GlobalConst::SceneName == SceneType::GameScene) LoadGameSceneComplete();
    else LoadUISceneComplete();
}

// Opens the menu's two standing modules, then whatever ShowModuleType asks for on top of them.
void LoadingPage::LoadUISceneComplete() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Error("loading page: the menu scene has no UIManager");
        return;
    }
    PlayerData& player = PlayerData::Instance();
    // A lent hero was for the race just run.
    GlobalConst::TestDriveModel = 0;
    if (player.GetSelectModelIsTestDrive()) player.SetSelectModelIsTestDrive(false);
    ui->ShowModule(UISceneModuleType::PropertyDisplay);
    ui->ShowModule(UISceneModuleType::MainInterface);
    // Model ids carry the hero type in the hundreds and types start at 1: id 301 gives 301 / 100 -
    // 1 = 2, a zero-based index.
    const int heroIndex = player.GetSelectedModel() / 100 - 1;
    switch (GlobalConst::ShowModuleType) {
        case UISceneModuleType::MainInterface:
            // Read from the record and the clock now: the box may have been built before midnight.
            if (player.GetCurrentChallengeLevel() >= 2 && SignInControllor::SignInAvailable())
                ui->ShowModule(UISceneModuleType::SignIn);
            break;
        case UISceneModuleType::LevelSelect:
            // The box is made first because Instance may have nothing to return until it exists;
            // the hero index is then set before any module is shown.
            ui->EnsureBox(UISceneModuleType::LevelInfo);
            if (LevelInfoControllor* info = LevelInfoControllor::Instance()) info->modelIndex = heroIndex;
            ui->ShowModule(UISceneModuleType::LevelSelect);
            break;
        case UISceneModuleType::LevelInfo:
            ui->EnsureBox(UISceneModuleType::LevelInfo);
            if (LevelInfoControllor* info = LevelInfoControllor::Instance()) info->modelIndex = heroIndex;
            // The level list opens first, so the info box, filled with the current challenge
            // level, comes up over it.
            ui->ShowModule(UISceneModuleType::LevelSelect);
            if (LevelInfoControllor* info = LevelInfoControllor::Instance())
                info->InitData(player.GetCurrentChallengeLevel());
            ui->ShowModule(UISceneModuleType::LevelInfo);
            break;
        case UISceneModuleType::LockTip:
            // The ready flags rise before this box exists; it is made now if need be.
            ui->EnsureBox(UISceneModuleType::LockTip);
            if (LockTipControllor* tip = LockTipControllor::Instance()) tip->InitData(LockTipType::UnlockTip);
            ui->ShowModule(UISceneModuleType::LockTip);
            break;
        // Any other value leaves just the property display and the main interface open.
        default:
            break;
    }
    AudioManger::GetOrCreate().PlayMusic(AudioManger::MusicName::UIBackground);
}

// Checks the set-up before touching the race UI, so a bad race opens no player module, requests no
// banner and never starts the controller.
void LoadingPage::LoadGameSceneComplete() {
    // A race that cannot be set up would open and wait for ever: say why, then back to the menu.
    if (const std::string problem = RaceSetUpProblem(); !problem.empty()) {
        engine::Log::Error("loading page: the race cannot start (" + problem + "); back to the menu");
        StartRoutine(IEBackToMenu(problem), "IEBackToMenu");
        return;
    }
    if (GameUIManager* game = GameUIManager::Instance()) game->ShowModule(UISceneModuleType::GamePlayerUI);
    else engine::Log::Error("loading page: the race scene has no GameUIManager");
    // The banner belongs to the race scene and goes with it.
    if (Adcontrol* ads = Adcontrol::instance()) ads->RequestBanner();
    // The race starts once the page is gone: the opening sweep, then the countdown.
    if (GameController* controller = GameController::Instance()) controller->StartFromLoading();
    AudioManger::GetOrCreate().PlayMusic(AudioManger::MusicName::GameBackground);
}

// Takes the string by value so the coroutine keeps its own copy: the caller's local is gone by the
// time the wait below ends.
engine::Routine LoadingPage::IEBackToMenu(std::string problem) {
    // The delay gives the player time to read the message and is skipped when none could be shown.
    if (ShowRaceSetUpProblem(problem)) co_await engine::Seconds(kProblemSeconds);
    // SceneName still names the race scene here; without this change LoadScene would load the same
    // failing race again.
    GlobalConst::SceneName = SceneType::UIScene;
    GlobalConst::ShowModuleType = UISceneModuleType::MainInterface;
    LoadScene();
}

void LoadingPage::SetShown(bool shown) {
    // Kept apart from the panel's own state, so IsShown answers even when no Panel is set.
    shown_ = shown;
    if (Panel) Panel->SetActive(shown);
}

bool LoadingPage::IsShown() const { return shown_; }

// The number follows the state directly: "end level" with level 7 gives "end level7 To:" and then
// the scene name. It is the selected level even when the switch leads to the menu.
void LoadingPage::SendLoadingEvent(const std::string& state) {
    const std::string text = state + std::to_string(PlayerData::Instance().GetSelectedLevel()) + " To:" +
                             std::string(SceneTypeName(GlobalConst::SceneName));
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Loading, {"state", text});
}

// These strings are the keys a template uses to fill the fields. The code above tests ProgressBar,
// ProgressText and Panel before using them.
void LoadingPage::Register(engine::ComponentRegistry& r) {
    r.Add<LoadingPage>("LoadingPage")
        .Field("ProgressBar", &LoadingPage::ProgressBar)
        .Field("ProgressText", &LoadingPage::ProgressText)
        .Field("TipText", &LoadingPage::TipText)
        .Field("Panel", &LoadingPage::Panel);
}

}  // namespace zk
