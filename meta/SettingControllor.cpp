/*
 * Runs a box with two volume bars, a row of buttons and an About panel. Init copies the recorded
 * volumes to the audio manager and from there to the bars; after that the values flow from bar to
 * audio. A held bar sets a flag that Update follows each frame, and its release applies the last
 * value. Keyboard steps run in LateUpdate and work from the button focused at the end of the
 * previous frame, since the navigator has already moved the focus by then. Hide drops the held
 * flags and tells the manager.
 */
#include "meta/SettingControllor.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGridLayout.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "online/GameInfo.h"
#include "online/PlatformSetting.h"
#include "player/PlayerData.h"
#include "sound/AudioManger.h"
#include "ui/PublicSceneObject.h"
#include "ui/UIManagerBase.h"

namespace zk {
namespace {

void Click(AudioManger::SoundName sound) { AudioManger::GetOrCreate().PlaySound(sound); }

// Links a slider to the button on the same object, which is what holds the focus. A null result
// cannot match by accident in the key steps, as they return early when nothing was focused.
engine::UIButton* ButtonOf(engine::UISlider* bar) { return bar ? bar->GetComponent<engine::UIButton>() : nullptr; }

// Accepts null, so a template may leave out the button.
void SetActive(engine::UIButton* button, bool on) {
    if (button) button->gameObject()->SetActive(on);
}

}  // namespace

// The record goes to the audio manager first and the bars are then set from the audio manager, so
// they show the volume in use. A missing slider is logged and skipped, and the rest of the box
// still works.
void SettingControllor::Init() {
    AudioManger& audio = AudioManger::GetOrCreate();
    PlayerData& player = PlayerData::Instance();
    audio.SetMusicVolume(player.GetMusicVolume());
    audio.SetSoundVolume(player.GetSoundVolume());
    const std::string box = gameObject()->name();
    if (!MusicValueBar) engine::Log::Error("template " + box + ": no MusicValueBar slider");
    if (!SoundValueBar) engine::Log::Error("template " + box + ": no SoundValueBar slider");
    if (engine::UISlider* bar = MusicValueBar.Get()) bar->SetValue(audio.MusicVolume());
    if (engine::UISlider* bar = SoundValueBar.Get()) bar->SetValue(audio.SoundVolume());
    BindBar(MusicValueBar.Get(), &SettingControllor::MusicVolumeBtDown, &SettingControllor::MusicVolumeBtUp);
    BindBar(SoundValueBar.Get(), &SettingControllor::SoundVolumeBtDown, &SettingControllor::SoundVolumeBtUp);
    if (engine::UILabel* label = aboutName.Get()) label->SetText(std::string(GameInfo::kName));
    if (engine::UILabel* label = aboutVersion.Get()) label->SetText("Version " + std::string(GameInfo::kVersion));
    if (engine::UILabel* label = aboutLicence.Get()) label->SetText(std::string(GameInfo::kLicence));
    if (engine::GameObject* about = aboutBox.Get()) about->SetActive(false);
    UIBoxBase::Init();
}

// The two member pointers let one routine serve both bars: down raises the held flag, up applies
// the value and clears it. Init calls this once per bar.
void SettingControllor::BindBar(engine::UISlider* bar, void (SettingControllor::*down)(),
                                void (SettingControllor::*up)()) {
    engine::UIButton* button = ButtonOf(bar);
    if (!button) {
        // A null bar stays quiet here because Init has already logged it; a bar without a button
        // gets its own message.
        if (bar) engine::Log::Error("template " + gameObject()->name() + ": bar " + bar->gameObject()->name() +
                                    " has no UIButton to tell when it is held");
        return;
    }
    // The callbacks hold a handle and test it before the call, so they do nothing once it is
    // empty.
    engine::Handle<SettingControllor> self(this);
    button->onPress.Add([self, down](engine::Vec2) {
        if (self) (self.Get()->*down)();
    });
    button->onRelease.Add([self, up](engine::Vec2) {
        if (self) (self.Get()->*up)();
    });
    // A click does nothing more, but makes the bar a place key navigation can land on.
    button->onClick.Add([] {});
}

// Only marks the bars for refresh; RefreshBars sets them later from LateUpdate. The About panel is
// closed again in case the box was last hidden with it open.
void SettingControllor::Show() {
    UIBoxBase::Show();
    refreshBars_ = true;
    if (engine::GameObject* about = aboutBox.Get()) about->SetActive(false);
    // Visibility must be settled before Reposition below, which lays the row out from the buttons
    // still showing.
    SetActive(aboutButton.Get(), PlatformSetting::ShowAboutInfo());
    SetActive(moreGameButton.Get(), PlatformSetting::ShowMoreGame());
    // The buttons left showing close up into one centred row.
    if (engine::UIGridLayout* row = buttonRow.Get()) row->Reposition();
}

// Idle unless a bar is held, so volumes are not written on frames without a drag.
void SettingControllor::Update() {
    if (IsChangingMusicVolume) ApplyMusicBar();
    if (IsChangingSoundVolume) ApplySoundBar();
}

// Raises the value to the floor on its way to audio but leaves the bar alone: a bar at 0 gives a
// volume of 0.001, one at 0.4 gives 0.4.
void SettingControllor::ApplyMusicBar() {
    if (const engine::UISlider* bar = MusicValueBar.Get())
        AudioManger::GetOrCreate().SetMusicVolume(std::max(bar->Value(), kMinMusicVolume));
}

// No floor here, so a bar at 0 passes 0 on.
void SettingControllor::ApplySoundBar() {
    if (const engine::UISlider* bar = SoundValueBar.Get()) AudioManger::GetOrCreate().SetSoundVolume(bar->Value());
}

// A press and release within one frame (a quick tap) must still take the value where it landed.
void SettingControllor::MusicVolumeBtUp() {
    // The flag is tested first, so a release that arrives after Hide has cleared it changes no
    // volume.
    if (IsChangingMusicVolume) ApplyMusicBar();
    IsChangingMusicVolume = false;
}

// Same order as for music: apply the last value while the flag is still set, then clear it.
void SettingControllor::SoundVolumeBtUp() {
    if (IsChangingSoundVolume) ApplySoundBar();
    IsChangingSoundVolume = false;
}

void SettingControllor::RefreshBars() {
    // A bar places its thumb through the box's scale, which is zero while the box starts to grow.
    const engine::Vec3& scale = transform().localScale();
    // The 0.999 margin accepts a scale that ends a hair under 1. Until both axes reach it the
    // request stays pending and is tried again next frame; clearing the flag then makes it run
    // once per Show.
    if (!refreshBars_ || scale.x < 0.999f || scale.y < 0.999f) return;
    refreshBars_ = false;
    AudioManger& audio = AudioManger::GetOrCreate();
    if (engine::UISlider* bar = MusicValueBar.Get()) bar->SetValue(audio.MusicVolume());
    if (engine::UISlider* bar = SoundValueBar.Get()) bar->SetValue(audio.SoundVolume());
}

// The order matters. Refreshing first keeps a key step from being overwritten by the old volume in
// the same frame, and the focus is remembered last so that it includes any move made by the two
// steps.
void SettingControllor::LateUpdate() {
    RefreshBars();
    StepFocusedBar();
    StepRows();
    focusedBefore_ = engine::Handle<engine::UIButton>(PublicSceneObject::Instance().focusPoint.curFocusItem());
}

void SettingControllor::StepFocusedBar() {
    using engine::Input;
    using engine::Key;
    // Right gives 1, Left gives -1, and both in the same frame cancel to 0.
    const int direction = (Input::GetKeyDown(Key::Right) ? 1 : 0) - (Input::GetKeyDown(Key::Left) ? 1 : 0);
    engine::UIButton* focused = focusedBefore_.Get();
    if (direction == 0 || !focused) return;
    // The key has already moved the focus by the time this runs (the navigator reads keys in its
    // Update), so the bar is the one focused before this frame, and the focus goes back to it.
    engine::UISlider* bar = nullptr;
    if (focused == ButtonOf(MusicValueBar.Get())) bar = MusicValueBar.Get();
    else if (focused == ButtonOf(SoundValueBar.Get())) bar = SoundValueBar.Get();
    if (!bar) return;
    // With the bar at 0.5, Right asks for 0.6 and Left for 0.4.
    bar->SetValue(bar->Value() + direction * kKeyStep);
    // A key press does not raise the held flags, so Update would miss this change; it is applied
    // here directly.
    if (bar == MusicValueBar.Get()) ApplyMusicBar();
    else ApplySoundBar();
    Focus(focused);
}

// Builds a short list of rows from top to bottom, finds the one that had the focus and walks from
// it in the pressed direction. It runs after StepFocusedBar, so its choice of focus wins if both
// act in one frame.
void SettingControllor::StepRows() {
    using engine::Input;
    using engine::Key;
    const int down = (Input::GetKeyDown(Key::Down) ? 1 : 0) - (Input::GetKeyDown(Key::Up) ? 1 : 0);
    engine::UIButton* focused = focusedBefore_.Get();
    if (down == 0 || !focused) return;
    // The grid search of the navigator walks whole columns and misses the wide bars, which sit
    // off the columns of the buttons; on this screen the rows are few and fixed, so they are
    // walked in order instead.
    engine::UIButton* rowButton = nullptr;
    // The row of buttons counts as one entry. Coming from elsewhere, it is entered at its first
    // touchable button; if the focus was already inside, the focused button itself stands for the
    // row so that the search below finds it.
    bool inRow = false;
    if (const engine::UIGridLayout* row = buttonRow.Get()) {
        for (engine::Transform* child : row->transform().children()) {
            auto* button = child->gameObject()->GetComponent<engine::UIButton>();
            if (!button || !button->CanBeTouched()) continue;
            if (!rowButton) rowButton = button;
            if (button == focused) inRow = true;
        }
    }
    // Entries may be null when the template lacks a part or no button in the row can be touched;
    // the walk skips those.
    engine::UIButton* rows[] = {closeButton.Get(), ButtonOf(MusicValueBar.Get()), ButtonOf(SoundValueBar.Get()),
                                inRow ? focused : rowButton};
    constexpr int kRows = 4;
    int at = -1;
    for (int i = 0; i < kRows; ++i)
        if (rows[i] == focused) at = i;
    // The focus was on something outside these rows, so the navigator's own move is left as it is.
    if (at < 0) return;
    // Unusable rows are stepped over: from the close button (0), Down with no music bar passes 1
    // and lands on the sound bar (2). From the button row (3), Down starts at 4 and the loop ends
    // at once.
    for (int i = at + down; i >= 0 && i < kRows; i += down) {
        if (rows[i] && rows[i]->CanBeTouched()) {
            Focus(rows[i]);
            return;
        }
    }
    Focus(focused);   // already on the first or last row: stay
}

// Sets the navigator's current item and then has it place its marker, so both stay in step for
// mouse-free use.
void SettingControllor::Focus(engine::UIButton* button) {
    PublicSceneObject& navigator = PublicSceneObject::Instance();
    navigator.focusPoint.SetCurrentFocusItem(button);
    navigator.PlaceBtnToGrid(true);
}

// The host gets the first chance. The game's own panel opens when there is no bridge or when
// AboutInfo returns false.
void SettingControllor::AboutOnClick() {
    Click(AudioManger::SoundName::ButtonClick);
    PlatformSetting* bridge = PlatformSetting::Instance();
    if (bridge && bridge->AboutInfo()) return;
    if (engine::GameObject* about = aboutBox.Get()) about->SetActive(true);
}

// Without a bridge the click sound is the whole effect.
void SettingControllor::MoreGameOnClick() {
    Click(AudioManger::SoundName::ButtonClick);
    if (PlatformSetting* bridge = PlatformSetting::Instance()) bridge->MoreGame();
}

void SettingControllor::AboutCloseOnClick() {
    Click(AudioManger::SoundName::CloseBtClick);
    if (engine::GameObject* about = aboutBox.Get()) about->SetActive(false);
}

void SettingControllor::CloseOnClick() {
    Click(AudioManger::SoundName::CloseBtClick);
    Hide();
}

void SettingControllor::Back() {
    // The About box sits on top: the back key closes it first.
    if (engine::GameObject* about = aboutBox.Get(); about && about->activeSelf()) {
        AboutCloseOnClick();
        return;
    }
    CloseOnClick();
}

// Clearing both flags first stops Update from applying a bar that was held when the box closed.
// The owner is told last, and a box without one still hides.
void SettingControllor::Hide() {
    IsChangingMusicVolume = IsChangingSoundVolume = false;
    UIBoxBase::Hide();
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
}

void SettingControllor::RegisterHandlers(Handlers& handlers) {
    engine::Handle<SettingControllor> self(this);
    // The stored lambda takes the handle and the method pointer by value, because bind and its
    // parameter are gone by the time a handler runs.
    auto bind = [&](const char* name, void (SettingControllor::*method)()) {
        handlers[name] = [self, method] {
            if (self) (self.Get()->*method)();
        };
    };
    bind("AboutOnClick", &SettingControllor::AboutOnClick);
    bind("MoreGameOnClick", &SettingControllor::MoreGameOnClick);
    bind("CloseOnClick", &SettingControllor::CloseOnClick);
    bind("AboutCloseOnClick", &SettingControllor::AboutCloseOnClick);
}

// The strings are the names the fields are registered under, so renaming one here must go with the
// same change in the data that uses it.
void SettingControllor::Register(engine::ComponentRegistry& r) {
    r.Add<SettingControllor>("SettingControllor")
        .Inherit<UIBoxBase>()
        .Field("MusicValueBar", &SettingControllor::MusicValueBar)
        .Field("SoundValueBar", &SettingControllor::SoundValueBar)
        .Field("closeButton", &SettingControllor::closeButton)
        .Field("aboutButton", &SettingControllor::aboutButton)
        .Field("moreGameButton", &SettingControllor::moreGameButton)
        .Field("buttonRow", &SettingControllor::buttonRow)
        .Field("aboutBox", &SettingControllor::aboutBox)
        .Field("aboutName", &SettingControllor::aboutName)
        .Field("aboutVersion", &SettingControllor::aboutVersion)
        .Field("aboutLicence", &SettingControllor::aboutLicence);
}

}  // namespace zk
