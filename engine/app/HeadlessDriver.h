#pragma once
// Runs the main loop with a fixed frame time and no window or sound card: tests, tools, benchmarks.
#include <functional>

#include "engine/app/AppOptions.h"
#include "engine/app/Driver.h"
#include "engine/core/Runtime.h"

namespace engine {

class HeadlessDriver : public Driver {
public:
    static constexpr float kDefaultFrameTime = 1.0f / 30.0f;
    // A run of the game with no --frames lasts this much game time.
    static constexpr float kDefaultRunSeconds = 5.0f;

    explicit HeadlessDriver(Runtime& runtime, float frameTime = kDefaultFrameTime)
        : runtime_(runtime), frameTime_(frameTime) {}
    // The game's own run: --frames (else kDefaultRunSeconds), and nothing to draw a --screenshot with.
    HeadlessDriver(Runtime& runtime, const AppOptions& options) : runtime_(runtime), options_(options) {}

    // Refuses a --screenshot: nothing is drawn headless.
    bool Open(std::string* error) override;
    // Runs the options' frames, then quits as the exit dialog would unless the game already asked.
    int Run() override;

    void RunFrame() { runtime_.Step(frameTime_); }
    // Runs frames until the count is reached or the game asks to quit; returns frames run.
    int RunFrames(int frames);
    // Runs until the condition holds (checked after each frame); false if maxFrames ran out first.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    float frameTime() const { return frameTime_; }
    void SetFrameTime(float seconds) { frameTime_ = seconds; }

private:
    Runtime& runtime_;
    AppOptions options_;
    float frameTime_ = kDefaultFrameTime;
};

}  // namespace engine
