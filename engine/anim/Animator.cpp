#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/NameHash.h"

namespace engine {

void Animator::SetTrigger(std::string_view name) {
    fired_.emplace_back(name);
    if (!IsTriggerSet(name)) pending_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    pending_.erase(std::remove(pending_.begin(), pending_.end(), name), pending_.end());
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(pending_.begin(), pending_.end(), name) != pending_.end();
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
}

}  // namespace engine
