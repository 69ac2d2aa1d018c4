#pragma once
// An animation state machine as the game drives it: named triggers fired and reset, a playback
// speed, and the current state with enter and exit callbacks. Clips and blending belong to the
// renderer; game code only needs to know which triggers fired and which state is current.
#include <cstddef>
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
    // The triggers fired since the animator was made, oldest first (what the drawing side and
    // tests read); past kFiredKept only the latest that many are kept, in storage reused from then on.
    static constexpr std::size_t kFiredKept = 32;
    const std::vector<std::string>& firedTriggers() const { return fired_; }
    const std::string* LastTrigger() const { return fired_.empty() ? nullptr : &fired_.back(); }
    // How many triggers were ever fired: grows by one with each, whatever the history keeps.
    std::size_t firedCount() const { return firedCount_; }

    // Moves to the named state: the exit callbacks of the old state run, then the enter callbacks.
    void Play(std::string_view state);
    const std::string& currentState() const;

    void AddStateListener(StateCallback onEnter, StateCallback onExit);

    // Makes room for the history and the set triggers up front, so firing later allocates nothing.
    void Awake() override;
    void ClearStateListeners() { listeners_.clear(); }


private:
    struct Listener {
        StateCallback onEnter, onExit;
    };
    // The set triggers are the first pendingCount_; the names past them keep their room for reuse.
    std::vector<std::string> pending_;
    std::size_t pendingCount_ = 0;
    std::vector<std::string> fired_;
    std::size_t firedCount_ = 0;
    // Names with room made, taken by the history until it is full.
    std::vector<std::string> spareNames_;
    std::string state_;
    // Shared, so a state change can hold the listeners it calls without copying them.
    std::vector<std::shared_ptr<const Listener>> listeners_;
    // The listeners of the state changes under way, one stretch each (a callback may change state
    // again), kept for its capacity.
    std::vector<std::shared_ptr<const Listener>> calling_;
};

}  // namespace engine
