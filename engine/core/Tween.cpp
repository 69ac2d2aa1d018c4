/*
 * Builds tweens and carries out what their handles ask for. A builder wraps a getter, a setter and
 * an end value in a value object, puts that in a Tweener and hands it to the current TweenManager,
 * which returns the reference a handle keeps. Handles hold no pointer: each call looks the core up
 * again through Core(), so calls on a tween that is gone do nothing or return false or 0.
 * Transform closures likewise hold an object handle and check it at every read and write. Timing
 * settings are refused once a tween is a step of a sequence.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/TweenCore.h"
#include "engine/core/TweenManager.h"
#include "engine/core/TweenValues.h"

namespace engine {
using namespace tween_detail;

// ---- handles -------------------------------------------------------------------------------------

TweenCore* TweenHandleBase::Core() const {
    // Index 0 marks a handle that never had a tween, such as the one a builder returns when it
    // refuses its arguments. The runtime is tested before it is asked for, so a handle that
    // outlives it reads as inactive.
    if (ref_.index == 0 || !Runtime::HasCurrent()) return nullptr;
    TweenManager* manager = Runtime::Current().FindService<TweenManager>();
    return manager ? manager->Resolve(ref_) : nullptr;
}

// A paused tween still counts as active; only IsPlaying tells the two apart.
bool TweenHandleBase::IsActive() const { return Core() != nullptr; }

bool TweenHandleBase::IsPlaying() const {
    // A step has no play state of its own that counts: the climb ends at the outermost sequence,
    // whose flag answers for everything nested in it.
    const TweenCore* core = Core();
    while (core && core->parent) core = core->parent;
    return core && core->playing;
}

void TweenHandleBase::Kill(bool complete) const {
    // A core that resolved proves that the runtime and its manager exist, so Current() can be used
    // here without a further test.
    if (TweenCore* core = Core()) TweenManager::Current().Kill(core, complete);
}

void TweenHandleBase::Pause() const {
    TweenCore* core = Core();
    if (!core) return;
    // Only a tween without a parent owns its play state. Pausing a step changes nothing but logs a
    // warning, while Play on a step is ignored silently.
    if (core->parent)
        Log::Warning("tween \"" + core->id + "\" is a step of a sequence; pause the sequence instead");
    else
        core->playing = false;
}

void TweenHandleBase::Play() const {
    TweenCore* core = Core();
    if (core && !core->parent) core->playing = true;
}

void TweenHandleBase::Complete() const {
    if (TweenCore* core = Core()) TweenManager::Current().Complete(core);
}

float TweenHandleBase::Duration() const {
    const TweenCore* core = Core();
    // Until a speed-based tween starts, its duration field is still a speed and not seconds, so 0
    // is returned in its place.
    if (!core || (core->speedBased && !core->started)) return 0;
    return static_cast<float>(core->LoopDuration());
}

float TweenHandleBase::Elapsed() const {
    const TweenCore* core = Core();
    return core ? static_cast<float>(core->position()) : 0;
}

namespace {
// Timing of a step cannot change once its sequence has laid it out.
TweenCore* Timed(TweenCore* core, const char* setting) {
    // Returns null both for a tween that is gone and for one already in a sequence, so callers
    // need a single test. Only the second case logs, naming the refused setting.
    if (core && core->parent) {
        Log::Warning(std::string("tween \"") + core->id + "\": " + setting +
                     " must be set before the tween joins a sequence");
        return nullptr;
    }
    return core;
}
}  // namespace

void TweenHandleBase::ApplyEase(Ease ease) const {
    // Not passed through Timed: an ease changes the course of the values within a loop, not its
    // length, so a step may still take one.
    if (TweenCore* core = Core()) core->ease = ease;
}

void TweenHandleBase::ApplyDelay(float seconds) const {
    // Negative delays become 0.
    if (TweenCore* core = Timed(Core(), "delay")) core->delay = std::max(0.0f, seconds);
}

void TweenHandleBase::ApplyLoops(int loops, LoopType type) const {
    if (TweenCore* core = Timed(Core(), "loops")) {
        // Any negative count means endless and 0 means one loop: -5 is stored as -1, 0 as 1, and 3
        // stays 3.
        core->loops = loops < 0 ? kEndlessLoops : std::max(loops, 1);
        core->loopType = type;
    }
}

void TweenHandleBase::ApplySpeedBased(bool on) const {
    TweenCore* core = Timed(Core(), "speed-based");
    if (!core) return;
    // Only switching it on is refused for a sequence; passing false goes on to the assignment
    // below.
    if (core->IsSequence() && on) {
        Log::Warning("sequence \"" + core->id + "\" cannot be speed-based; its steps can");
        return;
    }
    // Ignored once the tween has started, since the duration has by then been read as either
    // seconds or a speed.
    if (!core->started) core->speedBased = on;
}

void TweenHandleBase::ApplyRelative(bool on) const {
    if (TweenCore* core = Core()) core->relative = on;
}

void TweenHandleBase::ApplyId(std::string id) const {
    if (TweenCore* core = Core()) core->id = std::move(id);
}

void TweenHandleBase::ApplyTarget(const GameObject* target) const {
    // Kept as a handle rather than the raw pointer, so the tween can notice that the object has
    // been destroyed.
    if (TweenCore* core = Core()) core->target = Handle<GameObject>(target);
}

void TweenHandleBase::ApplyCallback(Event event, std::function<void()> callback) const {
    TweenCore* core = Core();
    if (!core) return;
    // There is one slot per event, so a second callback for the same event replaces the first.
    switch (event) {
        case Event::Start: core->onStart = std::move(callback); break;
        case Event::Update: core->onUpdate = std::move(callback); break;
        case Event::StepComplete: core->onStepComplete = std::move(callback); break;
        case Event::Complete: core->onComplete = std::move(callback); break;
    }
}

TweenHandle& TweenHandle::From() {
    TweenCore* core = Core();
    // The cast relies on every core that is not a sequence being a Tweener, which is what Start()
    // creates. On a sequence or an ended tween the call does nothing, and the chain goes on.
    if (core && !core->IsSequence()) static_cast<Tweener*>(core)->ApplyFrom();
    return *this;
}

// ---- shakes ---------------------------------------------------------------------------------------

void ShakeValue::Capture(bool) {
    // Reads the resting position and lays out all offsets in advance, so Write only has to
    // interpolate. Clearing the list lets a repeated capture start afresh.
    origin_ = get_();
    offsets_.clear();
    // At least two entries: one real offset and the closing zero.
    const int count = std::max(shakes_, 2);
    // Each shake heads back the way it came, turned by up to `randomness` towards a random direction.
    const float mix = std::clamp(randomness_, 0.0f, 180.0f) / 180.0f;
    // Scales a random point of a cube to length 1. A point too near the centre has no usable
    // direction, so the x axis stands in and no division by almost zero happens.
    auto randomUnit = [] {
        Vec3 v(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        const float len = glm::length(v);
        return len > 1e-4f ? v / len : Vec3(1, 0, 0);
    };
    Vec3 direction = randomUnit();
    for (int i = 0; i < count - 1; ++i) {
        // The strength falls in equal steps: with a count of 4 the fades are 1, 0.75 and 0.5, and
        // the fourth entry is the zero added after the loop.
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(count);
        // Strength multiplies per axis, so an axis with strength 0 stays still.
        offsets_.push_back(direction * strength_ * fade);
        // At randomness 0 the mix is 0 and the direction simply flips; at 180 it is wholly random;
        // at 90 the two count equally. They can then cancel out, so a near-zero sum falls back to
        // the plain flip instead of being normalized.
        Vec3 next = -direction * (1 - mix) + randomUnit() * mix;
        direction = glm::length(next) > 1e-4f ? glm::normalize(next) : -direction;
    }
    // The closing zero is what brings the object back to exactly its origin at the end.
    offsets_.push_back(Vec3(0.0f));
}

// Needs a Capture first, since an empty list would make the index below wrap around. The list is
// walked as equal stretches, each leading from the previous offset to the next, the first one from
// rest. With 4 offsets, eased 0.625 gives s = 2.5, so i = 2 and t = 0.5: halfway from offsets_[1]
// to offsets_[2].
void ShakeValue::Write(float eased, int, bool) {
    // Eases that overshoot are clamped, as there are no offsets beyond either end.
    const float s = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(offsets_.size());
    // At eased 1 the product equals the list size, one past the end, so the index is held at the
    // last entry.
    const auto i = std::min(static_cast<std::size_t>(s), offsets_.size() - 1);
    const Vec3 from = i == 0 ? Vec3(0.0f) : offsets_[i - 1];
    const float t = eased >= 1 ? 1.0f : s - static_cast<float>(i);
    set_(origin_ + Ops<Vec3>::Lerp(from, offsets_[i], t));
}

// ---- builders -------------------------------------------------------------------------------------

namespace {

// Common end of all builders: the manager takes ownership of the core, and the caller gets only a
// reference to it. A null target leaves the tween bound to no object.
TweenHandle Start(std::unique_ptr<TweenValue> value, float duration, const GameObject* target) {
    auto core = std::make_unique<Tweener>(std::move(value), duration);
    if (target) core->target = Handle<GameObject>(target);
    return TweenHandle(TweenManager::Current().Add(std::move(core)));
}

// O supplies the arithmetic for T, which lets the same Vec3 be blended either plainly or as
// angles.
template <typename T, typename O = Ops<T>>
TweenHandle Make(std::function<T()> get, std::function<void(T)> set, T to, float duration,
                 const GameObject* target) {
    // Caught here because calling an empty std::function would throw later, in the middle of an
    // update. The default handle returned is inert, so a fluent chain on it does no harm.
    if (!get || !set) {
        Log::Warning("value tween without a getter or setter; nothing started");
        return {};
    }
    return Start(std::make_unique<ValueOf<T, O>>(std::move(get), std::move(set), to), duration, target);
}

template <typename T>
TweenHandle MakeFrom(const T& from, const T& to, float duration, std::function<void(T)> set,
                     const GameObject* target) {
    // A fixed start is just a getter that returns a copy of it, so whenever the start is read, the
    // answer is the same.
    return Make<T>([from] { return from; }, std::move(set), to, duration, target);
}

// A tween of one transform value of an object; the object is its target.
template <typename T, typename O = Ops<T>, typename Get, typename Set>
TweenHandle OnTransform(GameObject* object, const char* kind, Get get, Set set, T to, float duration) {
    if (!object) {
        Log::Warning(std::string("tween ") + kind + " has no object; nothing started");
        return {};
    }
    // The closures may be called after the object is gone, so they capture a handle and not the
    // pointer. A read then gives a default value and a write is dropped.
    const Handle<GameObject> h(object);
    return Make<T, O>(
        [h, get]() -> T {
            GameObject* o = h.Get();
            return o ? get(o->transform()) : T{};
        },
        [h, set](T v) {
            if (GameObject* o = h.Get()) set(o->transform(), v);
        },
        to, duration, object);
}

template <int Axis>
TweenHandle MoveAxis(GameObject* object, float to, float duration, bool local) {
    // Reads the whole vector at each write and replaces one component, so tweens on different axes
    // of one object can run together. With the object at (1, 2, 3), a y tween writing 5 sets (1,
    // 5, 3).
    return OnTransform<float>(
        object, local ? "LocalMove" : "Move",
        [local](Transform& t) { return (local ? t.localPosition() : t.position())[Axis]; },
        [local](Transform& t, float v) {
            Vec3 p = local ? t.localPosition() : t.position();
            p[Axis] = v;
            local ? t.SetLocalPosition(p) : t.SetPosition(p);
        },
        to, duration);
}

template <typename O>
TweenHandle RotateEuler(GameObject* object, const Vec3& euler, float duration, bool local) {
    // The angles are read back from the quaternion, so the start may be a different euler triple
    // from the one last set, though for the same rotation.
    return OnTransform<Vec3, O>(
        object, local ? "LocalRotate" : "Rotate",
        [local](Transform& t) { return local ? t.localEulerAngles() : t.eulerAngles(); },
        [local](Transform& t, Vec3 v) { local ? t.SetLocalEulerAngles(v) : t.SetEulerAngles(v); }, euler,
        duration);
}

}  // namespace

// Each step writes a world position, so the goal stays put even if the parent moves. LocalMove
// runs in the parent's space, and its path moves along with the parent.
TweenHandle Tween::Move(GameObject* object, const Vec3& to, float duration) {
    return OnTransform<Vec3>(
        object, "Move", [](Transform& t) { return t.position(); },
        [](Transform& t, Vec3 v) { t.SetPosition(v); }, to, duration);
}

TweenHandle Tween::LocalMove(GameObject* object, const Vec3& to, float duration) {
    return OnTransform<Vec3>(
        object, "LocalMove", [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vec3 v) { t.SetLocalPosition(v); }, to, duration);
}

TweenHandle Tween::MoveX(GameObject* o, float to, float d) { return MoveAxis<0>(o, to, d, false); }
TweenHandle Tween::MoveY(GameObject* o, float to, float d) { return MoveAxis<1>(o, to, d, false); }
TweenHandle Tween::MoveZ(GameObject* o, float to, float d) { return MoveAxis<2>(o, to, d, false); }
TweenHandle Tween::LocalMoveX(GameObject* o, float to, float d) { return MoveAxis<0>(o, to, d, true); }
TweenHandle Tween::LocalMoveY(GameObject* o, float to, float d) { return MoveAxis<1>(o, to, d, true); }
TweenHandle Tween::LocalMoveZ(GameObject* o, float to, float d) { return MoveAxis<2>(o, to, d, true); }

TweenHandle Tween::Rotate(GameObject* object, const Vec3& euler, float duration, RotateMode mode) {
    // The mode only selects the arithmetic. From 0 to 720 degrees, FastBeyond360 makes two full
    // turns, while Fast sees no angle left to cover.
    return mode == RotateMode::Fast ? RotateEuler<ShortEulerOps>(object, euler, duration, false)
                                    : RotateEuler<Ops<Vec3>>(object, euler, duration, false);
}

TweenHandle Tween::LocalRotate(GameObject* object, const Vec3& euler, float duration, RotateMode mode) {
    return mode == RotateMode::Fast ? RotateEuler<ShortEulerOps>(object, euler, duration, true)
                                    : RotateEuler<Ops<Vec3>>(object, euler, duration, true);
}

// Blends quaternions directly, with no detour through euler angles. A quaternion cannot express
// full turns, which is why there is no mode to choose.
TweenHandle Tween::Rotate(GameObject* object, const Quat& to, float duration) {
    return OnTransform<Quat>(
        object, "Rotate", [](Transform& t) { return t.rotation(); },
        [](Transform& t, Quat q) { t.SetRotation(q); }, to, duration);
}

TweenHandle Tween::LocalRotate(GameObject* object, const Quat& to, float duration) {
    return OnTransform<Quat>(
        object, "LocalRotate", [](Transform& t) { return t.localRotation(); },
        [](Transform& t, Quat q) { t.SetLocalRotation(q); }, to, duration);
}

// Works on the local scale: Transform has no setter for the world scale, which it only derives.
TweenHandle Tween::Scale(GameObject* object, const Vec3& to, float duration) {
    return OnTransform<Vec3>(
        object, "Scale", [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vec3 v) { t.SetLocalScale(v); }, to, duration);
}

TweenHandle Tween::Scale(GameObject* object, float uniform, float duration) {
    return Scale(object, Vec3(uniform), duration);
}

TweenHandle Tween::ShakePosition(GameObject* object, float duration, const Vec3& strength, int vibrato,
                                 float randomness) {
    if (!object) {
        Log::Warning("tween ShakePosition has no object; nothing started");
        return {};
    }
    const Handle<GameObject> h(object);
    // Vibrato is a rate, so the count grows with the duration: 10 per second over 0.25 s is 2.5,
    // rounded to 3. Negative inputs count as 0, which Capture then raises to its minimum of 2.
    const int shakes = static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.0f, duration)));
    // Skips Make because a shake has no end value to blend towards; ShakeValue creates its own
    // offsets around the position it captures.
    return Start(std::make_unique<ShakeValue>(
                     [h] { return h ? h->transform().localPosition() : Vec3(0.0f); },
                     [h](Vec3 v) {
                         if (h) h->transform().SetLocalPosition(v);
                     },
                     strength, shakes, randomness),
                 duration, object);
}

TweenHandle Tween::Value(float from, float to, float d, std::function<void(float)> set, const GameObject* target) {
    return MakeFrom(from, to, d, std::move(set), target);
}
// The overload fixes the type the setter receives: two int ends select this one, and the setter
// gets whole numbers.
TweenHandle Tween::Value(int from, int to, float d, std::function<void(int)> set, const GameObject* target) {
    return MakeFrom(from, to, d, std::move(set), target);
}
TweenHandle Tween::Value(const Vec2& from, const Vec2& to, float d, std::function<void(Vec2)> set,
                         const GameObject* target) {
    return MakeFrom(from, to, d, std::move(set), target);
}
TweenHandle Tween::Value(const Vec3& from, const Vec3& to, float d, std::function<void(Vec3)> set,
                         const GameObject* target) {
    return MakeFrom(from, to, d, std::move(set), target);
}
TweenHandle Tween::Value(const Color& from, const Color& to, float d, std::function<void(Color)> set,
                         const GameObject* target) {
    return MakeFrom(from, to, d, std::move(set), target);
}

// Tween::To has already taken the value type from the getter; these overloads turn it into an
// explicit Make instance, whose check also covers an empty getter or setter passed through To.
TweenHandle Tween::ToOf(std::function<float()> get, std::function<void(float)> set, float to, float d,
                      const GameObject* target) {
    return Make<float>(std::move(get), std::move(set), to, d, target);
}
TweenHandle Tween::ToOf(std::function<int()> get, std::function<void(int)> set, int to, float d,
                      const GameObject* target) {
    return Make<int>(std::move(get), std::move(set), to, d, target);
}
TweenHandle Tween::ToOf(std::function<Vec2()> get, std::function<void(Vec2)> set, const Vec2& to, float d,
                      const GameObject* target) {
    return Make<Vec2>(std::move(get), std::move(set), to, d, target);
}
TweenHandle Tween::ToOf(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& to, float d,
                      const GameObject* target) {
    return Make<Vec3>(std::move(get), std::move(set), to, d, target);
}
TweenHandle Tween::ToOf(std::function<Color()> get, std::function<void(Color)> set, const Color& to, float d,
                      const GameObject* target) {
    return Make<Color>(std::move(get), std::move(set), to, d, target);
}

// These reach tweens by id or target, so code can stop them without having kept a handle.
int Tween::Kill(std::string_view id, bool complete) { return TweenManager::Current().Kill(id, complete); }
int Tween::KillTarget(const GameObject* target, bool complete) {
    return TweenManager::Current().KillTarget(target, complete);
}
void Tween::PauseAll() { TweenManager::Current().PauseAll(); }
void Tween::ResumeAll() { TweenManager::Current().ResumeAll(); }
bool Tween::IsTweening(std::string_view id) { return TweenManager::Current().IsTweening(id); }

}  // namespace engine
