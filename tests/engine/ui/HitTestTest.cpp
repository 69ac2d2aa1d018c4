/*
 * Checks which collider a UI point lands on, and how the path-based Tap explains a touch it cannot
 * make. Candidates are ranked by camera depth, then sorting order, then tree order; touch masks,
 * disabled or inactive objects and clipping panels take them out of the running. Most tests ask
 * through HitAt() in UI units and change one condition at a time between queries. The Tap tests go
 * further and count the clicks that come out.
 */
#include <functional>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITouch.h"

using engine::UISystem;
using engine::Vec2;

namespace {

class HitTest : public uitest::UiTest {
protected:
    // Turns the collider that was hit into its object and keeps null for a miss, so tests can
    // compare with nullptr.
    engine::GameObject* HitAt(Vec2 p) {
        auto* c = UISystem::HitTest(p);
        return c ? c->gameObject() : nullptr;
    }
};

TEST_F(HitTest, FrontMostBySortingOrderThenTreeOrder) {
    auto* back = Button("Back", {0, 0}, {200, 200}, 5);
    auto* front = Button("Front", {50, 0}, {200, 200}, 10);
    auto* later = Button("Later", {0, 0}, {40, 40}, 10);  // same order as Front, later in the tree
    EXPECT_EQ(HitAt({0, 0}), later->gameObject());
    // Later reaches only -20..20 and Front starts at x -50, so (-40, 0) lies on Front and Back,
    // and order 10 beats 5. At (-90, 90) only Back is left.
    EXPECT_EQ(HitAt({-40, 0}), front->gameObject());
    EXPECT_EQ(HitAt({-90, 90}), back->gameObject());
    EXPECT_EQ(HitAt({500, 300}), nullptr);
    // A child comes after its parent in tree order.
    auto* child = Button("Child", {0, 0}, {20, 20}, 5, 0, back->gameObject());
    // Moved to x -90..-70, clear of Front, so the child competes with its parent alone at the same
    // order of 5.
    child->gameObject()->transform().SetLocalPosition({-80, -80, 0});
    EXPECT_EQ(HitAt({-80, -80}), child->gameObject());
}

TEST_F(HitTest, CameraDepthComesBeforeSortingOrder) {
    camera->cullingMask = engine::LayerBit(5);
    auto* dialogCam = Node("DialogCamera1")->AddComponent<engine::UICamera>();
    dialogCam->depth = 2;
    dialogCam->cullingMask = engine::LayerBit(11);
    // Screen has by far the higher sorting order, 100 against 0, so Dialog can win only through
    // its camera's depth.
    auto* screen = Button("Screen", {0, 0}, {100, 100}, 100, 5);
    auto* dialog = Button("Dialog", {0, 0}, {100, 100}, 0, 11);
    EXPECT_EQ(HitAt({0, 0}), dialog->gameObject());
    dialogCam->depth = -1;
    EXPECT_EQ(HitAt({0, 0}), screen->gameObject());
}

TEST_F(HitTest, TouchMasksFilterLayersAndDisabledCollidersLetTouchesThrough) {
    auto* screen = Button("Screen", {0, 0}, {100, 100}, 0, 5);
    auto* dialog = Button("Dialog", {0, 0}, {100, 100}, 10, 11);
    camera->touchMask = engine::LayerBit(5);
    EXPECT_EQ(HitAt({0, 0}), screen->gameObject());  // the dialog's layer is not touchable
    camera->touchMask = engine::LayerBit(11);
    EXPECT_EQ(HitAt({0, 0}), dialog->gameObject());
    // With the dialog's collider off the touch falls through to Screen, but the mask still accepts
    // only layer 11, so nothing is hit. Opening the mask afterwards lets Screen answer.
    dialog->collider()->SetEnabled(false);
    EXPECT_EQ(HitAt({0, 0}), nullptr);
    camera->touchMask = -1;
    EXPECT_EQ(HitAt({0, 0}), screen->gameObject());
    camera->SetEnabled(false);  // no camera: nothing receives touches
    EXPECT_EQ(HitAt({0, 0}), nullptr);
    EXPECT_FALSE(UISystem::LayerReceivesTouches(5));
}

TEST_F(HitTest, ALayerReceivesTouchesOnlyThroughALiveCamera) {
    camera->touchMask = engine::LayerBit(5);
    engine::GameObject* holder = Node("DialogHolder");
    auto* dialogCam = Node("DialogCamera", holder)->AddComponent<engine::UICamera>();
    dialogCam->touchMask = engine::LayerBit(11);
    EXPECT_TRUE(UISystem::LayerReceivesTouches(5));
    EXPECT_TRUE(UISystem::LayerReceivesTouches(11));  // a camera below the root counts too
    EXPECT_FALSE(UISystem::LayerReceivesTouches(12));
    const struct {
        const char* what;
        std::function<void()> change, undo;
    } cases[] = {
        {"camera disabled", [&] { dialogCam->SetEnabled(false); }, [&] { dialogCam->SetEnabled(true); }},
        {"parent inactive", [&] { holder->SetActive(false); }, [&] { holder->SetActive(true); }},
        {"own node inactive", [&] { dialogCam->gameObject()->SetActive(false); },
         [&] { dialogCam->gameObject()->SetActive(true); }},
    };
    // Each change is undone and checked again, so the cases stay independent. Layer 5 is asked as
    // well, to show that losing one camera leaves the other's layers alone.
    for (const auto& c : cases) {
        c.change();
        EXPECT_FALSE(UISystem::LayerReceivesTouches(11)) << c.what;
        EXPECT_TRUE(UISystem::LayerReceivesTouches(5)) << c.what;
        c.undo();
        EXPECT_TRUE(UISystem::LayerReceivesTouches(11)) << c.what;
    }
    // No step runs before the next check, so a camera waiting to be destroyed must already be
    // ignored.
    engine::GameObject::Destroy(dialogCam->gameObject());  // queued: gone for touches at once
    EXPECT_FALSE(UISystem::LayerReceivesTouches(11));
}

TEST_F(HitTest, InactiveObjectsAreNotHit) {
    auto* b = Button("B", {0, 0}, {100, 100});
    b->gameObject()->SetActive(false);
    EXPECT_EQ(HitAt({0, 0}), nullptr);
    b->gameObject()->SetActive(true);
    // The button itself is active again here; an inactive ancestor is enough to hide it from
    // touches.
    root->SetActive(false);
    EXPECT_EQ(HitAt({0, 0}), nullptr);
}

TEST_F(HitTest, InputBlockerCoversTheWholeScreenOnItsLayer) {
    auto* b = Button("B", {300, 200}, {50, 50}, 0, 5);
    auto* blocker = Node("Blocker", nullptr, {0, 0}, 13);
    // The sprite only supplies order 50. With its size of zero, the hits at the button and near
    // the lower left corner, (-630, -350), must come from the blocker's full-screen cover.
    Sprite(blocker, {0, 0}, 50);
    blocker->AddComponent<engine::UIInputBlocker>();
    EXPECT_EQ(HitAt({300, 200}), blocker);
    EXPECT_EQ(HitAt({-630, -350}), blocker);
    camera->touchMask = engine::LayerBit(5);  // the blocker's layer stops receiving touches
    EXPECT_EQ(HitAt({300, 200}), b->gameObject());
}

TEST_F(HitTest, ClippingPanelHidesCollidersOutsideIt) {
    auto* view = Node("View");
    auto* panel = view->AddComponent<engine::UIPanel>();
    panel->clipping = true;
    panel->clipSize = {100, 100};
    auto* inside = Button("Inside", {0, 0}, {40, 40}, 0, 0, view);
    auto* half = Button("Half", {60, 0}, {40, 40}, 0, 0, view);  // spans x 40..80, view ends at 50
    auto* outside = Button("Outside", {200, 0}, {40, 40}, 0, 0, view);
    EXPECT_EQ(HitAt({0, 0}), inside->gameObject());
    EXPECT_EQ(HitAt({45, 0}), half->gameObject());
    // x 70 is inside the collider's 40..80 but past the view's edge at 50: the clip cuts the
    // collider, it does not drop it whole. Outside, at 180..220, has no part left.
    EXPECT_EQ(HitAt({70, 0}), nullptr);
    EXPECT_EQ(HitAt({200, 0}), nullptr);
    (void)outside;
}

TEST_F(HitTest, TapReportsWhyItCannotTouch) {
    auto* screen = Node("MainInterface", nullptr, {0, 0}, 5);
    auto* start = Button("StartButton", {0, 0}, {100, 60}, 0, 5, screen);
    auto* hidden = Button("Hidden", {200, 0}, {50, 50}, 0, 5, screen);
    hidden->gameObject()->SetActive(false);
    auto* faded = Button("Faded", {-200, 0}, {50, 50}, 0, 5, screen);
    faded->GetComponent<engine::UISprite>()->SetAlpha(0);
    Button("Offscreen", {900, 0}, {50, 50}, 0, 5, screen);
    auto* bare = Node("Bare", screen, {0, 200}, 5);
    Sprite(bare, {50, 50});

    struct Case {
        const char* path;
        const char* reason;
    };
    // Each path meets a different obstacle: a wrong name, an inactive object, zero alpha, a place
    // past the screen edge (x 875..925 against 640), and a visible sprite with nothing to touch.
    const Case cases[] = {
        {"MainInterface/Nope", "not found"},
        {"MainInterface/Hidden", "not visible"},
        {"MainInterface/Faded", "not visible"},
        {"MainInterface/Offscreen", "not visible"},
        {"MainInterface/Bare", "no collider"},
    };
    for (const auto& c : cases) {
        const engine::TapResult r = engine::Tap(c.path);
        EXPECT_FALSE(r) << c.path;
        EXPECT_EQ(r.reason, c.reason) << c.path;
    }

    int clicks = 0;
    start->onClick.Add([&] { ++clicks; });
    EXPECT_TRUE(engine::Tap("MainInterface/StartButton"));
    EXPECT_TRUE(engine::Tap("UIRoot/MainInterface/StartButton"));  // the full path works too
    EXPECT_EQ(clicks, 2);

    // The button sits on layer 5, so a mask of layer 11 alone refuses it. The mask is opened again
    // afterwards so that the next refusal has a different cause.
    camera->touchMask = engine::LayerBit(11);
    EXPECT_EQ(engine::Tap("MainInterface/StartButton").reason, "layer not receiving touches");
    camera->touchMask = -1;

    auto* cover = Node("Cover", nullptr, {30, 0}, 11);
    // Cover's sprite spans x -20..80, across the button's middle at 0, and order 10 puts it in
    // front. The reason names the coverer by its full path, and the click count stays at 2.
    Sprite(cover, {100, 100}, 10);
    cover->AddComponent<engine::UIBoxCollider>();
    EXPECT_EQ(engine::Tap("MainInterface/StartButton").reason, "covered by UIRoot/Cover");
    EXPECT_EQ(clicks, 2);
}

TEST_F(HitTest, TapTouchesTheVisiblePartOfAHalfCoveredOrClippedButton) {
    auto* view = Node("View");
    auto* panel = view->AddComponent<engine::UIPanel>();
    panel->clipping = true;
    panel->clipSize = {100, 100};
    auto* b = Button("Half", {60, 0}, {40, 40}, 0, 0, view);
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    const engine::TapResult r = engine::Tap("View/Half");
    ASSERT_TRUE(r) << r.reason;
    // The button spans x 40..80 and the view ends at 50, so its own centre, 60, is clipped away.
    // Tap aims at the middle of what is left.
    EXPECT_NEAR(r.point.x, 45.0f, 1e-3f);  // the middle of x 40..50
    EXPECT_EQ(clicks, 1);
    // The button keeps its own alpha; a panel faded to zero above it is enough to make Tap refuse.
    panel->alpha = 0;
    EXPECT_EQ(engine::Tap("View/Half").reason, "not visible");
}

// Two branches share the same path. The inactive one comes first in the tree, so taking the first
// match would return the wrong object.
TEST_F(HitTest, FindPrefersAnActiveMatch) {
    auto* a = Node("Box");
    Node("Item", a);
    a->SetActive(false);
    auto* b = Node("Box");
    auto* live = Node("Item", b);
    EXPECT_EQ(engine::FindUIObject("Box/Item"), live);
    b->SetActive(false);
    EXPECT_NE(engine::FindUIObject("Box/Item"), nullptr);  // inactive ones are found too
    EXPECT_EQ(engine::FindUIObject(""), nullptr);
}

}  // namespace
