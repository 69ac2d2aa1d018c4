#pragma once
// The game's sound manager: plays sounds and music by name over the engine's sound toolkit, and
// remembers what it was asked (the last few requests) so tests can check the race's cues.
// The sound settings screen and its switches come with their own screen.
#include <cstddef>
#include <string_view>
#include <vector>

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
    static constexpr std::size_t kRememberedRequests = 256;

    static std::string_view SoundText(SoundName name);
    static std::string_view MusicText(MusicName name);

        // The instance, or a new one on an "AudioContainer" object kept across scene loads.
    static AudioManger& GetOrCreate();

    void PlaySound(SoundName name);
    void PlayDriftSound();
    void StopDriftSound();
    void PlayMusic(MusicName name);
    void PauseMusic();
    void UnPauseMusic();
    void PauseSound();
    void UnPauseSound();
    void StopAll();

    std::vector<SoundName> played;
    bool isDriftPlaying = false;
    std::vector<MusicName> music;
    int stopAllCount = 0;
    bool musicPaused = false;
    bool soundPaused = false;

private:
    engine::audio::Handle drift_{};
};

}  // namespace zk
