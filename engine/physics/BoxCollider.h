#pragma once
// A box volume in the node's local units, moved, rotated and scaled with the node.
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

// The unit x, y and z axes turned by q, equal to q * Vec3(1, 0, 0) and so on.
void RotatedAxes(const Quat& q, Vec3 (&axes)[3]);

class BoxCollider final : public Collider {
public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};

    BoxCollider() { box_ = true; }

    const WorldShape& World() const override { return Shape(); }
    // World() without the virtual call, for the loops that ask every collider every step.
    // The node raises a flag kept here when it moves, so a box at rest is known to hold without
    // reading the node.
    const WorldShape& Shape() const {
        if (!stale_.raised && SameFields(center, boxCenter_) && SameFields(size, boxSize_)) return shape_;
        return Recompute();
    }
    ~BoxCollider() override;

private:
    // Equal as floats, tried bit for bit first: the same bits give the same shape (NaN included,
    // which would only be computed again to the same result), and only a zero of the other sign
    // needs the float comparison.
    static bool SameFields(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0 || a == b; }

    // Out of line, so the common case of a box that has not moved stays a few instructions.
    const WorldShape& Recompute() const;

    // What the last box was made from, beside the fields it is checked against, and the box:
    // cars ask for it many times a step while they stand.
    mutable Vec3 boxCenter_{0.0f}, boxSize_{0.0f};
    mutable StaleFlag stale_;  // raised: the node moved since the box was made, or there is none
    mutable bool watching_ = false;
    mutable WorldShape shape_;
};

// The collider's world shape, straight from the box when it is one (nearly every collider is).
inline const Collider::WorldShape& ShapeOf(const Collider& c) {
    return c.isBox() ? static_cast<const BoxCollider&>(c).Shape() : c.World();
}

}  // namespace engine
