/*
 * Turns an eased fraction into a concrete value and passes it to a setter. The Ops structs hold
 * the arithmetic for each type, and ValueOf is written once on top of them. A capture must come
 * before the first write, as it fixes both ends; later writes work from those stored ends and not
 * from the live value, so rounding does not build up from frame to frame.
 */
#pragma once
// Internal to the tween code: how each kind of value is interpolated, offset and measured, and the
// value steps built on that (plain values, shortest-way euler angles, position shakes).
#include <cmath>
#include <cstdlib>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TweenCore.h"

namespace engine::tween_detail {

// Lerp is written a*(1-t) + b*t so that t = 0 and t = 1 give the ends exactly.
template <typename T>
struct Ops {
    static T Lerp(const T& a, const T& b, float t) { return a * (1 - t) + b * t; }
    static T Add(const T& a, const T& d) { return a + d; }
    static T Sub(const T& b, const T& a) { return b - a; }
    static T Offset(const T& a, const T& d, int times) { return a + d * static_cast<float>(times); }
    static double Distance(const T& a, const T& b) {
        if constexpr (std::is_same_v<T, float>)
            return std::abs(b - a);
        else
            return glm::length(b - a);
    }
    // ValueOf calls this through O for absolute values, so a derived Ops can hide it to pick an
    // equivalent angle or the like.
    static void Adjust(const T&, T&) {}
};

template <>
struct Ops<int> {
    // The difference is taken in double so that distant ints cannot overflow it. Halves round away
    // from zero: 0 to 5 at 0.5 gives 3.
    static int Lerp(int a, int b, float t) { return static_cast<int>(std::lround(a + (double(b) - a) * t)); }
    static int Add(int a, int d) { return a + d; }
    static int Sub(int b, int a) { return b - a; }
    static int Offset(int a, int d, int times) { return a + d * times; }
    static double Distance(int a, int b) { return std::abs(double(b) - a); }
    static void Adjust(int, int&) {}
};

template <>
struct Ops<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) {
        const float s = 1 - t;
        return {a.r * s + b.r * t, a.g * s + b.g * t, a.b * s + b.b * t, a.a * s + b.a * t};
    }
    static Color Add(const Color& a, const Color& d) { return {a.r + d.r, a.g + d.g, a.b + d.b, a.a + d.a}; }
    static Color Sub(const Color& b, const Color& a) { return {b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a}; }
    static Color Offset(const Color& a, const Color& d, int times) {
        const float k = static_cast<float>(times);
        return {a.r + d.r * k, a.g + d.g * k, a.b + d.b * k, a.a + d.a * k};
    }
    static double Distance(const Color& a, const Color& b) {
        return glm::length(Vec4(b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a));
    }
    static void Adjust(const Color&, Color&) {}
};

// Rotations the shortest way; offsets compose as local turns.
template <>
struct Ops<Quat> {
    // The ends are returned as they are, since slerp may flip the sign of b and normalizing may
    // round it.
    static Quat Lerp(const Quat& a, const Quat& b, float t) {
        if (t == 0) return a;
        if (t == 1) return b;
        return glm::normalize(glm::slerp(a, b, t));
    }
    static Quat Add(const Quat& a, const Quat& d) { return glm::normalize(a * d); }
    // The local turn that takes a to b, so Add(a, Sub(b, a)) gives b again.
    static Quat Sub(const Quat& b, const Quat& a) { return glm::normalize(glm::inverse(a) * b); }
    static Quat Offset(const Quat& a, const Quat& d, int times) {
        const float angle = glm::angle(d);
        // So small a turn has no dependable axis to scale about.
        if (angle < 1e-7f) return a;
        return glm::normalize(a * glm::angleAxis(angle * static_cast<float>(times), glm::axis(d)));
    }
    // The dot product is the cosine of half the angle, hence the doubling; the result is in
    // degrees. The absolute value treats q and -q as one rotation, and the cap at 1 keeps rounding
    // from making acos return NaN.
    static double Distance(const Quat& a, const Quat& b) {
        const float dot = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
        return 2.0 * std::acos(dot) * kRadToDeg;
    }
    static void Adjust(const Quat&, Quat&) {}
};

// Euler angles in degrees that turn the short way round on every axis.
struct ShortEulerOps : Ops<Vec3> {
    // Maps into -180 up to but not including 180: 190 becomes -170. fmod keeps the sign of its
    // input, so negative remainders need the extra turn.
    static float Wrap180(float degrees) {
        degrees = std::fmod(degrees + 180.0f, 360.0f);
        if (degrees < 0) degrees += 360.0f;
        return degrees - 180.0f;
    }
    // From 350 to 10 the end becomes 370, a turn of 20 degrees; the adjusted angle may lie outside
    // 0 to 360.
    static void Adjust(const Vec3& from, Vec3& to) {
        for (int i = 0; i < 3; ++i) to[i] = from[i] + Wrap180(to[i] - from[i]);
    }
};

template <typename T, typename O = Ops<T>>
class ValueOf final : public TweenValue {
public:
    ValueOf(std::function<T()> get, std::function<void(T)> set, T given)
        : get_(std::move(get)), set_(std::move(set)), given_(given), start_(given), end_(given) {}

    void Capture(bool relative) override {
        start_ = get_();
        end_ = relative ? O::Add(start_, given_) : given_;
        // A relative end is left alone, as wrapping would turn a full spin of 360 into no
        // movement.
        if (!relative) O::Adjust(start_, end_);
    }
    void CaptureFrom(bool relative) override {
        end_ = get_();
        start_ = relative ? O::Add(end_, given_) : given_;
        // Here the start is shifted and the end kept, so the tween finishes on exactly the value
        // it read.
        if (!relative) O::Adjust(end_, start_);
        set_(start_);
    }
    void Write(float eased, int loop, bool incremental) override {
        if (incremental && loop > 0) {
            // Both ends move by whole loops: from 0 to 10, loop 2 runs from 20 to 30.
            const T way = O::Sub(end_, start_);
            set_(O::Lerp(O::Offset(start_, way, loop), O::Offset(end_, way, loop), eased));
        } else {
            set_(O::Lerp(start_, end_, eased));
        }
    }
    // Means something only after a capture; until then both ends hold the given value.
    double Distance() const override { return O::Distance(start_, end_); }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T given_, start_, end_;
};

// Shakes around the start with shrinking offsets and comes back to it.
class ShakeValue final : public TweenValue {
public:
    ShakeValue(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 strength, int shakes,
               float randomness)
        : get_(std::move(get)), set_(std::move(set)), strength_(strength), shakes_(shakes),
          randomness_(randomness) {}

    void Capture(bool) override;
    void CaptureFrom(bool relative) override { Capture(relative); }
    void Write(float eased, int loop, bool incremental) override;
    // A shake has no far end, so its strength stands for the way: length 5 at speed 10 lasts half
    // a second.
    double Distance() const override { return glm::length(strength_); }

private:
    std::function<Vec3()> get_;
    std::function<void(Vec3)> set_;
    Vec3 strength_;
    int shakes_;
    float randomness_;
    Vec3 origin_{0.0f};
    std::vector<Vec3> offsets_;  // the last is zero: the shake ends where it began
};

}  // namespace engine::tween_detail
