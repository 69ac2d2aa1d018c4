#pragma once
// Internal to the tween code: the timing shared by single tweens and sequences (delay, loops, ease,
// callbacks), and the value step that single tweens plug in. Game code uses Tween.h instead.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"

namespace engine::tween_detail {

// What a single tween moves. Tweens and their values come from the block pool, as they are
// made and dropped while a race runs.
class TweenValue : public PooledObject {
public:
    virtual ~TweenValue() = default;
    // Reads the start; a relative end is added to it.
    virtual void Capture(bool relative) = 0;
    // From-tweens: the present value becomes the end and the value jumps to the start.
    virtual void CaptureFrom(bool relative) = 0;
    // Writes the value at an eased fraction of loop `loop`; incremental loops add one loop's way each.
    virtual void Write(float eased, int loop, bool incremental) = 0;
    // Length of the way from start to end, for speed-based tweens.
    virtual double Distance() const = 0;
};

class TweenCore : public PooledObject {
public:
    using Callback = std::function<void()>;
    static constexpr double kEndless = std::numeric_limits<double>::infinity();

    virtual ~TweenCore() = default;
    virtual bool IsSequence() const { return false; }

    // Moves the play head (delay included) and fires what it crosses going forwards; going backwards
    // (a child of a sequence rewinding) only writes values. Safe to call from the tween's own callbacks.
    void Goto(double position);
    // Jumps to the end (an endless tween: the end of its present loop) and fires the completion.
    void CompleteNow();
    double LoopDuration() const { return duration_; }
    double TotalDuration() const;
    double position() const { return position_; }
    bool IsEndless() const { return loops < 0 && duration_ > 0; }

    // True when this tween, or a tween nested in it, moves the given object.
    virtual bool Targets(ObjectId object) const { return target.IsSet() && target.Id() == object; }
    // A target destroyed this frame counts as gone already.
    bool TargetLost() const {
        if (!target.IsSet()) return false;
        const GameObject* o = target.Get();
        return !o || o->IsDestroyed();
    }
    // Children go when their sequence goes.
    virtual void MarkKilled() { killed = true; }

    // Settings.
    std::string id;
    Handle<GameObject> target;
    Ease ease = kDefaultEase;
    double delay = 0;
    int loops = 1;  // negative: endless
    LoopType loopType = LoopType::Restart;
    bool speedBased = false;
    bool relative = false;
    Callback onStart, onUpdate, onStepComplete, onComplete;

    // State.
    TweenCore* parent = nullptr;  // the sequence it plays in
    bool playing = true;
    bool started = false;
    bool completed = false;
    bool killed = false;

protected:
    explicit TweenCore(double duration) : duration_(duration) {}
    // Captures start values when the play head first passes the delay.
    virtual void Startup() = 0;
    // Draws loop `loop` at `local` seconds into it; `freshLoop` when the loop has just begun.
    virtual void Render(int loop, double local, bool freshLoop) = 0;
    // The eased fraction of a loop at `local`, yoyo loops running backwards.
    float EasedFraction(int loop, double local) const;

    double duration_;  // one loop; for speed-based tweens the speed until startup

private:
    void Advance(double position);
    void DoComplete();
    void Drain();
    void Split(double t, int& loop, double& local) const;
    bool Fire(const Callback& callback);

    double position_ = 0;
    bool busy_ = false;
    bool hasPending_ = false;
    bool pendingComplete_ = false;
    double pending_ = 0;
};

// A single tween of one value.
class Tweener final : public TweenCore {
public:
    Tweener(std::unique_ptr<TweenValue> value, double duration) : TweenCore(duration), value_(std::move(value)) {}
    void ApplyFrom();

protected:
    void Startup() override;
    void Render(int loop, double local, bool freshLoop) override;

private:
    std::unique_ptr<TweenValue> value_;
    bool captured_ = false;
};

// A timeline of tweens and callbacks.
class SequenceCore final : public TweenCore {
public:
    // A timeline plays evenly unless asked otherwise; its steps carry their own eases.
    SequenceCore();
    ~SequenceCore() override;
    // Fills the store of spare step lists, so the sequences of a race take theirs from it.
    static void ReserveSpareLists();
    bool IsSequence() const override { return true; }
    bool Targets(ObjectId object) const override;
    void MarkKilled() override;

    // Places a child (null for a callback) at `at` seconds.
    void Insert(double at, TweenCore* child, Callback callback);
    double End() const { return duration_; }
    double LastStart() const { return lastStart_; }
    void Extend(double seconds) { duration_ += seconds; }

protected:
    void Startup() override {}
    void Render(int loop, double local, bool freshLoop) override;

private:
    struct Entry {
        double at;
        TweenCore* child;  // owned by the manager; killed with this sequence
        Callback callback;
        bool fired = false;
    };
    void MoveTimeline(double to);

    std::vector<Entry> entries_;  // by start time, insertion order among equals
    double lastStart_ = 0;
    double timeline_ = 0;
};

}  // namespace engine::tween_detail
