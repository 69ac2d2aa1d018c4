#pragma once
// The notice that the endless mode is still locked or has just opened (module LockTip). It slides
// in from the left and back out, and stays active parked there.
#include "engine/core/SingleInstance.h"
#include <string>

#include "ui/UIBoxBase.h"

namespace engine {
class UILabel;
class UIButton;
}  // namespace engine

namespace zk {

enum class LockTipType : int { LockTip = 0, UnlockTip = 1 };

class LockTipControllor : public engine::SingleInstance<LockTipControllor, UIBoxBase> {
public:
    engine::Handle<engine::UILabel> tipText;
    engine::Handle<engine::UIButton> closeButton;
    std::string tipStr1 = "Turn off on the seventh，\nabout you come to war！";
    std::string tipStr2 = "Has been opened，\nimmediately challenge！";

    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override;
    void InitData(LockTipType type);
    void CloseOnClick();
    void RegisterHandlers(Handlers& handlers) override;

    // The text the notice shows now.
    std::string TipText() const;

    static void Register(engine::ComponentRegistry& r);

private:
    void MoveTo(const engine::Vec3& target);
    std::string text_;
};

}  // namespace zk
