#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

const Collider::WorldShape& BoxCollider::World() const {
    // Axes from the world rotation stay orthonormal even when a scale is zero or negative.
    const Transform& t = transform();
    const std::uint64_t revision = t.WorldRevision() + 1;
    if (revision == boxRevision_ && center == boxCenter_ && size == boxSize_) return shape_;
    const Quat rotation = t.rotation();
    OrientedBox& box = shape_.box;
    box.centre = t.TransformPoint(center);
    box.axes[0] = rotation * Vec3(1, 0, 0);
    box.axes[1] = rotation * Vec3(0, 1, 0);
    box.axes[2] = rotation * Vec3(0, 0, 1);
    box.half = glm::abs(size * t.lossyScale()) * 0.5f;
    shape_.bounds = box.Bounds();
    shape_.radius = glm::length(box.half);
    boxRevision_ = revision;
    boxCenter_ = center;
    boxSize_ = size;
    return shape_;
}

}  // namespace engine
