#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void RotatedAxes(const Quat& q, Vec3 (&axes)[3]) {
    // The quaternion-times-vector product for each unit axis, its terms that multiply by zero
    // left out: they change nothing but the sign of a zero.
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    axes[0] = Vec3(1.0f + (-(y * y) - z * z) * 2.0f, (z * w + y * x) * 2.0f, (x * z - y * w) * 2.0f);
    axes[1] = Vec3((y * x - z * w) * 2.0f, 1.0f + (-(z * z) - x * x) * 2.0f, (x * w + z * y) * 2.0f);
    axes[2] = Vec3((y * w + x * z) * 2.0f, (z * y - x * w) * 2.0f, 1.0f + (-(x * x) - y * y) * 2.0f);
}

BoxCollider::~BoxCollider() {
    if (watching_) transform().Unwatch(stale_);
}

[[gnu::noinline]] const Collider::WorldShape& BoxCollider::Recompute() const {
    // Axes from the world rotation stay orthonormal even when a scale is zero or negative.
    const Transform& t = transform();
    if (!watching_) {
        t.Watch(stale_);
        watching_ = true;
    }
    // Brought up to date before any of the box's numbers are held in registers across the call.
    (void)t.localToWorldMatrix();
    OrientedBox& box = shape_.box;
    box.centre = t.TransformPoint(center);
    RotatedAxes(t.rotation(), box.axes);
    box.half = glm::abs(size * t.lossyScale()) * 0.5f;
    shape_.bounds = box.Bounds();
    shape_.radius = glm::length(box.half);
    boxCenter_ = center;
    boxSize_ = size;
    stale_.raised = false;
    ++shapeStamp_;
    return shape_;
}

}  // namespace engine
