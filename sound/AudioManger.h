#pragma once
// The game's sound manager: plays sounds and music by name over the engine's sound toolkit, and
// reports each request (GameReport), so the race's cues can be followed without a sound device.
#include <optional>
#include <string_view>

#include "engine/audio/AudioTypes.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/GameObject.h"

// Every sound the game can play, in the order of its stored numbers; the name is the clip's.
#define ZK_SOUND_NAMES(X) \
    X(ButtonClick) X(CloseBtClick) X(ZephonBlaze) X(ZephonTide) X(ZephonVolt) X(ZephonFrost) \
    X(ZephonNova) X(ZephonBlazeShow) X(ZephonTideShow) X(ZephonVoltShow) X(ZephonFrostShow) \
    X(ZephonNovaShow) X(ZephonEcho) X(ZephonQuartz) X(ZephonRidge) X(ZephonDeath) X(UpgredeUi) \
    X(UpgradeJijia) X(UpgredeMidLevel) X(UpgredeMaxLevel) X(CashMachine) X(CoinCollision) X(Lose) \
    X(Star) X(WinCheer) X(Win) X(Get) X(GetPower) X(GetCoin) X(GetScore) X(Bang) X(Fly) X(Magnet) \
    X(Shield) X(ShieldBroken) X(Jump) X(SecondJump) X(Exert) X(Transmit) X(CompleteLevel) X(CountDown) \
    X(StartGo) X(Bomb) X(ChangeRobot) X(Engine_High) X(Engine_Limiter) X(Engine_Middle) X(Null) \
    X(Explosion) X(Fuelout) X(SkillBlaze) X(SkillTide) X(SkillVolt) X(SkillFrost) X(SkillNova) \
    X(ChangeBlaze) X(ChangeTide) X(ChangeVolt) X(ChangeFrost) X(ChangeNova) X(IndoorDoctor) X(HitBomb) \
    X(Warming) X(Shooting) X(LeftFoot) X(RightFoot) X(FlyBoost) X(GetExp) X(MissileExplode) X(SpeedUp) \
    X(CuttleFish) X(FireBall) X(Mushroom) X(BananaSlip) X(ShellShoot) X(ShellHit) X(ShapeShift) \
    X(CarCrash) X(CarCrashFly) X(Lighting) X(Drifting) X(Stun) X(LastLap) X(CommonGift)

namespace zk {

class AudioManger : public engine::SingleInstance<AudioManger> {
public:
#define ZK_SOUND_MEMBER(name) name,
    enum class SoundName { ZK_SOUND_NAMES(ZK_SOUND_MEMBER) };
#undef ZK_SOUND_MEMBER
    enum class MusicName { UIBackground = 0, GameBackground = 1 };

    // A sound already playing this many times is not started again (a burst of coins stays clear).
    static constexpr int MaxSoundNum = 3;
    // Quick pick-ups climb a ladder of rising clips ("Get0" ... "Get14", "GetPower0" ... "GetPower5");
    // a pause this long starts it again at the bottom.
    static constexpr float repeatSoundTimeGap = 0.5f;
    static constexpr int coinSoundQuantity = 14;
    static constexpr int powerSoundQuantity = 6;

    static std::string_view SoundText(SoundName name);
    static std::string_view MusicText(MusicName name);
    // The member with exactly this name, if there is one.
    static std::optional<SoundName> ParseSoundName(std::string_view text);
    // A volume as the mixer takes it: inside 0..1; not-a-number falls back to full volume.
    static float ClampVolume(float volume);

    // The instance, or a new one on an "AudioContainer" object kept across scene loads.
    static AudioManger& GetOrCreate();

    // Reaches the sound system now, so a race's first sound does not set it up mid-race, and puts
    // the player's stored volumes on it.
    void Awake() override;

    void PlaySound(SoundName name);
    // Through the live manager, if there is one: a scene built without it stays silent.
    static void Play(SoundName name) {
        if (AudioManger* audio = Instance()) audio->PlaySound(name);
    }
    // The member named by the text; a text that is no member is logged and plays nothing.
    bool PlaySoundByName(std::string_view soundName);
    // Plays the clip as it is (no ladder, no voice variant) at the volume given. The clip always
    // starts at once: `delay` is accepted for callers and not used.
    void PlaySound(std::string_view audioId, float volumn, float delay);
    void StopSound(SoundName name);
    void StopSound(std::string_view audioId);
    void StopSoundByName(std::string_view audioId) { StopSound(audioId); }

    void PlayDriftSound(SoundName name = SoundName::Drifting);
    void StopDriftSound(SoundName name = SoundName::Drifting);

    void PlayMusic(MusicName name);
    void PlayMusic(std::string_view audioId);
    void PauseMusic();
    void UnPauseMusic();
    void StopMusic();
    void PauseSound();
    void UnPauseSound();
    void StopAll();
    void PauseAll();
    void UnPauseAll();

    // The player's volumes. Setting one clamps it, applies it to its category and to what is
    // playing, and stores it in the player record.
    float MusicVolume() const { return musicVolume_; }
    void SetMusicVolume(float volume);
    float SoundVolume() const { return soundVolume_; }
    void SetSoundVolume(float volume);

    // The host's switch for all game audio: off silences both categories, on brings the player's
    // volumes back. The stored volumes are left as they are.
    void SetGameAudioEnabled(bool enabled);
    bool IsGameAudioEnabled() const { return audioEnabled_; }

    int coinSoundNum = 0;
    float currentTime = 0.0f;
    int powerSoundNum = 0;
    float currentPowerTime = 0.0f;

    bool isPlayDriftSound = false;
    bool musicPaused = false;
    bool soundPaused = false;

private:
    void PlayClip(std::string_view clip, float volume = 1.0f);
    // One step of a ladder: the clip of the step reached, or nothing within the same instant.
    void PlayLadder(std::string_view stem, int& step, float& lastTime, int topStep);
    void ApplyVolumes();

    engine::audio::Handle drift_{};
    float musicVolume_ = 1.0f;
    float soundVolume_ = 1.0f;
    bool audioEnabled_ = true;
};

}  // namespace zk
