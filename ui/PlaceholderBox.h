#pragma once
// The box of a screen whose own controller is still to come: the module's title, a close button
// that closes it through the module manager, and buttons under "Buttons" that act by their name:
// a module's name opens that module, "ToRace" starts a level race, "ToMenu" returns to the menu.
#include <string>

#include "ui/UIBoxBase.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace zk {

class PlaceholderBox : public UIBoxBase {
public:
    engine::Handle<engine::UILabel> titleLabel;
    engine::Handle<engine::UIButton> closeButton;

    void Init() override;
    void RegisterHandlers(Handlers& handlers) override;
    void Hide() override;
    void Back() override;
    void CloseOnClick();
    void ActionOnClick(const std::string& action);

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
