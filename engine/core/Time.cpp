/*
 * Forwards timing queries to the current Runtime, so one must exist when they are called; only the
 * fixed step length is a constant that can be read without it.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

float Time::deltaTime() { return Runtime::Current().deltaTime(); }
float Time::fixedDeltaTime() { return Runtime::kFixedDelta; }
float Time::unscaledDeltaTime() { return Runtime::Current().frameDelta(); }
double Time::timeSinceStart() { return Runtime::Current().timeSinceStart(); }
std::int64_t Time::frameCount() { return Runtime::Current().frameCount(); }
std::int64_t Time::fixedStepCount() { return Runtime::Current().fixedStepCount(); }
bool Time::inFixedStep() { return Runtime::Current().inFixedStep(); }

}  // namespace engine
