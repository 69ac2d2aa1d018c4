#pragma once
// Runs the main loop with a fixed frame time and no window or sound card: tests, tools, benchmarks.
#include <functional>

#include "engine/core/Runtime.h"

namespace engine {

class HeadlessDriver {
public:
    static constexpr float kDefaultFrameTime = 1.0f / 30.0f;

    explicit HeadlessDriver(Runtime& runtime, float frameTime = kDefaultFrameTime)
        : runtime_(runtime), frameTime_(frameTime) {}

    void RunFrame() { runtime_.Step(frameTime_); }
    // Runs frames until the count is reached or the game asks to quit; returns frames run.
    int RunFrames(int frames);
    // Runs until the condition holds (checked after each frame); false if maxFrames ran out first.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);

    float frameTime() const { return frameTime_; }
    void SetFrameTime(float seconds) { frameTime_ = seconds; }

private:
    Runtime& runtime_;
    float frameTime_;
};

}  // namespace engine
