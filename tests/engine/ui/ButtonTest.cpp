/*
 * Drives buttons with simulated touches, with their own Click() and with the path-based Press and
 * Release, then checks which events fired and in what order. Watched() ties a button's three
 * events to one shared log, so a single vector comparison covers order, position and absence.
 * Touches go in as window pixels while the log holds UI units: the UI origin is the window's
 * centre, and at 1280 x 720 one pixel is one unit, so UI = pixel - (640, 360). Later tests change
 * the scale, colliders, masks and active state between press and release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UITouch.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

// Records what a button hears, positions included.
class ButtonTest : public uitest::UiTest {
protected:
    // The handlers copy the name but reach the log through this, so several watched buttons write
    // into one sequence. Click carries no position, which is why its entry is the bare name.
    engine::UIButton* Watched(const std::string& name, Vec2 at, Vec2 size, int order = 0) {
        auto* b = Button(name, at, size, order);
        b->onPress.Add([this, name](Vec2 p) { log.push_back(name + ".press " + Pos(p)); });
        b->onRelease.Add([this, name](Vec2 p) { log.push_back(name + ".release " + Pos(p)); });
        b->onClick.Add([this, name] { log.push_back(name + ".click"); });
        return b;
    }
    // The casts cut fractions towards zero, so expected entries are whole UI units; a position of
    // 119.9 would read as 119.
    static std::string Pos(Vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(ButtonTest, TouchPressReleaseOverTheButtonClicks) {
    Watched("Go", {100, 0}, {100, 100});
    // Window pixels at 1280 x 720: UI (100, 0) is pixel (740, 360).
    Touch(1, {740, 360}, TouchPhase::Began);
    EXPECT_EQ(log, (Log{"Go.press 100,0"}));
    Touch(1, {760, 370}, TouchPhase::Ended);
    // The release is at (760 - 640, 370 - 360) = (120, 10), still inside the button's x 50..150
    // and y -50..50. The release handler runs before the click handler.
    EXPECT_EQ(log, (Log{"Go.press 100,0", "Go.release 120,10", "Go.click"}));
}

TEST_F(ButtonTest, ReleaseAwayFromTheButtonDoesNotClick) {
    Watched("Go", {0, 0}, {100, 100});
    Watched("Other", {300, 0}, {100, 100});
    Touch(1, {640, 360}, TouchPhase::Began);
    // Pixel 940 is UI x 300, the centre of Other, so the touch ends squarely on a button that
    // never saw its press.
    Touch(1, {640 + 300, 360}, TouchPhase::Moved);
    Touch(1, {640 + 300, 360}, TouchPhase::Ended);
    // The release goes to the button that was pressed; the other hears nothing.
    EXPECT_EQ(log, (Log{"Go.press 0,0", "Go.release 300,0"}));
}

TEST_F(ButtonTest, TwoTouchesHoldTwoButtonsApart) {
    auto* left = Watched("Left", {-300, 0}, {100, 100});
    auto* right = Watched("Right", {300, 0}, {100, 100});
    // Both touches are queued before one step, so the two presses arrive in the same frame. Pixels
    // 340 and 940 are UI x -300 and 300.
    runtime.input().AddTouch({1, {340, 360}, TouchPhase::Began});
    runtime.input().AddTouch({2, {940, 360}, TouchPhase::Began});
    runtime.Step(1.0f / 30.0f);
    EXPECT_TRUE(left->IsPressed());
    EXPECT_TRUE(right->IsPressed());
    Touch(1, {340, 360}, TouchPhase::Ended);
    // Presses are kept per touch id: ending touch 1 lets go of Left and must leave touch 2's hold
    // on Right alone.
    EXPECT_FALSE(left->IsPressed());
    EXPECT_TRUE(right->IsPressed());
}

TEST_F(ButtonTest, HalfSizeWindowMapsTouchesToTheSameButton) {
    runtime.input().SetScreenSize(640, 360);
    Watched("Go", {100, 50}, {20, 20});
    // The window's centre is now (320, 180). The touch is (50, 25) pixels from it, which doubles
    // to UI (100, 50), the middle of the button.
    Touch(1, {320 + 50, 180 + 25}, TouchPhase::Began);  // half a pixel per UI unit
    Touch(1, {320 + 50, 180 + 25}, TouchPhase::Ended);
    EXPECT_EQ(log, (Log{"Go.press 100,50", "Go.release 100,50", "Go.click"}));
}

TEST_F(ButtonTest, ATouchStartingOnNothingReachesNoButton) {
    Watched("Go", {0, 0}, {100, 100});
    // Pixel (1200, 700) is UI (560, 340), far outside the button's -50..50. What a touch can press
    // is settled when it begins, so sliding onto the button later does nothing.
    Touch(1, {1200, 700}, TouchPhase::Began);
    Touch(1, {640, 360}, TouchPhase::Moved);
    Touch(1, {640, 360}, TouchPhase::Ended);
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, ACovererSwallowsTheTouch) {
    Watched("Under", {0, 0}, {100, 100}, 0);
    auto* blocker = Node("Blocker");
    // The sprite has no size; it is there to give the blocker sorting order 5, above the button's
    // 0. The blocker itself covers the touch point in spite of the empty sprite.
    Sprite(blocker, {0, 0}, 5);
    blocker->AddComponent<engine::UIInputBlocker>();
    Touch(1, {640, 360}, TouchPhase::Began);
    Touch(1, {640, 360}, TouchPhase::Ended);
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, CancelledOrRestartedTouchesReleaseWithoutClicking) {
    Watched("Go", {0, 0}, {100, 100});
    Touch(1, {640, 360}, TouchPhase::Began);
    // Cancelling still sends a release, at the place of the press, so a listener that reacts to
    // press is not left hanging. The click is what gets withheld.
    runtime.Service<engine::UIEventSystem>().CancelAll();
    Touch(1, {640, 360}, TouchPhase::Ended);  // nothing held any more
    EXPECT_EQ(log, (Log{"Go.press 0,0", "Go.release 0,0"}));
    log.clear();
    // A touch id that begins again without an end (a lost event) lets go of the first press.
    Touch(2, {640, 360}, TouchPhase::Began);
    // The forced release reports the new touch's position (10, 0), not the old one, and comes
    // before the new press.
    Touch(2, {650, 360}, TouchPhase::Began);
    EXPECT_EQ(log, (Log{"Go.press 0,0", "Go.release 10,0", "Go.press 10,0"}));
}

TEST_F(ButtonTest, ColliderSwitchedOffBetweenPressAndReleaseGivesNoClick) {
    auto* b = Watched("Go", {0, 0}, {100, 100});
    Touch(1, {640, 360}, TouchPhase::Began);
    // The held button still gets its release, because that follows the press and not a new hit.
    // The click needs the touch to end over a live collider, and there is none now.
    b->collider()->SetEnabled(false);
    Touch(1, {640, 360}, TouchPhase::Ended);
    EXPECT_EQ(log, (Log{"Go.press 0,0", "Go.release 0,0"}));
}

// Click() goes through the same gates as a finger: collider and button enabled, object active, and
// the button's layer accepted by a camera's touch mask. Its return value says whether the click
// went out.
TEST_F(ButtonTest, ProgrammaticClickHonoursColliderAndInputLayer) {
    auto* b = Watched("Go", {0, 0}, {100, 100});
    b->gameObject()->SetLayer(5);
    struct Case {
        const char* what;
        bool colliderOn, buttonOn;
        int touchMask;
        bool clicks;
    };
    const Case cases[] = {
        {"touchable", true, true, -1, true},
        {"layer in the mask", true, true, engine::LayerBit(5), true},
        {"layer not in the mask", true, true, engine::LayerBit(11), false},
        {"collider off", false, true, -1, false},
        {"button off", true, false, -1, false},
    };
    // Each round sets all three switches again, so no case depends on the one before it. A mask of
    // -1 has every bit set and accepts every layer.
    for (const auto& c : cases) {
        log.clear();
        b->collider()->SetEnabled(c.colliderOn);
        b->SetEnabled(c.buttonOn);
        camera->touchMask = c.touchMask;
        EXPECT_EQ(b->Click(), c.clicks) << c.what;
        // One entry, not three: a programmatic click fires onClick without a press or release
        // around it.
        EXPECT_EQ(log.size(), c.clicks ? 1u : 0u) << c.what;
    }
    // Everything is switched back on first, so the refusal below can only come from the inactive
    // object.
    b->collider()->SetEnabled(true);
    b->SetEnabled(true);
    camera->touchMask = -1;
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(b->Click());
}

TEST_F(ButtonTest, HandlersCanBeRemovedAndCounted) {
    auto* b = Button("Go", {0, 0}, {100, 100});
    EXPECT_FALSE(b->HasClickHandler());
    int n = 0;
    const int id = b->onClick.Add([&] { ++n; });
    // A handler that removes itself while the click fires.
    int once = 0;
    // The id must exist before the lambda that captures it by reference, since Add returns it only
    // afterwards. The handler reads the variable when the click fires, by which time it is set.
    int selfId = 0;
    selfId = b->onClick.Add([&] {
        ++once;
        b->onClick.Remove(selfId);
    });
    EXPECT_TRUE(b->HasClickHandler());
    b->Click();
    // The first click runs both handlers and the second only the counter, giving n = 2 and once =
    // 1. Removing a handler while the event is firing must not disturb the others.
    b->Click();
    EXPECT_EQ(n, 2);
    EXPECT_EQ(once, 1);
    b->onClick.Remove(id);
    EXPECT_FALSE(b->HasClickHandler());
}

TEST_F(ButtonTest, HarnessPressAndReleaseHoldAButton) {
    auto* screen = Node("GamePlayerUI");
    auto* b = Button("LeftButton", {-500, -250}, {120, 120}, 0, 0, screen);
    b->onPress.Add([&](Vec2 p) { log.push_back("press " + Pos(p)); });
    b->onRelease.Add([&](Vec2 p) { log.push_back("release " + Pos(p)); });
    b->onClick.Add([&] { log.push_back("click"); });
    // Release answers with a reason instead of doing nothing silently when no press is held on
    // that path.
    EXPECT_EQ(engine::Release("GamePlayerUI/LeftButton").reason, "not pressed");
    ASSERT_TRUE(engine::Press("GamePlayerUI/LeftButton"));
    EXPECT_TRUE(b->IsPressed());
    // No touch event arrives during these five frames; the hold lasts until Release and does not
    // time out.
    for (int i = 0; i < 5; ++i) runtime.Step(1.0f / 30.0f);
    EXPECT_TRUE(b->IsPressed());  // held across frames
    ASSERT_TRUE(engine::Release("GamePlayerUI/LeftButton"));
    EXPECT_EQ(log, (Log{"press -500,-250", "release -500,-250", "click"}));
    // Hidden while held: the release still reaches it, without a click.
    log.clear();
    ASSERT_TRUE(engine::Press("GamePlayerUI/LeftButton"));
    // Deactivating the parent clears the pressed state at once. The later Release still succeeds,
    // and the log shows exactly one release.
    screen->SetActive(false);
    EXPECT_FALSE(b->IsPressed());
    EXPECT_TRUE(engine::Release("GamePlayerUI/LeftButton"));
    EXPECT_EQ(log, (Log{"press -500,-250", "release -500,-250"}));
}

TEST_F(ButtonTest, PressAnimationScalesUpWhileHeldAndBack) {
    auto* o = Node("Go");
    o->transform().SetLocalScale({2, 2, 1});  // the rest scale, read when the button wakes
    o->AddComponent<engine::UIBoxCollider>()->size = {50, 50};
    auto* b = o->AddComponent<engine::UIButton>();
    b->pressAnimation = true;
    b->pressedScale = {1.5f, 1.5f, 1.5f};
    b->pressDuration = 0.1f;
    Touch(1, {640, 360}, TouchPhase::Began);
    // Six steps of 1/30 s make 0.2 s, twice the press duration, so the animation has settled. The
    // pressed scale multiplies the rest scale: 2 x 1.5 = 3.
    for (int i = 0; i < 6; ++i) runtime.Step(1.0f / 30.0f);
    EXPECT_NEAR(b->transform().localScale().x, 3.0f, 1e-3f);
    Touch(1, {640, 360}, TouchPhase::Ended);
    for (int i = 0; i < 6; ++i) runtime.Step(1.0f / 30.0f);
    EXPECT_NEAR(b->transform().localScale().x, 2.0f, 1e-3f);
    // Switched off mid-press: back to rest at once.
    Touch(1, {640, 360}, TouchPhase::Began);
    runtime.Step(1.0f / 30.0f);
    b->SetPressAnimationEnabled(false);
    EXPECT_NEAR(b->transform().localScale().x, 2.0f, 1e-3f);
    // Ending the touch after the switch-off must not start a return animation; the scale stays at
    // 2.
    Touch(1, {640, 360}, TouchPhase::Ended);
    EXPECT_NEAR(b->transform().localScale().x, 2.0f, 1e-3f);
}

TEST_F(ButtonTest, HiddenWhilePressedComesBackAtRestScale) {
    auto* b = Button("Go", {0, 0}, {100, 100});
    b->pressAnimation = true;
    Touch(1, {640, 360}, TouchPhase::Began);
    for (int i = 0; i < 6; ++i) runtime.Step(1.0f / 30.0f);
    EXPECT_GT(b->transform().localScale().x, 1.05f);
    // No step runs between hiding and showing, so the rest scale has to be restored by the change
    // of active state itself and not by the animation.
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.0f);
}

}  // namespace
