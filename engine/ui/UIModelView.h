#pragma once
// A window on the UI through which the 3D models placed under this node are seen: they are drawn
// in UI units (a model's unit scaled by its transform becomes design pixels), with their own depth,
// at the view's place in the UI draw order, over the widgets drawn before it. The 3D scene's camera
// never draws them.
#include "engine/core/Math.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UIModelView : public UIWidget {
public:
    // The way the light travels, in UI space (x right, y up, z away from the viewer).
    Vec3 lightDirection{0.35f, -0.55f, 0.75f};
    // Nothing of the models is drawn outside the view's size (zero size: not clipped).
    bool clipToSize = false;

    static void Register(ComponentRegistry& r);
};

}  // namespace engine
