/*
 * Drives one car along the track and plays out what befalls it: steering, contacts, spins, stuns
 * and being flung. A car's place is held as moveLen along the track and xOffset across it; each
 * physics step changes these and writes the transform from them, so a position set elsewhere is
 * overwritten while the car runs. StartRun has to come first, as it binds the handles and sets
 * isRunning. The spin and stun effects clear isRunning to halt that step and set it again when
 * they end, while ExplodeCar hands the car to physics and finally hides it.
 */
#include "race/CarMove.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/FrameRate.h"
#include "race/PropState.h"
#include "player/GameData.h"
#include "race/CarCameraFollow.h"
#include "race/CarManager.h"
#include "race/CarParticleControl.h"
#include "race/NormalCarItem.h"
#include "race/RoadPathManager.h"
#include "race/SceneEffects.h"
#include "sound/AudioManger.h"
#include "tables/ModelData.h"

namespace zk {

using engine::Vec3;

namespace {

void Play(AudioManger::SoundName name) {
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(name);
}

// Dividing by a length near zero would give NaN or huge values, which would then spread into the
// rotation; the fallback is used instead.
Vec3 SafeNormalize(const Vec3& v, const Vec3& fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

}  // namespace

// Without a race director the distance is infinite, so the car never counts as finished and its
// running time goes on.
float CarMove::RaceDistance() {
    if (CarManager* director = CarManager::Instance()) return director->totalPathLen;
    return std::numeric_limits<float>::infinity();
}

// isPlayer must already be set, as it selects the columns. origMaxSpeed keeps the table value as
// the base for boosts and for the return to normal, while maxSpeed changes during the race.
void CarMove::SetDataById(int id) {
    carId = id;
    ModelData& models = ModelData::Instance();
    if (isPlayer) {
        maxSpeed = origMaxSpeed = models.GetRunSpeed(id);
        acceleration = models.GetAcceleration(id);
    } else {
        maxSpeed = origMaxSpeed = models.GetOppRunSpeed(id);
        acceleration = models.GetOppAcceleration(id);
    }
}

void CarMove::StartRun() {
    propCon = engine::Handle<PropState>(GetComponent<PropState>());
    carParticleCon = engine::Handle<CarParticleControl>(GetComponent<CarParticleControl>());
    roadPath = engine::Handle<RoadPathManager>(RoadPathManager::Instance());
    rigidBody = engine::Handle<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    // As a trigger the box reports contacts to OnTriggerEnter instead of having the physics push
    // the cars apart.
    if (auto* box = GetComponent<engine::BoxCollider>()) box->isTrigger = true;
    moveLen = startPosLen;
    isRunning = true;
    circleCount = 1;
    if (rigidBody) {
        // The script sets the transform itself, so forces and gravity must not act on the body.
        // ExplodeCar reverses both settings to let the car fly.
        rigidBody->isKinematic = true;
        rigidBody->useGravity = false;
    }
    PlaceAtStart();
}

// At the start distance on the car's offset, facing 2 units on; the first heading is taken from
// there, not from the origin.
void CarMove::PlaceAtStart() {
    RoadPathManager* road = roadPath.Get();
    if (!road) return;
    const Vec3 start = road->GetPointByLen(startPosLen, xOffset);
    const Vec3 ahead = road->GetPointByLen(startPosLen + 2.0f, xOffset);
    transform().SetPosition(start);
    transform().SetRotation(engine::LookRotation(SafeNormalize(ahead - start, Vec3(0, 0, 1))));
    // The centre points are taken at offset 0, so the centre direction follows the road and not
    // the car's lane.
    preCenterPos = road->GetPointByLen(startPosLen, 0.0f);
    curCenterPos = road->GetPointByLen(startPosLen + 2.0f, 0.0f);
    curCenterMoveDir = curCenterPos - preCenterPos;
    prePos = start;
}

void CarMove::Update() {
    // A one-time request to go back to the start. The track is looked up here if needed, because
    // the request may come before StartRun has bound it.
    if (applyStartPos) {
        applyStartPos = false;
        if (!roadPath) roadPath = engine::Handle<RoadPathManager>(RoadPathManager::Instance());
        PlaceAtStart();
    }
}

// Boosts do not add up; the first match decides. With a base of 60, isSpeedUp gives 150 even
// beside another boost, and each of the others gives 90. The result is computed from origMaxSpeed,
// so repeated calls do not compound.
float CarMove::SetMaxSpeed() {
    const PropState* props = propCon.Get();
    if (props && props->isSpeedUp)
        maxSpeed = origMaxSpeed * 2.5f;
    else if (props && (props->isShapeShift || props->isSpeedAdd))
        maxSpeed = origMaxSpeed * 1.5f;
    else if (props && props->isMushroom)
        maxSpeed = origMaxSpeed * 1.5f;
    else
        maxSpeed = origMaxSpeed;
    if (isPlayer)
        if (CarCameraFollow* camera = CarCameraFollow::Instance()) camera->SetSpeedUpEffect(maxSpeed > origMaxSpeed);
    return maxSpeed;
}

// isSpeedAdd is not in this list: it raises the top speed but gives no protection in a contact.
bool CarMove::IsInvincible() const {
    const PropState* props = propCon.Get();
    if (!props) return false;
    return props->isShapeShift || props->isMushroom || props->isSpeedUp || props->isShield;
}

// Steering sets a target, then speed, forward motion and lane change follow. The lane change comes
// last, so its new xOffset shows in the transform only on the next step.
void CarMove::FixedUpdate() {
    if (RacePaused()) return;
    const float dt = engine::Time::deltaTime();
    // Reaching the distance stops the running time but not the car, which drives on past the line.
    if (moveLen >= RaceDistance())
        isFinish = true;
    else if (!isFinish)
        runningTime += dt;
    if (!isRunning) return;

    // Right lowers xOffset and left raises it; right wins if both flags are set. The target is set
    // anew from the current offset on each step, so the car keeps drifting while the flag holds,
    // until it is within 0.5 of the limit.
    if (isTurnRight) {
        if (xOffset > minXOffset + 0.5f) {
            ChangeOffsetTo(xOffset - leftRightChange, false);
            if (yMaxRotate < 45.0f) yMaxRotate += 5.0f;
        }
    } else if (isTurnLeft) {
        if (xOffset < maxXOffset - 0.5f) {
            ChangeOffsetTo(xOffset + leftRightChange, false);
            if (yMaxRotate > -45.0f) yMaxRotate -= 5.0f;
        }
    } else if (yMaxRotate > 0.0f) {
        yMaxRotate -= 3.0f;
    } else if (yMaxRotate < 0.0f) {
        yMaxRotate += 3.0f;
    }

    // Per step, not per second: the feel follows the physics rate.
    if (speed > maxSpeed)
        speed = std::max(speed - 3.0f * acceleration, maxSpeed);
    else
        speed = std::min(speed + acceleration, maxSpeed);

    MoveAlongTrack(dt);
    UpdateLaneChange(dt);
}

// Advances moveLen, then reads two points from the track: the car's own and one 25 units on.
// Aiming at the far point turns the car into a bend before it gets there.
void CarMove::MoveAlongTrack(float dt) {
    RoadPathManager* road = roadPath.Get();
    if (!road) return;
    moveLen += speed * dt;
    Vec3 position;
    Vec3 forwardPos;
    road->GetPointsByLen(moveLen, xOffset, curCenterPos, position);
    road->GetPointsByLen(moveLen + 25.0f, xOffset, forwarCenterPos, forwardPos);
    transform().SetPosition(position);
    curCenterMoveDir = forwarCenterPos - curCenterPos;
    // prePos still holds the last step's position here, so it must be replaced only afterwards. If
    // the two points nearly coincide, the old direction is kept.
    carMoveDir = SafeNormalize(forwardPos - prePos, carMoveDir);
    prePos = position;
    UpdateHeading(dt);
    // circleCount is the lap being driven, starting at 1: on a 1000 unit track it becomes 2 once
    // moveLen passes 1000.
    if (moveLen > road->pathLen * static_cast<float>(circleCount)) ++circleCount;
}

// Works in three stages: swing the nose out while a lane change gathers speed, swing it back
// afterwards, then ease toward the road direction. The swing is an angle laid over carMoveDir,
// negative to the left.
void CarMove::UpdateHeading(float dt) {
    const Vec3 up(0, 1, 0);
    if (isChangeXOffset && isChangeSpeedUp) {
        changeAngle += isLefting ? -turnSpeed * dt : turnSpeed * dt;
        changeAngle = glm::clamp(changeAngle, -maxChangeAngle, maxChangeAngle);
        turnSpeed = std::min(turnSpeed + turnSpeedAcc, turnSpeedMax);
        curMoveQua = glm::angleAxis(changeAngle * engine::kDegToRad, up) * engine::LookRotation(carMoveDir);
        transform().SetRotation(curMoveQua);
        ShowDrift();
    } else if (std::abs(changeAngle) > turnSpeed * dt) {
        // Swings back at the turn speed reached on the way out. This stage ends once the angle is
        // within a single step of zero; otherwise it would overshoot and flip sign.
        changeAngle += changeAngle > 0.0f ? -turnSpeed * dt : turnSpeed * dt;
        changeAngle = glm::clamp(changeAngle, -maxChangeAngle, maxChangeAngle);
        curMoveQua = glm::angleAxis(changeAngle * engine::kDegToRad, up) * engine::LookRotation(carMoveDir);
        transform().SetRotation(curMoveQua);
        HideDrift();
    } else {
        changeAngle = 0.0f;
        turnSpeed = turnSpeedMin;
        const Vec3 forward = transform().forward();
        // The share is capped at 1 because a larger one, after a long step, would carry the blend
        // past the target direction.
        const Vec3 blended = glm::mix(forward, carMoveDir, std::min(dt * rotateTimeScale, 1.0f));
        transform().SetRotation(engine::LookRotation(SafeNormalize(blended, carMoveDir)));
    }
}

// Two thresholds: sparks above 15 degrees, and the trace, sound and camera effect within 10
// degrees of the largest angle. With a maximum of 40 these last begin above 30. A shape-shifted
// car leaves a trace but gets neither sound nor camera effect.
void CarMove::ShowDrift() {
    if (!isPlayer) return;
    CarParticleControl* particles = carParticleCon.Get();
    if (std::abs(changeAngle) > 15.0f && !isCarExplode && !isSliping && particles) particles->ShowSpark();
    if (std::abs(changeAngle) > maxChangeAngle - 10.0f) {
        if (particles) particles->ShowTrace();
        const PropState* props = propCon.Get();
        if (!props || !props->isShapeShift) {
            if (AudioManger* audio = AudioManger::Instance()) audio->PlayDriftSound();
            if (CarCameraFollow* camera = CarCameraFollow::Instance()) camera->SetSpeedUpEffect(true);
        }
    }
}

void CarMove::HideDrift() {
    if (!isPlayer) return;
    if (CarParticleControl* particles = carParticleCon.Get()) {
        particles->HideSpark();
        particles->HideTrace();
    }
    if (AudioManger* audio = AudioManger::Instance()) audio->StopDriftSound();
    // A speed boost uses the same camera effect, so the end of a drift leaves it on while the
    // boost lasts.
    const PropState* props = propCon.Get();
    if (!props || (!props->isSpeedUp && !props->isSpeedAdd))
        if (CarCameraFollow* camera = CarCameraFollow::Instance()) camera->SetSpeedUpEffect(false);
}

// A locked change cannot be replaced until UpdateLaneChange completes it, so steering, which
// passes false, cannot cancel the push of a contact. The end lies 0.04 past the target: from 0 to
// 2, the sideways motion gathers speed up to about 2 and slows toward 2.04. Both are clamped to
// the road limits.
void CarMove::ChangeOffsetTo(float target, bool isLock) {
    if (isLockChange) return;
    isChangeXOffset = true;
    targetOffset = glm::clamp(target, minXOffset, maxXOffset);
    targetOffsetEnd = glm::clamp(xOffset < target ? target + 0.04f : target - 0.04f, minXOffset, maxXOffset);
    isLockChange = isLock;
    isChangeSpeedUp = true;
}

// Moves xOffset in two stages, speeding up toward targetOffset and then slowing toward
// targetOffsetEnd. Each stage ends when the rest is no more than the current speed covers in one
// step, since an exact match would rarely occur.
void CarMove::UpdateLaneChange(float dt) {
    if (!isChangeXOffset) return;
    maxChangeSpeed = speed < 45.0f ? maxChangeSpeedDown : maxChangeSpeedUp;
    if (isChangeSpeedUp) {
        if (std::abs(targetOffset - xOffset) <= changeSpeed * dt) isChangeSpeedUp = false;
    } else if (std::abs(targetOffsetEnd - xOffset) <= changeSpeed * dt) {
        isChangeXOffset = false;
        isLockChange = false;
        isLefting = false;
        isRighting = false;
        // Zeroed so that the next change builds up from rest and does not inherit this one's
        // speed.
        changeSpeed = 0.0f;
        return;
    }
    // A push runs at a fixed speed, without the gradual build-up and slowing of steering.
    if (isLockChange)
        changeSpeed = explodeChangeSpeed;
    else if (isChangeSpeedUp)
        changeSpeed = std::min(changeSpeed + changeSpeedAcc, maxChangeSpeed);
    else
        changeSpeed = std::max(changeSpeed - changeSpeedAcc, minChangeSpeed);
    if (xOffset < targetOffsetEnd) {
        xOffset += changeSpeed * dt;
        isLefting = true;
    } else {
        xOffset -= changeSpeed * dt;
        isRighting = true;
    }
    // The last step of a change toward a limit would carry the car past it.
    xOffset = glm::clamp(xOffset, minXOffset, maxXOffset);
}

// The collider may sit on a child object, so the car is looked up through its parents. A car that
// is halted itself, or one already flung, causes no contact.
void CarMove::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(kItemCarTag) || !isRunning) return;
    CarMove* car = other.gameObject()->GetComponentInParent<CarMove>();
    if (!car || car == this || car->isFlung) return;
    ContactWith(*car, other);
}

