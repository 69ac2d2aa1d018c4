/*
 * Computes easing curves and translates between eases and their names. EvaluateEase settles the
 * two ends itself and hands only fractions strictly between 0 and 1 to Curve, so the formulas need
 * not be exact at the ends. Names sit in a table indexed by the enum value, which serves both
 * directions of the lookup.
 */
#include "engine/core/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;

// Must keep the order of the Ease enum, because positions are cast to and from it. The assertion
// below checks only the count, so two swapped names would still compile.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",
    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",
    "InQuart",   "OutQuart",   "InOutQuart",
    "InQuint",   "OutQuint",   "InOutQuint",
    "InSine",    "OutSine",    "InOutSine",
    "InExpo",    "OutExpo",    "InOutExpo",
    "InCirc",    "OutCirc",    "InOutCirc",
    "InBack",    "OutBack",    "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};
static_assert(kNames.size() == static_cast<std::size_t>(Ease::InOutBounce) + 1);

// Four parabolas of equal steepness that meet at height 1. The second is centred on 1.5/2.75 with
// its low point at 0.75; at its edges, 0.5/2.75 away, it adds 7.5625 * 0.25 / 7.5625 = 0.25 and so
// reaches 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitude 1; period 0.3 for in and out, 0.45 for in-out.
float InElastic(float t, float period) {
    // A quarter-period shift puts the sine at its peak at the end: for t = 1 the result is
    // -sin(-pi/2) = 1.
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / period);
}

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        // The in-out power curves join two halves at 0.5. The factor is 2 to the power (n - 1),
        // here 2 * 0.25 = 0.5, and 4 * 0.125 = 0.5 for the cubic.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * std::pow(1 - t, 3.0f);
        case Ease::InQuart: return std::pow(t, 4.0f);
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - 8 * std::pow(1 - t, 4.0f);
        case Ease::InQuint: return std::pow(t, 5.0f);
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - 16 * std::pow(1 - t, 5.0f);
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return 0.5f * (1 - std::cos(t * kPi));
        // At t = 0 this would be 2^-10, about 0.001, rather than 0; EvaluateEase covers that end.
        case Ease::InExpo: return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        // Needs t no greater than 1, or the square root would get a negative number.
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1 - std::sqrt(1 - 4 * t * t))
                            : 0.5f * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
        // Negative until t passes 1.70158 / 2.70158, about 0.63, which makes the pull back before
        // the move.
        case Ease::InBack: return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
        }
        case Ease::InOutBack: {
            constexpr float s = kBackOvershoot * 1.525f;
            const float u = 2 * t;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            const float v = u - 2;
            return 0.5f * (v * v * ((s + 1) * v + s) + 2);
        }
        case Ease::InElastic: return InElastic(t, 0.3f);
        // Out curves can be had by mirroring the in curve as 1 - f(1 - t); InBounce does the same
        // from OutBounce.
        case Ease::OutElastic: return 1 - InElastic(1 - t, 0.3f);
        case Ease::InOutElastic:
            return t < 0.5f ? 0.5f * InElastic(2 * t, 0.45f) : 1 - 0.5f * InElastic(2 - 2 * t, 0.45f);
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        // Each half runs the bounce at double speed and half height. At t = 0.5 OutBounce gets 0,
        // so both branches give 0.5.
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * (OutBounce(2 * t - 1) + 1);
    }
    // Reached only for a value outside the enum, which then behaves as Linear.
    return t;
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for negative values, which a plain char may hold.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// The first test is written as a negation so that NaN also yields 0.
float EvaluateEase(Ease ease, float t) {
    // Pinned ends: a finished tween lands exactly on its end value, whatever the curve's rounding.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return Curve(ease, t);
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    // A negative value becomes a huge unsigned index, so this one comparison catches both sides of
    // the range.
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

// The whole name must match, with no trimming; an empty name matches nothing.
std::optional<Ease> TryParseEase(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (SameLetters(kNames[i], name)) return static_cast<Ease>(i);
    return std::nullopt;
}

Ease ParseEase(std::string_view name) {
    if (auto ease = TryParseEase(name)) return *ease;
    Log::Warning("unknown ease \"" + std::string(name) + "\", using Linear");
    return Ease::Linear;
}

}  // namespace engine
