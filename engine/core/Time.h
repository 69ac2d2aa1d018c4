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

// Read many times a step, so the reads are inline.
#include "engine/core/Runtime.h"

inline float engine::Time::deltaTime() { return Runtime::Current().deltaTime(); }
inline float engine::Time::fixedDeltaTime() { return Runtime::kFixedDelta; }
inline float engine::Time::unscaledDeltaTime() { return Runtime::Current().frameDelta(); }
inline double engine::Time::timeSinceStart() { return Runtime::Current().timeSinceStart(); }
inline std::int64_t engine::Time::frameCount() { return Runtime::Current().frameCount(); }
inline std::int64_t engine::Time::fixedStepCount() { return Runtime::Current().fixedStepCount(); }
inline bool engine::Time::inFixedStep() { return Runtime::Current().inFixedStep(); }