// Called only after ExplodeCar has returned true, so a car that is already flying is not counted
// or rewarded twice.
void CarMove::CountTrafficFlung(CarMove& traffic) {
    if (!isPlayer) return;
    Play(AudioManger::SoundName::CarCrashFly);
    if (GameData* session = GameData::Instance()) session->SetcrashCarCount(session->crashCarCount() + 1);
    if (auto* item = traffic.GetComponent<NormalCarItem>()) item->AddCoinByID();
}

// Decides by how far the other car is ahead. At 1 unit or less, which includes a car behind, it is
// a side contact and this car is pushed away sideways; beyond that this car has run into the other
// from behind.
void CarMove::ContactWith(CarMove& other, engine::Collider& /*otherCollider*/) {
    otherCar = engine::Handle<CarMove>(&other);
    const Vec3 position = transform().position();
    const Vec3 up(0, 1, 0);
    const float diff = other.moveLen - moveLen;
    if (diff <= 1.0f) {
        // The push is locked and goes away from the other car, harder against an invincible one.
        // At exactly equal offsets neither branch applies and the car is not moved.
        const float push = other.IsInvincible() ? 3.3f : 2.0f;
        if (xOffset < other.xOffset) {
            ChangeOffsetTo(xOffset - push, true);
            SceneEffects::Play("explosion", position - transform().right() * 1.8f + up);
        } else if (xOffset > other.xOffset) {
            ChangeOffsetTo(xOffset + push, true);
            SceneEffects::Play("explosion", position + transform().right() * 1.8f + up);
        }
        return;
    }
    const bool traffic = other.carType == CarType::NormalCar;
    // An invincible car flings traffic at no cost. The next branch, for a car within 0.1 of its
    // top speed, does the same but takes a fifth of its speed.
    if (traffic && IsInvincible()) {
        if (other.ExplodeCar()) CountTrafficFlung(other);
    } else if (traffic && std::abs(speed - maxSpeed) < 0.1f) {
        if (other.ExplodeCar()) CountTrafficFlung(other);
        speed *= 0.8f;
    } else {
        // The order matters: the car in front gains 20 first, and this one then drops to 60
        // percent of that new speed. Hitting a car doing 30 leaves the two at 50 and 30. An
        // invincible car keeps its speed.
        other.speed += 20.0f;
        if (!IsInvincible()) speed = 0.6f * other.speed;
        ChangeOffsetTo(xOffset >= other.xOffset ? xOffset + 2.0f : xOffset - 2.0f, true);
        if (isPlayer)
            if (GameData* session = GameData::Instance()) session->SetcrashCount(session->crashCount() + 1);
        if (isPlayer || other.isPlayer) Play(AudioManger::SoundName::CarCrash);
    }
    SceneEffects::Play("explosion", position + transform().forward() * 3.0f + up);
}

