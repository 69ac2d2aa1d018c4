#pragma once
// The race camera: an opening half-circle sweep around the player's car that ends by opening the
// start countdown, then a chase behind the car with boost lag, a wider view for a big car, shake,
// and the full-screen speed and lightning overlays.
#include <string>

#include "engine/core/SingleInstance.h"
#include "engine/core/Math.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class CarMove;
class PropState;

class CarCameraFollow : public engine::SingleInstance<CarCameraFollow> {
public:
    void OnDestroy() override;

    // The authored chase values; the effect tweens return to exactly these.
    static constexpr float kAngle = 10.0f;
    static constexpr float kDistance = -12.1f;
    static constexpr float kHeight = 6.55f;
    static constexpr float kFollowSpeed = 20.0f;

    float angle = kAngle;
    float distance = kDistance;
    float height = kHeight;
    float followSpeed = kFollowSpeed;
    engine::Handle<engine::GameObject> SpeedUpEffectGO;
    engine::Handle<engine::GameObject> LightingEffectGO;
    engine::Handle<engine::GameObject> target;
    engine::Handle<CarMove> carMove;
    engine::Handle<PropState> propCon;

    engine::Vec3 targetVec{0.0f, 0.0f, 1.0f};
    engine::Vec3 targetPos{0.0f};
    engine::Quat playerQua{1, 0, 0, 0};
    engine::Vec3 rotateCamera{0.0f};
    engine::Vec3 posCamera{0.0f};

    bool isStartAnim = false;
    bool isStartRun = false;
    bool shakeFlag = false;
    float shakeValue = 0.0f;
    float shakeTime = 0.0f;

    float r = 0.0f;
    engine::Vec3 center{0.0f};
    float turnAngle = 0.0f;
    float startAngle = 0.0f;
    float endAngle = 0.0f;
    float curAngle = 0.0f;
    float sHeight = 0.0f;
    float sAngle = 0.0f;
    float xHeight = 0.0f;
    float xAngle = 0.0f;
    float cHeight = 0.0f;
    float cAngle = 0.0f;
    float percent = 0.0f;

    // Follows the given car (its object, movement and power-up controller).
    void SetTarget(CarMove* car);
    // The opening sweep; without a target it follows the player's car.
    void ShowStartAnim();
    void SetSpeedUp(bool isSpeedUp);
    void SetChangeBig(bool isChangeBig);
    void ActiveShake(float time, float value);
    void SetSpeedUpEffect(bool isShow);
    void SetLightingEffect(bool isShow);
    // Puts the camera straight behind the car at the chase values.
    void SetupStartPos();

    bool isSpeedUpEffectShown = false;
    bool isLightingEffectShown = false;

    // The sweep's start angle in degrees for a car yaw in degrees.
    static float SweepStartAngle(float yawDegrees);
    float GetPositionX(float a) const;
    float GetPositionZ(float a) const;

    void FixedUpdate() override;

    static void Register(engine::ComponentRegistry& r);

private:
    void StepStartAnim(float dt);
    void StepChase();
    engine::Routine IEStartAnim();
    engine::Routine IEShake();
    void TweenField(float CarCameraFollow::*field, float to, float duration, const std::string& id);
};

}  // namespace zk
