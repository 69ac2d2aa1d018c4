#include "engine/core/TweenManager.h"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TweenCore.h"

namespace engine {
using tween_detail::TweenCore;

namespace {
// Tells one runtime's manager from the next, so a handle kept across runtimes reads as gone.
std::atomic<std::uint64_t> g_nextSerial{1};
}  // namespace

TweenManager::TweenManager() : slots_(1), serial_(g_nextSerial++) {
    // Room for the tweens of a busy screen, so tweens started mid-race take no memory.
    slots_.reserve(kRoomFor);
    free_.reserve(kRoomFor);
    roots_.reserve(kRoomFor);
    pass_.reserve(kRoomFor);
    dead_.reserve(kRoomFor);
    chosen_.reserve(kRoomFor);
    tween_detail::SequenceCore::ReserveSpareLists();
    if (!Runtime::HasCurrent()) return;
    runtime_ = &Runtime::Current();
    hook_ = runtime_->AddHook(LoopPhase::AfterLateUpdate, [this] { Update(runtime_->frameDelta()); });
}

TweenManager::~TweenManager() {
    if (runtime_) runtime_->RemoveHook(hook_);
}

TweenManager& TweenManager::Current() { return Runtime::Current().Service<TweenManager>(); }

TweenManager::Busy::~Busy() {
    if (--m_.depth_ == 0) m_.Sweep();
}

TweenRef TweenManager::Add(std::unique_ptr<TweenCore> core) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].core = std::move(core);
    roots_.push_back(index);
    return TweenRef{serial_, index, slots_[index].generation};
}

TweenCore* TweenManager::Resolve(const TweenRef& ref) const {
    if (ref.manager != serial_ || ref.index == 0 || ref.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[ref.index];
    if (slot.generation != ref.generation || !slot.core || slot.core->killed) return nullptr;
    return slot.core.get();
}

void TweenManager::Update(float deltaSeconds) {
    Busy busy(*this);
    const double dt = std::max(0.0f, deltaSeconds);
    // Tweens started by callbacks during this pass begin next frame. The pass is a stretch of a
    // list kept for its capacity (and left as it was if a callback updates again).
    const std::size_t begin = pass_.size();
    pass_.insert(pass_.end(), roots_.begin(), roots_.end());
    const std::size_t end = pass_.size();
    for (std::size_t i = begin; i < end; ++i) {
        TweenCore* core = slots_[pass_[i]].core.get();
        if (!core || core->killed || core->parent || !core->playing) continue;
        if (core->TargetLost()) {
            core->MarkKilled();
            continue;
        }
        core->Goto(core->position() + dt);
    }
    pass_.resize(begin);
}

void TweenManager::Kill(TweenCore* core, bool complete) {
    if (!core || core->killed) return;
    if (core->parent) {
        Log::Warning("tween \"" + core->id + "\" is a step of a sequence; kill the sequence instead");
        return;
    }
    Busy busy(*this);
    if (core->TargetLost()) {
        core->MarkKilled();  // nothing to finish, and no callbacks for a dead object
        return;
    }
    // Completing ends a tween on its own (or, inside its own callback, right after it returns).
    if (complete)
        core->CompleteNow();
    else
        core->MarkKilled();
}

void TweenManager::Complete(TweenCore* core) {
    if (!core || core->killed) return;
    if (core->parent) {
        Log::Warning("tween \"" + core->id + "\" is a step of a sequence; complete the sequence instead");
        return;
    }
    Busy busy(*this);
    if (core->TargetLost())
        core->MarkKilled();
    else
        core->CompleteNow();
}

template <typename Match>
int TweenManager::KillWhere(Match match, bool complete) {
    Busy busy(*this);
    // Chosen first: a completion callback may start a new tween that matches too, and that one stays.
    // The list is kept for its room; a kill from inside a callback chooses after the outer one's.
    const std::size_t begin = chosen_.size();
    for (std::uint32_t index : roots_) {
        TweenCore* core = slots_[index].core.get();
        if (core && !core->killed && !core->parent && match(*core)) chosen_.push_back(core);
    }
    const std::size_t end = chosen_.size();
    for (std::size_t i = begin; i < end; ++i) Kill(chosen_[i], complete);
    chosen_.resize(begin);
    return static_cast<int>(end - begin);
}

int TweenManager::Kill(std::string_view id, bool complete) {
    return KillWhere([id](const TweenCore& c) { return c.id == id; }, complete);
}

int TweenManager::KillTarget(const GameObject* target, bool complete) {
    if (!target) return 0;
    const ObjectId object = target->Id();
    return KillWhere([object](const TweenCore& c) { return c.Targets(object); }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

void TweenManager::PauseAll() {
    for (std::uint32_t index : roots_)
        if (TweenCore* core = slots_[index].core.get()) core->playing = false;
}

void TweenManager::ResumeAll() {
    for (std::uint32_t index : roots_)
        if (TweenCore* core = slots_[index].core.get()) core->playing = true;
}

bool TweenManager::IsTweening(std::string_view id, bool onlyPlaying) const {
    for (std::uint32_t index : roots_) {
        const TweenCore* core = slots_[index].core.get();
        if (core && !core->killed && !core->parent && core->id == id && (!onlyPlaying || core->playing))
            return true;
    }
    return false;
}

bool TweenManager::IsTweening(const GameObject* target, bool onlyPlaying) const {
    if (!target) return false;
    for (std::uint32_t index : roots_) {
        const TweenCore* core = slots_[index].core.get();
        if (core && !core->killed && !core->parent && core->Targets(target->Id()) &&
            (!onlyPlaying || core->playing))
            return true;
    }
    return false;
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (std::uint32_t index : roots_) {
        const TweenCore* core = slots_[index].core.get();
        if (core && !core->killed && !core->parent) ++count;
    }
    return count;
}

void TweenManager::Sweep() {
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(),
                                [this](std::uint32_t i) {
                                    const TweenCore* c = slots_[i].core.get();
                                    return !c || c->killed || c->parent;
                                }),
                 roots_.end());
    // Destroyed after the books are straight: a callback's captures may call back in as they go,
    // into another sweep even, so each sweep keeps to its own stretch of the kept list.
    const std::size_t begin = dead_.size();
    for (std::uint32_t i = 1; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (!slot.core || !slot.core->killed) continue;
        dead_.push_back(std::move(slot.core));
        ++slot.generation;
        free_.push_back(i);
    }
    const std::size_t end = dead_.size();
    for (std::size_t i = begin; i < end; ++i) std::unique_ptr<TweenCore> doomed = std::move(dead_[i]);
    dead_.resize(begin);
}

}  // namespace engine
