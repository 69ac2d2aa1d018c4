#pragma once
// Fixed steps and frames do not line up (50 steps a second against 30 frames): one frame shows a
// step of motion, the next two, and the road seems to stutter. What the fixed steps move is drawn
// instead at its pose between the last two steps, as far on as the frame is past the last step,
// so each frame shows the same share of motion. The picture trails the simulation by under a step.
//
// A runtime service: the world poses of the objects the last frames drew are taken after every
// fixed step. A node moved again since that step (by Update, a routine or a tween) goes with the
// node above that carries it, or is drawn as it is; so are jumps too long or turns too sharp to
// be motion (a respawn, a car thrown in the air).
#include <cstdint>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Runtime;
class Transform;

class MotionSmoothing {
public:
    // A step's motion longer than this, or a turn sharper, is drawn as a cut.
    static constexpr float kMaxStepDistance = 5.0f;
    static constexpr float kMinStepTurnCosine = 0.7071f;  // 45 degrees
    // Poses of objects no frame drew for this many frames are no longer taken.
    static constexpr int kForgetAfterFrames = 30;

    MotionSmoothing() = default;
    MotionSmoothing(const MotionSmoothing&) = delete;
    MotionSmoothing& operator=(const MotionSmoothing&) = delete;

    // The runtime's service, taking poses after each of its fixed steps from now on.
    static MotionSmoothing& Of(Runtime& runtime);

    // Before a frame's lookups: how far the frame is past the last fixed step.
    void BeginFrame(float blend);
    // The world matrix to draw the object at, when the last fixed step moved it or the node
    // nearest above it that carries it; false when it is to be drawn where it is.
    bool Drawn(const Transform& t, Mat4& out);

private:
    enum class Motion { Unknown, Settled, Moved };
    struct Pose {
        ObjectId owner;
        Mat4 before{1.0f};            // world matrix after the step before the last
        Mat4 after{1.0f};             // world matrix after the last step
        std::int64_t afterStep = -1;  // the fixed step `after` was taken at
        bool hasBefore = false;
        std::int64_t askedFrame = 0;
        // This frame's answer, kept for the other objects the node carries.
        std::int64_t answeredFrame = -1;
        Motion motion = Motion::Unknown;
        Mat4 drawn{1.0f};
        Mat4 carry{1.0f};             // drawn times the inverse of after: moves what the node carries
    };

    static std::uint64_t Key(ObjectId id) { return (std::uint64_t{id.generation} << 32) | id.index; }
    void TakePoses();
    void Answer(const Transform& t, Pose& pose) const;

    Runtime* runtime_ = nullptr;
    std::unordered_map<std::uint64_t, Pose> poses_;
    std::int64_t frame_ = 0;
    std::int64_t step_ = 0;
    float blend_ = 1.0f;
};

}  // namespace engine
