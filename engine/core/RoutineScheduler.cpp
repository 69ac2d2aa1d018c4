/*
 * Drives coroutines from their first run to their end. Start runs a routine at once up to its
 * first wait; the awaitable calls SuspendCurrent, which records the wait in the entry that Run has
 * marked as current, and the two Resume passes later run entries whose wait is over. Finished
 * entries are only flagged, and Compact erases them when no routine is on the stack.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Set only while Run is resuming a routine, so an awaitable can find its scheduler without being
// passed one.
thread_local RoutineScheduler* g_running = nullptr;
}

// The exception ends here: the routine goes on to its final suspend, so a parent awaiting it
// resumes as if it had completed normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void detail::SuspendCurrent(std::coroutine_handle<> leaf, WaitKind kind, float seconds,
                            std::function<bool()> predicate) {
    if (!g_running) {
        Log::Error("a routine waited outside the routine scheduler; it will never resume");
        return;
    }
    g_running->Suspend(leaf, kind, seconds, std::move(predicate));
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->root) e->root.destroy();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine, std::string key) {
    if (!routine.Valid()) return {};
    // Restarting under a key replaces the owner's earlier routine; this comes before the new entry
    // is added, which would otherwise match too.
    if (!key.empty()) Stop(owner, key);
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = RoutineId{nextId_++};
    entry->owner = owner;
    entry->ownerRaw = owner;
    entry->key = std::move(key);
    entry->root = routine.Release();
    entry->leaf = entry->root;
    // The entry lives on the heap, so this reference survives entries_ growing when the routine
    // starts others.
    RoutineEntry& ref = *entry;
    entries_.push_back(std::move(entry));
    const RoutineId id = ref.id;
    Run(ref);  // runs to its first wait, like a plain call
    return id;
}

void RoutineScheduler::Run(RoutineEntry& entry) {
    // Saved and restored because a running routine may start another, which nests a second Run
    // inside this one.
    RoutineScheduler* prevScheduler = g_running;
    RoutineEntry* prevEntry = current_;
    g_running = this;
    current_ = &entry;
    entry.running = true;
    // Cleared so that a wait still None after the resume shows that nothing was recorded to wake
    // the routine, and it is finished.
    entry.wait = WaitKind::None;
    ++depth_;
    entry.leaf.resume();
    --depth_;
    entry.running = false;
    current_ = prevEntry;
    g_running = prevScheduler;
    if (entry.root.done() || entry.stopRequested || entry.wait == WaitKind::None) Finish(entry);
}

void RoutineScheduler::Finish(RoutineEntry& entry) {
    if (entry.running) {
        entry.stopRequested = true;  // destroyed once it yields back to us
        return;
    }
    if (entry.root) {
        // Emptied before destroy, so a destructor in the frame that stops this routine again
        // cannot destroy it twice. Sub-routines held by the frame go with it.
        auto root = std::exchange(entry.root, {});
        root.destroy();
    }
    entry.finished = true;
    anyFinished_ = true;
}

void RoutineScheduler::Suspend(std::coroutine_handle<> leaf, WaitKind kind, float seconds,
                               std::function<bool()> predicate) {
    if (!current_) return;
    RoutineEntry& e = *current_;
    // The innermost waiting coroutine, not the root, is what must be resumed; its final suspend
    // then continues the parent.
    e.leaf = leaf;
    e.wait = kind;
    // A wait made in frame 10 wakes in frame 11 at the earliest, so even Seconds(0) yields once.
    e.wakeFrame = frame_ + 1;
    e.wakeFixedStep = fixedStep_ + 1;
    e.wakeTime = time_ + seconds;
    e.predicate = std::move(predicate);
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id && !e->finished) Finish(*e);
}

void RoutineScheduler::Stop(const Component* owner, std::string_view key) {
    for (auto& e : entries_)
        if (!e->finished && e->ownerRaw == owner && e->key == key) Finish(*e);
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (!e->finished && e->ownerRaw == owner) Finish(*e);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    // A routine that was told to stop while running already counts as not running, though its
    // frame still exists.
    for (const auto& e : entries_)
        if (e->id == id) return !e->finished && !e->stopRequested;
    return false;
}

bool RoutineScheduler::IsRunning(const Component* owner, std::string_view key) const {
    for (const auto& e : entries_)
        if (e->ownerRaw == owner && e->key == key && !e->finished && !e->stopRequested) return true;
    return false;
}

int RoutineScheduler::Count() const {
    int n = 0;
    for (const auto& e : entries_)
        if (!e->finished && !e->stopRequested) ++n;
    return n;
}

void RoutineScheduler::ResumeAfterFixedStep(std::int64_t fixedStep) {
    fixedStep_ = fixedStep;
    // The count is taken up front, so routines started during the pass wait for a later one;
    // indexing stays valid if entries_ reallocates.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.finished || e.running || e.wait != WaitKind::NextFixedStep) continue;
        if (!e.owner) {
            Finish(e);
            continue;
        }
        if (fixedStep >= e.wakeFixedStep) Run(e);
    }
    Compact();
}

void RoutineScheduler::ResumeAfterUpdate(std::int64_t frame, double time) {
    frame_ = frame;
    time_ = time;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.finished || e.running) continue;
        // The handle reads empty once the owner is destroyed, so its routine is ended rather than
        // resumed.
        if (!e.owner) {
            Finish(e);
            continue;
        }
        bool wake = false;
        switch (e.wait) {
            case WaitKind::NextFrame: wake = frame >= e.wakeFrame; break;
            // The small slack keeps rounding in the summed time from delaying the wake by a frame.
            case WaitKind::Seconds: wake = frame >= e.wakeFrame && time >= e.wakeTime - 1e-9; break;
            // Has no frame check; an empty predicate wakes at once.
            case WaitKind::Until: wake = !e.predicate || e.predicate(); break;
            default: break;
        }
        if (wake) Run(e);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // Erasing during a nested call would free entries that an outer Run or pass still refers to;
    // anyFinished_ stays set, so a later call does the work.
    if (depth_ > 0 || !anyFinished_) return;
    anyFinished_ = false;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->finished; }),
                   entries_.end());
}

}  // namespace engine
