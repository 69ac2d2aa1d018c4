#pragma once
// The game's sound manager: plays sounds and music by name over the engine's sound toolkit, and
// reports each request (GameReport), so the race's cues can be followed without a sound device.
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
