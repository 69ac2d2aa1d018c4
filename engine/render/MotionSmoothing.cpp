/*
 * Records the world matrix of recently asked-for objects after each fixed step and blends between
 * the last two when a frame wants to draw them. BeginFrame has to run before a frame's Drawn
 * calls, because it advances the frame number that makes the cached answers stale. Drawn climbs
 * from the asked node towards the root, has Answer classify each node at most once a frame, and
 * stops at the first node whose motion is known.
 */
#include "engine/render/MotionSmoothing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// Compares the three basis axes by angle. Multiplying the limit by both lengths keeps a change of
// scale from counting as a turn; an axis of zero length has no direction and is skipped.
bool Turned(const Mat4& before, const Mat4& after) {
    for (int i = 0; i < 3; ++i) {
        const Vec3 a(before[i]), b(after[i]);
        const float la = glm::length(a), lb = glm::length(b);
        if (la <= 0.0f || lb <= 0.0f) continue;
        if (glm::dot(a, b) < MotionSmoothing::kMinStepTurnCosine * la * lb) return true;
    }
    return false;
}

}  // namespace

MotionSmoothing& MotionSmoothing::Of(Runtime& runtime) {
    MotionSmoothing& smoothing = runtime.Service<MotionSmoothing>();
    if (!smoothing.runtime_) {
        smoothing.runtime_ = &runtime;
        // Both live as long as the runtime, so the hook never outlives what it calls.
        runtime.AddHook(LoopPhase::AfterFixedStep, [&smoothing] { smoothing.TakePoses(); });
    }
    return smoothing;
}

void MotionSmoothing::BeginFrame(float blend) {
    ++frame_;
    step_ = runtime_ ? runtime_->fixedStepCount() : 0;
    blend_ = std::clamp(blend, 0.0f, 1.0f);
}

void MotionSmoothing::TakePoses() {
    const std::int64_t step = runtime_->fixedStepCount();
    for (auto it = poses_.begin(); it != poses_.end();) {
        Pose& pose = it->second;
        auto* object = static_cast<GameObject*>(Object::Lookup(pose.owner));
        if (!object || frame_ - pose.askedFrame > kForgetAfterFrames) {
            it = poses_.erase(it);
            continue;
        }
        // Only poses of consecutive steps form a pair: an object first asked for after step 10
        // gets a pose at step 11 and can be blended from step 12 on.
        pose.hasBefore = pose.afterStep == step - 1;
        pose.before = pose.after;
        pose.after = object->transform().localToWorldMatrix();
        pose.afterStep = step;
        ++it;
    }
}

void MotionSmoothing::Answer(const Transform& t, Pose& pose) const {
    pose.answeredFrame = frame_;
    pose.motion = Motion::Unknown;
    // Without both poses, or moved again since the last step, the node says nothing of its
    // motion: what carries it may still.
    if (pose.afterStep != step_ || !pose.hasBefore || t.localToWorldMatrix() != pose.after) return;
    pose.motion = Motion::Settled;
    if (pose.before == pose.after) return;
    if (glm::length(Vec3(pose.after[3]) - Vec3(pose.before[3])) > kMaxStepDistance) return;
    if (Turned(pose.before, pose.after)) return;
    const float determinant = glm::determinant(glm::mat3(pose.after));
    // A flattened matrix has no inverse to build carry from, so the node stays Settled and is
    // drawn where it is.
    if (!std::isfinite(determinant) || std::abs(determinant) < 1e-12f) return;
    // With x going from 2 to 4 and a blend of 0.25, the object is drawn at 2.5.
    pose.drawn = pose.before + (pose.after - pose.before) * blend_;
    pose.carry = pose.drawn * glm::inverse(pose.after);
    pose.motion = Motion::Moved;
}

bool MotionSmoothing::Drawn(const Transform& t, Mat4& out) {
    for (const Transform* node = &t; node; node = node->parent()) {
        const GameObject* object = node->gameObject();
        Pose& pose = poses_[Key(object->Id())];
        pose.owner = object->Id();
        pose.askedFrame = frame_;
        if (pose.answeredFrame != frame_) Answer(*node, pose);
        if (pose.motion == Motion::Settled) return false;
        if (pose.motion == Motion::Moved) {
            out = node == &t ? pose.drawn : pose.carry * t.localToWorldMatrix();
            return true;
        }
    }
    return false;
}

}  // namespace engine
