#pragma once
// The game's sound manager. For now it only records what the race asks to play; playback over
// the engine's sound toolkit comes with the sound settings.
#include <vector>

#include "engine/core/Component.h"

namespace zk {

class AudioManger : public engine::Component {
public:
    enum class SoundName { CarCrash, CarCrashFly, Stun, Drifting };

    static AudioManger* Instance() { return Slot().Get(); }
    void Awake() override { Slot() = engine::Handle<AudioManger>(this); }

    void PlaySound(SoundName name) { played.push_back(name); }
    void PlayDriftSound() { isDriftPlaying = true; }
    void StopDriftSound() { isDriftPlaying = false; }

    std::vector<SoundName> played;
    bool isDriftPlaying = false;

private:
    static engine::Handle<AudioManger>& Slot() {
        static engine::Handle<AudioManger> slot;
        return slot;
    }
};

}  // namespace zk
