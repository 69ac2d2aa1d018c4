#pragma once
// A box volume in the node's local units, moved, rotated and scaled with the node.
#include "engine/physics/Collider.h"

namespace engine {

// The unit x, y and z axes turned by q, equal to q * Vec3(1, 0, 0) and so on.
void RotatedAxes(const Quat& q, Vec3 (&axes)[3]);

class BoxCollider : public Collider {
public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};

    const WorldShape& World() const override;

private:
    // Out of line, so the common case of a box that has not moved stays a few instructions.
    const WorldShape& Recompute(std::uint64_t revision) const;

    // The last box and what it was made from: cars ask for it many times a step while they stand.
    mutable WorldShape shape_;
    mutable std::uint64_t boxRevision_ = 0;  // the transform's revision + 1; 0 for none
    mutable Vec3 boxCenter_{0.0f}, boxSize_{0.0f};
};

}  // namespace engine
