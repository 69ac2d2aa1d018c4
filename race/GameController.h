#pragma once
// The race lifecycle. So far only what the race core reports to and the headless races use:
// start, finish and running out of time, and the revive.
#include "engine/core/Component.h"

namespace zk {

class GameController : public engine::Component {
public:
    static GameController* Instance() { return Slot().Get(); }
    void Awake() override { Slot() = engine::Handle<GameController>(this); }

    // The countdown is over: the race runs.
    void StartGo();
    // The player's race is over; the race keeps running behind the end screens.
    void FinishGame(bool isWin);
    // Out of time: the race freezes until a revive.
    void Dead();
    void Reborn();

    int finishCount = 0;
    int deadCount = 0;
    bool lastIsWin = false;

private:
    static engine::Handle<GameController>& Slot() {
        static engine::Handle<GameController> slot;
        return slot;
    }
};

}  // namespace zk