// Leaves before changing anything when the car is hidden, because isRunning is set again only by
// the routine, which a hidden car cannot run.
void CarMove::CarExplode() {
    if (!gameObject()->activeInHierarchy()) return;
    speed = 0.0f;
    origPos = transform().position();
    origVec = transform().forward();
    isRunning = false;
    isCarExplode = true;
    StartRoutine(IECarExplode(), "CarExplode");
}

engine::Routine CarMove::IECarExplode() {
    // The lift and tumble are for show. moveLen stays put while isRunning is false, so restoring
    // the saved position and heading lets the car go on from where it was hit.
    transform().SetPosition(origPos + Vec3(0, isPlayer ? 5.0f : 8.0f, 0));
    float elapsed = 0.0f;
    while (elapsed < 0.4f) {
        transform().Rotate(Vec3(15.0f * engine::Time::framesAt(kTunedFrameRate), 0.0f, 0.0f));
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    transform().SetPosition(origPos);
    transform().SetRotation(engine::LookRotation(SafeNormalize(origVec, Vec3(0, 0, 1))));
    isRunning = true;
    isCarExplode = false;
}

void CarMove::CarSlip() {
    if (!gameObject()->activeInHierarchy()) return;
    speed = 0.0f;
    isRunning = false;
    isSliping = true;
    // Switched off here because the heading update, which would normally end a drift, does not run
    // while the car is halted.
    if (CarParticleControl* particles = carParticleCon.Get()) {
        particles->HideSpark();
        particles->HideTrace();
    }
    StartRoutine(IECarSlip(), "CarSlip");
}

engine::Routine CarMove::IECarSlip() {
    float elapsed = 0.0f;
    // Turns the hero model and not the car itself, so the heading on the track is untouched and
    // only the model's local rotation needs resetting. The handle is read again in each frame, as
    // its target may be gone after a wait.
    while (elapsed < 0.2f) {
        if (PropState* props = propCon.Get(); props && props->carTrans)
            props->carTrans->transform().Rotate(Vec3(0.0f, 30.0f * engine::Time::framesAt(kTunedFrameRate), 0.0f));
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    if (PropState* props = propCon.Get(); props && props->carTrans)
        props->carTrans->transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    isRunning = true;
    isSliping = false;
}

void CarMove::CarVertigo(float skillTime) {
    if (isPlayer) Play(AudioManger::SoundName::Stun);
    // Kept in a field that the routine counts down, so a further stun replaces the time left and
    // does not add to it.
    vertigoTime = skillTime;
    speed = 0.0f;
    isRunning = false;
    isLighting = true;
    if (CarParticleControl* particles = carParticleCon.Get())
        particles->PlayParticle(CarParticleType::Vertigo, true, 1.5f);
    // A stun on a hidden car cannot run a routine; it simply wears off at once.
    if (!gameObject()->activeInHierarchy()) {
        isRunning = true;
        isLighting = false;
        return;
    }
    StartRoutine(IECarVertigo(), "CarVertigo");
}

engine::Routine CarMove::IECarVertigo() {
    while (vertigoTime > 0.0f) {
        co_await engine::NextFrame{};
        // A paused race does not use up the stun; the frames pass but the time stays.
        if (!RacePaused()) vertigoTime -= engine::Time::deltaTime();
    }
    isRunning = true;
    isLighting = false;
}

void CarMove::CarLighting(float skillTime) {
    // Tested before the effect is played, so a hidden car gets neither the effect nor the stun.
    if (!gameObject()->activeInHierarchy()) return;
    if (CarParticleControl* particles = carParticleCon.Get())
        particles->PlayParticle(CarParticleType::Lighting, true, 2.0f);
    CarVertigo(skillTime);
}

// Returns true only for the call that actually flings the car. isFlung stays set, which also keeps
// the car out of later contacts.
bool CarMove::ExplodeCar() {
    if (isFlung) return false;
    isFlung = true;
    isRunning = false;
    if (engine::Rigidbody* body = rigidBody.Get()) {
        body->useGravity = true;
        body->mass = 100.0f;
        // Forces have no effect on a kinematic body, so this must be cleared before they are
        // applied. VelocityChange sets speeds regardless of mass, so the mass of 100 does not
        // weaken the launch.
        body->isKinematic = false;
        const Vec3 forward = transform().forward();
        body->AddExplosionForce(30.0f, transform().position() + forward, 2.0f, 3.0f,
                                engine::ForceMode::VelocityChange);
        body->AddForce(forward * 70.0f, engine::ForceMode::VelocityChange);
    }
    if (gameObject()->activeInHierarchy()) StartRoutine(IEExplodeCar(), "ExplodeCar");
    return true;
}

// Lets the flung car fly for up to 2 seconds, and ends sooner if it drops below its starting
// height or rises more than 40 above it. On both ways out the body is settled and then the car is
// hidden.
engine::Routine CarMove::IEExplodeCar() {
    const float startY = transform().position().y;
    float elapsed = 0.0f;
    // Puts the body back to the kinematic, gravity-free state that StartRun gives it, so that it
    // does not go on falling if the car is shown again.
    auto settle = [this] {
        if (engine::Rigidbody* body = rigidBody.Get()) {
            body->isKinematic = true;
            body->useGravity = false;
        }
    };
    while (elapsed < 2.0f) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        const float y = transform().position().y;
        if (y < startY || y > startY + 40.0f) {
            // Hiding the car ends this routine, so the body is settled first.
            settle();
            gameObject()->SetActive(false);
            co_return;
        }
    }
    settle();
    gameObject()->SetActive(false);
}

}  // namespace zk
