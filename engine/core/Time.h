#pragma once
// Frame and fixed-step timing of the running main loop. Read many times a step, so inline.
#include <cstdint>

#include "engine/core/Runtime.h"

namespace engine {

class Time {
public:
    // Inside FixedUpdate this is the fixed step, as physics code expects.
    static float deltaTime() { return Runtime::Current().deltaTime(); }
    static float fixedDeltaTime() { return Runtime::kFixedDelta; }
    // The frame's delta even inside a fixed step.
    static float unscaledDeltaTime() { return Runtime::Current().frameDelta(); }
    static double timeSinceStart() { return Runtime::Current().timeSinceStart(); }
    static float time() { return static_cast<float>(timeSinceStart()); }
    static std::int64_t frameCount() { return Runtime::Current().frameCount(); }
    static std::int64_t fixedStepCount() { return Runtime::Current().fixedStepCount(); }
    static bool inFixedStep() { return Runtime::Current().inFixedStep(); }
    // This frame's time counted in frames of the given rate, so that motion tuned per frame at
    // one rate keeps its speed at any other. The frame's, even inside a fixed step.
    static float framesAt(float fps) { return unscaledDeltaTime() * fps; }
};

}  // namespace engine
