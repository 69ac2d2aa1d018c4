#pragma once
// The 3-2-1 countdown between closing the pause box and the race running again, so the player
// never drives off straight from a tap. It counts on the frame clock while the race stays paused.
#include "engine/core/SingleInstance.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UILabel;
}

namespace zk {

class GameResumeControllor : public engine::SingleInstance<GameResumeControllor, UIBoxBase> {
public:
    static constexpr int kFirstCount = 3;
    static constexpr float kStepSeconds = 1.5f;
    static constexpr float kShrinkSeconds = 0.8f;

    engine::Handle<engine::UILabel> textCountDown;
    int iCount = 0;

    void Init() override;
    void Show() override;
    void Hide() override;
    // The back key does nothing here (and is off while the countdown runs).
    void Back() override {}

    void CountDown();
    void CountDownIECall();
    // Drops a running countdown without letting the race run: the pause box opened over it.
    void Cancel();
    bool IsCounting() const { return counting_; }

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Routine IECountDown();
    void CloseBox();

    bool counting_ = false;
};

}  // namespace zk
