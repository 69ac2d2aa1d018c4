/*
 * Asks before leaving the game. Confirming writes the player and activity records and then
 * requests the quit, while cancelling or the back key only plays a sound and hides the box.
 */
#include "meta/ExitGameControllor.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/ComponentRegistry.h"
#include "player/ExchangeActivityData.h"
#include "player/PlayerData.h"
#include "sound/AudioManger.h"
#include "ui/UIManagerBase.h"

namespace zk {

void ExitGameControllor::Init() {
    BecomeInstance();
    UIBoxBase::Init();
}

void ExitGameControllor::Show() { UIBoxBase::Show(); }

void ExitGameControllor::Hide() {
    UIBoxBase::Hide();
    if (UIManagerBase* owner = Manager()) owner->HideModule(UISceneModuleType::ExitGame);
}

void ExitGameControllor::SureOnClick() {
    // The activity record holds progress too; quitting must not lose it.
    const bool player = PlayerData::Instance().SaveData();
    // Each save is run on its own line before the results are tested. Joined in one && expression,
    // a failed player save would skip the activity save.
    const bool activity = ExchangeActivityData::Instance().SaveData();
    // A failed save is logged but does not stop the quit, so the player is not held in the game by
    // it.
    if (!player || !activity) engine::Log::Error("quit: a record could not be saved; quitting anyway");
    engine::Log::Info("quitting");
    engine::Runtime::Current().RequestQuit();
}

void ExitGameControllor::CancelOnClick() {
    AudioManger::GetOrCreate().PlaySound(AudioManger::SoundName::ButtonClick);
    Hide();
}

void ExitGameControllor::Back() {
    AudioManger::GetOrCreate().PlaySound(AudioManger::SoundName::CloseBtClick);
    Hide();
}

void ExitGameControllor::RegisterHandlers(Handlers& handlers) {
    engine::Handle<ExitGameControllor> self(this);
    handlers["CancelOnClick"] = [self] {
        if (self) self->CancelOnClick();
    };
    handlers["SureOnClick"] = [self] {
        if (self) self->SureOnClick();
    };
}

void ExitGameControllor::Register(engine::ComponentRegistry& r) {
    r.Add<ExitGameControllor>("ExitGameControllor").Inherit<UIBoxBase>();
}

}  // namespace zk
