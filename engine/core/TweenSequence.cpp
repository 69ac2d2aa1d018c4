/*
 * Builds a timeline one step at a time. Each call resolves the handle to its SequenceCore and
 * checks that it may still be edited; tweens and callbacks then go through Place into
 * SequenceCore::Insert, while an interval just moves the end. A refused step is dropped and the
 * chain carries on.
 */
#include "engine/core/TweenSequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TweenCore.h"
#include "engine/core/TweenManager.h"

namespace engine {
using tween_detail::SequenceCore;
using tween_detail::TweenCore;

Sequence Sequence::Create() { return Sequence(TweenManager::Current().Add(std::make_unique<SequenceCore>())); }

namespace {

SequenceCore* Editable(TweenCore* core) {
    if (!core || !core->IsSequence()) return nullptr;
    // The position counts too: a sequence waiting out its delay has moved without having started.
    if (core->started || core->position() > 0 || core->parent) {
        Log::Warning("sequence \"" + core->id + "\" is already playing or nested; step not added");
        return nullptr;
    }
    return static_cast<SequenceCore*>(core);
}

// A step must be a fresh tween on its own, and finite.
bool Adoptable(const SequenceCore* seq, TweenCore* step) {
    if (!step) {
        Log::Warning("sequence \"" + seq->id + "\": the step is not an active tween; not added");
        return false;
    }
    // A sequence placed in itself would make MarkKilled recurse without end.
    if (step == seq || step->parent || step->started || step->position() > 0) {
        Log::Warning("sequence \"" + seq->id + "\": tween \"" + step->id +
                     "\" has started or belongs to a sequence already; not added");
        return false;
    }
    // Settled before Insert, which reads the step's total duration; an endless step would push the
    // sequence's end to infinity.
    if (step->loops < 0) {
        Log::Warning("sequence \"" + seq->id + "\": endless tween \"" + step->id + "\" plays once inside it");
        step->loops = 1;
    }
    // Until startup the duration holds the speed, so 200 units a second is laid out as 200
    // seconds. Clearing the flag keeps Startup from changing the length afterwards.
    if (step->speedBased) {
        Log::Warning("sequence \"" + seq->id + "\": tween \"" + step->id +
                     "\" cannot be speed-based inside it; its duration reads as seconds");
        step->speedBased = false;
    }
    return true;
}

}  // namespace

void Sequence::Place(double at, const TweenHandleBase* tween, std::function<void()> callback, bool join) {
    SequenceCore* seq = Editable(Core());
    if (!seq) return;
    // An interval leaves the last start alone: after a 0.6 second step at 0 and a gap of 0.2, a
    // joined step still starts at 0.
    if (join) at = seq->LastStart();
    if (!tween) {
        seq->Insert(at, nullptr, std::move(callback));
        return;
    }
    TweenCore* step = TweenManager::Current().Resolve(tween->ref());
    if (!Adoptable(seq, step)) return;
    seq->Insert(at, step, {});
}

Sequence& Sequence::Append(const TweenHandleBase& tween) {
    if (SequenceCore* seq = Editable(Core())) Place(seq->End(), &tween, {}, false);
    return *this;
}

Sequence& Sequence::Join(const TweenHandleBase& tween) {
    Place(0, &tween, {}, true);
    return *this;
}

Sequence& Sequence::Insert(float at, const TweenHandleBase& tween) {
    Place(std::max(0.0f, at), &tween, {}, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* seq = Editable(Core())) seq->Extend(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceCore* seq = Editable(Core())) Place(seq->End(), nullptr, std::move(callback), false);
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    Place(std::max(0.0f, at), nullptr, std::move(callback), false);
    return *this;
}

}  // namespace engine
