/*
 * Moves the race camera through two phases chosen by isStartAnim and isStartRun. ShowStartAnim
 * works out a half circle around the car and clears both flags, a short routine raises the first,
 * and FixedUpdate then steps the sweep until it opens the countdown and hands over to the chase.
 * The chase reads angle, distance, height and followSpeed anew on each step, so boosts and the
 * big-car view only tween those fields.
 */
#include "race/CarCameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "race/PropState.h"
#include "race/CarMove.h"
#include "race/PlayerCarControl.h"
#include "race/RaceWait.h"
#include "ui/GameUIManager.h"

namespace zk {

namespace {

// Within the short-string room, so a boost that retunes the camera allocates nothing.
constexpr const char* kFollowSpeedTween = "CamFollowSpeed";

// Used for the position only; the camera's yaw is worked out in exact degrees. Half a turn
// therefore ends about 0.02 units off the exact opposite point at a radius of 12.1.
constexpr float kPi = 3.14f;  // the sweep's circle is authored with this value
// Degrees per second, so the half circle takes 180 / 50 = 3.6 s.
constexpr float kSweepSpeed = 50.0f;
constexpr float kSweepRise = 10.0f;
constexpr float kSweepPitch = 20.0f;

// The yaw and roll QuatToEuler gives, in degrees; the chase replaces the pitch, so it is not
// worked out.
engine::Vec3 YawAndRoll(const engine::Quat& q) {
    const glm::mat3 m = glm::mat3_cast(q);
    const float sinX = -m[2][1];
    float y, z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking almost straight up or down, yaw and roll turn about the same axis, so roll is
        // set to 0 and yaw takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        // fmod keeps the sign, so a negative angle gets a full turn added: -30 becomes 330.
        deg = std::fmod(deg, 360.0f);
        return deg < 0 ? deg + 360.0f : deg;
    };
    return {0.0f, wrap(y * engine::kRadToDeg), wrap(z * engine::kRadToDeg)};
}

void ShowObject(const engine::Handle<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

}  // namespace

void CarCameraFollow::OnDestroy() {
    // These ids must match the ones SetSpeedUp and SetChangeBig pass to TweenField.
    for (const char* id : {kFollowSpeedTween, "CameraAngle", "CameraDistance", "CameraHeight"}) engine::Tween::Kill(id);
}

// A null car clears all three handles, which also stops the chase.
void CarCameraFollow::SetTarget(CarMove* car) {
    carMove = engine::Handle<CarMove>(car);
    target = engine::Handle<engine::GameObject>(car ? car->gameObject() : nullptr);
    propCon = engine::Handle<PropState>(car ? car->GetComponent<PropState>() : nullptr);
}

float CarCameraFollow::SweepStartAngle(float yawDegrees) {
    // fmod keeps the sign of the yaw, as the authored sweep expects.
    const float e = std::abs(std::fmod(yawDegrees, 180.0f) - 90.0f);
    // Yaw 0 gives e = 90 and a start of 90; yaw 90 gives e = 0 and a start of 0. The result is cut
    // toward zero to a multiple of 10, so yaw 45 gives -45 and then -40.
    const float s = e > 80.0f ? yawDegrees + 90.0f : yawDegrees - 90.0f;
    return std::trunc(s / 10.0f) * 10.0f;
}

float CarCameraFollow::GetPositionX(float a) const { return center.x + r * std::cos(a * kPi / 180.0f); }
float CarCameraFollow::GetPositionZ(float a) const { return center.z + r * std::sin(a * kPi / 180.0f); }

void CarCameraFollow::ShowStartAnim() {
    if (!target)
        if (PlayerCarControl* player = PlayerCarControl::Instance()) SetTarget(player->GetComponent<CarMove>());
    engine::GameObject* car = target.Get();
    if (!car) {
        engine::Log::Warning("CarCameraFollow: no car to sweep around; the countdown opens at once");
        // Lets the chase run, so a car given later through SetTarget is still followed.
        isStartRun = true;
        if (GameUIManager* ui = GameUIManager::Instance()) ui->ShowModule(UISceneModuleType::GameSkill);
        return;
    }
    const engine::Vec3 carPos = car->transform().position();
    // distance is negative because it points behind the car; the circle needs its size.
    r = std::abs(distance);
    center = carPos + engine::Vec3(0.0f, height, 0.0f);
    curAngle = startAngle = SweepStartAngle(car->transform().eulerAngles().y);
    endAngle = startAngle + 180.0f;
    turnAngle = 0.0f;
    percent = 0.0f;
    // Heights are taken from the car, not from 0: a track high above the ground would otherwise
    // sweep through it.
    sHeight = carPos.y + kSweepRise;
    sAngle = kSweepPitch;
    // How far the camera must sink and level out to end at the chase values. With the authored
    // numbers that is 10 - 6.55 = 3.45 units and 20 - 10 = 10 degrees.
    xHeight = sHeight - center.y;
    xAngle = kSweepPitch - angle;
    // With both flags down FixedUpdate leaves the camera at the start point until IEStartAnim
    // raises isStartAnim.
    isStartAnim = false;
    isStartRun = false;
    transform().SetPosition(engine::Vec3(GetPositionX(curAngle), sHeight, GetPositionZ(curAngle)));
    // Yaw 270 - a faces the circle's center: at a = 90 the camera stands on the +z side and yaw
    // 180 looks back along -z.
    transform().SetEulerAngles(engine::Vec3(sAngle, 270.0f - curAngle, 0.0f));
    StartRoutine(IEStartAnim(), "IEStartAnim");
}

engine::Routine CarCameraFollow::IEStartAnim() {
    co_await engine::Seconds(0.2f);
    isStartAnim = true;
}

void CarCameraFollow::FixedUpdate() {
    // The sweep plays while the race is still paused before the countdown.
    if (isStartAnim) {
        StepStartAnim(engine::Time::deltaTime());
        return;
    }
    if (isStartRun && !IsRacePaused()) StepChase();
}

void CarCameraFollow::StepStartAnim(float dt) {
    // The cap makes the last step land on exactly 180, which the end test below relies on.
    turnAngle = std::min(turnAngle + kSweepSpeed * dt, 180.0f);
    curAngle = startAngle + turnAngle;
    percent = std::min(turnAngle / 180.0f, 1.0f);
    // Height and pitch fall evenly with the turn: halfway, the authored values give 8.275 above
    // the car and a pitch of 15.
    cHeight = sHeight - xHeight * percent;
    cAngle = sAngle - xAngle * percent;
    transform().SetPosition(engine::Vec3(GetPositionX(curAngle), cHeight, GetPositionZ(curAngle)));
    transform().SetEulerAngles(engine::Vec3(cAngle, 270.0f - curAngle, 0.0f));
    if (turnAngle < 180.0f) return;
    isStartAnim = false;
    isStartRun = true;
    if (GameUIManager* ui = GameUIManager::Instance())
        ui->ShowModule(UISceneModuleType::GameSkill);
    else
        engine::Log::Warning("CarCameraFollow: no race UI manager to open the countdown");
}

void CarCameraFollow::SetupStartPos() {
    engine::GameObject* car = target.Get();
    if (!car) return;
    targetVec = car->transform().forward();
    targetVec.y = 0.0f;
    // distance is negative, so adding forward times distance puts the camera behind the car.
    targetPos = car->transform().position() + targetVec * distance + engine::Vec3(0.0f, height, 0.0f);
    transform().SetPosition(targetPos);
    const engine::Vec3 look = engine::QuatToEuler(engine::LookRotation(targetVec));
    transform().SetEulerAngles(engine::Vec3(angle, look.y, look.z));
}

void CarCameraFollow::StepChase() {
    engine::GameObject* car = target.Get();
    if (!car) return;
    if (const CarMove* move = carMove.Get())
        if (move->isCarExplode || move->isSliping || move->isLighting) return;
    const engine::Vec3 d = carMove ? carMove->curCenterMoveDir : car->transform().forward();
    // A zero direction cannot be normalized and would put NaN into the camera's position, so the
    // camera snaps behind the car instead.
    if (glm::length(d) < 1e-6f) {
        SetupStartPos();
        return;
    }
    targetVec = glm::normalize(d);
    // Flattened after normalizing, so the camera sits closer on a slope: at 30 degrees, 12.1
    // shrinks to about 10.5.
    targetVec.y = 0.0f;
    targetPos = car->transform().position() + targetVec * distance + engine::Vec3(0.0f, height, 0.0f);
    const float frame = engine::Time::unscaledDeltaTime();
    // At followSpeed 20 a 0.02 s step covers 0.4 of the gap. The clamp keeps a step longer than
    // 0.05 s from overshooting the target.
    posCamera = glm::mix(transform().position(), targetPos, std::clamp(followSpeed * frame, 0.0f, 1.0f));
    transform().SetPosition(posCamera);
    if (shakeFlag) {
        // The offset stays in the camera's position, and the next step's blend starts from there
        // and pulls it back.
        posCamera += transform().right() * engine::Random::Range(-shakeValue, shakeValue);
        transform().SetPosition(posCamera);
    }
    playerQua = engine::LookRotation(d);
    const engine::Vec3 euler = YawAndRoll(playerQua);
    rotateCamera = engine::Vec3(angle, euler.y, euler.z);
    // Turning has its own fixed rate of 5, so a boost changes how the camera trails but not how it
    // turns.
    transform().SetRotation(glm::slerp(transform().rotation(), engine::EulerToQuat(rotateCamera),
                                       std::clamp(frame * 5.0f, 0.0f, 1.0f)));
}

void CarCameraFollow::TweenField(float CarCameraFollow::*field, float to, float duration, const std::string& id) {
    // Ends the earlier tween of this field first, so two tweens never write it at once. The new
    // one starts from the value reached so far, so reversing midway does not jump.
    engine::Tween::Kill(id);
    // The callbacks hold a handle, not a bare pointer, so a step after the camera is gone writes
    // nothing.
    engine::Handle<CarCameraFollow> self(this);
    engine::Tween::To([self, field] { return self ? (*self).*field : 0.0f; },
                      [self, field](float v) {
                          if (self) (*self).*field = v;
                      },
                      to, duration, gameObject())
        .SetEase(engine::Ease::Linear)
        .SetId(id);
}

void CarCameraFollow::SetSpeedUp(bool isSpeedUp) {
    // The camera falls behind during a boost and catches up slowly after it.
    if (isSpeedUp)
        TweenField(&CarCameraFollow::followSpeed, 10.0f, 0.2f, kFollowSpeedTween);
    else
        TweenField(&CarCameraFollow::followSpeed, kFollowSpeed, 1.0f, kFollowSpeedTween);
}

void CarCameraFollow::SetChangeBig(bool isChangeBig) {
    // Each value has its own id, so a change back replaces all three tweens and leaves the boost's
    // tween alone.
    TweenField(&CarCameraFollow::angle, isChangeBig ? 15.0f : kAngle, 0.3f, "CameraAngle");
    TweenField(&CarCameraFollow::distance, isChangeBig ? -15.1f : kDistance, 0.3f, "CameraDistance");
    TweenField(&CarCameraFollow::height, isChangeBig ? 10.55f : kHeight, 0.3f, "CameraHeight");
}

void CarCameraFollow::ActiveShake(float time, float value) {
    // The latest shake's strength and time replace those of one still running; they are not added
    // up.
    shakeValue = value;
    shakeTime = time;
    StartRoutine(IEShake(), "IEShake");
}

engine::Routine CarCameraFollow::IEShake() {
    // With a time of zero or less the loop is skipped and the flag drops again before any chase
    // step sees it.
    shakeFlag = true;
    // Race time: a pause holds the shake where it is.
    while (shakeTime > 0.0f) {
        co_await engine::NextFrame{};
        if (!IsRacePaused()) shakeTime -= engine::Time::deltaTime();
    }
    shakeFlag = false;
}

void CarCameraFollow::SetSpeedUpEffect(bool isShow) {
    // The wanted state is recorded even when no overlay object is assigned.
    isSpeedUpEffectShown = isShow;
    ShowObject(SpeedUpEffectGO, isShow);
}

void CarCameraFollow::SetLightingEffect(bool isShow) {
    isLightingEffectShown = isShow;
    ShowObject(LightingEffectGO, isShow);
}

void CarCameraFollow::Register(engine::ComponentRegistry& reg) {
    reg.Add<CarCameraFollow>("CarCameraFollow")
        .Field("angle", &CarCameraFollow::angle)
        .Field("distance", &CarCameraFollow::distance)
        .Field("height", &CarCameraFollow::height)
        .Field("followSpeed", &CarCameraFollow::followSpeed)
        .Field("SpeedUpEffectGO", &CarCameraFollow::SpeedUpEffectGO)
        .Field("LightingEffectGO", &CarCameraFollow::LightingEffectGO);
}

}  // namespace zk
