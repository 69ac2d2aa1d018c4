#pragma once
// The race lifecycle: strings set-up, the opening sweep, the countdown, racing, pause and resume,
// running out of time and the revive, the end banner, the rank table, the final score screen and
// restarting together. The paused/running switch itself is the race session's IsPause.
#include <functional>

#include "engine/core/SingleInstance.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class GameController : public engine::SingleInstance<GameController> {
public:
    // Not started until the countdown's StartGo; Finished once FinishGame ran.
    enum class Phase { NotStarted, Running, Paused, OutOfTime, Finished };

        // Scene start: the race session, the race UI manager, the ready flag, the ad banner.
    void Start() override;

    // The loading page is gone: analytics, the camera's opening sweep, input off.
    void StartFromLoading();
    // The countdown is over: the race runs. Only the first call counts.
    void StartGo();
    void PauseGame();
    // Ignored before StartGo: a resume must not start a race whose countdown has not ended.
    void ResumeGame();
    // Out of time: the race freezes and the revive offer opens 0.7 s later.
    void Dead();
    void Reborn();
    // The player's race is over; the race keeps running behind the end screens.
    void FinishGame(bool isWin);
    // The end banner has gone: the rank table, or the final score in endless mode.
    void AfterWinEffect();
    void ShowEndGame();
    void Hide3DObject();
    void RestartGame();

    Phase phase() const { return phase_; }
    bool isStarted() const { return phase_ != Phase::NotStarted; }
    // The player's race is over: finished, or out of time and not revived.
    bool isFinished() const { return phase_ == Phase::Finished; }
    bool isDead() const { return phase_ == Phase::OutOfTime; }

    // Scene setting: the scene start initialises the race session from the player's selection.
    // Off for scenes put together by tools and tests, which prepare the session themselves.
    bool initSessionOnStart = false;

    // Prepares the end banner (won or lost) that calls `then` when it has played; false when the
    // scene has none. The banner box lives in a folder above the race; the game sets this at start-up.
    static inline std::function<bool(bool isWin, std::function<void()> then)> showEndBanner;

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Routine IEShowReborn();
    engine::Routine IEHide3DObject();
    static bool IsEndless();

    Phase phase_ = Phase::NotStarted;
};

}  // namespace zk
