#pragma once
// Race time without pauses: grows by each frame's duration while the race is not paused. The race
// scene's texture animations run on it.
#include <functional>

#include "engine/core/SingleInstance.h"

namespace zk {

class TimeManager : public engine::SingleInstance<TimeManager> {
public:
    // Whether a race is loaded and not paused. The race session sits above this folder, so the
    // game sets this at start-up; unset, there is no race to time.
    static inline std::function<bool()> isRaceRunning;

    float RealTotaleTime() const { return _realTotaleTime; }

    void Start() override { _realTotaleTime = 0.0f; }
    void Update() override;

private:
    float _realTotaleTime = 0.0f;
};

}  // namespace zk
