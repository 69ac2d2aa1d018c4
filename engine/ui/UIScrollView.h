#pragma once
// Scrolls a content object inside a view: by dragging (touches that start on colliders at or below
// the scroll view) and by code. The view is the clip rect of a clipping UIPanel on the same object,
// else its UIBoxCollider's rect. Kept within bounds, content larger than the view always covers
// it, and content smaller than the view stays inside it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UISpace.h"

namespace engine {

class ComponentRegistry;
class GameObject;

enum class UIScrollMovement { Horizontal = 0, Vertical = 1, Free = 2 };

class UIScrollView : public Component {
public:
    Handle<GameObject> content;
    UIScrollMovement movement = UIScrollMovement::Vertical;
    bool restrictWithinBounds = true;

    UIEvent<> onMoved;   // after every change of the content's place

    // Moves the content by a UI-space offset, along the allowed axes, within bounds.
    void Drag(Vec2 delta);
    void BeginDrag() { dragging_ = true; }
    void EndDrag() { dragging_ = false; }
    bool IsDragging() const { return dragging_; }

    // Places the content at this local position (of its own parent frame), within bounds.
    void SetContentPosition(Vec2 localPosition);
    Vec2 ContentPosition() const;
    // Moves the content so that the target's centre sits at the view's centre, as far as bounds allow.
    void CenterOn(const GameObject& target);
    // 0 to 1 along each allowed axis of the scroll range: (0, 0) shows the left/top end.
    void SetNormalizedPosition(Vec2 normalized);
    Vec2 NormalizedPosition() const;
    // Back to where the content stood when the scroll view woke.
    void ResetPosition();

    UIRect ViewRect() const;
    // The area the content's widgets cover now; nothing when it has none.
    std::optional<UIRect> ContentRect() const;

    void Awake() override;
    void OnDisable() override { dragging_ = false; }

    static void Register(ComponentRegistry& r);

private:
    // The range of offsets (x or y) that keeps the content within bounds from where it is now.
    Vec2 AllowedOffset(Vec2 wanted) const;
    void CaptureRest();
    bool dragging_ = false;
    bool restCaptured_ = false;
    Vec3 restPosition_{0.0f};
};

}  // namespace engine
