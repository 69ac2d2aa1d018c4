/*
 * Sends the pause button and the back key down one path, which plays the click and asks the owning
 * manager for the pause module. Hiding closes the box first, then tells that manager.
 */
#include "race_screens/GamePlayerUIBox.h"

#include "engine/resources/ComponentRegistry.h"
#include "sound/AudioManger.h"
#include "ui/UIManagerBase.h"

namespace zk {

void GamePlayerUIBox::RegisterHandlers(Handlers& handlers) {
    engine::Handle<GamePlayerUIBox> self(this);
    // The handler holds a handle, so a press after the box is gone does nothing.
    handlers["PuaseButtonOnClick"] = [self] {
        if (self) self->PuaseButtonOnClick();
    };
}

void GamePlayerUIBox::PuaseButtonOnClick() {
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::ButtonClick);
    if (UIManagerBase* owner = Manager()) owner->ShowModule(UISceneModuleType::GamePause);
}

void GamePlayerUIBox::Back() { PuaseButtonOnClick(); }

void GamePlayerUIBox::Hide() {
    UIBoxBase::Hide();
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
}

void GamePlayerUIBox::Register(engine::ComponentRegistry& r) {
    r.Add<GamePlayerUIBox>("GamePlayerUIBox").Inherit<UIBoxBase>();
}

}  // namespace zk
