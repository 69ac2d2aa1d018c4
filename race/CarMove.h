#pragma once
// The movement of every car in a race. A car's place is its distance along the track and its
// lateral offset; each physics step it gains speed toward its maximum, moves along the track,
// eases through lane changes, leans into them, counts laps, and reacts to contacts and hits.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "race/RaceWait.h"

namespace engine {
class Rigidbody;
class Collider;
}  // namespace engine

namespace zk {

class AnimatorManager;
class MechaAnimatorManager;
class PropState;
class CarParticleControl;
class RoadPathManager;

// Cars find each other by this tag on their collider and by this layer.
inline constexpr const char* kItemCarTag = "ItemCar";
inline constexpr int kItemCarLayer = 8;

class CarMove : public engine::Component {
public:
    enum class CarType { PlayerCar = 0, OpponentCar = 1, NormalCar = 2 };

    int carId = 0;
    bool isPlayer = false;
    bool isDebug = false;
    bool applyStartPos = false;
    float startPosLen = 0.0f;
    float xOffset = 0.0f;
    CarType carType = CarType::NormalCar;
    float explodeSpeed = 10.0f;
    engine::Handle<PropState> propCon;
    engine::Handle<CarParticleControl> carParticleCon;
    engine::Handle<AnimatorManager> animManager;
    engine::Handle<MechaAnimatorManager> mechaAnimManager;
    float speed = 1.0f;
    float acceleration = 0.1f;
    float maxSpeed = 30.0f;
    float origMaxSpeed = 30.0f;
    bool isFinish = false;
    float runningTime = 0.0f;
    float moveLen = 0.0f;
    bool isTurnLeft = false;
    bool isTurnRight = false;
    float yMaxRotate = 0.0f;
    bool isRunning = false;
    int circleCount = 1;
    float minXOffset = -18.0f;
    float maxXOffset = 18.0f;
    engine::Handle<RoadPathManager> roadPath;
    engine::Vec3 prePos{0.0f};
    engine::Handle<engine::Rigidbody> rigidBody;
    bool isLefting = false;
    bool isRighting = false;
    float leftRightChange = 0.6f;
    static constexpr float rotateTimeScale = 8.0f;
    static constexpr float speedUpLimit = 75.0f;
    float changeAngle = 0.0f;
    float maxChangeAngle = 40.0f;
    engine::Vec3 forwarCenterPos{0.0f};
    engine::Vec3 curCenterPos{0.0f};
    engine::Vec3 preCenterPos{0.0f};
    float turnSpeed = 20.0f;
    float turnSpeedAcc = 3.0f;
    float turnSpeedMin = 30.0f;
    float turnSpeedMax = 100.0f;
    engine::Vec3 curCenterMoveDir{0.0f};
    engine::Vec3 carMoveDir{0.0f, 0.0f, 1.0f};
    engine::Quat curMoveQua{1, 0, 0, 0};
    engine::Handle<CarMove> otherCar;
    bool isChangeXOffset = false;
    float targetOffset = 0.0f;
    float targetOffsetEnd = 0.0f;
    float changeSpeed = 0.0f;
    float changeSpeedAcc = 1.0f;
    float maxChangeSpeed = 25.0f;
    float minChangeSpeed = 5.0f;
    float explodeChangeSpeed = 35.0f;
    bool isLockChange = false;
    bool isChangeSpeedUp = false;
    float maxChangeSpeedUp = 25.0f;
    float maxChangeSpeedDown = 10.0f;
    engine::Vec3 origPos{0.0f};
    engine::Vec3 origVec{0.0f, 0.0f, 1.0f};
    bool isCarExplode = false;
    bool isSliping = false;
    bool isLighting = false;
    float vertigoTime = 0.0f;
    // A traffic car flung off the road: it takes no further contacts or hits.
    bool isFlung = false;

    int ExecutionOrder() const override { return -10; }

    void SetDataById(int id);
    void StartRun();
    float SetMaxSpeed();
    void ChangeOffsetTo(float target, bool isLock);
    bool IsInvincible() const;
    void CarExplode();
    void CarSlip();
    void CarVertigo(float skillTime);
    void CarLighting(float skillTime);
    // Flings a traffic car off the road; false when it was already flung.
    bool ExplodeCar();

    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The race's finishing distance as the director gives it (unbounded without a director).
    static float RaceDistance();
    static bool RacePaused() { return IsRacePaused(); }

private:
    void PlaceAtStart();
    void MoveAlongTrack(float dt);
    void UpdateHeading(float dt);
    void UpdateLaneChange(float dt);
    void ShowDrift();
    void HideDrift();
    void ContactWith(CarMove& other, engine::Collider& otherCollider);
    void CountTrafficFlung(CarMove& traffic);
    engine::Routine IECarExplode();
    engine::Routine IECarSlip();
    engine::Routine IECarVertigo();
    engine::Routine IEExplodeCar();
};

}  // namespace zk
