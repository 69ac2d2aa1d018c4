#include "race_screens/GamePauseControllor.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "race/GameController.h"
#include "sound/AudioManger.h"

namespace zk {

void GamePauseControllor::Init() {
    if (continueButton) {
        engine::Handle<GamePauseControllor> self(this);
        continueButton->onClick.Add([self] {
            if (self) self->ContinueBtnOnClick();
        });
    }
    PlaceholderBox::Init();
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
    r.Add<GamePauseControllor>("GamePauseControllor")
        .Inherit<PlaceholderBox>()
        .Field("continueButton", &GamePauseControllor::continueButton);
}

}  // namespace zk
