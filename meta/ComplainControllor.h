#pragma once
// The complaint box: the customer service title and number, both written in its template.
#include "engine/core/SingleInstance.h"
#include "ui/UIBoxBase.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace zk {

class ComplainControllor : public engine::SingleInstance<ComplainControllor, UIBoxBase> {
public:
    // The analytics event type of an opened complaint box.
    static constexpr int kComplainEvent = 7;

    engine::Handle<engine::GameObject> goCloseBtn;
    engine::Handle<engine::GameObject> goComplainBtn;
    engine::Handle<engine::UILabel> PhoneComplainTitle;
    engine::Handle<engine::UILabel> PhoneComplainNO;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override;
    void RegisterHandlers(Handlers& handlers) override;

    void CloseOnClick();
    void ComplainOnClick();
    void Complain() {}

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
