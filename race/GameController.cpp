/*
 * Steers a race from the countdown through running, pausing, running out of time and reviving to
 * its finish. phase_ decides which requests count, while the pause flag lives in GameData and is
 * set beside it. FinishGame records the result, tells the listeners and leads to AfterWinEffect,
 * which picks the closing screen. Most collaborators are looked up at each use and skipped when
 * absent, so a race can run without its UI, sound or camera.
 */
#include "race/GameController.h"

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "foundation/GameReport.h"
#include "online/Adcontrol.h"
#include "online/AndroidPackage.h"
#include "online/CollectInfoEvent.h"
#include "player/GameData.h"
#include "player/GlobalConst.h"
#include "player/RaceSelection.h"
#include "race/AnimatorManager.h"
#include "race/CarCameraFollow.h"
#include "race/CarManager.h"
#include "race/PlayerCarControl.h"
#include "race/RaceEvents.h"
#include "race/RoadPathManager.h"
#include "sound/AudioManger.h"
#include "tables/GameLevelModel.h"
#include "ui/EventLayerController.h"
#include "ui/GameUIManager.h"
#include "ui/PublicSceneObject.h"
#include "ui/SceneSwitch.h"

namespace zk {

namespace {

void ShowModule(UISceneModuleType type) {
    if (GameUIManager* ui = GameUIManager::Instance())
        ui->ShowModule(type);
    else if (engine::Log::Writes(engine::LogLevel::Warning))
        engine::Log::Warning("GameController: no race UI manager to open " + std::string(ModuleName(type)));
}

void SetInputLayerOff() {
    if (EventLayerController* layers = EventLayerController::Instance()) layers->SetEventLayer(EventLayer::Nothing);
}

void SetPause(bool paused) {
    if (GameData* session = GameData::Instance()) session->SetIsPause(paused);
}

AnimatorManager* PlayerHero() {
    PlayerCarControl* player = PlayerCarControl::Instance();
    return player ? player->gameObject()->GetComponentInChildren<AnimatorManager>(true) : nullptr;
}

}  // namespace

// Without a CarManager the race counts as an ordinary level.
bool GameController::IsEndless() {
    const CarManager* director = CarManager::Instance();
    return director && director->gameLevelModel == GameLevelModel::WuJing;
}

void GameController::Start() {
    if (initSessionOnStart)
        if (GameData* session = GameData::Instance()) session->Init();
    if (GameUIManager* ui = GameUIManager::Instance()) ui->Init();
    // Set last, after the session and UI Init calls have returned.
    GlobalConst::IsReady = true;
}

void GameController::StartFromLoading() {
    if (CarCameraFollow* camera = CarCameraFollow::Instance())
        camera->ShowStartAnim();
    else
        engine::Log::Warning("GameController: the race scene has no CarCameraFollow; the countdown cannot open");
    SetInputLayerOff();
    const RaceSelection race = RaceSelection::Current();
    if (!race.endless) CollectInfoEvent::StartLevel(race.level);
    // The leaderboard's level log names the endless mode as level 0.
    AndroidPackage::Instance().LogLevel(LogLevelType::start_level, race.endless ? 0 : race.level);
}

void GameController::StartGo() {
    // Nothing here sets the phase back to NotStarted, so a second call cannot report another
    // start.
    if (phase_ != Phase::NotStarted) return;
    phase_ = Phase::Running;
    GameReport::Current().RaceStarted();
    SetPause(false);
}

void GameController::PauseGame() {
    // Only a running race becomes Paused. A finished or timed-out one keeps its phase, so a later
    // ResumeGame cannot turn it back into a running race.
    if (phase_ == Phase::Running) phase_ = Phase::Paused;
    SetPause(true);
    if (AudioManger* audio = AudioManger::Instance()) {
        audio->PauseMusic();
        audio->PauseSound();
    }
}

void GameController::ResumeGame() {
    if (phase_ == Phase::NotStarted) {
        // Only the countdown may start the race.
        engine::Log::Warning("GameController: resume before the race has started is ignored");
        return;
    }
    if (phase_ == Phase::Paused) phase_ = Phase::Running;
    SetPause(false);
    if (AudioManger* audio = AudioManger::Instance()) {
        audio->UnPauseMusic();
        audio->UnPauseSound();
    }
}

void GameController::Dead() {
    const GameData* session = GameData::Instance();
    // The pause set below also guards against repeats: while the session stays paused, further
    // calls return here and neither report the death nor open the revive page again.
    if (session && session->IsPause()) return;
    phase_ = Phase::OutOfTime;
    GameReport::Current().RaceDead();
    SetPause(true);
    // Stays in force until Reborn calls ResumeAll; ResumeGame does not restart the tweens.
    engine::Tween::PauseAll();
    SetInputLayerOff();
    StartRoutine(IEShowReborn(), "IEShowReborn");
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::ZephonDeath);
}

