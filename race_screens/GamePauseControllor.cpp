#include "race_screens/GamePauseControllor.h"

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "player/Stamina.h"
#include "race/GameController.h"
#include "race_screens/GameResumeControllor.h"
#include "sound/AudioManger.h"
#include "ui/EventLayerController.h"
#include "ui/SceneSwitch.h"
#include "ui/UIManagerBase.h"

namespace zk {
namespace {

// Out of time or finished, the race's own screens hold it: a pause closing into the countdown
// would let a race run that has no time left or is over.
bool CanPause(const GameController* race) {
    return !race || (race->phase() != GameController::Phase::OutOfTime && race->phase() != GameController::Phase::Finished);
}

}  // namespace

void GamePauseControllor::Init() {
    BecomeInstance();
    UIBoxBase::Init();
}

void GamePauseControllor::RegisterHandlers(Handlers& handlers) {
    engine::Handle<GamePauseControllor> self(this);
    handlers["ContinueBtnOnClick"] = [self] { if (self) self->ContinueBtnOnClick(); };
    handlers["RestartBtnOnClick"] = [self] { if (self) self->RestartBtnOnClick(); };
    handlers["BackMainUIBtnOnClick"] = [self] { if (self) self->BackMainUIBtnOnClick(); };
}

void GamePauseControllor::Show() {
    GameController* race = GameController::Instance();
    if (!holding_ && !CanPause(race)) {
        engine::Log::Warning("pause box: the race cannot be paused now; the box stays closed");
        CloseBox();
        // Closing gave the HUD its touches back; out of time they stay off until the revive offer.
        if (race && race->isDead())
            if (EventLayerController* layers = EventLayerController::Instance()) layers->SetEventLayer(EventLayer::Nothing);
        return;
    }
    UIBoxBase::Show();
    gameObject()->transform().SetLocalPosition(GlobalConst::ShowPos);
    if (holding_) return;  // opened again while open: one pause, one countdown later
    // Paused during the resume countdown: that countdown must not let the race run under this box.
    if (GameResumeControllor* resume = GameResumeControllor::Instance()) resume->Cancel();
    holding_ = true;
    if (race) race->PauseGame();
}

void GamePauseControllor::Hide() {
    const bool wasHolding = holding_;
    holding_ = false;
    CloseBox();
    // The race stays paused until the countdown ends; only the close that ends a pause starts one.
    if (wasHolding)
        if (UIManagerBase* owner = Manager()) owner->ShowModule(UISceneModuleType::GameResume);
}

void GamePauseControllor::CloseBox() {
    UIBoxBase::Hide();
    gameObject()->SetActive(false);
    gameObject()->transform().SetLocalPosition(GlobalConst::LeftHidePos);
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
}

void GamePauseControllor::ContinueBtnOnClick() {
    AudioManger::Play(AudioManger::SoundName::ButtonClick);
    Hide();
}

void GamePauseControllor::Back() { ContinueBtnOnClick(); }

void GamePauseControllor::RestartBtnOnClick() {
    AudioManger::Play(AudioManger::SoundName::ButtonClick);
    PlayerData& player = PlayerData::Instance();
    if (!Stamina(player).Spend()) return;
    if (GameController* race = GameController::Instance()) race->RestartGame();
}

void GamePauseControllor::BackMainUIBtnOnClick() {
    AudioManger::Play(AudioManger::SoundName::ButtonClick);
    GlobalConst::ShowModuleType = UISceneModuleType::MainInterface;
    GlobalConst::SceneName = SceneType::UIScene;
    if (SceneSwitch::Available())
        SceneSwitch::Load();
    else
        engine::Log::Error("pause box: no loading page to return to the menu");
}

void GamePauseControllor::Register(engine::ComponentRegistry& r) {
    r.Add<GamePauseControllor>("GamePauseControllor").Inherit<UIBoxBase>();
}

}  // namespace zk
