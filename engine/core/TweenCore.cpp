#include "engine/core/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::tween_detail {
namespace {
// A tiny loop with a long frame must not run thousands of loop ends in one step.
constexpr int kMaxLoopsPerStep = 1000;
}  // namespace

double TweenCore::TotalDuration() const {
    if (IsEndless()) return kEndless;
    if (duration_ <= 0) return delay;
    return delay + duration_ * std::max(loops, 1);
}

void TweenCore::Split(double t, int& loop, double& local) const {
    if (duration_ <= 0) {
        loop = loops > 0 ? loops - 1 : 0;
        local = 0;
        return;
    }
    if (loops > 0 && t >= duration_ * loops) {
        loop = loops - 1;
        local = duration_;
        return;
    }
    const double n = std::min(std::floor(t / duration_), static_cast<double>(INT_MAX - 1));
    loop = static_cast<int>(n);
    local = std::clamp(t - n * duration_, 0.0, duration_);
}

float TweenCore::EasedFraction(int loop, double local) const {
    double f = duration_ > 0 ? std::clamp(local / duration_, 0.0, 1.0) : 1.0;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) f = 1 - f;
    return EvaluateEase(ease, static_cast<float>(f));
}

bool TweenCore::Fire(const Callback& callback) {
    if (callback) {
        // A copy: the callback may replace itself on this tween while it runs.
        Callback run = callback;
        run();
    }
    return !killed;
}

void TweenCore::Goto(double position) {
    if (busy_) {
        pending_ = position;
        hasPending_ = true;
        return;
    }
    busy_ = true;
    Advance(position);
    Drain();
    busy_ = false;
}

void TweenCore::CompleteNow() {
    if (killed) return;
    if (busy_) {
        pendingComplete_ = true;
        return;
    }
    busy_ = true;
    DoComplete();
    Drain();
    busy_ = false;
}

void TweenCore::Drain() {
    while (!killed && (hasPending_ || pendingComplete_)) {
        if (pendingComplete_) {
            pendingComplete_ = hasPending_ = false;
            DoComplete();
        } else {
            hasPending_ = false;
            Advance(pending_);
        }
    }
    hasPending_ = pendingComplete_ = false;
}

void TweenCore::DoComplete() {
    if (!started) Advance(std::max(position_, delay));
    if (killed || completed) return;
    if (IsEndless()) {
        // An endless tween completes at the end of the loop it is in.
        int loop;
        double local;
        Split(std::max(position_ - delay, 0.0), loop, local);
        loops = loop + 1;
    }
    Advance(kEndless);
}

void TweenCore::Advance(double target) {
    if (killed) return;
    if (!(target >= 0)) target = 0;
    if (TargetLost()) {
        // A step whose object died stays silent; its sequence plays on.
        position_ = target;
        return;
    }
    const double previous = position_;
    const bool forward = target >= previous;
    bool justStarted = false;
    if (!started) {
        if (!forward || target < delay) {
            position_ = target;
            return;
        }
        started = justStarted = true;
        Startup();
        if (!Fire(onStart)) return;
    }
    const double total = TotalDuration();
    if (target > total) target = total;
    position_ = target;

    int fromLoop, toLoop;
    double fromLocal, toLocal;
    Split(std::max(previous - delay, 0.0), fromLoop, fromLocal);
    Split(std::max(target - delay, 0.0), toLoop, toLocal);
    if (justStarted) fromLoop = 0;
    if (forward) {
        if (toLoop - fromLoop > kMaxLoopsPerStep) fromLoop = toLoop - kMaxLoopsPerStep;
        for (int loop = fromLoop; loop <= toLoop; ++loop) {
            Render(loop, loop == toLoop ? toLocal : duration_, justStarted || loop != fromLoop);
            if (killed) return;
            if (loop < toLoop && !Fire(onStepComplete)) return;
        }
    } else {
        for (int loop = fromLoop; loop >= toLoop; --loop) {
            Render(loop, loop == toLoop ? toLocal : 0.0, loop != fromLoop);
            if (killed) return;
        }
        completed = false;
    }
    if (!Fire(onUpdate)) return;
    const bool finite = loops >= 0 || duration_ <= 0;
    if (forward && finite && !completed && position_ >= total) {
        completed = true;
        if (!Fire(onStepComplete)) return;
        if (!Fire(onComplete)) return;
        // A tween on its own ends here; a child waits for its sequence.
        if (!parent) killed = true;
    }
}

void Tweener::ApplyFrom() {
    if (started || captured_ || TargetLost()) return;
    value_->CaptureFrom(relative);
    captured_ = true;
}

