#pragma once
// A car's power-up controller: hands each track item the car touches to that item, holds the one
// prop the car may carry and uses it, runs the car's timed effects (boosts, shield, mushroom, mecha
// form, invincibility), launches its weapons and takes the hits of the others'. The car movement
// reads the states through PropState; the HUD reads the player's each frame.
#include <string>

#include "race/PropState.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class CarMove;
class CarParticleControl;
class ItemBase;

class PropControl : public PropState {
public:
    static constexpr const char* kItemPoolName = "ItemPool";
    static constexpr float kInvincibleSeconds = 2.6f;
    static constexpr float kInvincibleDelay = 0.8f;
    // Switched off for balancing runs: boxes still grant props, nothing is used.
    static inline bool powerUpsEnabled = true;

    engine::Handle<CarMove> carMove;
    engine::Handle<CarParticleControl> carParticleControl;
    engine::Handle<engine::GameObject> magnetCheckGO;
    engine::Handle<ItemBase> item;  // the last track item touched

    float speedUpTime = 0.0f;
    float speedAddTime = 0.0f;
    float magnetTime = 0.0f;
    float shieldTime = 0.0f;
    float mushroomTime = 0.0f;
    float cuttleFishTime = 0.0f;
    float invincibleTime = 0.0f;
    float shapeShftTime = 0.0f;
    float colorA = 1.0f;
    // Firing the held prop is locked (during a speed-up or the mecha form); the HUD shows it.
    bool isPropLock = false;

    void Init() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void GetProp(int propId) override;
    void UseCurProp() override;
    void UsePropByType(PropType type) override;

    void StartSpeedUp(float seconds);
    void StartSpeedAdd(float seconds);
    void StartMagnet(float seconds);
    void StartShield(float seconds);
    void StopShield();
    void StartMushroom(float seconds);
    void StartShapeShift(float seconds);
    void ChangeToCar();
    void StartInvincible();

    void StartFireBall(float seconds);
    void StartGloves();
    void StartMissile(int count);
    void StartFlyBomb(int count);
    void StartGreenTurtleShell();
    void StartRedTurtleShell();
    void StartBananaPeel();
    void StartMine();
    void StartLighting();
    void StartCuttleFish();

    void MissileHit();
    void FlyBombHit();
    void MineHit();
    void TurtleShellHit(PropType shell = PropType::GreenTurtleShell);
    void MushroomHit();
    void GlovesHit();
    void LightingHit();
    void SlipHit();
    void FireBallHit();
    void CuttleFishHit();

    // The id of the car's hero, for reports and tips.
    int CarId() const;

    static void Register(engine::ComponentRegistry& r);

private:
    // The checks every hit starts with: immunity, then the shield. True when the hit lands.
    bool Lands(bool invincibilityProtects);
    // After a landed hit: the player's count, sound and tip, then invincibility if the hit gives it.
    void Landed(PropType type, int soundName, bool thenInvincible);
    void Play(int soundName) const;
    engine::GameObject* SpawnWeapon(const char* templateName);

    engine::Routine AutoUse();
    engine::Routine SpeedUpRoutine();
    engine::Routine SpeedAddRoutine();
    engine::Routine MagnetRoutine();
    engine::Routine ShieldRoutine();
    engine::Routine MushroomRoutine();
    engine::Routine ShapeShiftShow();
    engine::Routine ShapeShiftCountDown();
    engine::Routine BackToCar(float wait);
    engine::Routine InvincibleRoutine();
    engine::Routine MissileRoutine(int count);
    engine::Routine FlyBombRoutine(int count);
    engine::Routine LightingRoutine();
    engine::Routine InkRoutine();

    void SetScale(float scale, float seconds);
    void ApplyBlink();
};

}  // namespace zk
