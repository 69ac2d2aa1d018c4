#pragma once
// Records what the race reports while it lives: the coins dropped, the cars knocked out, the laps
// announced.
#include <vector>

#include "race/RaceEvents.h"

namespace race_test {

class RaceEventRecorder {
public:
    RaceEventRecorder() {
        coins_ = zk::RaceEvents::coinsDropped.Add([this](const engine::Vec3&, int n) { coinsDropped += n; });
        weedOut_ = zk::RaceEvents::carWeededOut.Add([this](int id) { weededOut.push_back(id); });
        lap_ = zk::RaceEvents::lapBegun.Add([this](int lap) { laps.push_back(lap); });
    }
    ~RaceEventRecorder() {
        zk::RaceEvents::coinsDropped.Remove(coins_);
        zk::RaceEvents::carWeededOut.Remove(weedOut_);
        zk::RaceEvents::lapBegun.Remove(lap_);
    }
    RaceEventRecorder(const RaceEventRecorder&) = delete;
    RaceEventRecorder& operator=(const RaceEventRecorder&) = delete;

    int lastLap() const { return laps.empty() ? 0 : laps.back(); }

    int coinsDropped = 0;
    std::vector<int> weededOut;
    std::vector<int> laps;

private:
    int coins_ = 0, weedOut_ = 0, lap_ = 0;
};

}  // namespace race_test
