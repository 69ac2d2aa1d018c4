#pragma once
// What the UI of the running loop shows and where touches land. Everything is read from the live
// objects on each call: UI cameras, widgets, panels and colliders. Order front to back is camera
// depth, then sorting order, then tree order (depth first, children after their parent). A
// collider is ordered by the camera that draws its layer and takes the sorting order of the first
// widget on its own object (0 without one); alpha does not matter to touches.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UISpace.h"

namespace engine {

class UICamera;
class UIWidget;
class UIBoxCollider;

// One widget to draw.
struct UIDrawItem {
    const UIWidget* widget = nullptr;
    const UICamera* camera = nullptr;
    Color color;                  // the widget's colour, its alpha multiplied by its panels'
    std::optional<UIRect> clip;   // the clipping panels above it, intersected
};

// Where a collider stands for touches.
struct UIColliderInfo {
    const UICamera* camera = nullptr;  // the camera that draws its layer (or lets it be touched)
    float alpha = 1.0f;                // of a widget on its object, times its panels'
    std::optional<UIRect> clip;
    bool receivesTouches = false;      // its layer is in an enabled UI camera's touch mask
};

class UISystem {
public:
    // Enabled UI cameras of active objects, in drawing order.
    static std::vector<UICamera*> Cameras();
    // The visible widgets of every UI camera, back to front. Widgets whose alpha is 0, that no
    // camera draws, or that their clip rect hides entirely are left out. The list is kept and
    // holds until the next call.
    static const std::vector<UIDrawItem>& CollectDrawList();
    static bool LayerReceivesTouches(int layer);
    // The front-most enabled collider on a touchable layer whose (clipped) rect holds the point.
    static UIBoxCollider* HitTest(Vec2 uiPoint);
    // Nothing for a collider that is switched off or whose object is inactive.
    static std::optional<UIColliderInfo> Inspect(const UIBoxCollider& collider);
};

}  // namespace engine
