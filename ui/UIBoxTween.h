#pragma once
// How a box enters and leaves: moved in from a park position or scaled up from a flat scale, set
// per template. Below high quality the box jumps to its end state.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ease.h"
#include "engine/core/Math.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

enum class _ShowTweenMode : int {
    LeftToRight = 0,
    RightToLeft = 1,
    TopToBottom = 2,
    BottomToTop = 3,
    Enlarge = 4,
    HorizontalEnlarge = 5,
    VerticalEnlarge = 6,
};

enum class _HideTweenMode : int {
    LeftToRight = 0,
    RightToLeft = 1,
    TopToBottom = 2,
    BottomToTop = 3,
    Shrink = 4,
    HorizontalShrink = 5,
    VerticalShrink = 6,
};

class UIBoxTween : public engine::Component {
public:
    bool TweenEnabled = true;
    _ShowTweenMode ShowTweenMode = _ShowTweenMode::LeftToRight;
    engine::Ease ShowEaseType = engine::Ease::OutBack;
    float ShowDuration = 0.3f;
    _HideTweenMode HideTweenMode = _HideTweenMode::LeftToRight;
    engine::Ease HideEasyType = engine::Ease::InBack;
    float HideDuration = 0.3f;
    engine::Vec3 ShowPos{0, 0, 0};
    engine::Vec3 LeftHidePos{-1000, 0, 0};
    engine::Vec3 RightHidePos{1000, 0, 0};
    engine::Vec3 TopHidePos{0, 1000, 0};
    engine::Vec3 BottomHidePos{0, -1000, 0};
    engine::Vec3 ShowScale{1, 1, 1};
    engine::Vec3 HideScale{0, 0, 0};
    engine::Vec3 HorizontalHideScale{0, 1, 0};
    engine::Vec3 VerticalHideScale{1, 0, 0};
    // The target the last hide chose.
    engine::Vec3 hidePos{0, 0, 0};
    engine::Vec3 hideScale{0, 0, 0};

    void ShowUIBoxTween();
    void HideUIBoxTween();

    // Tween ids, "Show" or "Hide" followed by the node's name.
    std::string ShowTweenId() const;
    std::string HideTweenId() const;

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
