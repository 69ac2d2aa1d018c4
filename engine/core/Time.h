#pragma once
// Frame and fixed-step timing of the running main loop.
#include <cstdint>

namespace engine {

class Time {
public:
    // Inside FixedUpdate this is the fixed step, as physics code expects.
    static float deltaTime();
    static float fixedDeltaTime();
    static float unscaledDeltaTime();   // the frame's delta even inside a fixed step
    static double timeSinceStart();
    static float time() { return static_cast<float>(timeSinceStart()); }
    static std::int64_t frameCount();
    static std::int64_t fixedStepCount();
    static bool inFixedStep();
};

}  // namespace engine
