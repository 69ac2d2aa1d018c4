/*
 * Picks a prize by weight and turns the wheel so that it stops on that prize. Choose settles on a
 * weight list and PrizeFor maps a drawn number to a sector, whose index the motion takes as its
 * target. The motion needs Start, then SetTarget at any time while it turns, and a Step each frame
 * until one returns true. Without a target it keeps turning.
 */
#include "activities/TurnplateWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace zk {

namespace TurnplateDraw {

std::optional<Weights> Usable(const std::vector<int>& list) {
    Weights w{};
    // A list shorter than eight leaves the remaining sectors at 0, so they are never drawn.
    for (int i = 0; i < kSectors && i < static_cast<int>(list.size()); ++i) w[i] = std::max(0, list[i]);
    if (Sum(w) <= 0) return std::nullopt;
    return w;
}

std::optional<Weights> Choose(const std::vector<int>& local, int userState, const std::vector<int>& server) {
    if (userState == -1) {
        if (auto w = Usable(server)) return w;
        engine::Log::Warning("Invalid background return probability");
    }
    if (auto w = Usable(local)) return w;
    engine::Log::Error("Data/TurnplateJsonData: every wheel weight is 0; the wheel cannot spin");
    return std::nullopt;
}

int Sum(const Weights& weights) {
    long long total = 0;
    for (int w : weights) total += w;
    // Summed in 64 bits and capped at the largest int, so large weights cannot wrap to a negative
    // total.
    return static_cast<int>(std::min<long long>(total, 0x7fffffff));
}

int PrizeFor(const Weights& weights, int r) {
    long long running = 0;
    for (int i = 0; i < kSectors; ++i) {
        running += weights[i];
        // Weights 5, 0, 15 give sector 0 for 5 and sector 2 for 6. Sectors of weight 0 are passed
        // over even when r is below 1.
        if (r <= running && weights[i] > 0) return i;
    }
    // Reached when r is above the total: the last sector with any weight wins.
    for (int i = kSectors - 1; i >= 0; --i)
        if (weights[i] > 0) return i;
    return 0;
}

}  // namespace TurnplateDraw

float WrapDegrees(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in a float, so it is folded to 0.
    return a >= 360.0f ? 0.0f : a;
}

void TurnplateMotion::Start(float fromAngle) {
    phase_ = Phase::Turning;
    angle_ = WrapDegrees(fromAngle);
    elapsed_ = 0.0f;
    speed_ = kMinSpeed;
    target_.reset();
    slowStart_ = -1.0f;
}

float TurnplateMotion::SpeedAt(float t) const {
    if (t >= kSpeedUpTime) return kMaxSpeed;
    const float u = t / kSpeedUpTime;   // quadratic ease-in
    // Halfway through the spin-up, at 1.5 seconds, this gives 9 + 756 * 0.25 = 198 degrees per
    // second.
    return kMinSpeed + (kMaxSpeed - kMinSpeed) * u * u;
}

void TurnplateMotion::BeginSlowDown(float at) {
    // Plan a linear slow-down from the target's own angle that covers whole turns, so the wheel
    // ends on the target exactly; the number of turns keeps its length close to kSlowDownTime.
    slowStart_ = at;
    slowFrom_ = SpeedAt(at);
    const float meanSpeed = (slowFrom_ + kMinSpeed) * 0.5f;
    // At full speed the mean is 387, and 387 * 1.81 / 360 is about 1.95, so two turns are planned,
    // lasting 720 / 387 or about 1.86 seconds.
    const float turns = std::max(1.0f, std::round(meanSpeed * kSlowDownTime / 360.0f));
    slowTime_ = turns * 360.0f / meanSpeed;
    restAngle_ = kPerAwardAngle * static_cast<float>(*target_);
    phase_ = Phase::SlowingDown;
}

bool TurnplateMotion::SlowDownTo(float t) {
    if (t >= slowTime_) {
        angle_ = WrapDegrees(restAngle_);
        speed_ = 0.0f;
        phase_ = Phase::Rest;
        return true;
    }
    const float decel = (slowFrom_ - kMinSpeed) / slowTime_;
    speed_ = slowFrom_ - decel * t;
    angle_ = WrapDegrees(restAngle_ + slowFrom_ * t - 0.5f * decel * t * t);
    return false;
}

bool TurnplateMotion::Step(float dt) {
    if (dt <= 0.0f) return false;
    if (phase_ == Phase::Turning) {
        const float before = elapsed_;
        elapsed_ += dt;
        speed_ = SpeedAt(elapsed_);
        const float sweep = speed_ * dt;
        if (target_) {
            const float targetAngle = kPerAwardAngle * static_cast<float>(*target_);
            // How far ahead the target lies, measured forward and wrap-aware.
            const float ahead = WrapDegrees(targetAngle - angle_);
            // The moment within the frame when the target is passed. With 7.65 degrees ahead and a
            // sweep of 15.3 in 0.02 seconds, it falls 0.01 in. The slow-down starts there and runs
            // for the rest of the frame; a crossing before kWaitTime waits for another lap.
            const float crossing = before + (sweep > 0.0f ? ahead / sweep * dt : dt);
            if (ahead <= sweep && crossing >= kWaitTime) {
                BeginSlowDown(crossing);
                return SlowDownTo(elapsed_ - crossing);
            }
        }
        angle_ = WrapDegrees(angle_ + sweep);
        return false;
    }
    if (phase_ == Phase::SlowingDown) {
        elapsed_ += dt;
        return SlowDownTo(elapsed_ - slowStart_);
    }
    return false;
}

}  // namespace zk
