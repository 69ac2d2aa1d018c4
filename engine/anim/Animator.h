#pragma once
// An animation state machine as the game drives it: named triggers fired and reset, a playback
// speed, and the current state with enter and exit callbacks. Clips and blending belong to the
// renderer; game code only needs to know which triggers fired and which state is current.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    // Called with the state's short name hash (NameHash of its name).
    using StateCallback = std::function<void(Animator&, std::int32_t shortNameHash)>;

    float speed = 1.0f;
    std::string defaultState = "Idle";

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // Every trigger fired since the animator was made, oldest first (what the drawing side and
    // tests read).
    const std::vector<std::string>& firedTriggers() const { return fired_; }
    const std::string* LastTrigger() const { return fired_.empty() ? nullptr : &fired_.back(); }

    // Moves to the named state: the exit callbacks of the old state run, then the enter callbacks.
    void Play(std::string_view state);
    const std::string& currentState() const;

    void AddStateListener(StateCallback onEnter, StateCallback onExit);
    void ClearStateListeners() { listeners_.clear(); }


private:
    struct Listener {
        StateCallback onEnter, onExit;
    };
    std::vector<std::string> pending_;
    std::vector<std::string> fired_;
    std::string state_;
    // Shared, so a state change can hold the listeners it calls without copying them.
    std::vector<std::shared_ptr<const Listener>> listeners_;
    // The listeners of the state changes under way, one stretch each (a callback may change state
    // again), kept for its capacity.
    std::vector<std::shared_ptr<const Listener>> calling_;
};

}  // namespace engine
