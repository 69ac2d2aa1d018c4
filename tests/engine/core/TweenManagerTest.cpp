/*
 * Tests how running tweens are found, killed, paused and counted as a group, and what happens when
 * their callbacks do the same from inside an update pass. The fixture owns a runtime and two
 * objects; tweens are started through the static factories, advanced by stepping the runtime, and
 * then judged by handles, counts and object positions. Many tests depend on the order in which
 * tweens were created, since an earlier one gets its turn first within a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Tween.h"
#include "engine/core/TweenManager.h"
#include "engine/core/TweenSequence.h"

namespace {
using engine::Ease;
using engine::Tween;
using engine::TweenManager;
using engine::Vec3;

// An eighth of a second is exact in binary floating point, so frame times add up without rounding:
// eight frames make exactly one second.
constexpr float kFrame = 0.125f;

class TweenManagerTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    // Members are initialised in the order declared, so the runtime exists by the time the current
    // manager is looked up.
    TweenManager& tweens = TweenManager::Current();
    engine::GameObject* a = engine::GameObject::Create("a");
    engine::GameObject* b = engine::GameObject::Create("b");

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(kFrame);
    }
    static float X(engine::GameObject* o) { return o->transform().position().x; }
};

TEST_F(TweenManagerTest, KillByIdStopsOnlyThatIdAndCanComplete) {
    int completes = 0;
    auto show1 = Tween::MoveX(a, 1, 1.0f).SetId("ShowBox").OnComplete([&] { ++completes; });
    auto show2 = Tween::MoveY(a, 1, 1.0f).SetId("ShowBox");
    auto hide = Tween::MoveX(b, 1, 1.0f).SetId("HideBox");
    Frames(1);
    EXPECT_TRUE(tweens.IsTweening("ShowBox"));
    EXPECT_EQ(tweens.Kill("ShowBox"), 2);
    EXPECT_FALSE(show1.IsActive());
    EXPECT_FALSE(show2.IsActive());
    EXPECT_FALSE(tweens.IsTweening("ShowBox"));
    EXPECT_TRUE(hide.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens.Kill("nothing"), 0);

    Tween::MoveX(a, 3, 1.0f).SetId("ShowBox").OnComplete([&] { ++completes; });
    // Killing with completion takes effect at once: the object jumps to 3 and the callback runs
    // without another frame.
    EXPECT_EQ(Tween::Kill("ShowBox", true), 1);
    EXPECT_EQ(X(a), 3);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenManagerTest, KillTargetStopsEveryTweenThatMovesTheObject) {
    float v = 0;
    Tween::Move(a, Vec3(1), 1.0f);
    Tween::Scale(a, 2.0f, 1.0f);
    // The last argument ties this tween to the object, although it only calls a function and moves
    // nothing.
    Tween::Value(0.f, 1.f, 1.0f, [&](float x) { v = x; }, a);
    auto seq = engine::Sequence::Create();
    // The sequence counts as a match because of its second step, even though that step has not
    // begun.
    seq.Append(Tween::MoveX(b, 1, 0.5f)).Append(Tween::MoveX(a, 1, 0.5f));
    auto onB = Tween::MoveY(b, 1, 1.0f);
    auto untargeted = Tween::Value(0.f, 1.f, 1.0f, [](float) {});
    EXPECT_TRUE(tweens.IsTweening(a));

    // The move, the scale, the value tween and the sequence as a whole make four.
    EXPECT_EQ(Tween::KillTarget(a), 4);
    EXPECT_FALSE(tweens.IsTweening(a));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(onB.IsActive());
    EXPECT_TRUE(untargeted.IsActive());
    // Null matches nothing, not even the active tween that was started without a target.
    EXPECT_EQ(tweens.KillTarget(nullptr), 0);
    Frames(2);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(a->transform().localScale(), Vec3(1));
}

TEST_F(TweenManagerTest, KillTargetWithCompleteFinishesThem) {
    Tween::MoveX(a, 4, 1.0f);
    tweens.KillTarget(a, true);
    EXPECT_EQ(X(a), 4);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, AKillInsideAKillsCompletionStopsItsOwnMatchesAndCountsThemApart) {
    engine::GameObject* c = engine::GameObject::Create("c");
    int inner = -1;
    // The inner kill runs in the middle of the outer one and must keep its own list and count: 2
    // for b's tweens here, 1 for the outer call.
    Tween::MoveX(a, 4, 1.0f).OnComplete([&] {
        // Chosen while the outer kill is still walking its own list.
        inner = tweens.KillTarget(b, true);
        Tween::MoveX(a, 9, 1.0f);  // started by the callback: not one the outer kill chose
    });
    Tween::MoveX(b, 6, 1.0f);
    Tween::MoveX(b, 7, 2.0f);
    Tween::MoveX(c, 5, 1.0f);
    EXPECT_EQ(tweens.KillTarget(a, true), 1);
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(X(a), 4);
    EXPECT_EQ(X(b), 7);
    EXPECT_EQ(tweens.ActiveCount(), 2);  // c's, and the one the callback started
    EXPECT_EQ(tweens.KillAll(), 2);
}

TEST_F(TweenManagerTest, PauseAllFreezesEverythingAndResumeAllPlaysEverything) {
    auto one = Tween::MoveX(a, 1, 1.0f).SetEase(Ease::Linear);
    auto two = Tween::MoveX(b, 1, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    // Paused by hand before the general pause; the general resume below sets it playing as well.
    two.Pause();
    Tween::PauseAll();
    // Paused tweens are still found when the second argument is false; true asks for playing ones
    // only.
    EXPECT_TRUE(tweens.IsTweening("", false));
    EXPECT_FALSE(tweens.IsTweening("", true));
    // The pause screen animates while the race is frozen.
    auto overlay = Tween::Value(0.f, 1.f, 0.25f, [](float) {});
    Frames(4);
    EXPECT_FLOAT_EQ(X(a), 0.25f);
    EXPECT_FALSE(overlay.IsActive());
    Tween::ResumeAll();
    EXPECT_TRUE(one.IsPlaying());
    EXPECT_TRUE(two.IsPlaying());
    Frames(2);
    // Two frames before the pause and two after it give 0.5 s of a one-second linear move. The
    // four frames between add nothing.
    EXPECT_FLOAT_EQ(X(a), 0.5f);
    EXPECT_FLOAT_EQ(X(b), 0.5f);
}

TEST_F(TweenManagerTest, ActiveCountCountsSequencesOnceAndForgetsFinishedTweens) {
    Tween::MoveX(a, 1, 0.25f);
    auto seq = engine::Sequence::Create();
    seq.Append(Tween::MoveX(b, 1, 0.5f)).Append(Tween::MoveY(b, 1, 0.5f));
    EXPECT_EQ(tweens.ActiveCount(), 2);
    Frames(2);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    // The sequence lasts 1 s, or eight frames: two have passed, and these six finish it.
    Frames(6);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_EQ(tweens.KillAll(), 0);
}

TEST_F(TweenManagerTest, CallbacksMayKillTheirOwnTween) {
    int updates = 0, completes = 0;
    // Declared before the tween so that the callback can refer to it. It is filled when the chain
    // returns, ahead of the first frame.
    engine::TweenHandle self;
    self = Tween::MoveX(a, 1, 1.0f)
               .OnUpdate([&] {
                   if (++updates == 2) self.Kill();
               })
               .OnComplete([&] { ++completes; });
    Frames(5);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenManagerTest, ACallbackMayKillATweenLaterInTheSamePass) {
    engine::TweenHandle later;
    // The handle is still empty here, but the callback holds a reference and sees the tween
    // assigned on the next line.
    Tween::MoveX(a, 1, 0.25f).SetEase(Ease::Linear).OnUpdate([&] { later.Kill(); });
    later = Tween::MoveX(b, 1, 0.25f);
    Frames(1);
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(X(b), 0);
    EXPECT_FLOAT_EQ(X(a), 0.5f);
}

TEST_F(TweenManagerTest, ATweenStartedByACallbackBeginsNextFrame) {
    engine::TweenHandle next;
    Tween::MoveX(a, 1, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        next = Tween::MoveX(a, 0, 0.25f).SetEase(Ease::Linear);
    });
    Frames(2);
    EXPECT_TRUE(next.IsActive());
    // The first tween ended on this frame, and its successor has not moved the object yet. It
    // takes its first half on the next frame.
    EXPECT_EQ(X(a), 1);
    Frames(1);
    EXPECT_FLOAT_EQ(X(a), 0.5f);
    Frames(1);
    EXPECT_EQ(X(a), 0);
    EXPECT_FALSE(next.IsActive());
}

TEST_F(TweenManagerTest, ACompletionThatStartsTheSameIdAgainKeepsTheNewTween) {
    // A count that restarts itself when finished must survive a kill-by-id with completion.
    int rounds = 0;
    // The function is copied into the tweens but refers to itself and to the counter by reference,
    // so both locals must outlast the tweens' callbacks.
    std::function<void()> restart = [&] {
        if (++rounds < 5) Tween::MoveX(a, float(rounds), 1.0f).SetId("count").OnComplete(restart);
    };
    Tween::MoveX(a, 0, 1.0f).SetId("count").OnComplete(restart);
    // Only the tween present when the kill began is counted. Chasing the restarted ones would have
    // driven the rounds up to 5.
    EXPECT_EQ(tweens.Kill("count", true), 1);
    EXPECT_EQ(rounds, 1);
    EXPECT_TRUE(tweens.IsTweening("count"));
}

TEST_F(TweenManagerTest, CompletingOrKillingFromInsideItsOwnCallback) {
    int completes = 0, updates = 0;
    engine::TweenHandle self;
    self = Tween::MoveX(a, 2, 1.0f)
               .OnUpdate([&] {
                   ++updates;
                   self.Complete();
               })
               .OnComplete([&] {
                   ++completes;
                   self.Kill(true);  // already ending: harmless
               });
    Frames(1);
    EXPECT_EQ(X(a), 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(self.IsActive());
    Frames(2);
    EXPECT_EQ(completes, 1);
    // Allows for one more update sent by the completion itself, but none from the later frames.
    EXPECT_LE(updates, 2);
}

TEST_F(TweenManagerTest, ACallbackMayReplaceItselfWhileRunning) {
    int calls = 0;
    engine::TweenHandle self;
    // The long string lives in the closure. Reading it after the callback has been replaced shows
    // that the running closure was kept alive to its end.
    self = Tween::MoveX(a, 1, 1.0f).OnUpdate([&, big = std::string(200, 'x')] {
        ++calls;
        self.OnUpdate([&] { calls += 100; });  // destroys the running closure's original
        EXPECT_EQ(big.size(), 200u);
    });
    Frames(2);
    // The first frame adds 1 through the old callback, the second adds 100 through the new one.
    EXPECT_EQ(calls, 101);
}

TEST_F(TweenManagerTest, KillAllFromACallbackDuringThePass) {
    int secondUpdates = 0;
    Tween::MoveX(a, 1, 1.0f).OnUpdate([&] { tweens.KillAll(); });
    Tween::MoveX(b, 1, 1.0f).OnUpdate([&] { ++secondUpdates; });
    Frames(3);
    EXPECT_EQ(secondUpdates, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, ManyShortTweensRecycleTheirSlots) {
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 20; ++i) Tween::MoveX(a, float(i), 0.125f);
        Frames(1);
    }
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // All twenty tweens finish in the same frame on one object, so the last one created writes the
    // final value.
    EXPECT_EQ(X(a), 19);
}

}  // namespace
