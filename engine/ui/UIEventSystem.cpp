/*
 * Follows each touch from begin to end and turns it into button, slider and scroll view calls. A
 * FrameStart hook passes the input to Dispatch, which converts window pixels to UI units and hands
 * each touch to HandleTouch. Begin records what was hit under the touch id, Move works from that
 * record without hit testing again, and End removes it and decides on the click.
 */
#include "engine/ui/UIEventSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISpace.h"
#include "engine/ui/UISystem.h"

namespace engine {

UIEventSystem& UIEventSystem::Install(Runtime& runtime) {
    UIEventSystem& system = runtime.Service<UIEventSystem>();
    // A hook id of zero means not installed yet, so a second call, as from another UICamera, does
    // not dispatch the same touches twice per frame.
    if (system.hook_ == 0) {
        Runtime* rt = &runtime;
        system.hook_ = runtime.AddHook(LoopPhase::FrameStart, [rt] {
            rt->Service<UIEventSystem>().Dispatch(rt->input());
        });
    }
    return system;
}

void UIEventSystem::Dispatch(const InputState& input) {
    if (input.Touches().empty()) return;
    const UISpace space(input.ScreenWidth(), input.ScreenHeight());
    for (const Touch& t : input.Touches()) HandleTouch(t.id, space.ScreenToUI(t.position), t.phase);
}

void UIEventSystem::HandleTouch(int id, Vec2 p, TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        Begin(id, p);
        break;
    case TouchPhase::Moved:
        if (auto it = pointers_.find(id); it != pointers_.end()) Move(it->second, p);
        break;
    case TouchPhase::Ended:
        End(id, p, true);
        break;
    }
}

void UIEventSystem::Begin(int id, Vec2 p) {
    // A touch that begins again without having ended lets go of what it held.
    if (pointers_.count(id)) End(id, p, false);
    UIBoxCollider* hit = UISystem::HitTest(p);
    // A touch that hits no collider is not recorded, so its later moves and its end do nothing,
    // even if they pass over a button.
    if (!hit) return;
    GameObject* target = hit->gameObject();
    Pointer ptr;
    ptr.target = target;
    ptr.start = ptr.last = p;
    if (UIButton* b = target->GetComponent<UIButton>(); b && b->isActiveAndEnabled()) ptr.button = b;
    if (UISlider* s = target->GetComponent<UISlider>(); s && s->isActiveAndEnabled()) ptr.slider = s;
    // The scroll view is looked for up the parents, so a drag that starts on a button inside the
    // content can still scroll it.
    if (UIScrollView* v = target->GetComponentInParent<UIScrollView>(); v && v->isActiveAndEnabled()) ptr.scroll = v;
    // Stored before the button and slider are notified, so a handler that asks for PressedObject
    // or LastPosition already finds this touch.
    pointers_[id] = ptr;
    if (UIButton* b = ptr.button.Get()) b->NotifyPress(p);
    if (UISlider* s = ptr.slider.Get()) s->SetValueFromPoint(p);
}

void UIEventSystem::Move(Pointer& ptr, Vec2 p) {
    if (UISlider* s = ptr.slider.Get(); s && s->isActiveAndEnabled()) {
        s->SetValueFromPoint(p);
    } else if (UIScrollView* v = ptr.scroll.Get(); v && v->isActiveAndEnabled()) {
        // The first drag passes the whole distance since the start, so the content catches up with
        // the pointer: a move from 0 to 12 exceeds the threshold of 10 and drags by 12, and a
        // further move to 15 drags by 3.
        if (!ptr.dragging && glm::length(p - ptr.start) > kDragThreshold) {
            ptr.dragging = true;
            v->BeginDrag();
            v->Drag(p - ptr.start);
        } else if (ptr.dragging) {
            v->Drag(p - ptr.last);
        }
    }
    ptr.last = p;
}

void UIEventSystem::End(int id, Vec2 p, bool allowClick) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied and erased before handlers run, so they may change the map without touching this
    // record, and the touch already counts as ended.
    Pointer ptr = it->second;
    pointers_.erase(it);
    if (ptr.dragging)
        if (UIScrollView* v = ptr.scroll.Get()) v->EndDrag();
    UIButton* b = ptr.button.Get();
    if (!b) return;
    b->NotifyRelease(p);
    if (!allowClick || ptr.dragging || !b->isActiveAndEnabled()) return;
    // A click needs the release over the same collider, with nothing in front of it.
    const UIBoxCollider* hit = UISystem::HitTest(p);
    if (hit && hit->gameObject() == ptr.target.Get()) b->NotifyClick();
}

GameObject* UIEventSystem::PressedObject(int touchId) const {
    auto it = pointers_.find(touchId);
    return it == pointers_.end() ? nullptr : it->second.target.Get();
}

std::optional<Vec2> UIEventSystem::LastPosition(int touchId) const {
    auto it = pointers_.find(touchId);
    if (it == pointers_.end()) return std::nullopt;
    return it->second.last;
}

void UIEventSystem::CancelAll() {
    // The ids are gathered first because End erases from the map, and each is looked up again
    // because a release handler may have ended another touch.
    std::vector<int> ids;
    for (const auto& [id, ptr] : pointers_) ids.push_back(id);
    for (int id : ids) {
        auto it = pointers_.find(id);
        if (it == pointers_.end()) continue;
        End(id, it->second.last, false);
    }
}

}  // namespace engine