engine::Routine GameController::IEShowReborn() {
    co_await engine::Seconds(0.7f);
    ShowModule(UISceneModuleType::GameReborn);
}

void GameController::Reborn() {
    if (phase_ == Phase::NotStarted) {
        engine::Log::Warning("GameController: revive before the race has started is ignored");
        return;
    }
    engine::Tween::ResumeAll();
    phase_ = Phase::Running;
    // The flag is cleared before the director is called, so its Reborn runs in a race that is no
    // longer paused.
    SetPause(false);
    if (CarManager* director = CarManager::Instance()) director->Reborn();
}

void GameController::FinishGame(bool isWin) {
    if (phase_ == Phase::Finished) return;
    // Set before anything is notified, so a listener that calls FinishGame again returns at once.
    // The first result stands, even if a later call brings the opposite one.
    phase_ = Phase::Finished;
    GameReport::Current().RaceFinished(isWin);
    if (Adcontrol* ads = Adcontrol::instance()) ads->ShowInterstitial();
    const RaceSelection race = RaceSelection::Current();
    // An endless run has no level to fail, so it is collected as finished whatever isWin says.
    if (isWin || race.endless)
        CollectInfoEvent::FinishLevel(race.level);
    else
        CollectInfoEvent::FailLevel(race.level);
    AndroidPackage::Instance().LogLevel(isWin ? LogLevelType::win_level : LogLevelType::lose_level,
                                        race.endless ? 0 : race.level);
    // A race set up on its own (the headless runner) has no menu object listening for the key.
    if (PublicSceneObject* shared = PublicSceneObject::Existing()) shared->SetIsReceiveAndroidBackKeyEvent(false);
    // The final rank and IsWin are stored before raceFinished is invoked, so its listeners can
    // already read them.
    if (CarManager* director = CarManager::Instance()) director->SetFinalRank();
    if (GameData* session = GameData::Instance()) session->IsWin = isWin;
    RaceEvents::raceFinished.Invoke(isWin);
    if (AnimatorManager* hero = PlayerHero()) {
        if (isWin)
            hero->Win();
        else
            hero->Fail();
    }
    // The banner may call back after this controller is gone. The lambda therefore holds a handle,
    // which then yields null, rather than a bare this.
    engine::Handle<GameController> self(this);
    const auto then = [self] {
        if (GameController* controller = self.Get()) controller->AfterWinEffect();
    };
    // A banner that returns false must not run the callback as well, or AfterWinEffect would
    // happen twice.
    if (!showEndBanner || !showEndBanner(isWin, then)) {
        engine::Log::Warning("GameController: no end banner in this scene; the results follow at once");
        AfterWinEffect();
        return;
    }
    ShowModule(UISceneModuleType::HintInGame);
}

void GameController::AfterWinEffect() {
    // An endless race pauses and shows its score; a level opens the ranking without pausing here.
    if (IsEndless())
        ShowEndGame();
    else
        ShowModule(UISceneModuleType::GameRank);
}

void GameController::ShowEndGame() {
    SetPause(true);
    ShowModule(UISceneModuleType::GameEndingScore);
    StartRoutine(IEHide3DObject(), "IEHide3DObject");
}

engine::Routine GameController::IEHide3DObject() {
    co_await engine::Seconds(0.8f);
    Hide3DObject();
}

void GameController::Hide3DObject() {
    if (RoadPathManager* road = RoadPathManager::Instance()) road->DestoryResource();
    // Found by object name, so renaming either one in the scene would leave it visible behind the
    // score page.
    for (const char* name : {"Car", "Manager"})
        if (engine::GameObject* object = engine::GameObject::Find(name)) object->SetActive(false);
}

void GameController::RestartGame() {
    // Load takes no argument, so the destination is set beforehand. It stays set even when there
    // is no loading page and only the error is logged.
    GlobalConst::SceneName = SceneType::GameScene;
    if (SceneSwitch::Available())
        SceneSwitch::Load();
    else
        engine::Log::Error("GameController: no loading page to restart the race");
}

void GameController::Register(engine::ComponentRegistry& r) {
    r.Add<GameController>("GameController").Field("initSessionOnStart", &GameController::initSessionOnStart);
}

}  // namespace zk
