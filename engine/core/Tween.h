#pragma once
// Tweens: values that move over time with an ease, a delay and loops, advanced once a frame after
// LateUpdate. Built fluently, e.g.
//   Tween::Move(box, to, 0.4f).SetEase(Ease::OutBack).SetDelay(0.1f).SetId("box").OnComplete(done);
// A tween whose target object is destroyed dies silently; handles read as inactive once it ends.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Ease.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
namespace tween_detail {
class TweenCore;
}

enum class LoopType {
    Restart,      // every loop plays from the start again
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop adds the way of one loop (single tweens; sequences restart)
};
inline constexpr int kEndlessLoops = -1;

enum class RotateMode {
    Fast,           // the shortest way on every axis
    FastBeyond360,  // the euler values as given, full turns included
};

// Generation-checked reference to a tween slot in the current runtime's manager.
struct TweenRef {
    std::uint64_t manager = 0;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

// What every tween handle can do; inert when the tween is gone.
class TweenHandleBase {
public:
    bool IsActive() const;
    bool IsPlaying() const;
    // Stops the tween; with complete, it first jumps to its end and fires its completion.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;
    // Jumps to the end (the end of the present loop for an endless tween) and fires the completion.
    void Complete() const;
    // Seconds of one loop (known for a speed-based tween once it has started), and seconds played.
    float Duration() const;
    float Elapsed() const;
    const TweenRef& ref() const { return ref_; }

protected:
    TweenHandleBase() = default;
    explicit TweenHandleBase(TweenRef ref) : ref_(ref) {}
    tween_detail::TweenCore* Core() const;

    void ApplyEase(Ease ease) const;
    void ApplyDelay(float seconds) const;
    void ApplyLoops(int loops, LoopType type) const;
    void ApplySpeedBased(bool on) const;
    void ApplyRelative(bool on) const;
    void ApplyId(std::string id) const;
    void ApplyTarget(const GameObject* target) const;
    enum class Event { Start, Update, StepComplete, Complete };
    void ApplyCallback(Event event, std::function<void()> callback) const;

    TweenRef ref_;
};

// The fluent settings, returning the handle's own type so that chains keep their kind.
template <typename Self>
class TweenSettings : public TweenHandleBase {
public:
    Self& SetEase(Ease ease) { return ApplyEase(ease), self(); }
    Self& SetDelay(float seconds) { return ApplyDelay(seconds), self(); }
    // loops -1 (kEndlessLoops) plays for ever; 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return ApplyLoops(loops, type), self(); }
    // The duration reads as a speed, units (degrees for rotations) per second.
    Self& SetSpeedBased(bool on = true) { return ApplySpeedBased(on), self(); }
    // The end value is added to the start value.
    Self& SetRelative(bool on = true) { return ApplyRelative(on), self(); }
    Self& SetId(std::string id) { return ApplyId(std::move(id)), self(); }
    // The object whose destruction ends the tween and whose KillTarget stops it.
    Self& SetTarget(const GameObject* target) { return ApplyTarget(target), self(); }
    Self& OnStart(std::function<void()> fn) { return ApplyCallback(Event::Start, std::move(fn)), self(); }
    Self& OnUpdate(std::function<void()> fn) { return ApplyCallback(Event::Update, std::move(fn)), self(); }
    Self& OnStepComplete(std::function<void()> fn) { return ApplyCallback(Event::StepComplete, std::move(fn)), self(); }
    Self& OnComplete(std::function<void()> fn) { return ApplyCallback(Event::Complete, std::move(fn)), self(); }

protected:
    using TweenHandleBase::TweenHandleBase;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

// A single tween.
class TweenHandle : public TweenSettings<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenRef ref) : TweenSettings(ref) {}
    // Plays from the given value to the present one: jumps to the given value now. Call SetRelative first
    // if the given value is an offset.
    TweenHandle& From();
};

