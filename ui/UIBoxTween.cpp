/*
 * Moves or scales a box in and out according to the modes and poses set in its template. Showing
 * puts the box in a hidden pose and tweens it to ShowPos or ShowScale; hiding tweens it to a
 * hidden pose and then deactivates the node. Without high quality the end pose is set at once, and
 * with TweenEnabled off hiding only deactivates. Showing does not activate the node, so the caller
 * does that first, as UIBoxBase::Show does.
 */
#include "ui/UIBoxTween.h"

#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "ui/QualitySetting.h"

namespace zk {

// The ids are built from the node's name, so boxes whose nodes share a name also share ids, and
// one would stop the other's tweens.
std::string UIBoxTween::ShowTweenId() const { return "Show" + gameObject()->name(); }
std::string UIBoxTween::HideTweenId() const { return "Hide" + gameObject()->name(); }

void UIBoxTween::ShowUIBoxTween() {
    engine::Transform& t = transform();
    if (!TweenEnabled) {
        t.SetLocalPosition(ShowPos);
        t.SetLocalScale(ShowScale);
        return;
    }
    engine::Tween::Kill(ShowTweenId());
    // A hide still running would reach its end and deactivate the box that is being opened.
    engine::Tween::Kill(HideTweenId());

    bool move = true;
    switch (ShowTweenMode) {
        // The mode names the direction of travel, so LeftToRight starts at the left hidden
        // position.
        case _ShowTweenMode::LeftToRight: t.SetLocalPosition(LeftHidePos); break;
        case _ShowTweenMode::RightToLeft: t.SetLocalPosition(RightHidePos); break;
        case _ShowTweenMode::TopToBottom: t.SetLocalPosition(TopHidePos); break;
        case _ShowTweenMode::BottomToTop: t.SetLocalPosition(BottomHidePos); break;
        case _ShowTweenMode::Enlarge: move = false; t.SetLocalScale(HideScale); break;
        case _ShowTweenMode::HorizontalEnlarge: move = false; t.SetLocalScale(HorizontalHideScale); break;
        case _ShowTweenMode::VerticalEnlarge: move = false; t.SetLocalScale(VerticalHideScale); break;
    }
    if (move) {
        // An earlier hide may have shrunk the box, so a moving entry restores the full scale
        // first.
        t.SetLocalScale(ShowScale);
        if (QualitySetting::IsHighQuality())
            engine::Tween::LocalMove(gameObject(), ShowPos, ShowDuration).SetEase(ShowEaseType).SetId(ShowTweenId());
        else
            t.SetLocalPosition(ShowPos);
    } else {
        // The reverse case: an earlier hide may have left the box off its place, and scaling alone
        // would not bring it back.
        t.SetLocalPosition(ShowPos);
        if (QualitySetting::IsHighQuality())
            engine::Tween::Scale(gameObject(), ShowScale, ShowDuration).SetEase(ShowEaseType).SetId(ShowTweenId());
        else
            t.SetLocalScale(ShowScale);
    }
}

void UIBoxTween::HideUIBoxTween() {
    engine::GameObject* node = gameObject();
    if (!TweenEnabled) {
        node->SetActive(false);
        return;
    }
    // An entry still running would pull the box back towards its shown pose while it leaves.
    engine::Tween::Kill(ShowTweenId());
    engine::Tween::Kill(HideTweenId());

    bool move = true;
    switch (HideTweenMode) {
        // Hiding ends on the far side of the same direction: LeftToRight leaves to the right,
        // while the show mode of that name enters from the left.
        case _HideTweenMode::LeftToRight: hidePos = RightHidePos; break;
        case _HideTweenMode::RightToLeft: hidePos = LeftHidePos; break;
        case _HideTweenMode::TopToBottom: hidePos = BottomHidePos; break;
        case _HideTweenMode::BottomToTop: hidePos = TopHidePos; break;
        case _HideTweenMode::Shrink: move = false; hideScale = HideScale; break;
        case _HideTweenMode::HorizontalShrink: move = false; hideScale = HorizontalHideScale; break;
        case _HideTweenMode::VerticalShrink: move = false; hideScale = VerticalHideScale; break;
    }
    if (!QualitySetting::IsHighQuality()) {
        if (move)
            transform().SetLocalPosition(hidePos);
        else
            transform().SetLocalScale(hideScale);
        // No tween runs here, so nothing would deactivate the node later.
        node->SetActive(false);
        return;
    }
    // The completion callback may outlive the node, so it holds a handle and checks it.
    engine::Handle<engine::GameObject> handle(node);
    auto deactivate = [handle] {
        if (engine::GameObject* o = handle.Get()) o->SetActive(false);
    };
    // The node stays active until the tween completes, or the exit would not be seen.
    if (move)
        engine::Tween::LocalMove(node, hidePos, HideDuration).SetEase(HideEasyType).SetId(HideTweenId()).OnComplete(deactivate);
    else
        engine::Tween::Scale(node, hideScale, HideDuration).SetEase(HideEasyType).SetId(HideTweenId()).OnComplete(deactivate);
}

void UIBoxTween::Register(engine::ComponentRegistry& r) {
    using S = _ShowTweenMode;
    using H = _HideTweenMode;
    // hidePos and hideScale are not registered, because HideUIBoxTween fills the one it needs from
    // the mode before using it.
    r.Add<UIBoxTween>("UIBoxTween")
        .Field("TweenEnabled", &UIBoxTween::TweenEnabled)
        .Field("ShowTweenMode", &UIBoxTween::ShowTweenMode,
               {{"LeftToRight", S::LeftToRight}, {"RightToLeft", S::RightToLeft}, {"TopToBottom", S::TopToBottom},
                {"BottomToTop", S::BottomToTop}, {"Enlarge", S::Enlarge}, {"HorizontalEnlarge", S::HorizontalEnlarge},
                {"VerticalEnlarge", S::VerticalEnlarge}})
        .Field("ShowEaseType", &UIBoxTween::ShowEaseType)
        .Field("ShowDuration", &UIBoxTween::ShowDuration)
        .Field("HideTweenMode", &UIBoxTween::HideTweenMode,
               {{"LeftToRight", H::LeftToRight}, {"RightToLeft", H::RightToLeft}, {"TopToBottom", H::TopToBottom},
                {"BottomToTop", H::BottomToTop}, {"Shrink", H::Shrink}, {"HorizontalShrink", H::HorizontalShrink},
                {"VerticalShrink", H::VerticalShrink}})
        .Field("HideEasyType", &UIBoxTween::HideEasyType)
        .Field("HideDuration", &UIBoxTween::HideDuration)
        .Field("ShowPos", &UIBoxTween::ShowPos)
        .Field("LeftHidePos", &UIBoxTween::LeftHidePos)
        .Field("RightHidePos", &UIBoxTween::RightHidePos)
        .Field("TopHidePos", &UIBoxTween::TopHidePos)
        .Field("BottomHidePos", &UIBoxTween::BottomHidePos)
        .Field("ShowScale", &UIBoxTween::ShowScale)
        .Field("HideScale", &UIBoxTween::HideScale)
        .Field("HorizontalHideScale", &UIBoxTween::HorizontalHideScale)
        .Field("VerticalHideScale", &UIBoxTween::VerticalHideScale);
}

}  // namespace zk
