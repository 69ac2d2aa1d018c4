#include "race_screens/GamePauseControllor.h"

#include "engine/resources/ComponentRegistry.h"
#include "race/GameController.h"
#include "sound/AudioManger.h"

namespace zk {

void GamePauseControllor::RegisterHandlers(Handlers& handlers) {
    PlaceholderBox::RegisterHandlers(handlers);
    engine::Handle<GamePauseControllor> self(this);
    handlers["ContinueBtnOnClick"] = [self] {
        if (self) self->ContinueBtnOnClick();
    };
}

void GamePauseControllor::Show() {
    PlaceholderBox::Show();
    if (GameController* race = GameController::Instance()) race->PauseGame();
}

void GamePauseControllor::Hide() {
    PlaceholderBox::Hide();
    if (GameController* race = GameController::Instance()) race->ResumeGame();
}

void GamePauseControllor::ContinueBtnOnClick() {
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::ButtonClick);
    Hide();
}

void GamePauseControllor::Register(engine::ComponentRegistry& r) {
    r.Add<GamePauseControllor>("GamePauseControllor").Inherit<PlaceholderBox>();
}

}  // namespace zk