void Tweener::Startup() {
    if (TargetLost()) return;
    if (!captured_) {
        value_->Capture(relative);
        captured_ = true;
    }
    if (speedBased) {
        const double speed = duration_;
        if (speed <= 0) Log::Warning("speed-based tween \"" + id + "\" has no speed; it ends at once");
        duration_ = speed > 0 ? value_->Distance() / speed : 0;
    }
}

void Tweener::Render(int loop, double local, bool) {
    if (TargetLost() || !captured_) return;
    value_->Write(EasedFraction(loop, local), loop, loopType == LoopType::Incremental);
}

namespace {
// Step lists of finished sequences, emptied but keeping their memory: screens build short
// timelines all race long, and a new one takes a list that has room already.
// Never freed, so a sequence torn down late in the program's exit still finds it.
template <typename List>
std::vector<List>& SpareStepLists() {
    static auto* spare = new std::vector<List>();
    return *spare;
}
constexpr std::size_t kSpareStepLists = 32;
// Room for a usual sequence's steps, so a list handed on keeps enough for the next one.
constexpr std::size_t kStepRoom = 8;
}  // namespace

void SequenceCore::ReserveSpareLists() {
    auto& spare = SpareStepLists<std::vector<Entry>>();
    spare.reserve(kSpareStepLists);
    while (spare.size() < kSpareStepLists) spare.emplace_back().reserve(kStepRoom);
}

SequenceCore::SequenceCore() : TweenCore(0) {
    ease = Ease::Linear;
    auto& spare = SpareStepLists<std::vector<Entry>>();
    if (!spare.empty()) {
        entries_ = std::move(spare.back());
        spare.pop_back();
    }
    if (entries_.capacity() < kStepRoom) entries_.reserve(kStepRoom);
}

SequenceCore::~SequenceCore() {
    auto& spare = SpareStepLists<std::vector<Entry>>();
    if (entries_.capacity() == 0 || spare.size() >= kSpareStepLists) return;
    entries_.clear();
    if (spare.capacity() < kSpareStepLists) spare.reserve(kSpareStepLists);
    spare.push_back(std::move(entries_));
}

bool SequenceCore::Targets(ObjectId object) const {
    if (TweenCore::Targets(object)) return true;
    for (const Entry& e : entries_)
        if (e.child && e.child->Targets(object)) return true;
    return false;
}

void SequenceCore::MarkKilled() {
    killed = true;
    for (Entry& e : entries_)
        if (e.child) e.child->MarkKilled();
}

void SequenceCore::Insert(double at, TweenCore* child, Callback callback) {
    at = std::max(at, 0.0);
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), at,
                                [](double a, const Entry& e) { return a < e.at; });
    entries_.insert(pos, Entry{at, child, std::move(callback)});
    if (child) child->parent = this;
    duration_ = std::max(duration_, at + (child ? child->TotalDuration() : 0.0));
    lastStart_ = at;
}

void SequenceCore::Render(int loop, double local, bool freshLoop) {
    double to;
    if (ease == Ease::Linear) {
        // Kept in double so steps and callbacks land on their exact times.
        to = loopType == LoopType::Yoyo && loop % 2 == 1 ? duration_ - local : local;
    } else {
        to = static_cast<double>(EasedFraction(loop, local)) * duration_;
    }
    to = std::clamp(to, 0.0, duration_);
    // Restarting loops rewind every child before playing forward again; yoyo loops just turn round.
    if (freshLoop && loopType != LoopType::Yoyo && timeline_ > 0) MoveTimeline(0);
    if (killed) return;
    MoveTimeline(to);
}

void SequenceCore::MoveTimeline(double to) {
    const double from = timeline_;
    timeline_ = to;
    if (to >= from) {
        for (std::size_t i = 0; i < entries_.size() && entries_[i].at <= to; ++i) {
            Entry& e = entries_[i];
            if (!e.child) {
                if (!e.fired) {
                    e.fired = true;
                    Callback run = e.callback;
                    if (run) run();
                }
            } else {
                const double local = std::min(to - e.at, e.child->TotalDuration());
                if (!e.child->started || local > e.child->position()) e.child->Goto(local);
            }
            if (killed) return;
        }
        return;
    }
    for (std::size_t i = entries_.size(); i-- > 0;) {
        Entry& e = entries_[i];
        if (!e.child) {
            // Played again when the timeline next passes it going forwards.
            if (to <= e.at) e.fired = false;
            continue;
        }
        const double local = std::max(to - e.at, 0.0);
        if (local < e.child->position()) e.child->Goto(local);
        if (killed) return;
    }
}

}  // namespace engine::tween_detail
