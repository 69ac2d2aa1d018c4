#pragma once
// Race time without pauses: grows by each frame's duration while the race is not paused. The race
// scene's texture animations run on it.
#include "engine/core/SingleInstance.h"

namespace zk {

class TimeManager : public engine::SingleInstance<TimeManager> {
public:
    float RealTotaleTime() const { return _realTotaleTime; }

    void Start() override { _realTotaleTime = 0.0f; }
    void Update() override;

private:
    float _realTotaleTime = 0.0f;
};

}  // namespace zk
