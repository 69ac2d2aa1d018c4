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
        Get, GetPower, GetCoin, GetScore,
        Bang, Fly, Shield, ShieldBroken, Bomb, Shooting, MissileExplode, SpeedUp, CuttleFish, FireBall,
        Mushroom, BananaSlip, ShellShoot, ShellHit, ShapeShift, Lighting,
    };
    enum class MusicName { UIBackground = 0, GameBackground = 1 };

    // A sound already playing this many times is not started again (a burst of coins stays clear).
    static constexpr int kMaxInstancesPerSound = 3;
    // Quick pick-ups climb a ladder of rising clips ("Get0" ... "Get14", "GetPower0" ... "GetPower5");
    // a pause this long starts it again at the bottom.
    static constexpr float repeatSoundTimeGap = 0.5f;
    static constexpr int coinSoundQuantity = 14;
    static constexpr int powerSoundQuantity = 6;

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

    int coinSoundNum = 0;
    float currentTime = 0.0f;
    int powerSoundNum = 0;
    float currentPowerTime = 0.0f;

    bool isDriftPlaying = false;
    bool musicPaused = false;
    bool soundPaused = false;

private:
    void PlayClip(std::string_view clip);
    // One step of a ladder: the clip of the step reached, or nothing within the same instant.
    void PlayLadder(std::string_view stem, int& step, float& lastTime, int topStep);

    engine::audio::Handle drift_{};
};

}  // namespace zk
