/*
 * Runs a component's enable and disable transitions and forwards its routine calls to the current
 * Runtime, with the component itself as the routines' owner. Flags are set before the matching
 * hook runs, so a hook that calls back in finds the new state.
 */
#include "engine/core/Component.h"

#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Must come before the early return below, since runnable_ has to follow enabled_ even on an
    // inactive object. The hooks then wait until GameObject::PropagateActive reaches this
    // component.
    KeepRunnable();
    if (!owner_ || destroyed_ || !owner_->activeInHierarchy()) return;
    if (enabled) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        if (!onEnableCalled_) {
            onEnableCalled_ = true;
            OnEnable();
            if (!started_) Runtime::Current().QueueStart(this);
        }
    } else if (onEnableCalled_) {
        onEnableCalled_ = false;
        StopAllRoutines();
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine, std::string key) {
    // A routine needs a live, active owner, as it is stopped when the owner goes away.
    if (!isActiveAndEnabled()) return {};
    return Runtime::Current().routines().Start(this, std::move(routine), std::move(key));
}

void Component::StopRoutine(std::string_view key) { Runtime::Current().routines().Stop(this, key); }
void Component::StopRoutine(RoutineId id) { Runtime::Current().routines().Stop(id); }
void Component::StopAllRoutines() {
    // Without a current Runtime this does nothing, unlike the other routine calls here.
    if (Runtime::HasCurrent()) Runtime::Current().routines().StopAll(this);
}
bool Component::IsRoutineRunning(std::string_view key) const {
    return Runtime::Current().routines().IsRunning(this, key);
}
bool Component::IsRoutineRunning(RoutineId id) const { return Runtime::Current().routines().IsRunning(id); }

}  // namespace engine
