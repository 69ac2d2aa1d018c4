/*
 * Queued key, touch and pause events become one snapshot per frame: the setters fill pending
 * members, BeginFrame folds them into the state the getters read, and the static Input calls
 * forward to the current Runtime's InputState.
 */
#include "engine/core/Input.h"

#include "engine/core/Runtime.h"

namespace engine {

void InputState::BeginFrame() {
    pressed_.fill(false);
    released_.fill(false);
    // Events replay in arrival order against held_, so a repeated down adds no second press, while
    // down then up within one frame sets both pressed_ and released_ and leaves held_ false.
    for (auto [key, down] : pendingKeys_) {
        const std::size_t i = Index(key);
        if (down && !held_[i]) pressed_[i] = true;
        if (!down && held_[i]) released_[i] = true;
        held_[i] = down;
    }
    pendingKeys_.clear();
    touches_.swap(pendingTouches_);
    pendingTouches_.clear();
    // Compared before paused_ is overwritten; a pause undone before the next frame reports no
    // change.
    pauseChanged_ = pendingPaused_ != paused_;
    paused_ = pendingPaused_;
}

void InputState::SetKey(Key key, bool down) { pendingKeys_.emplace_back(key, down); }
void InputState::AddTouch(const Touch& touch) { pendingTouches_.push_back(touch); }

bool InputState::AnyKeyDown() const {
    for (bool b : pressed_)
        if (b) return true;
    return false;
}

bool Input::GetKey(Key key) { return Runtime::Current().input().GetKey(key); }
bool Input::GetKeyDown(Key key) { return Runtime::Current().input().GetKeyDown(key); }
bool Input::GetKeyUp(Key key) { return Runtime::Current().input().GetKeyUp(key); }
const std::vector<Touch>& Input::Touches() { return Runtime::Current().input().Touches(); }
int Input::ScreenWidth() { return Runtime::Current().input().ScreenWidth(); }
int Input::ScreenHeight() { return Runtime::Current().input().ScreenHeight(); }
bool Input::ApplicationPaused() { return Runtime::Current().input().ApplicationPaused(); }
bool Input::ApplicationPauseChanged() { return Runtime::Current().input().ApplicationPauseChanged(); }

}  // namespace engine
