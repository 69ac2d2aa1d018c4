#pragma once
// The settings screen (module Setting): music and sound volume bars applied as they move and kept
// in the player record, the About and More-games buttons as the host bridge allows, and the
// game's own About box where no host shows one.
#include "engine/core/Object.h"
#include "ui/UIBoxBase.h"

namespace engine {
class GameObject;
class UIButton;
class UIGridLayout;
class UILabel;
class UISlider;
}  // namespace engine

namespace zk {

class SettingControllor : public UIBoxBase {
public:
    // The music never goes fully silent from the bar; the sound bar may reach 0.
    static constexpr float kMinMusicVolume = 0.001f;
    // How far one Left or Right press moves the focused bar.
    static constexpr float kKeyStep = 0.1f;

    engine::Handle<engine::UISlider> MusicValueBar;
    engine::Handle<engine::UISlider> SoundValueBar;
    engine::Handle<engine::UIButton> closeButton;
    engine::Handle<engine::UIButton> aboutButton;
    engine::Handle<engine::UIButton> moreGameButton;
    engine::Handle<engine::UIGridLayout> buttonRow;
    engine::Handle<engine::GameObject> aboutBox;
    engine::Handle<engine::UILabel> aboutName;
    engine::Handle<engine::UILabel> aboutVersion;
    engine::Handle<engine::UILabel> aboutLicence;

    bool IsChangingMusicVolume = false;
    bool IsChangingSoundVolume = false;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override;
    void Update() override;
    void LateUpdate() override;
    void RegisterHandlers(Handlers& handlers) override;

    void MusicVolumeBtDown() { IsChangingMusicVolume = true; }
    void MusicVolumeBtUp();
    void SoundVolumeBtDown() { IsChangingSoundVolume = true; }
    void SoundVolumeBtUp();
    void AboutOnClick();
    void MoreGameOnClick();
    void CloseOnClick();
    void AboutCloseOnClick();

    static void Register(engine::ComponentRegistry& r);

private:
    // Puts the volumes on the bars once the box has come in at full size.
    void RefreshBars();
    void ApplyMusicBar();
    void ApplySoundBar();
    void BindBar(engine::UISlider* bar, void (SettingControllor::*down)(), void (SettingControllor::*up)());
    // Left/Right on a focused bar moves the bar; the focus stays on it.
    void StepFocusedBar();
    // Up/Down go row by row: close button, music bar, sound bar, the button row.
    void StepRows();
    void Focus(engine::UIButton* button);

    engine::Handle<engine::UIButton> focusedBefore_;
    bool refreshBars_ = false;
};

}  // namespace zk
