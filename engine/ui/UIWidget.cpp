/*
 * Reads placement from the object's transform on every call and drops z; WorldRect scales the size
 * by absolute values, so width 10 at scale -2 covers 20 units.
 */
#include "engine/ui/UIWidget.h"

#include <cmath>

namespace engine {

int UIWidget::layer() const { return gameObject()->layer(); }

Vec2 UIWidget::WorldPosition() const {
    const Vec3 p = transform().position();
    return {p.x, p.y};
}

Vec2 UIWidget::WorldScale() const {
    const Vec3 s = transform().lossyScale();
    return {s.x, s.y};
}

float UIWidget::WorldRotation() const { return transform().eulerAngles().z; }

UIRect UIWidget::WorldRect() const {
    const Vec2 s = WorldScale();
    return UIRect::FromCenter(WorldPosition(), {size.x * std::abs(s.x), size.y * std::abs(s.y)});
}

}  // namespace engine
