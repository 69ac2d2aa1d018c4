#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

const OrientedBox& BoxCollider::WorldBox() const {
    // Axes from the world rotation stay orthonormal even when a scale is zero or negative.
    const Transform& t = transform();
    const std::uint64_t revision = t.WorldRevision() + 1;
    if (revision == boxRevision_ && center == boxCenter_ && size == boxSize_) return box_;
    const Quat rotation = t.rotation();
    box_.centre = t.TransformPoint(center);
    box_.axes[0] = rotation * Vec3(1, 0, 0);
    box_.axes[1] = rotation * Vec3(0, 1, 0);
    box_.axes[2] = rotation * Vec3(0, 0, 1);
    box_.half = glm::abs(size * t.lossyScale()) * 0.5f;
    boxRevision_ = revision;
    boxCenter_ = center;
    boxSize_ = size;
    return box_;
}

}  // namespace engine
