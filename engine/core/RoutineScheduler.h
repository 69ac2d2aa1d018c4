#pragma once
// Runs the routines of all components: starts them, resumes them at the wait they asked for,
// and stops them with their owner.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

struct RoutineEntry : PooledObject {
    RoutineId id;
    Handle<Component> owner;
    const Component* ownerRaw = nullptr;  // for matching while the owner is being torn down
    std::string key;
    std::coroutine_handle<Routine::promise_type> root;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    std::int64_t wakeFrame = 0;
    std::int64_t wakeFixedStep = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

class RoutineScheduler {
public:
    // Room for the routines of a busy race, so one started mid-race takes no memory for its place.
    RoutineScheduler() { entries_.reserve(256); }
    ~RoutineScheduler();

    RoutineId Start(Component* owner, Routine routine, std::string key);
    void Stop(RoutineId id);
    void Stop(const Component* owner, std::string_view key);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineId id) const;
    bool IsRunning(const Component* owner, std::string_view key) const;
    int Count() const;

    // Called by the main loop.
    void ResumeAfterFixedStep(std::int64_t fixedStep);
    void ResumeAfterUpdate(std::int64_t frame, double time);

    // Used by the awaitables.
    void Suspend(std::coroutine_handle<> leaf, WaitKind kind, float seconds, std::function<bool()> predicate);
    void SetClock(std::int64_t frame, double time, std::int64_t fixedStep) {
        frame_ = frame;
        time_ = time;
        fixedStep_ = fixedStep;
    }

private:
    void Run(RoutineEntry& entry);
    void Finish(RoutineEntry& entry);
    void Compact();

    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    RoutineEntry* current_ = nullptr;
    std::uint64_t nextId_ = 1;
    std::int64_t frame_ = 0;
    double time_ = 0;
    std::int64_t fixedStep_ = 0;
    int depth_ = 0;
    bool anyFinished_ = false;  // since the last compaction
};

}  // namespace engine
