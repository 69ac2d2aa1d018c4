/*
 * Finds UI objects by path, works out whether and where a touch would reach them, and sends
 * touches to the event system. Tap and Press begin with CanTouch and send nothing when it fails.
 * They share one pointer id with Release, which ends a hold even if the widget can no longer be
 * touched.
 */
#include "engine/ui/UITouch.h"

#include <functional>

#include "engine/core/Runtime.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// The harness's own pointer, apart from any real touch id.
constexpr int kHarnessTouch = -1000;

// Depth-first search that returns the first active match at once and only notes the first inactive
// one in the shared reference. It goes on below a node whose name matched but whose remaining path
// did not, so "A/B" is still found under an A nested in another A.
GameObject* FindIn(GameObject* node, std::string_view first, std::string_view rest, GameObject*& inactive) {
    if (node->IsDestroyed()) return nullptr;
    if (node->name() == first) {
        GameObject* hit = rest.empty() ? node : node->FindChild(rest);
        if (hit && !hit->IsDestroyed()) {
            if (hit->activeInHierarchy()) return hit;
            if (!inactive) inactive = hit;
        }
    }
    for (Transform* child : node->transform().children())
        if (GameObject* found = FindIn(child->gameObject(), first, rest, inactive)) return found;
    return nullptr;
}

TapResult Fail(std::string reason) {
    TapResult r;
    r.reason = std::move(reason);
    return r;
}

}  // namespace

GameObject* FindUIObject(std::string_view path) {
    if (path.empty() || !Runtime::HasCurrent()) return nullptr;
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* inactive = nullptr;
    for (const auto& obj : Runtime::Current().objects()) {
        if (obj->transform().parent()) continue;
        if (GameObject* found = FindIn(obj.get(), first, rest, inactive)) return found;
    }
    return inactive;
}

TapResult CanTouch(std::string_view path) {
    GameObject* o = FindUIObject(path);
    if (!o) return Fail("not found");
    return CanTouch(*o);
}

TapResult CanTouch(GameObject& object) {
    GameObject* o = &object;
    if (!o->activeInHierarchy()) return Fail("not visible");
    UIBoxCollider* collider = o->GetComponent<UIBoxCollider>();
    if (!collider || !collider->enabled()) return Fail("no collider");
    const auto info = UISystem::Inspect(*collider);
    // Inspect gives alpha 0 to a collider that is clipped away entirely, so that case ends here
    // too.
    if (!info || info->alpha <= 0.0f) return Fail("not visible");
    // The point must lie on the part that shows: in a 1280 x 720 window, a button from x 600 to
    // 700 is cut at 640 and touched at 620.
    std::optional<UIRect> area = collider->WorldRect().Intersect(UISpace::Current().VisibleRect());
    if (area && info->clip) area = area->Intersect(*info->clip);
    if (!area) return Fail("not visible");
    if (!info->receivesTouches) return Fail("layer not receiving touches");
    const Vec2 point = area->Center();
    // The hit test ignores alpha, so a fully transparent collider in front still covers this one.
    const UIBoxCollider* top = UISystem::HitTest(point);
    if (top != collider) return Fail("covered by " + (top ? top->gameObject()->transform().Path() : std::string("nothing")));
    TapResult ok;
    ok.ok = true;
    ok.point = point;
    return ok;
}

TapResult Tap(std::string_view path) {
    TapResult r = CanTouch(path);
    if (!r) return r;
    UIEventSystem& events = UIEventSystem::Install(Runtime::Current());
    events.HandleTouch(kHarnessTouch, r.point, TouchPhase::Began);
    events.HandleTouch(kHarnessTouch, r.point, TouchPhase::Ended);
    return r;
}

TapResult Press(std::string_view path) {
    TapResult r = CanTouch(path);
    if (!r) return r;
    UIEventSystem::Install(Runtime::Current()).HandleTouch(kHarnessTouch, r.point, TouchPhase::Began);
    return r;
}

TapResult Release(std::string_view path) {
    UIEventSystem& events = UIEventSystem::Install(Runtime::Current());
    if (!events.IsTouching(kHarnessTouch)) return Fail("not pressed");
    // Over the widget when it can be touched there (a click); else where the hold was last, so a
    // held button always hears its release.
    TapResult r = CanTouch(path);
    // The dereference relies on the IsTouching check above.
    if (!r) r.point = *events.LastPosition(kHarnessTouch);
    // A failed CanTouch left its own reason here, but the release goes ahead and counts as a
    // success.
    r.ok = true;
    r.reason.clear();
    events.HandleTouch(kHarnessTouch, r.point, TouchPhase::Ended);
    return r;
}

}  // namespace engine