// Starts tweens. Transform tweens target their object; value tweens may name one.
struct Tween {
    static TweenHandle Move(GameObject* object, const Vec3& to, float duration);
    static TweenHandle LocalMove(GameObject* object, const Vec3& to, float duration);
    static TweenHandle MoveX(GameObject* object, float to, float duration);
    static TweenHandle MoveY(GameObject* object, float to, float duration);
    static TweenHandle MoveZ(GameObject* object, float to, float duration);
    static TweenHandle LocalMoveX(GameObject* object, float to, float duration);
    static TweenHandle LocalMoveY(GameObject* object, float to, float duration);
    static TweenHandle LocalMoveZ(GameObject* object, float to, float duration);
    // World rotation by euler angles in degrees, or by a quaternion (the shortest way).
    static TweenHandle Rotate(GameObject* object, const Vec3& eulerDegrees, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle Rotate(GameObject* object, const Quat& to, float duration);
    static TweenHandle LocalRotate(GameObject* object, const Vec3& eulerDegrees, float duration,
                                   RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(GameObject* object, const Quat& to, float duration);
    static TweenHandle Scale(GameObject* object, const Vec3& to, float duration);
    static TweenHandle Scale(GameObject* object, float uniform, float duration);
    // Shakes the local position around where it is and returns there; offsets from the seeded Random.
    // vibrato: shakes per second; randomness: how far each shake turns from the last, 0 to 180 degrees.
    static TweenHandle ShakePosition(GameObject* object, float duration, const Vec3& strength, int vibrato = 10,
                                     float randomness = 90);

    // Values from a fixed start; the setter gets every step's value.
    static TweenHandle Value(float from, float to, float duration, std::function<void(float)> setter,
                             const GameObject* target = nullptr);
    static TweenHandle Value(int from, int to, float duration, std::function<void(int)> setter,
                             const GameObject* target = nullptr);
    static TweenHandle Value(const Vec2& from, const Vec2& to, float duration, std::function<void(Vec2)> setter,
                             const GameObject* target = nullptr);
    static TweenHandle Value(const Vec3& from, const Vec3& to, float duration, std::function<void(Vec3)> setter,
                             const GameObject* target = nullptr);
    static TweenHandle Value(const Color& from, const Color& to, float duration, std::function<void(Color)> setter,
                             const GameObject* target = nullptr);
    // Values whose start is read from the getter when the tween starts (after its delay). The kind of
    // value (float, int, Vec2, Vec3, Color) is the getter's, so a literal `to` such as 10 cannot turn a
    // float tween into an integer one.
    template <typename Get, typename Set>
    static TweenHandle To(Get getter, Set setter, const std::decay_t<std::invoke_result_t<Get&>>& to, float duration,
                          const GameObject* target = nullptr) {
        using T = std::decay_t<std::invoke_result_t<Get&>>;
        return ToOf(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), to, duration,
                    target);
    }

    // Shortcuts to the current runtime's TweenManager.
    static int Kill(std::string_view id, bool complete = false);
    static int KillTarget(const GameObject* target, bool complete = false);
    static void PauseAll();
    static void ResumeAll();
    static bool IsTweening(std::string_view id);

private:
    static TweenHandle ToOf(std::function<float()> getter, std::function<void(float)> setter, float to,
                            float duration, const GameObject* target);
    static TweenHandle ToOf(std::function<int()> getter, std::function<void(int)> setter, int to, float duration,
                            const GameObject* target);
    static TweenHandle ToOf(std::function<Vec2()> getter, std::function<void(Vec2)> setter, const Vec2& to,
                            float duration, const GameObject* target);
    static TweenHandle ToOf(std::function<Vec3()> getter, std::function<void(Vec3)> setter, const Vec3& to,
                            float duration, const GameObject* target);
    static TweenHandle ToOf(std::function<Color()> getter, std::function<void(Color)> setter, const Color& to,
                            float duration, const GameObject* target);
};

}  // namespace engine
