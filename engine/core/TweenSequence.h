#pragma once
// A timeline of tweens, gaps and callbacks that plays as one tween: loops, ease, id and callbacks
// apply to the whole. Steps are laid out when added and cannot be added once the sequence plays.
//   auto seq = Sequence::Create();
//   seq.Append(Tween::LocalMove(icon, up, 0.6f)).AppendInterval(0.2f).AppendCallback(done);
#include <functional>

#include "engine/core/Tween.h"

namespace engine {

class Sequence : public TweenSettings<Sequence> {
public:
    Sequence() = default;
    static Sequence Create();

    // At the end of what is there so far.
    Sequence& Append(const TweenHandleBase& tween);
    // Together with the step added last.
    Sequence& Join(const TweenHandleBase& tween);
    // At `at` seconds from the start, beside whatever plays then.
    Sequence& Insert(float at, const TweenHandleBase& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    explicit Sequence(TweenRef ref) : TweenSettings(ref) {}
    void Place(double at, const TweenHandleBase* tween, std::function<void()> callback, bool join);
};

}  // namespace engine
