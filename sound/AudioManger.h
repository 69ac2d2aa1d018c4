#pragma once
// The game's sound manager: plays sounds and music by name over the engine's sound toolkit, and
// reports each request (GameReport), so the race's cues can be followed without a sound device.
#include <string_view>

#include "engine/audio/AudioTypes.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/GameObject.h"

namespace zk {

class AudioManger : public engine::SingleInstance<AudioManger> {
public:
    enum class SoundName {
        CarCrash, CarCrashFly, Stun, Drifting, ButtonClick, CloseBtClick,
        ZephonDeath, WinCheer, CompleteLevel, CountDown, StartGo, LastLap,
    };
    enum class MusicName { UIBackground = 0, GameBackground = 1 };

    // A sound already playing this many times is not started again (a burst of coins stays clear).
    static constexpr int kMaxInstancesPerSound = 3;

    static std::string_view SoundText(SoundName name);
    static std::string_view MusicText(MusicName name);

        // The instance, or a new one on an "AudioContainer" object kept across scene loads.
    static AudioManger& GetOrCreate();

    // Reaches the sound system now, so a race's first sound does not set it up mid-race.
    void Awake() override;

    void PlaySound(SoundName name);
    void PlayDriftSound();
    void StopDriftSound();
    void PlayMusic(MusicName name);
    void PauseMusic();
    void UnPauseMusic();
    void PauseSound();
    void UnPauseSound();
    void StopAll();

    bool isDriftPlaying = false;
    bool musicPaused = false;
    bool soundPaused = false;

private:
    engine::audio::Handle drift_{};
};

}  // namespace zk
