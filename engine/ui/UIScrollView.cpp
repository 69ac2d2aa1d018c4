/*
 * Moves a content object within a view. Drag, SetContentPosition and CenterOn work out a wanted
 * offset, pass it through AllowedOffset, which drops the locked axis and clamps to the bounds,
 * then translate the content and fire onMoved. SetNormalizedPosition finds its offset by
 * interpolating between the view's edges instead. These movers call CaptureRest first, so
 * ResetPosition has a place to return to. The view and content rectangles are computed afresh on
 * each call, so they follow layout changes.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>

#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void UIScrollView::Awake() { CaptureRest(); }

// Records the content's position once. Awake may run before content is assigned, so the movers
// call this again before they change anything.
void UIScrollView::CaptureRest() {
    if (restCaptured_) return;
    if (GameObject* c = content.Get()) {
        restPosition_ = c->transform().localPosition();
        restCaptured_ = true;
    }
}

UIRect UIScrollView::ViewRect() const {
    // The clip rect comes first because it bounds what is seen; then the touch area, and failing
    // both a rect of zero size at the object's position.
    if (const UIPanel* p = GetComponent<UIPanel>(); p && p->clipping) return p->ClipWorldRect();
    if (const UIBoxCollider* c = GetComponent<UIBoxCollider>()) return c->WorldRect();
    const Vec3 p = transform().position();
    return UIRect::FromCenter({p.x, p.y}, {0, 0});
}

std::optional<UIRect> UIScrollView::ContentRect() const {
    GameObject* c = content.Get();
    if (!c) return std::nullopt;
    std::optional<UIRect> out;
    for (const UIWidget* w : c->GetComponentsInChildren<UIWidget>()) {
        // Disabled widgets and those without area are left out, so they do not stretch the bounds.
        // If none remain, the result is nullopt and AllowedOffset does not clamp.
        if (!w->enabled()) continue;
        const UIRect r = w->WorldRect();
        if (r.Empty()) continue;
        out = out ? out->Union(r) : r;
    }
    return out;
}

Vec2 UIScrollView::AllowedOffset(Vec2 wanted) const {
    if (movement == UIScrollMovement::Horizontal) wanted.y = 0;
    if (movement == UIScrollMovement::Vertical) wanted.x = 0;
    if (!restrictWithinBounds) return wanted;
    const auto c = ContentRect();
    if (!c) return wanted;
    const UIRect v = ViewRect();
    // Larger content must keep covering the view; smaller content must stay inside it.
    const auto clampAxis = [](float w, float vMin, float vMax, float cMin, float cMax) {
        // a lines up the minimum edges and b the maximum edges; the offset must lie between them.
        // View 0 to 100 with content 0 to 300 gives a = 0 and b = -200, so a wanted -250 becomes
        // -200. Content 0 to 40 gives b = 60, so it may move by 0 to 60. Since b can fall on
        // either side of a, min and max put them in the order clamp requires.
        const float a = vMin - cMin, b = vMax - cMax;
        return std::clamp(w, std::min(a, b), std::max(a, b));
    };
    return {clampAxis(wanted.x, v.xMin, v.xMax, c->xMin, c->xMax), clampAxis(wanted.y, v.yMin, v.yMax, c->yMin, c->yMax)};
}

void UIScrollView::Drag(Vec2 delta) {
    GameObject* c = content.Get();
    if (!c) return;
    CaptureRest();
    const Vec2 offset = AllowedOffset(delta);
    // A drag that is fully held back stops here, so it does not fire onMoved.
    if (offset == Vec2(0.0f)) return;
    c->transform().Translate(Vec3(offset, 0.0f));
    onMoved.Invoke();
}

Vec2 UIScrollView::ContentPosition() const {
    GameObject* c = content.Get();
    if (!c) return Vec2(0.0f);
    return Vec2(c->transform().localPosition());
}

void UIScrollView::SetContentPosition(Vec2 local) {
    GameObject* c = content.Get();
    if (!c) return;
    CaptureRest();
    const Transform* parent = c->transform().parent();
    const Vec3 z = c->transform().localPosition();
    const Vec3 targetLocal(local, z.z);
    // The target is taken to world space because the bounds are measured there; the local z is
    // carried over to keep the content's depth.
    const Vec3 targetWorld = parent ? parent->TransformPoint(targetLocal) : targetLocal;
    const Vec3 now = c->transform().position();
    const Vec2 offset = AllowedOffset(Vec2(targetWorld - now));
    c->transform().Translate(Vec3(offset, 0.0f));
    onMoved.Invoke();
}

void UIScrollView::CenterOn(const GameObject& target) {
    GameObject* c = content.Get();
    if (!c) return;
    CaptureRest();
    const Vec3 t = target.transform().position();
    const Vec2 offset = AllowedOffset(ViewRect().Center() - Vec2(t));
    c->transform().Translate(Vec3(offset, 0.0f));
    onMoved.Invoke();
}

Vec2 UIScrollView::NormalizedPosition() const {
    const auto c = ContentRect();
    if (!c) return Vec2(0.0f);
    const UIRect v = ViewRect();
    // Offsets that bring the left end and the top end to the view's edges.
    const float ax = v.xMin - c->xMin, bx = v.xMax - c->xMax;
    const float ay = v.yMax - c->yMax, by = v.yMin - c->yMin;
    // Gives 0 with the left ends aligned and 1 with the right ends; y goes from top to bottom.
    // View 0 to 100 and content -50 to 250 give ax = 50, bx = -150 and nx = -50 / -200 = 0.25.
    // Equal offsets mean content as long as the view, and the check avoids dividing by zero.
    const float nx = bx != ax ? (0.0f - ax) / (bx - ax) : 0.0f;
    const float ny = by != ay ? (0.0f - ay) / (by - ay) : 0.0f;
    return {std::clamp(nx, 0.0f, 1.0f), std::clamp(ny, 0.0f, 1.0f)};
}

void UIScrollView::SetNormalizedPosition(Vec2 n) {
    GameObject* go = content.Get();
    const auto c = ContentRect();
    if (!go || !c) return;
    CaptureRest();
    // With n held to 0 to 1, the offset stays between the two edge offsets, so AllowedOffset is
    // not needed here.
    n = glm::clamp(n, Vec2(0.0f), Vec2(1.0f));
    const UIRect v = ViewRect();
    const float ax = v.xMin - c->xMin, bx = v.xMax - c->xMax;
    const float ay = v.yMax - c->yMax, by = v.yMin - c->yMin;
    // The reverse of NormalizedPosition, as a move from the present place: ax = 50, bx = -150 and
    // n.x = 0.5 give 50 - 100 = -50.
    Vec2 offset{ax + (bx - ax) * n.x, ay + (by - ay) * n.y};
    if (movement == UIScrollMovement::Horizontal) offset.y = 0;
    if (movement == UIScrollMovement::Vertical) offset.x = 0;
    go->transform().Translate(Vec3(offset, 0.0f));
    onMoved.Invoke();
}

void UIScrollView::ResetPosition() {
    GameObject* c = content.Get();
    if (!c) return;
    CaptureRest();
    // The rest position is restored as captured, without clamping to the bounds.
    c->transform().SetLocalPosition(restPosition_);
    dragging_ = false;
    onMoved.Invoke();
}

}  // namespace engine
