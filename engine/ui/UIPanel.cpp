/*
 * Computes a panel's clip rectangle in UI units, with the absolute scale so that mirroring never
 * gives a negative size.
 */
#include "engine/ui/UIPanel.h"

#include <cmath>

namespace engine {

UIRect UIPanel::ClipWorldRect() const {
    const Vec3 s = transform().lossyScale();
    const Vec3 centre = transform().TransformPoint(Vec3(clipOffset, 0.0f));
    return UIRect::FromCenter({centre.x, centre.y}, {clipSize.x * std::abs(s.x), clipSize.y * std::abs(s.y)});
}

}  // namespace engine
