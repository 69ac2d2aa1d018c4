#pragma once
// The race's message box: a text that hides itself after a number of seconds of unpaused race,
// or at once when touched.
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"
#include "ui/UIBase.h"

namespace engine {
class ComponentRegistry;
class UILabel;
}  // namespace engine

namespace zk {

class DialogBox : public engine::SingleInstance<DialogBox, UIBase> {
public:
    engine::Handle<engine::GameObject> goBgImageBtn;
    engine::Handle<engine::UILabel> TextInfo;
    float TimeHideTime = 2.0f;

    // Parks the box off screen and hidden.
    void Init() override;
    // Boxes of the module manager open through ShowDialog instead.
    void Show() override;
    void Hide() override;
    void Back() override {}
    void OnEnable() override;

    // Shows text for seconds of unpaused race; a second call restarts the one timer.
    void ShowDialog(const std::string& text, float seconds);
    void OnButtonClick();

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Routine TimeHide();
};

}  // namespace zk
