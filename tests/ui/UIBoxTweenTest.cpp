/*
 * Runs UIBoxTween on a real engine runtime, stepped by a thirtieth of a second, and checks where
 * the box starts, where it ends and when it is switched off. The tests call the show or hide
 * method, compare local position and scale, and step on where movement is expected. The quality
 * level is a static that outlives a test, so the fixture sets it to High before and after, because
 * one test lowers it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Tween.h"
#include "ui/QualitySetting.h"
#include "ui/UIBoxTween.h"

namespace zk {
namespace {

using engine::Vec3;

class BoxTween : public ::testing::Test {
protected:
    void SetUp() override {
        QualitySetting::deviceQualityLevel = DeviceQualityLevel::High;
        box = engine::GameObject::Create("Setting");
        tween = box->AddComponent<UIBoxTween>();
        runtime.Step(1.0f / 30);
    }
    void TearDown() override { QualitySetting::deviceQualityLevel = DeviceQualityLevel::High; }
    void Run(float seconds) {
        // Stops at the first whole step at or past the asked time: 0.05 s runs two steps, about
        // 0.067 s.
        for (float t = 0; t < seconds; t += 1.0f / 30) runtime.Step(1.0f / 30);
    }
    const Vec3& Pos() const { return box->transform().localPosition(); }
    const Vec3& Scale() const { return box->transform().localScale(); }

    engine::Runtime runtime;
    engine::GameObject* box = nullptr;
    UIBoxTween* tween = nullptr;
};

TEST_F(BoxTween, EveryShowModeStartsAtItsParkingPlaceAndEndsAtRest) {
    struct Case {
        _ShowTweenMode mode;
        Vec3 startPos, startScale;
    };
    const Case cases[] = {
        {_ShowTweenMode::LeftToRight, {-1000, 0, 0}, {1, 1, 1}},
        {_ShowTweenMode::RightToLeft, {1000, 0, 0}, {1, 1, 1}},
        {_ShowTweenMode::TopToBottom, {0, 1000, 0}, {1, 1, 1}},
        {_ShowTweenMode::BottomToTop, {0, -1000, 0}, {1, 1, 1}},
        {_ShowTweenMode::Enlarge, {0, 0, 0}, {0, 0, 0}},
        {_ShowTweenMode::HorizontalEnlarge, {0, 0, 0}, {0, 1, 0}},
        {_ShowTweenMode::VerticalEnlarge, {0, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const int mode = static_cast<int>(c.mode);
        // A displaced and doubled box shows that each mode sets both position and scale; a slide
        // that set only the position would leave the scale at 2.
        box->transform().SetLocalPosition({5, 5, 5});
        box->transform().SetLocalScale({2, 2, 2});
        tween->ShowTweenMode = c.mode;
        tween->ShowUIBoxTween();
        // No step has run yet, so the starting pose must be set inside the show call itself.
        EXPECT_EQ(Pos(), c.startPos) << mode;
        EXPECT_EQ(Scale(), c.startScale) << mode;
        EXPECT_TRUE(engine::Tween::IsTweening("ShowSetting")) << mode;
        // The extra 0.1 s absorbs step rounding, so the final pose is reached before the exact
        // comparison.
        Run(tween->ShowDuration + 0.1f);
        EXPECT_EQ(Pos(), Vec3(0, 0, 0)) << mode;
        EXPECT_EQ(Scale(), Vec3(1, 1, 1)) << mode;
    }
}

TEST_F(BoxTween, EveryHideModeLeavesTheOtherWayAndDeactivatesAtTheEnd) {
    struct Case {
        _HideTweenMode mode;
        Vec3 endPos, endScale;
    };
    // An exit goes on in its named direction: LeftToRight enters from -1000 to 0 and leaves from 0
    // to 1000.
    const Case cases[] = {
        {_HideTweenMode::LeftToRight, {1000, 0, 0}, {1, 1, 1}},
        {_HideTweenMode::RightToLeft, {-1000, 0, 0}, {1, 1, 1}},
        {_HideTweenMode::TopToBottom, {0, -1000, 0}, {1, 1, 1}},
        {_HideTweenMode::BottomToTop, {0, 1000, 0}, {1, 1, 1}},
        {_HideTweenMode::Shrink, {0, 0, 0}, {0, 0, 0}},
        {_HideTweenMode::HorizontalShrink, {0, 0, 0}, {0, 1, 0}},
        {_HideTweenMode::VerticalShrink, {0, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const int mode = static_cast<int>(c.mode);
        // The case before this one ended with the box switched off.
        box->SetActive(true);
        box->transform().SetLocalPosition({0, 0, 0});
        box->transform().SetLocalScale({1, 1, 1});
        tween->HideTweenMode = c.mode;
        tween->HideUIBoxTween();
        runtime.Step(1.0f / 30);
        EXPECT_TRUE(box->activeSelf()) << mode << ": still leaving";
        Run(tween->HideDuration + 0.1f);
        EXPECT_FALSE(box->activeSelf()) << mode;
        EXPECT_EQ(Pos(), c.endPos) << mode;
        EXPECT_EQ(Scale(), c.endScale) << mode;
    }
}

TEST_F(BoxTween, BelowHighQualityBoxesJumpToTheirEnd) {
    QualitySetting::deviceQualityLevel = DeviceQualityLevel::Middle;
    tween->ShowTweenMode = _ShowTweenMode::LeftToRight;
    tween->ShowUIBoxTween();
    // Read without a step in between, so the jump must be done when the call returns.
    EXPECT_EQ(Pos(), Vec3(0, 0, 0));
    EXPECT_FALSE(engine::Tween::IsTweening("ShowSetting"));

    tween->HideTweenMode = _HideTweenMode::Shrink;
    tween->HideUIBoxTween();
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(Scale(), Vec3(0, 0, 0));
}

TEST_F(BoxTween, WithoutMovementTheBoxIsPlacedAndHiddenAtOnce) {
    tween->TweenEnabled = false;
    // A target other than zero proves that the resting place comes from ShowPos.
    tween->ShowPos = {10, 20, 0};
    box->transform().SetLocalScale({3, 3, 3});
    tween->ShowUIBoxTween();
    EXPECT_EQ(Pos(), Vec3(10, 20, 0));
    EXPECT_EQ(Scale(), Vec3(1, 1, 1));
    tween->HideUIBoxTween();
    EXPECT_FALSE(box->activeSelf());
}

TEST_F(BoxTween, ReopeningAClosingBoxStopsTheExitSoItStaysUp) {
    tween->HideUIBoxTween();
    Run(0.1f);
    tween->ShowUIBoxTween();
    // Gives a leftover exit time to go on; it would move the box off zero or switch it off.
    Run(1.0f);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(Pos(), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace zk
