/*
 * Computes touch rectangles in UI units: a collider's from its transform, with the absolute scale
 * so a mirrored object keeps a positive extent, and a blocker's from the visible screen.
 */
#include "engine/ui/UIBoxCollider.h"

#include <cmath>

namespace engine {

UIRect UIBoxCollider::WorldRect() const {
    const Vec3 s = transform().lossyScale();
    const Vec3 c = transform().TransformPoint(Vec3(center, 0.0f));
    return UIRect::FromCenter({c.x, c.y}, {size.x * std::abs(s.x), size.y * std::abs(s.y)});
}

UIRect UIInputBlocker::WorldRect() const { return UISpace::Current().VisibleRect(); }

}  // namespace engine
