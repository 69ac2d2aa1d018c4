#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/NameHash.h"

namespace engine {

void Animator::SetTrigger(std::string_view name) {
    ++firedCount_;
    if (fired_.size() < kFiredKept) {
        if (spareNames_.empty()) {
            fired_.emplace_back(name);
        } else {
            fired_.push_back(std::move(spareNames_.back()));
            spareNames_.pop_back();
            fired_.back().assign(name);
        }
    } else {
        // The oldest name's room takes the newest.
        std::rotate(fired_.begin(), fired_.begin() + 1, fired_.end());
        fired_.back().assign(name);
    }
    if (IsTriggerSet(name)) return;
    if (pendingCount_ < pending_.size()) pending_[pendingCount_].assign(name);
    else pending_.emplace_back(name);
    ++pendingCount_;
}

void Animator::Awake() {
    // Trigger names are short words; this much room holds all of the game's.
    constexpr std::size_t kNameRoom = 31;
    constexpr std::size_t kPendingRoom = 8;
    fired_.reserve(kFiredKept);
    spareNames_.resize(kFiredKept - std::min(kFiredKept, fired_.size()));
    for (std::string& name : spareNames_) name.reserve(kNameRoom);
    while (pending_.size() < kPendingRoom) pending_.emplace_back().reserve(kNameRoom);
}

void Animator::ResetTrigger(std::string_view name) {
    // Swapped rather than erased, keeping the set ones in order and every name's room.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pendingCount_; ++i) {
        if (pending_[i] == name) continue;
        if (i != kept) std::swap(pending_[kept], pending_[i]);
        ++kept;
    }
    pendingCount_ = kept;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const auto end = pending_.begin() + static_cast<std::ptrdiff_t>(pendingCount_);
    return std::find(pending_.begin(), end, name) != end;
}

const std::string& Animator::currentState() const { return state_.empty() ? defaultState : state_; }

void Animator::Play(std::string_view state) {
    const std::int32_t oldHash = NameHash(currentState());
    const std::int32_t newHash = NameHash(state);
    // The listeners as they are now: a callback may add or clear listeners.
    const std::size_t begin = calling_.size();
    calling_.insert(calling_.end(), listeners_.begin(), listeners_.end());
    const std::size_t end = calling_.size();
    for (std::size_t i = begin; i < end; ++i) {
        const std::shared_ptr<const Listener> l = calling_[i];
        if (l->onExit) l->onExit(*this, oldHash);
    }
    state_.assign(state);
    for (std::size_t i = begin; i < end; ++i) {
        const std::shared_ptr<const Listener> l = calling_[i];
        if (l->onEnter) l->onEnter(*this, newHash);
    }
    calling_.resize(begin);
}

void Animator::AddStateListener(StateCallback onEnter, StateCallback onExit) {
    listeners_.push_back(std::make_shared<const Listener>(Listener{std::move(onEnter), std::move(onExit)}));
    // Room for a state change's listener list and one nested change, so Play never grows it.
    calling_.reserve(2 * listeners_.size());
}

}  // namespace engine
