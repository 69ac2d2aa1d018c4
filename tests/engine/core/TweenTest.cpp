/*
 * Drives the tween system through a live Runtime in small fixed time steps and checks what can be
 * seen between the steps. A typical test starts a tween with a static Tween call, chains its
 * settings on the returned handle before time moves on, steps some frames, then reads the box's
 * transform or a local variable that a setter lambda wrote. The lambdas capture test locals by
 * reference, so those locals must outlive the steps that call them. Expected values follow from
 * elapsed time over duration, passed through the ease.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Tween.h"
#include "engine/core/TweenManager.h"

namespace {
using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Vec3;

// Frames of 1/8 s add up exactly, so end points land on whole frames.
constexpr float kFrame = 0.125f;

class TweenTest : public ::testing::Test {
protected:
    // Must stay declared before box: members are built in order, so the object is created while a
    // runtime exists. googletest builds a fresh fixture per test, so tweens left running by one
    // test do not reach the next.
    engine::Runtime runtime;
    engine::GameObject* box = engine::GameObject::Create("box");

    // With the default step, 4 frames are 0.5 s and 8 are a whole second; the counts in the tests
    // are worked out from this.
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) runtime.Step(dt);
    }
    Vec3 Pos() const { return box->transform().position(); }
};

// For results that pass through a parent's transform or a sum of many steps, where rounding rules
// out an exact match. The tolerance holds per component, not for the length of the difference.
void ExpectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenTest, TransformTweensLandExactlyOnTheirEndValues) {
    auto* parent = engine::GameObject::Create("parent");
    parent->transform().SetPosition(Vec3(10, 0, 0));
    box->transform().SetParent(&parent->transform(), false);
    box->transform().SetLocalPosition(Vec3(0.1f, 0.2f, 0.3f));

    // These end values have no exact float form and both eases overshoot on the way. The exact
    // comparisons after frame 4 need the end value itself to be written, since start plus
    // difference could be off by a rounding.
    Tween::LocalMove(box, Vec3(0.7f, -1.3f, 2.9f), 0.5f).SetEase(Ease::OutBack);
    Tween::Scale(box, Vec3(1.8f, 0.3f, 1.1f), 0.5f).SetEase(Ease::InOutElastic);
    Frames(4);
    EXPECT_EQ(box->transform().localPosition(), Vec3(0.7f, -1.3f, 2.9f));
    EXPECT_EQ(box->transform().localScale(), Vec3(1.8f, 0.3f, 1.1f));
    ExpectVec(Pos(), Vec3(10.7f, -1.3f, 2.9f));

    // A world move under the same parent ends at the world point.
    Tween::Move(box, Vec3(3, 4, 5), 0.25f);
    // The parent stands at x = 10, so ending at world x = 3 means a local x of -7. The count of 0
    // afterwards shows that finished tweens leave the manager.
    Frames(2);
    ExpectVec(Pos(), Vec3(3, 4, 5));
    EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 0);
}

TEST_F(TweenTest, MovesFollowTheEaseOnTheWay) {
    // Two tweens share one object here, so each may write just its own axis; a tween writing the
    // whole position would undo the other's work. Half way, x is 8 * 0.5 = 4.
    Tween::MoveX(box, 8, 1.0f).SetEase(Ease::Linear);
    Tween::LocalMoveY(box, 4, 1.0f).SetEase(Ease::InQuad);
    Frames(4);
    EXPECT_FLOAT_EQ(Pos().x, 4.0f);
    EXPECT_FLOAT_EQ(Pos().y, 1.0f);  // 4 * 0.5^2
    EXPECT_FLOAT_EQ(Pos().z, 0.0f);
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
    Tween::MoveX(box, 1, 1.0f);
    Frames(4);
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75; a linear default would give 0.5.
    EXPECT_FLOAT_EQ(Pos().x, 0.75f);
}

TEST_F(TweenTest, EulerRotationsTakeTheShortWayUnlessAskedOtherwise) {
    box->transform().SetEulerAngles(Vec3(0, 0, 350));
    Tween::Rotate(box, Vec3(0, 0, 10), 1.0f).SetEase(Ease::Linear);
    Frames(4);
    // Half way from 350 to 10 the short way is 0, not 180.
    const float z = box->transform().eulerAngles().z;
    // An angle of zero may come back as a tiny positive number or as one just under 360, so both
    // sides of the wrap are accepted.
    EXPECT_TRUE(z < 0.01f || z > 359.99f) << z;
    Frames(4);
    EXPECT_NEAR(box->transform().eulerAngles().z, 10.0f, 1e-3f);

    auto* wheel = engine::GameObject::Create("wheel");
    // FastBeyond360 turns the full 270 degrees, so half way is 135. The short way would be -90
    // degrees, which reads as 315 half way.
    Tween::LocalRotate(wheel, Vec3(0, 0, 270), 1.0f, engine::RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Frames(4);
    EXPECT_NEAR(wheel->transform().localEulerAngles().z, 135.0f, 1e-3f);
}

TEST_F(TweenTest, QuaternionRotationEndsOnTheGivenRotation) {
    const engine::Quat to = engine::EulerToQuat(Vec3(30, 60, 90));
    Tween::Rotate(box, to, 0.5f);
    Frames(4);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; the
    // absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(box->transform().rotation(), to)), 1.0f, 1e-5f);
}

TEST_F(TweenTest, ValueTweensOfEveryKindReachTheirEnd) {
    float f = 0;
    int i = 0;
    engine::Vec2 v2{0};
    Vec3 v3{0};
    Color c{0, 0, 0, 0};
    std::vector<int> seen;
    Tween::Value(0.25f, 0.75f, 0.5f, [&](float v) { f = v; }).SetEase(Ease::Linear);
    // The setter runs once per frame, starting with the first step: quarters of 0.5 s give 25, 50,
    // 75, 100, and the start value 0 is not reported.
    Tween::Value(0, 100, 0.5f, [&](int v) { i = v, seen.push_back(v); }).SetEase(Ease::Linear);
    Tween::Value(engine::Vec2(1, 2), engine::Vec2(3, 4), 0.5f, [&](engine::Vec2 v) { v2 = v; });
    Tween::Value(Vec3(1, 2, 3), Vec3(-1, -2, -3), 0.5f, [&](Vec3 v) { v3 = v; });
    Tween::Value(Color{1, 1, 1, 1}, Color{0.2f, 0.4f, 0.6f, 0}, 0.5f, [&](Color v) { c = v; }).SetEase(Ease::Linear);
    // Half way, f is 0.25 + 0.5 * 0.5 = 0.5 and red is 1 - 0.8 * 0.5 = 0.6. The two vector tweens
    // keep the default ease, so they are checked at the end alone.
    Frames(2);
    EXPECT_FLOAT_EQ(f, 0.5f);
    EXPECT_EQ(i, 50);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 0.6f);
    Frames(2);
    EXPECT_EQ(f, 0.75f);
    EXPECT_EQ(i, 100);
    EXPECT_EQ(v2, engine::Vec2(3, 4));
    EXPECT_EQ(v3, Vec3(-1, -2, -3));
    EXPECT_EQ(c, (Color{0.2f, 0.4f, 0.6f, 0}));
    EXPECT_EQ(seen, (std::vector<int>{25, 50, 75, 100}));
}

TEST_F(TweenTest, ToReadsItsStartWhenItStarts) {
    float speed = 20;
    Tween::To([&] { return speed; }, [&](float v) { speed = v; }, 10, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear);
    Frames(1);
    speed = 30;  // changed during the delay: the tween starts from here
    // Three frames are 0.375 s, which is 0.125 s past the delay and a quarter of the duration: 30
    // - 20 * 0.25 = 25. Had the getter been read at creation, the start would have been 20.
    Frames(2);
    EXPECT_FLOAT_EQ(speed, 30 - 20 * 0.25f);
    Frames(3);
    EXPECT_EQ(speed, 10);

    // The getter decides the kind: an integer literal end does not make this an integer tween.
    float alpha = 0;
    Tween::To([&] { return alpha; }, [&](float v) { alpha = v; }, 1, 1.0f).SetEase(Ease::Linear);
    // An integer tween could not show 0.375 here, as it would have to land on 0 or 1.
    Frames(3);
    EXPECT_FLOAT_EQ(alpha, 0.375f);
}

TEST_F(TweenTest, DelayHoldsTheTweenAndItsStart) {
    std::vector<std::string> events;
    Tween::MoveX(box, 1, 0.25f)
        .SetDelay(0.5f)
        .SetEase(Ease::Linear)
        .OnStart([&] { events.push_back("start"); })
        .OnComplete([&] { events.push_back("complete"); });
    Frames(3);
    EXPECT_EQ(Pos().x, 0);
    EXPECT_TRUE(events.empty());
    box->transform().SetPosition(Vec3(-1, 0, 0));  // still waiting: the start is read later
    // The fourth frame uses up the delay exactly: the tween starts with no time of its own, so
    // OnStart fires while x is still the new start, -1. One frame later it is half way from -1 to
    // 1, at 0.
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
    EXPECT_EQ(Pos().x, -1);
    Frames(1);
    EXPECT_FLOAT_EQ(Pos().x, 0);
    Frames(1);
    EXPECT_EQ(Pos().x, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenTest, CallbacksFireInOrderAndCompleteOnce) {
    std::vector<std::string> events;
    Tween::Value(0.f, 1.f, 0.25f, [](float) {})
        .SetLoops(2)
        .OnStart([&] { events.push_back("start"); })
        .OnUpdate([&] { events.push_back("update"); })
        .OnStepComplete([&] { events.push_back("step"); })
        .OnComplete([&] { events.push_back("complete"); });
    // Each loop takes two frames. Frame 2 ends the first loop and gives "step" then "update";
    // frame 4 ends the last one and gives "update", "step", "complete". Frames 5 and 6 must add
    // nothing.
    Frames(6);
    // A loop's end fires as soon as it is reached, before the frame's update of the next loop.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "step", "update", "update", "update", "step",
                                                "complete"}));
}

TEST_F(TweenTest, LoopKindsEndWhereTheyShould) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        // Read after 6 frames, which is 0.75 s or one and a half loops. Incremental is then at 1 +
        // 0.5 = 1.5, while Yoyo is half way back at 0.5.
        float afterLoopAndHalf, atEnd;
    };
    // A linear value from 0 to 1 in 0.5 s per loop.
    const Case cases[] = {
        {"restart x2", 2, LoopType::Restart, 0.5f, 1},
        {"yoyo x2 ends at the start", 2, LoopType::Yoyo, 0.5f, 0},
        {"yoyo x3 ends at the end", 3, LoopType::Yoyo, 0.5f, 1},
        {"incremental x3 adds a loop's way each", 3, LoopType::Incremental, 1.5f, 3},
    };
    for (const auto& c : cases) {
        float v = -1;
        int steps = 0;
        auto h = Tween::Value(0.f, 1.f, 0.5f, [&](float x) { v = x; })
                     .SetEase(Ease::Linear)
                     .SetLoops(c.loops, c.type)
                     .OnStepComplete([&] { ++steps; });
        Frames(6);
        EXPECT_FLOAT_EQ(v, c.afterLoopAndHalf) << c.name;
        // A loop is 4 frames and 6 are already spent, so this runs 2 more for two loops and 6 more
        // for three, stopping on the exact frame of the end.
        Frames(4 * c.loops - 6);
        EXPECT_EQ(v, c.atEnd) << c.name;
        EXPECT_EQ(steps, c.loops) << c.name;
        // The lambdas refer to v and steps of this pass, so the tween has to be over before the
        // next pass begins.
        EXPECT_FALSE(h.IsActive()) << c.name;
    }
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwardsOnTheWayBack) {
    float v = 0;
    Tween::Value(0.f, 1.f, 1.0f, [&](float x) { v = x; }).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Frames(10);  // 0.25 s into the way back: the mirror of 0.75 s going out
    // Easing the way back as a fresh InQuad from 1 to 0 would give 1 - 0.25^2 = 0.9375 instead of
    // 0.5625.
    EXPECT_FLOAT_EQ(v, 0.75f * 0.75f);
}

TEST_F(TweenTest, EndlessLoopsKeepGoing) {
    float v = 0;
    int steps = 0;
    auto h = Tween::Value(0.f, 1.f, 0.5f, [&](float x) { v = x; })
                 .SetEase(Ease::Linear)
                 .SetLoops(engine::kEndlessLoops, LoopType::Yoyo)
                 .OnStepComplete([&] { ++steps; });
    Frames(1000);  // 125 s
    EXPECT_TRUE(h.IsActive());
    // 125 s at 0.5 s per loop are 250 loops. That number is even, so the next loop runs forward
    // again: two frames later v is 0.5, and completing that loop lands on 1, not 0.
    EXPECT_EQ(steps, 250);
    Frames(2);
    EXPECT_FLOAT_EQ(v, 0.5f);
    // Completing an endless tween ends its present loop.
    h.Complete();
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, IncrementalMovesAddTheirWayPerLoop) {
    Tween::LocalMove(box, Vec3(1, 2, 0), 0.25f).SetLoops(3, LoopType::Incremental);
    // Three loops of two frames each; every loop begins where the last one ended, so the total is
    // 3 * (1, 2, 0).
    Frames(6);
    EXPECT_EQ(box->transform().localPosition(), Vec3(3, 6, 0));
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeed) {
    box->transform().SetPosition(Vec3(0, 3, 0));
    // 5 units at 2 units per second: 2.5 s.
    auto h = Tween::Move(box, Vec3(4, 0, 0), 2.0f).SetSpeedBased().SetEase(Ease::Linear);
    EXPECT_EQ(h.Duration(), 0);  // not known before it starts
    // Starting reads the position, which gives the distance: from (0, 3, 0) to (4, 0, 0) is 5
    // units, and 5 / 2 = 2.5 s. From then on Duration reports seconds, although 2.0 was passed as
    // a speed.
    Frames(1);
    EXPECT_FLOAT_EQ(h.Duration(), 2.5f);
    Frames(18);
    EXPECT_TRUE(h.IsActive());
    // 2.375 / 2.5 = 0.95 of the way, so x = 4 * 0.95 = 3.8 and y = 3 * 0.05 = 0.15.
    ExpectVec(Pos(), Vec3(3.8f, 0.15f, 0));  // 2.375 s of 2.5
    Frames(1);
    EXPECT_EQ(Pos(), Vec3(4, 0, 0));
    EXPECT_FALSE(h.IsActive());

    // Degrees per second for euler rotations.
    auto spin = Tween::Rotate(box, Vec3(0, 0, 90), 180).SetSpeedBased();
    Frames(1);
    EXPECT_FLOAT_EQ(spin.Duration(), 0.5f);
}

TEST_F(TweenTest, ASpeedBasedTweenWithoutSpeedEndsAtOnceWithAWarning) {
    engine::LogCapture log;
    // With a speed of 0, distance over speed gives no usable duration. The tween applies its end
    // on the first frame and logs one warning that quotes its id.
    auto h = Tween::MoveX(box, 3, 0).SetSpeedBased().SetId("stuck");
    Frames(1);
    EXPECT_EQ(Pos().x, 3);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(log.Count("\"stuck\""), 1);
}

TEST_F(TweenTest, RelativeAndFromTweens) {
    box->transform().SetPosition(Vec3(2, 0, 0));
    Tween::Move(box, Vec3(1, 1, 0), 0.25f).SetRelative();
    Frames(2);
    EXPECT_EQ(Pos(), Vec3(3, 1, 0));

    // From: jumps to the given value now and plays back to where it was.
    auto h = Tween::Scale(box, 0.0f, 0.5f).From();
    EXPECT_EQ(box->transform().localScale(), Vec3(0));
    Frames(4);
    EXPECT_EQ(box->transform().localScale(), Vec3(1));
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, ZeroDurationAppliesTheEndOnTheFirstFrame) {
    int completes = 0;
    Tween::LocalMove(box, Vec3(5, 5, 5), 0).OnComplete([&] { ++completes; });
    Tween::Value(0.f, 1.f, 0, [](float) {}).SetLoops(engine::kEndlessLoops);  // cannot spin for ever
    Frames(1);
    EXPECT_EQ(Pos(), Vec3(5, 5, 5));
    EXPECT_EQ(completes, 1);
    // Covers the endless value tween too: a loop without length uses up no frame time, so it has
    // to end instead of repeating within the step.
    EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 0);
}

TEST_F(TweenTest, HandleControls) {
    int completes = 0;
    auto h = Tween::MoveX(box, 1, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Frames(2);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    // Paused frames do not count: position and Elapsed both stay at 0.25, and after Play the tween
    // needs two more frames to reach 0.5.
    Frames(4);
    EXPECT_FLOAT_EQ(Pos().x, 0.25f);
    EXPECT_FLOAT_EQ(h.Elapsed(), 0.25f);
    h.Play();
    Frames(2);
    EXPECT_FLOAT_EQ(Pos().x, 0.5f);

    h.Complete();
    EXPECT_EQ(Pos().x, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
    // Everything on a finished handle is harmless.
    h.Complete();
    h.Kill(true);
    h.Pause();
    // The 10 makes a late callback stand out: if it were ever attached and run, the count below
    // would jump past 1.
    h.SetEase(Ease::InBack).SetLoops(3).OnComplete([&] { completes += 10; });
    Frames(2);
    EXPECT_EQ(completes, 1);

    auto k = Tween::MoveX(box, 5, 1.0f).OnComplete([&] { ++completes; });
    // A plain Kill leaves the value where it is and runs no OnComplete; Kill(true), used further
    // down, applies the end value and runs it.
    k.Kill();
    Frames(10);
    EXPECT_EQ(Pos().x, 1);
    EXPECT_EQ(completes, 1);

    auto kc = Tween::MoveX(box, 5, 1.0f).OnComplete([&] { ++completes; });
    kc.Kill(true);
    EXPECT_EQ(Pos().x, 5);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, AHandleNeverReachesALaterTweenInTheSameSlot) {
    auto old = Tween::MoveX(box, 1, 1.0f);
    // Killing first leaves the place free for the next tween. Through the old handle, Kill and
    // Pause must then leave fresh both active and playing.
    old.Kill();
    auto fresh = Tween::MoveY(box, 1, 1.0f);
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    old.Pause();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
}

TEST_F(TweenTest, AHandleFromAnEarlierRuntimeReadsAsGone) {
    engine::TweenHandle kept;
    {
        engine::Runtime inner;
        auto* o = engine::GameObject::Create("o");
        // The handle is declared outside the block, so it outlives the runtime that owns its
        // tween.
        kept = Tween::MoveX(o, 1, 1.0f);
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    kept.Kill();
    Tween::MoveX(box, 1, 1.0f);  // the first tween of this runtime
    // Checked again because a first tween in one runtime could look like the first tween of
    // another to a handle that compared too little.
    EXPECT_FALSE(kept.IsActive());
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedDiesSilently) {
    int calls = 0;
    auto move = Tween::MoveX(box, 1, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    float v = 0;
    // The last argument ties a value tween to an object, so it dies with box although it does not
    // touch the transform.
    auto value = Tween::Value(0.f, 1.f, 1.0f, [&](float x) { v = x; }, box);
    Frames(1);
    // The first frame already ran OnUpdate, so the count is cleared to watch what happens after
    // the destruction.
    calls = 0;
    const float seen = v;
    engine::GameObject::Destroy(box);
    Frames(3);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(v, seen);

    // Completing a tween of a dead object only removes it.
    auto* other = engine::GameObject::Create("other");
    Tween::MoveX(other, 1, 1.0f).SetId("gone").OnComplete([&] { ++calls; });
    engine::GameObject::Destroy(other);
    // Kill by id returns how many tweens it ended. The dead object's tween still counts as one,
    // but its OnComplete is not run even with true.
    EXPECT_EQ(Tween::Kill("gone", true), 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, TweensWithoutAnObjectAreNotStarted) {
    engine::LogCapture log;
    // The failed call still returns a handle that can be chained, so SetId here has no effect. A
    // null setter and a null shake target also give inactive handles.
    auto h = Tween::Move(nullptr, Vec3(1), 1.0f).SetId("x");
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(log.Contains("Move"));
    EXPECT_FALSE(Tween::Value(0.f, 1.f, 1.f, nullptr).IsActive());
    EXPECT_FALSE(Tween::ShakePosition(nullptr, 1.f, Vec3(1)).IsActive());
}

// Notes the object's world x at each LateUpdate, which shows where in a frame the tweens write.
class LateRecorder : public engine::Component {
public:
    std::vector<float> seen;
    void LateUpdate() override { seen.push_back(transform().position().x); }
};

TEST_F(TweenTest, TweensAdvanceAfterLateUpdate) {
    auto* recorder = box->AddComponent<LateRecorder>();
    Tween::MoveX(box, 1, 0.25f).SetEase(Ease::Linear);
    Frames(2);
    // LateUpdate of each frame still sees the value of the frame before.
    EXPECT_EQ(recorder->seen, (std::vector<float>{0.0f, 0.5f}));
    EXPECT_EQ(Pos().x, 1);
}

TEST_F(TweenTest, ShakesReturnToTheStartAndRepeatWithTheSeed) {
    // Seeds the generator, resets the position and plays the shake to its end in 8 frames. Nothing
    // is left over for the second run, so equal seeds must give equal paths.
    auto shake = [&](std::uint64_t seed) {
        engine::Random::Seed(seed);
        box->transform().SetLocalPosition(Vec3(10, 20, 30));
        Tween::ShakePosition(box, 1.0f, Vec3(5, 5, 0), 10, 90).SetEase(Ease::Linear);
        std::vector<Vec3> path;
        for (int i = 0; i < 8; ++i) {
            runtime.Step(kFrame);
            path.push_back(box->transform().localPosition());
        }
        return path;
    };
    const auto a = shake(7), b = shake(7);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.back(), Vec3(10, 20, 30));
    bool moved = false;
    for (const Vec3& p : a) {
        EXPECT_EQ(p.z, 30);  // no strength on z
        EXPECT_LE(std::abs(p.x - 10), 5.0f);
        // Without this a shake that stood still would pass the other checks; half a unit is a
        // tenth of the strength.
        moved = moved || glm::length(p - Vec3(10, 20, 30)) > 0.5f;
    }
    EXPECT_TRUE(moved);
}

TEST_F(TweenTest, ObjectsWithTweensCanBeDestroyedWithTheRuntime) {
    // Tear-down order: objects go before the manager; nothing may touch them after.
    auto inner = std::make_unique<engine::Runtime>();
    auto* o = engine::GameObject::Create("o");
    int completes = 0;
    Tween::MoveX(o, 1, 1.0f).OnComplete([&] { ++completes; });
    inner->Step(kFrame);
    // Destroying the runtime with a tween still under way must not complete it. The counter is
    // declared outside the runtime, so a stray callback would be seen.
    inner.reset();
    EXPECT_EQ(completes, 0);
}

}  // namespace
