/*
 * Tests small widgets and text helpers, mostly with tables of input and expected result. The
 * wrapping, position and layer tests call static functions and need no runtime. The rest build
 * nodes through the Widgets fixture, whose Frames steps the runtime by a thirtieth of a second.
 * Layout, page and progress tests read their results straight after the call, while the button
 * tests pass their own frame times to Advance, so their timing does not depend on the runtime.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Input.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/ButtonTween.h"
#include "ui/DialogBox.h"
#include "ui/FingerGuideEffect.h"
#include "ui/Grid.h"
#include "ui/GuideTextData.h"
#include "ui/PagePoint.h"
#include "ui/ProgressBarNoMask.h"
#include "ui/TextLayer.h"

namespace zk::test {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Width is counted in columns, and a break goes in before the character that would pass the limit.
// With "a一b" at width 2, the letter takes one column, the ideograph would make three and starts a
// new line, and the last letter would again make three.
TEST(WarpWord, BreaksByWidthKeepsLineFeedsAndNeverCutsACharacter) {
    struct Case { const char* text; int width; const char* wrapped; };
    const Case cases[] = {
        {"abcdefghijk", 10, "abcdefghij\nk"},
        {"一二三四五六", 10, "一二三四五\n六"},           // ideographs count 2
        {"ab\ncdefg", 3, "ab\ncde\nfg"},                // a line feed stays and restarts the count
        {"a一b", 2, "a\n一\nb"},                          // never half an ideograph on a line
        {"一二", 1, "一\n二"},                            // wider than a line: one each, no empty line
        {"\n\nab", 1, "\n\na\nb"},                      // the text's own empty lines are its own
        {"ab，cd", 4, "ab，\ncd"},                       // full-width marks count 2
        {"éèê", 2, "éè\nê"},                            // two-byte letters count 1 and stay whole
        {"abc", 0, "abc"},                              // below 1: unchanged
        {"abc", -3, "abc"},
        {"", 5, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextLayer::WarpWord(c.text, c.width), c.wrapped) << c.text << " / " << c.width;
}

TEST(WarpWord, AMalformedByteIsKeptAsOneNarrowCharacter) {
    // 0xE4 opens a three-byte UTF-8 sequence, but a plain letter follows. The byte counts as one
    // column, so with "ab" it fills the width of 3 and the break falls before "c". The string is
    // joined from pieces because a hex escape would swallow the letters c and d as further digits.
    const std::string text = std::string("ab") + char(0xE4) + "cd";  // a sequence cut short
    EXPECT_EQ(TextLayer::WarpWord(text, 3), std::string("ab") + char(0xE4) + "\ncd");
}

TEST(WarpWord, WrappingTwiceChangesNothing) {
    // The second pass meets lines that already fit and line feeds that restart the count, so it
    // has nothing to add. The samples cover a line feed of the text's own, full-width marks and a
    // mix of ideographs and letters.
    for (const char* text : {"Turn off on the seventh，\nabout you come to war！", "一二三四五六七八九十abc"}) {
        const std::string once = TextLayer::WarpWord(text, 10);
        EXPECT_EQ(TextLayer::WarpWord(once, 10), once) << text;
    }
}

TEST(GuideTextPosition, ThreeNumbersBetweenStarsOrNothing) {
    struct Case { const char* cell; std::optional<engine::Vec3> position; };
    // Exactly three finite numbers are accepted. An empty middle part counts as missing, and "nan"
    // is refused although common number parsers read it.
    const Case cases[] = {
        {"120*-80*0", engine::Vec3{120, -80, 0}}, {"1.5*2*3", engine::Vec3{1.5f, 2, 3}},
        {"", std::nullopt}, {"1*2", std::nullopt}, {"1*2*3*4", std::nullopt}, {"1*x*3", std::nullopt},
        {"1**3", std::nullopt}, {"nan*0*0", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(GuideTextData::ParsePosition(c.cell), c.position) << '"' << c.cell << '"';
}

TEST(FingerGuideLayers, EachMaskLevelHasItsOrdersAndOtherLayersKeepTheFields) {
    struct Case { int layer; std::optional<FingerGuideEffect::LayerOrders> orders; };
    // The finger is drawn one order above the circle. From layer 11 to 14 each level lies 20 above
    // the one before, with the background 8 below the finger: 39 and 31, then 59 and 51. Layer 5
    // has its own spacing.
    const Case cases[] = {{5, {{19, 18, 1}}},   {11, {{39, 38, 31}}}, {12, {{59, 58, 51}}},
                          {13, {{79, 78, 71}}}, {14, {{99, 98, 91}}}, {17, std::nullopt}, {0, std::nullopt}};
    for (const Case& c : cases) {
        const auto got = FingerGuideEffect::OrdersFor(c.layer);
        // Must end the test on a mismatch, because c.orders is dereferenced below whenever a
        // result came back.
        ASSERT_EQ(got.has_value(), c.orders.has_value()) << c.layer;
        if (!got) continue;
        EXPECT_EQ(got->finger, c.orders->finger) << c.layer;
        EXPECT_EQ(got->circle, c.orders->circle) << c.layer;
        EXPECT_EQ(got->background, c.orders->background) << c.layer;
    }
}

class Widgets : public uitest::UiTest {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(kFrame);
    }
};

TEST_F(Widgets, ProgressBarClampsAndShowsAnEmptyBarAtZero) {
    auto* bar = Node("Bar")->AddComponent<ProgressBarNoMask>();
    engine::UISprite* sliced = Sprite(Node("Sliced", bar->gameObject()), {50, 20});
    engine::UISprite* tiled = Sprite(Node("Tiled", bar->gameObject()), {50, 20});
    bar->changeSprite = engine::Handle<engine::UISprite>(sliced);
    bar->tiledSprite = engine::Handle<engine::UISprite>(tiled);
    bar->minX = 10;
    bar->maxX = 110;
    struct Case { float value; bool shown; float width; };
    // The width is minX + value * (maxX - minX) with the value held to 0..1: 0.25 gives 10 + 25 =
    // 35, and 1.5 gives 110. At zero the sprites are hidden but still sized to minX, and a value
    // that is not a number counts as zero.
    const Case cases[] = {{0.5f, true, 60}, {1.5f, true, 110}, {-1, false, 10}, {0.25f, true, 35},
                          {0, false, 10}, {std::nanf(""), false, 10}};
    for (const Case& c : cases) {
        bar->SetProgress(c.value);
        for (engine::UISprite* s : {sliced, tiled}) {
            EXPECT_EQ(s->gameObject()->activeSelf(), c.shown) << c.value << " " << s->gameObject()->name();
            EXPECT_FLOAT_EQ(s->size.x, c.width) << c.value << " " << s->gameObject()->name();
            EXPECT_FLOAT_EQ(s->size.y, 20) << c.value;
        }
    }
}

TEST_F(Widgets, ProgressBarAlongYGrowsTheHeight) {
    auto* bar = Node("Bar")->AddComponent<ProgressBarNoMask>();
    engine::UISprite* sliced = Sprite(Node("Sliced", bar->gameObject()), {50, 20});
    bar->changeSprite = engine::Handle<engine::UISprite>(sliced);
    bar->changeType = ProgressBarNoMask::ChangeType::ChangeY;
    bar->minY = 0;
    bar->maxY = 200;
    // Gives 0 + 0.5 * 200 = 100 in height. The tiled sprite is left unset here, so the bar also
    // has to work with one sprite alone.
    bar->SetProgress(0.5f);
    EXPECT_FLOAT_EQ(sliced->size.x, 50);
    EXPECT_FLOAT_EQ(sliced->size.y, 100);
}

class PageDots : public Widgets {
protected:
    // The dot is a child of the grid, while the marker for the current page is the grid's sibling.
    // The marker's local position is therefore measured in the holder's space, not the grid's.
    PageDots() {
        engine::GameObject* holder = Node("Pages");
        grid = Node("Dots", holder)->AddComponent<Grid>();
        grid->cellWidth = 40;
        dot = Node("Dot", grid->gameObject());
        Sprite(dot, {16, 16});
        cur = Node("Current", holder);
        pages = holder->AddComponent<PagePoint>();
        pages->gird = engine::Handle<Grid>(grid);
        pages->goBackImage = engine::Handle<engine::GameObject>(dot);
        pages->tranCurPage = engine::Handle<engine::GameObject>(cur);
    }
    float CurX() const { return cur->transform().localPosition().x; }

    Grid* grid = nullptr;
    engine::GameObject* dot = nullptr;
    engine::GameObject* cur = nullptr;
    PagePoint* pages = nullptr;
};

TEST_F(PageDots, FivePagesCentreTheRowAndWrapBothWays) {
    pages->Init(5, 4, true);
    ASSERT_EQ(pages->backPos.size(), 5u);
    // The template dot already sits in the grid, so a total of five means it is not left over
    // beside five copies.
    EXPECT_EQ(grid->transform().children().size(), 5u);
    // Five dots 40 apart span 160, so a centred row runs from -80 to 80. Page 4 is the right end,
    // the next page wraps to the left end, and page 2 is the middle at 0.
    EXPECT_FLOAT_EQ(pages->backPos.front().x, -80);
    EXPECT_FLOAT_EQ(pages->backPos.back().x, 80);
    EXPECT_FLOAT_EQ(CurX(), 80);
    pages->NextPage();
    EXPECT_EQ(pages->curPageIndex, 0);
    EXPECT_FLOAT_EQ(CurX(), -80);
    pages->PrePage();
    EXPECT_EQ(pages->curPageIndex, 4);
    pages->Init(5, 2, false);
    EXPECT_FLOAT_EQ(CurX(), 0);
}

TEST_F(PageDots, NoPagesShowNoDotsAndTurningDoesNothing) {
    for (int pageNum : {0, -2}) {
        pages->Init(pageNum, 0, true);
        EXPECT_TRUE(pages->backPos.empty()) << pageNum;
        EXPECT_FALSE(dot->activeSelf()) << pageNum;
        EXPECT_FALSE(cur->activeSelf()) << pageNum;
        // With no pages there is nothing to wrap round; taking a remainder by the page count would
        // divide by zero.
        pages->NextPage();
        pages->PrePage();
        EXPECT_EQ(pages->curPageIndex, 0) << pageNum;
    }
}

TEST_F(PageDots, AnIndexOutsideThePagesIsClamped) {
    pages->Init(3, 7, true);
    EXPECT_EQ(pages->curPageIndex, 2);
    pages->Init(3, -1, false);
    EXPECT_EQ(pages->curPageIndex, 0);
}

TEST_F(PageDots, TheLitDotLandsOnItsDotWhileTheScreenIsGrowingInFromNothing) {
    // A screen that grows in starts at zero size; a grid moved aside carries the dot with it.
    struct Case {
        float screenScale;
        engine::Vec3 gridAt;
    };
    for (auto [screenScale, gridAt] : {Case{0.0f, {0, 0, 0}}, Case{0.0f, {30, -10, 0}}, Case{1.0f, {30, -10, 0}}}) {
        SCOPED_TRACE(screenScale);
        // Under a parent of scale 0 all world positions fall together and cannot be turned back
        // into local ones. A marker placed by way of world space would miss its dot.
        pages->transform().SetLocalScale(engine::Vec3(screenScale));
        grid->transform().SetLocalPosition(gridAt);
        pages->Init(5, 1, true);
        const engine::Vec3 at = cur->transform().localPosition();
        // Dot 1 of five lies at -80 + 40 = -40 within the grid; with the grid at 30 the marker
        // belongs at -10.
        EXPECT_FLOAT_EQ(at.x, gridAt.x - 40.0f);
        EXPECT_FLOAT_EQ(at.y, gridAt.y);
    }
}

class GridLayout : public Widgets {
protected:
    Grid* Make(int children, engine::Vec2 first = {0, 0}) {
        Grid* g = Node("Grid")->AddComponent<Grid>();
        // Only the first child gets a meaningful place, as the origin of the layout. The others
        // start far off at 999, so one that was not laid out would show up.
        for (int i = 0; i < children; ++i) Node("C" + std::to_string(i), g->gameObject(), i == 0 ? first : engine::Vec2{999, 999});
        return g;
    }
    static std::vector<float> Xs(const std::vector<engine::Vec3>& ps) {
        std::vector<float> xs;
        for (const auto& p : ps) xs.push_back(p.x);
        return xs;
    }
};

TEST_F(GridLayout, CentredRowKeepsItsOriginOnEveryRefresh) {
    Grid* g = Make(3);
    g->cellWidth = 40;
    g->IsMiddleInOrder = true;
    // If the centred first child were taken as the new origin, the second refresh would slide the
    // row to -80, -40, 0.
    for (int refresh = 0; refresh < 3; ++refresh)
        EXPECT_EQ(Xs(g->ApplySortEffect()), (std::vector<float>{-40, 0, 40})) << "refresh " << refresh;
}

TEST_F(GridLayout, ArrangementsPlaceChildrenFromTheFirst) {
    struct Case { const char* what; Grid::Arrangement arrangement; int gridWidth; bool inOrder; std::vector<engine::Vec3> expected; };
    // The first child stays at (10, 5), and the steps are 40 across and 30 down. In a grid of 3
    // the fourth child opens a second row at 5 - 30 = -25. A grid of width 0 yields no positions.
    const Case cases[] = {
        {"row", Grid::Arrangement::Horizontal, 0, true, {{10, 5, 0}, {50, 5, 0}, {90, 5, 0}, {130, 5, 0}}},
        {"row backwards", Grid::Arrangement::Horizontal, 0, false, {{10, 5, 0}, {-30, 5, 0}, {-70, 5, 0}, {-110, 5, 0}}},
        {"column", Grid::Arrangement::Vertical, 0, true, {{10, 5, 0}, {10, -25, 0}, {10, -55, 0}, {10, -85, 0}}},
        {"grid of 3", Grid::Arrangement::Grid, 3, true, {{10, 5, 0}, {50, 5, 0}, {90, 5, 0}, {10, -25, 0}}},
        {"grid of 0", Grid::Arrangement::Grid, 0, true, {}},
    };
    for (const Case& c : cases) {
        Grid* g = Make(4, {10, 5});
        g->cellWidth = 40;
        g->cellHeight = 30;
        g->arrangement = c.arrangement;
        g->GridWidthNum = c.gridWidth;
        g->IsInOrder = c.inOrder;
        const auto got = g->ApplySortEffect();
        // Ends the test before the loop could index past the shorter list.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].x, c.expected[i].x) << c.what << " " << i;
            EXPECT_FLOAT_EQ(got[i].y, c.expected[i].y) << c.what << " " << i;
        }
    }
}

TEST_F(GridLayout, PagesAndCircle) {
    Grid* pages = Make(5);
    pages->arrangement = Grid::Arrangement::Page;
    pages->cellWidth = 10;
    pages->cellHeight = 10;
    pages->EachPageItemNum = 4;
    pages->EachPageItemWidthNum = 2;
    const auto p = pages->ApplySortEffect();
    ASSERT_EQ(p.size(), 5u);
    // Four items a page in rows of two: five children need two pages. Item 3 is the second cell of
    // the second row, at (10, -10).
    EXPECT_EQ(pages->PageCount, 2);
    EXPECT_FLOAT_EQ(p[3].x, 10);
    EXPECT_FLOAT_EQ(p[3].y, -10);
    EXPECT_FLOAT_EQ(p[4].x, 20);  // the second page starts two cells on
    EXPECT_FLOAT_EQ(p[4].y, 0);

    Grid* circle = Make(4);
    circle->arrangement = Grid::Arrangement::Circle;
    circle->radiu = 100;
    const auto c = circle->ApplySortEffect();
    ASSERT_EQ(c.size(), 4u);
    // Four children stand a quarter turn apart, so the second is at 90 degrees: (0, 100). The
    // tolerance is there because the cosine of a rounded right angle is not exactly zero.
    EXPECT_NEAR(c[1].x, 0, 1e-3);
    EXPECT_NEAR(c[1].y, 100, 1e-3);
    circle->radiu = 0;
    EXPECT_TRUE(circle->ApplySortEffect().empty());
    EXPECT_TRUE(Node("Empty")->AddComponent<Grid>()->ApplySortEffect().empty());
}

TEST_F(Widgets, ButtonTweenTakesItsDurationInFrameTime) {
    engine::UIButton* button = Button("Btn", {0, 0}, {60, 40});
    auto* tween = button->gameObject()->AddComponent<ButtonTween>();
    tween->onDownScale = engine::Vec3{2.0f};
    tween->tweenDuration = 0.1f;
    struct Case { float frame; int framesToFull; };
    // At 30 fps three frames cover 0.1 s; at 10 fps one does; a fixed 1/60 s step would need six.
    for (auto [frame, frames] : {Case{1.0f / 30.0f, 3}, Case{0.1f, 1}, Case{0.05f, 2}}) {
        tween->Press();
        // Stops one frame short: at 30 fps two frames give a progress of about 0.67 and a scale of
        // about 1.67.
        for (int i = 0; i < frames - 1; ++i) tween->Advance(frame);
        EXPECT_LT(button->transform().localScale().x, 2.0f) << frame;
        // The small surplus makes up for rounding, so the progress reaches its limit and the scale
        // is exact.
        tween->Advance(frame + 1e-4f);
        EXPECT_FLOAT_EQ(button->transform().localScale().x, 2.0f) << frame;
        tween->Release();
        for (int i = 0; i < frames; ++i) tween->Advance(frame + 1e-4f);
        EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f) << frame;
    }
}

TEST_F(Widgets, ButtonTweenThatCannotBeHeldComesBackWhileStillPressed) {
    engine::UIButton* button = Button("Btn", {0, 0}, {60, 40});
    auto* tween = button->gameObject()->AddComponent<ButtonTween>();
    tween->canButtonBeHeldDown = false;
    tween->Press();
    // Release is never called. With steps of 0.5 the progress runs 0.5, 1, 0.5, 0 and then rests,
    // so ten frames also show that the pulse does not repeat.
    for (int i = 0; i < 10; ++i) tween->Advance(0.05f);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
}

TEST_F(Widgets, DialogHidesAfterItsSecondsAndASecondShowKeepsOneTimer) {
    engine::GameObject* node = Node("DialogBox");
    auto* dialog = node->AddComponent<DialogBox>();
    engine::UILabel* text = Node("TextInfo", node)->AddComponent<engine::UILabel>();
    dialog->TextInfo = engine::Handle<engine::UILabel>(text);
    dialog->Init();
    EXPECT_FALSE(node->activeSelf());
    dialog->ShowDialog("first", 1.0f);
    Frames(15);  // half a second
    dialog->ShowDialog("second", 1.0f);
    // 35 frames, about 1.17 s, since the first message but only 0.67 s since the second.
    Frames(20);  // the first timer would have ended by now
    EXPECT_TRUE(node->activeSelf());
    EXPECT_EQ(text->GetText(), "second");
    // Now 32 frames after the second message, just past its one second.
    Frames(12);
    EXPECT_FALSE(node->activeSelf());
    dialog->ShowDialog("third", 5.0f);
    // Hides a message with five seconds to go, without a frame being stepped.
    dialog->OnButtonClick();
    EXPECT_FALSE(node->activeSelf());
}

}  // namespace
}  // namespace zk::test
