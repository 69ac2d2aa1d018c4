/*
 * Exercises the scroll view, slider, grid layout and particle components, mainly through the
 * positions and values they produce. The slider and scroll fixtures build their node tree first,
 * then add the component while its node is inactive, so its fields are in place when activation
 * wakes it. Touches come in window pixels, with the UI origin at (640, 360); grid and particle
 * tests call the component or step the runtime instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "engine/ui/UIGridLayout.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UITouch.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

class SliderTest : public uitest::UiTest {
protected:
    // The bar is 200 wide and centred on 0, so a value v puts the thumb at x = (v - 0.5) x 200.
    // The listener is added last, after activation, so the heard list starts empty for the tests.
    void SetUp() override {
        auto* o = Node("Volume", nullptr, {0, 0});
        o->AddComponent<engine::UIBoxCollider>()->size = {200, 20};
        fill = Sprite(Node("Fill", o), {200, 20});
        fill->type = engine::UISpriteType::Filled;
        thumb = Node("Thumb", o);
        o->SetActive(false);  // fields first, as a template sets them
        slider = o->AddComponent<engine::UISlider>();
        slider->foreground = fill;
        slider->thumb = thumb;
        slider->value = 0.5f;
        o->SetActive(true);
        slider->onValueChanged.Add([this](float v) { heard.push_back(v); });
    }
    engine::UISlider* slider = nullptr;
    engine::UISprite* fill = nullptr;
    engine::GameObject* thumb = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, ValueIsClampedAndShown) {
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(thumb->transform().position().x, 0.0f);
    struct Case {
        float in, out, thumbX;
    };
    // The order matters for the list of heard values: 0.5, 0.25, 0, 1, 0 changes at each step. NaN
    // comes after 7 so that its fall from 1 to 0 counts as a change.
    for (auto [in, out, x] : {Case{0.25f, 0.25f, -50}, Case{-3, 0, -100}, Case{7, 1, 100},
                              Case{std::numeric_limits<float>::quiet_NaN(), 0, -100}}) {
        slider->SetValue(in);
        EXPECT_FLOAT_EQ(slider->Value(), out) << in;
        EXPECT_FLOAT_EQ(fill->FillAmount(), out) << in;
        EXPECT_FLOAT_EQ(thumb->transform().position().x, x) << in;
    }
    // Each was a change; NaN counts as 0.
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.0f, 1.0f, 0.0f}));
}

TEST_F(SliderTest, TouchAndDragSetTheValueAlongTheCollider) {
    // UI x -50 lies 50 units from the left end at -100, so the value is 50 / 200 = 0.25.
    Touch(1, {640 - 50, 360}, TouchPhase::Began);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    // UI x 400 is well off the collider, yet the drag keeps hold and the value stops at 1. Coming
    // back to x 50 gives 150 / 200 = 0.75.
    Touch(1, {640 + 400, 360}, TouchPhase::Moved);  // past the end
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    Touch(1, {640 + 50, 360}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    Touch(1, {640 + 50, 360}, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
}

// A vertical list: a view 200 x 100 at the origin, content of 5 rows 200 x 50, the first at y 0..50.
class ScrollTest : public uitest::UiTest {
protected:
    // Row i is centred at y 25 - 50i, so Row0 covers 0..50 and Row4 covers -200..-150. The rows
    // have order 1 and are children of the content, so they move with it.
    void SetUp() override {
        view = Node("List");
        auto* panel = view->AddComponent<engine::UIPanel>();
        panel->clipping = true;
        panel->clipSize = {200, 100};
        view->AddComponent<engine::UIBoxCollider>()->size = {200, 100};
        content = Node("Content", view);
        for (int i = 0; i < 5; ++i) {
            auto* row = Button("Row" + std::to_string(i), {0, 25.0f - 50.0f * i}, {200, 50}, 1, 0, content);
            row->onClick.Add([this, i] { clicked.push_back(i); });
        }
        view->SetActive(false);
        scroll = view->AddComponent<engine::UIScrollView>();
        scroll->content = content;
        scroll->movement = engine::UIScrollMovement::Vertical;
        view->SetActive(true);
    }
    // The content rests at local y 0, so this is also the distance scrolled; a larger value shows
    // lower rows.
    float ContentY() const { return content->transform().localPosition().y; }

    engine::GameObject* view = nullptr;
    engine::GameObject* content = nullptr;
    engine::UIScrollView* scroll = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollTest, DragMovesContentWithinBoundsAndSuppressesTheClick) {
    // Content spans y -200..50 and the view -50..50: it may rise by up to 150.
    Touch(1, {640, 360}, TouchPhase::Began);
    Touch(1, {640 + 5, 360 + 3}, TouchPhase::Moved);  // under the threshold: nothing moves
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    // Once past the threshold the content catches up with the finger: 60 is measured from the
    // press, with nothing taken off for the threshold.
    Touch(1, {640 + 30, 360 + 60}, TouchPhase::Moved);
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_FLOAT_EQ(ContentY(), 60.0f);  // the whole way since the press; x stays
    EXPECT_FLOAT_EQ(content->transform().localPosition().x, 0.0f);
    // A drag of 500 stops at 150, where the content's lower end, -200, has risen to the view's
    // lower edge at -50.
    Touch(1, {640, 360 + 500}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(ContentY(), 150.0f);
    Touch(1, {640, 360 - 500}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);  // cannot go below its top end
    Touch(1, {640, 360 - 500}, TouchPhase::Ended);
    EXPECT_FALSE(scroll->IsDragging());
    // The press began on the boundary between rows and turned into a drag, so no row may report a
    // click when it ends.
    EXPECT_TRUE(clicked.empty());
    // A plain tap on a row still clicks it.
    Touch(2, {640, 360 + 25}, TouchPhase::Began);
    Touch(2, {640, 360 + 25}, TouchPhase::Ended);
    EXPECT_EQ(clicked, (std::vector<int>{0}));
}

// Row3 covers y -150..-100, wholly below the view's lower edge at -50, so the clip leaves nothing
// to tap until it is scrolled in.
TEST_F(ScrollTest, RowsScrolledOutOfTheViewCannotBeTapped) {
    EXPECT_EQ(engine::Tap("List/Content/Row3").reason, "not visible");
    scroll->CenterOn(*content->FindChild("Row3"));
    EXPECT_FLOAT_EQ(ContentY(), 125.0f);  // Row3 at -125 brought to the view's centre
    EXPECT_TRUE(engine::Tap("List/Content/Row3"));
    EXPECT_EQ(clicked, (std::vector<int>{3}));
}

TEST_F(ScrollTest, ProgrammaticPlacementIsClampedAndResetReturnsToRest) {
    scroll->CenterOn(*content->FindChild("Row4"));  // would need 175
    EXPECT_FLOAT_EQ(ContentY(), 150.0f);
    // The normalized position is the scrolled distance over the whole range: 150 / 150 = 1 here,
    // and 0.5 further down means y 75.
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1.0f, 1e-5f);
    scroll->SetContentPosition({40, 80});  // x is not a scroll axis
    EXPECT_FLOAT_EQ(ContentY(), 80.0f);
    EXPECT_FLOAT_EQ(content->transform().localPosition().x, 0.0f);
    // Below 0 the content's top end would leave the view's upper edge, so -90 is clamped to 0.
    scroll->SetContentPosition({0, -90});
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(ContentY(), 75.0f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.5f, 1e-5f);
    int moved = 0;
    scroll->onMoved.Add([&] { ++moved; });
    // The reset goes from 75 to 0 in one move, so the listener hears a single event.
    scroll->ResetPosition();
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    EXPECT_EQ(moved, 1);
}

TEST_F(ScrollTest, ContentSmallerThanTheViewStaysInsideIt) {
    // Inactive rows do not count towards the content's extent, which shrinks to Row0 alone.
    for (int i = 1; i < 5; ++i) content->FindChild("Row" + std::to_string(i))->SetActive(false);
    // One row at y 0..50 in a view -50..50: it may move down by 50, not up.
    scroll->Drag({0, 30});
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    scroll->Drag({0, -80});
    EXPECT_FLOAT_EQ(ContentY(), -50.0f);
    scroll->restrictWithinBounds = false;
    // With the limit off the drag applies in full from where the content stands: -50 - 80 = -130.
    scroll->Drag({0, -80});
    EXPECT_FLOAT_EQ(ContentY(), -130.0f);
}

// Adds nothing to the base fixture; GoogleTest takes the suite's name from the class.
class GridTest : public uitest::UiTest {};

TEST_F(GridTest, PlacesChildrenInCellsSkippingInactiveOnes) {
    auto* g = Node("Grid");
    for (int i = 0; i < 6; ++i) Node("Cell" + std::to_string(i), g);
    // An inactive child takes up no cell: Cell3 moves into the third place, and so on.
    g->FindChild("Cell2")->SetActive(false);
    auto* grid = g->AddComponent<engine::UIGridLayout>();
    grid->cellWidth = 50;
    grid->cellHeight = 30;
    grid->maxPerLine = 2;
    struct Case {
        engine::UIGridArrangement arrangement;
        bool centered;
        std::vector<Vec2> at;  // cells 0, 1, 3, 4, 5
    };
    // Horizontal fills two per row, Vertical two per column, with rows going down in y. The third
    // case is the first one shifted by half its extent: 2 columns and 3 rows span 50 x 60 between
    // cell origins, so each cell moves by (-25, +30).
    const Case cases[] = {
        {engine::UIGridArrangement::Horizontal, false, {{0, 0}, {50, 0}, {0, -30}, {50, -30}, {0, -60}}},
        {engine::UIGridArrangement::Vertical, false, {{0, 0}, {0, -30}, {50, 0}, {50, -30}, {100, 0}}},
        {engine::UIGridArrangement::Horizontal, true, {{-25, 30}, {25, 30}, {-25, 0}, {25, 0}, {-25, -30}}},
    };
    for (const auto& c : cases) {
        grid->arrangement = c.arrangement;
        grid->centered = c.centered;
        grid->Reposition();
        // Counts the active cells only, because the expected list has no entry for Cell2.
        int k = 0;
        for (int i : {0, 1, 3, 4, 5}) {
            const engine::Vec3 p = g->FindChild("Cell" + std::to_string(i))->transform().localPosition();
            EXPECT_FLOAT_EQ(p.x, c.at[k].x) << "cell " << i;
            EXPECT_FLOAT_EQ(p.y, c.at[k].y) << "cell " << i;
            ++k;
        }
    }
    // With 0 the line never wraps. Cell5 is the fifth active cell, so it lands at 4 x 50 = 200.
    grid->maxPerLine = 0;  // one line
    grid->arrangement = engine::UIGridArrangement::Horizontal;
    grid->centered = false;
    grid->Reposition();
    EXPECT_FLOAT_EQ(g->FindChild("Cell5")->transform().localPosition().x, 200.0f);
}

// Reposition is not called here: the first step has to do the layout, with the cell width that was
// set after the component was added.
TEST_F(GridTest, LaysOutAtStart) {
    auto* g = Node("Grid");
    Node("A", g);
    Node("B", g);
    g->AddComponent<engine::UIGridLayout>()->cellWidth = 70;
    runtime.Step(1.0f / 30.0f);
    EXPECT_FLOAT_EQ(g->FindChild("B")->transform().localPosition().x, 70.0f);
}

class ParticleTest : public uitest::UiTest {};

TEST_F(ParticleTest, PlaysForItsDurationOrUntilStopped) {
    auto* o = Node("Sparkle");
    auto* p = o->AddComponent<engine::UIParticle>();
    p->duration = 0.1f;
    EXPECT_FALSE(p->IsPlaying());
    p->Play();
    runtime.Step(0.05f);
    EXPECT_TRUE(p->IsPlaying());
    // 0.05 + 0.06 = 0.11 s, just past the duration of 0.1.
    runtime.Step(0.06f);
    EXPECT_FALSE(p->IsPlaying());
    // A duration of 0 means no end: it still plays after 30 steps of 0.1 s, and only Stop ends it.
    p->duration = 0;
    p->Play();
    for (int i = 0; i < 30; ++i) runtime.Step(0.1f);
    EXPECT_TRUE(p->IsPlaying());
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
    p->Play();
    // Hiding the object ends playback as Stop does. The play count covers all three Play calls and
    // is not reset by either.
    o->SetActive(false);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(p->PlayCount(), 3);
}

}  // namespace
