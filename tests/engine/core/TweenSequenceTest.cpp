/*
 * Tests timelines built from tweens, pauses and callbacks: where each step lies in time, how the
 * whole loops, nests and ends, and which steps are turned away. A test builds a sequence, steps
 * the runtime by fixed frames, and then checks the icon's local position and the list of noted
 * events. A step handed to a sequence is run by it from then on and gives up its independent
 * control. The sequence accepts steps only until it starts to play, so each timeline is built
 * before the first frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Tween.h"
#include "engine/core/TweenManager.h"
#include "engine/core/TweenSequence.h"

namespace {
using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Vec3;

// Exact in binary floating point, so the frame sums land exactly on step boundaries such as 0.25 s
// and 0.5 s.
constexpr float kFrame = 0.125f;

class SequenceTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    engine::GameObject* icon = engine::GameObject::Create("icon");
    std::vector<std::string> events;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(kFrame);
    }
    Vec3 Pos() const { return icon->transform().localPosition(); }
    // Makes a callback that records the given text. The text is copied into it, but the list is
    // reached through the fixture.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
};

TEST_F(SequenceTest, AppendedStepsPlayOneAfterAnotherFromWhereTheLastEnded) {
    auto seq = Sequence::Create();
    seq.Append(Tween::LocalMove(icon, Vec3(4, 0, 0), 0.5f).SetEase(Ease::Linear))
        .Append(Tween::LocalMove(icon, Vec3(4, 8, 0), 0.5f).SetEase(Ease::Linear))
        .OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Frames(2);
    // At 0.25 s the first move is half done: x is 2 of 4.
    EXPECT_EQ(Pos(), Vec3(2, 0, 0));
    Frames(4);
    // At 0.75 s the second move is half done. It takes its start from where the first ended, so x
    // stays at 4 while y reaches 4 of 8.
    EXPECT_EQ(Pos(), Vec3(4, 4, 0));
    EXPECT_TRUE(events.empty());
    Frames(2);
    EXPECT_EQ(Pos(), Vec3(4, 8, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, InsertJoinIntervalAndCallbacksKeepTheirTimes) {
    float scale = 0, alpha = 0;
    auto seq = Sequence::Create();
    // The move runs from 0 to 0.25 s, and the joined tween starts with it but lasts until 0.5 s.
    // The interval therefore fills 0.5 to 0.75 s, and the appended callback sits at the end.
    // Inserted items use absolute times and leave the append point alone.
    seq.AppendCallback(Note("at 0"))
        .Append(Tween::LocalMoveX(icon, 1, 0.25f).OnComplete(Note("move done")))
        .Join(Tween::Value(0.f, 1.f, 0.5f, [&](float v) { alpha = v; }).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback(Note("at 0.75"))
        .Insert(0.5f, Tween::Value(0.f, 2.f, 0.25f, [&](float v) { scale = v; }).SetEase(Ease::Linear))
        .InsertCallback(0.125f, Note("at 0.125"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"at 0", "at 0.125"}));
    EXPECT_FLOAT_EQ(alpha, 0.25f);
    Frames(1);
    EXPECT_EQ(events.back(), "move done");
    // At 0.5 s the joined tween has reached its end, just as the inserted one begins.
    Frames(2);
    EXPECT_EQ(alpha, 1);
    EXPECT_EQ(scale, 0);  // the inserted step has only just begun
    EXPECT_EQ(events.size(), 3u);
    Frames(1);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    Frames(1);
    EXPECT_EQ(scale, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"at 0", "at 0.125", "move done", "at 0.75"}));
    EXPECT_FALSE(seq.IsActive());
}

// Timelines come and go all race long, and a new one may take over the memory of one that
// finished or was killed: it must play its own steps only, each once.
TEST_F(SequenceTest, ANewTimelinePlaysOnlyItsOwnStepsAfterOthersEnded) {
    for (int round = 0; round < 3; ++round) {
        const std::string r = std::to_string(round);
        auto done = Sequence::Create();
        done.AppendCallback(Note(r + " done a")).AppendInterval(0.125f).AppendCallback(Note(r + " done b"));
        auto killed = Sequence::Create();
        killed.AppendInterval(0.5f).AppendCallback(Note(r + " never"));
        // At 0.25 s the first timeline has finished, and the second is half way to its callback.
        Frames(2);
        killed.Kill();
        auto fresh = Sequence::Create();
        fresh.AppendInterval(0.125f).AppendCallback(Note(r + " fresh"));
        // These frames reach 0.625 s, past the 0.5 s at which the killed timeline would have
        // fired, so a leftover step would show in the events.
        Frames(3);
        EXPECT_FALSE(done.IsActive()) << round;
        EXPECT_FALSE(fresh.IsActive()) << round;
    }
    EXPECT_EQ(events, (std::vector<std::string>{"0 done a", "0 done b", "0 fresh", "1 done a", "1 done b", "1 fresh",
                                                 "2 done a", "2 done b", "2 fresh"}));
}

TEST_F(SequenceTest, ALongFrameStillPlaysEveryStepInOrder) {
    auto seq = Sequence::Create();
    seq.Append(Tween::LocalMoveX(icon, 1, 0.25f).OnComplete(Note("x")))
        .AppendCallback(Note("between"))
        .Append(Tween::LocalMoveY(icon, 1, 0.25f).OnStart(Note("y start")));
    // A single step four times as long as the whole timeline must still pass through its parts in
    // order, with none skipped or merged.
    runtime.Step(2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"x", "between", "y start"}));
    EXPECT_EQ(Pos(), Vec3(1, 1, 0));
}

TEST_F(SequenceTest, RestartLoopsRewindTheStepsAndRunTheCallbacksAgain) {
    int steps = 0;
    auto seq = Sequence::Create();
    seq.InsertCallback(0, Note("begin"))
        .Append(Tween::LocalMoveX(icon, 2, 0.25f).SetEase(Ease::Linear))
        .AppendCallback(Note("end"))
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; });
    Frames(3);  // 0.375: half way through the second loop
    // The second loop started again from x = 0, so half of the way to 2 is 1.
    EXPECT_FLOAT_EQ(Pos().x, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end", "begin"}));
    Frames(3);
    EXPECT_EQ(Pos().x, 2);
    EXPECT_EQ(steps, 3);
    // Two callbacks in each of three loops.
    EXPECT_EQ(events.size(), 6u);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, AnEndlessYoyoSequenceSlidesOutAndBackForEver) {
    icon->transform().SetLocalPosition(Vec3(10, 0, 0));
    auto hand = Sequence::Create();
    // Looping may be set before any step exists; the loop then covers the steps appended later.
    hand.SetId("HandQuence").SetLoops(engine::kEndlessLoops, LoopType::Yoyo);
    hand.Append(Tween::LocalMove(icon, Vec3(10, 40, 0), 0.5f).SetEase(Ease::Linear));
    Frames(4);
    EXPECT_EQ(Pos(), Vec3(10, 40, 0));
    // One leg lasts four frames, so two more put the icon half way back, at 20 of 40.
    Frames(2);
    EXPECT_FLOAT_EQ(Pos().y, 20.0f);  // on the way back
    Frames(2);
    EXPECT_EQ(Pos(), Vec3(10, 0, 0));
    Frames(800);
    EXPECT_TRUE(engine::TweenManager::Current().IsTweening("HandQuence"));
    EXPECT_EQ(Pos(), Vec3(10, 0, 0));  // 100 s: a whole number of round trips
    engine::Tween::Kill("HandQuence");
    EXPECT_FALSE(hand.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsSteps) {
    auto step = Tween::LocalMoveX(icon, 1, 0.5f);
    auto seq = Sequence::Create();
    // The handle keeps referring to the tween after it has joined, which lets the test watch the
    // step through its sequence.
    seq.Append(step);
    EXPECT_TRUE(step.IsActive());
    {
        // A step goes with its sequence; on its own it cannot be killed.
        engine::LogCapture log;
        step.Kill();
        step.Pause();
        EXPECT_TRUE(step.IsActive());
        // One line for the refused kill and one for the refused pause.
        EXPECT_EQ(log.Lines().size(), 2u);
    }
    seq.Kill();
    EXPECT_FALSE(step.IsActive());
    Frames(4);
    EXPECT_EQ(Pos().x, 0);
}

TEST_F(SequenceTest, ACallbackThatKillsTheSequenceStopsTheRest) {
    // The callback refers to this variable, so the handle must stay in scope while the sequence
    // can run.
    Sequence seq = Sequence::Create();
    seq.AppendCallback([&] { seq.Kill(); })
        .Append(Tween::LocalMoveX(icon, 1, 0.25f).OnStart(Note("never")))
        .OnComplete(Note("never"));
    Frames(4);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Pos().x, 0);
    // Nothing is left behind in the manager: the steps that had not begun went with the sequence.
    EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 0);
}

TEST_F(SequenceTest, ACallbackThatCompletesTheSequenceFinishesItOnce) {
    Sequence seq = Sequence::Create();
    // Completing from the callback at time 0 jumps to the end. The move is brought to 3, the later
    // callback still runs, and the sequence's own completion comes last and only once.
    seq.AppendCallback([&] { seq.Complete(); })
        .Append(Tween::LocalMoveX(icon, 3, 1.0f))
        .AppendCallback(Note("last"))
        .OnComplete(Note("done"));
    Frames(1);
    EXPECT_EQ(Pos().x, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"last", "done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, AStepWhoseObjectDiesIsSkippedAndTheRestPlays) {
    auto* other = engine::GameObject::Create("other");
    auto seq = Sequence::Create();
    seq.Append(Tween::LocalMoveX(other, 1, 0.25f).OnComplete(Note("dead step")))
        .Join(Tween::LocalMoveX(icon, 1, 0.25f))
        .OnComplete(Note("done"));
    Frames(1);
    // Destroyed half way through its step. That step's completion must not run, while the joined
    // step and the sequence go on to their ends.
    engine::GameObject::Destroy(other);
    Frames(2);
    EXPECT_EQ(Pos().x, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
}

TEST_F(SequenceTest, ASequenceWithATargetDiesWithIt) {
    auto seq = Sequence::Create();
    // The step itself has no object, so only the target set on the sequence ties the timeline to
    // the icon.
    seq.Append(Tween::Value(0.f, 1.f, 1.0f, [](float) {})).SetTarget(icon).OnComplete(Note("done"));
    Frames(1);
    engine::GameObject::Destroy(icon);
    // Ten frames are longer than the one-second timeline, so a survivor would have noted its
    // completion.
    Frames(10);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, SequencesNest) {
    auto inner = Sequence::Create();
    inner.Append(Tween::LocalMoveX(icon, 1, 0.25f).SetEase(Ease::Linear)).AppendCallback(Note("inner"));
    auto outer = Sequence::Create();
    // The inner sequence takes part as one step with its own length: 0.25 + 0.25 + 0.25 = 0.75 s.
    outer.AppendInterval(0.25f).Append(inner).Append(Tween::LocalMoveY(icon, 1, 0.25f)).OnComplete(Note("outer"));
    EXPECT_FLOAT_EQ(outer.Duration(), 0.75f);
    Frames(3);
    // At 0.375 s the outer interval is over and the inner move is half done.
    EXPECT_FLOAT_EQ(Pos().x, 0.5f);
    Frames(3);
    EXPECT_EQ(Pos(), Vec3(1, 1, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(SequenceTest, StepsThatCannotJoinAreRefusedWithOneLineEach) {
    auto running = Tween::LocalMoveX(icon, 1, 1.0f);
    // One frame is enough to start the tween, after which it can no longer join a sequence.
    Frames(1);
    engine::LogCapture log;
    auto seq = Sequence::Create();
    seq.SetId("s");
    seq.Append(running);  // already playing on its own
    auto other = Sequence::Create();
    auto shared = Tween::LocalMoveY(icon, 1, 0.5f);
    other.Append(shared);
    seq.Append(shared);  // belongs to another sequence
    seq.Append(seq);     // itself
    seq.Append(engine::TweenHandle{});
    // One line for each refusal: the running tween, the shared step, the sequence itself and the
    // empty handle.
    EXPECT_EQ(log.Lines().size(), 4u);
    // A refused step leaves the timeline's length untouched.
    EXPECT_EQ(seq.Duration(), 0);

    // Endless and speed-based steps join, played once and by seconds.
    log.Clear();
    auto endless = Tween::LocalMoveZ(icon, 1, 0.5f).SetLoops(engine::kEndlessLoops).SetSpeedBased();
    seq.Append(endless);
    // One line for the endless loop and one for the speed setting. The step is still accepted and
    // counts as a single play of 0.5 s.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);

    // Once the sequence plays it takes no more steps, and its steps' timing is fixed.
    Frames(1);
    // Clears earlier lines so that the next count covers only the two late changes, both of which
    // leave the duration as it was.
    log.Clear();
    seq.AppendInterval(1.0f);
    endless.SetDelay(1.0f);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
}

TEST_F(SequenceTest, AnEmptySequenceCompletesOnItsFirstFrame) {
    auto seq = Sequence::Create();
    seq.OnComplete(Note("done"));
    // With no steps the length is zero, yet completion waits for a frame, which leaves time to
    // attach the callback after creation.
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, PausedWithEverythingElse) {
    auto seq = Sequence::Create();
    seq.Append(Tween::LocalMoveX(icon, 1, 0.5f).SetEase(Ease::Linear));
    Frames(1);
    Tween::PauseAll();
    // Four frames would have been enough to finish the 0.5 s move, so a position still at 0.25
    // proves that the pause holds.
    Frames(4);
    EXPECT_FLOAT_EQ(Pos().x, 0.25f);
    EXPECT_FALSE(seq.IsPlaying());
    Tween::ResumeAll();
    // Together with the frame before the pause, these make up the four frames that the move needs.
    Frames(3);
    EXPECT_EQ(Pos().x, 1);
}

}  // namespace
