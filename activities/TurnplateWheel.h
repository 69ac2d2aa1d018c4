#pragma once
// The prize wheel's draw and motion, apart from the screen so that both can be stepped in tests.
#include <array>
#include <optional>
#include <vector>

namespace zk {

namespace TurnplateDraw {

constexpr int kSectors = 8;
using Weights = std::array<int, kSectors>;

// The first eight entries of a weight list, the rest ignored and negative ones taken as 0;
// nothing when none is above 0.
std::optional<Weights> Usable(const std::vector<int>& list);
// The weights of a draw: the server's when it is in charge (user state -1) and they are usable,
// else the local table's. Nothing (logged) when neither can draw.
std::optional<Weights> Choose(const std::vector<int>& local, int userState, const std::vector<int>& server);
int Sum(const Weights& weights);
// The prize for a number r in [1, Sum(weights)]: the first index whose running sum reaches r.
int PrizeFor(const Weights& weights, int r);

}  // namespace TurnplateDraw

// Spin-up over three seconds, at least three seconds of turning, then a slow-down that ends
// exactly on the drawn sector, whatever the frame time.
class TurnplateMotion {
public:
    static constexpr float kMinSpeed = 9.0f;       // degrees per second
    static constexpr float kMaxSpeed = 765.0f;
    static constexpr float kSpeedUpTime = 3.0f;
    static constexpr float kWaitTime = 3.0f;
    static constexpr float kSlowDownTime = 1.81f;  // the slow-down is planned close to this
    static constexpr float kPerAwardAngle = 45.0f;

    void Start(float fromAngle);
    // The prize is known: the wheel may slow down once it has turned long enough.
    void SetTarget(int awardId) { target_ = awardId; }
    // Stops at once where it is (a spin given back).
    void Abort() { phase_ = Phase::Idle; speed_ = 0.0f; }
    // Advances by one frame; true in the frame the wheel comes to rest on the target.
    bool Step(float dt);

    bool IsTurning() const { return phase_ == Phase::Turning || phase_ == Phase::SlowingDown; }
    bool IsSlowingDown() const { return phase_ == Phase::SlowingDown; }
    float Angle() const { return angle_; }
    float Speed() const { return speed_; }
    float Elapsed() const { return elapsed_; }
    // When the slow-down began, in seconds since the start; negative before.
    float SlowDownStart() const { return slowStart_; }

private:
    enum class Phase { Idle, Turning, SlowingDown, Rest };
    float SpeedAt(float t) const;
    void BeginSlowDown(float at);
    // Places the wheel t seconds into the slow-down; true once it rests on the target.
    bool SlowDownTo(float t);

    Phase phase_ = Phase::Idle;
    float angle_ = 0.0f;
    float speed_ = 0.0f;
    float elapsed_ = 0.0f;
    std::optional<int> target_;
    float slowStart_ = -1.0f;
    float slowTime_ = kSlowDownTime;
    float slowFrom_ = kMaxSpeed;
    float restAngle_ = 0.0f;
};

// Angle in [0, 360).
float WrapDegrees(float degrees);

}  // namespace zk
