#pragma once
// Named easing curves for tweens: each maps a fraction of time in [0, 1] to a fraction of the way.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The ease a tween has until it is given another.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kBackOvershoot = 1.70158f;

// Exactly 0 at t <= 0 and exactly 1 at t >= 1; back and elastic curves leave [0, 1] in between.
float EvaluateEase(Ease ease, float t);

// "Linear", "InQuad", ... "InOutBounce".
std::string_view EaseName(Ease ease);
// Matches names without regard to case; nothing for an unknown name.
std::optional<Ease> TryParseEase(std::string_view name);
// Logs one line for an unknown name and falls back to Linear.
Ease ParseEase(std::string_view name);

}  // namespace engine
