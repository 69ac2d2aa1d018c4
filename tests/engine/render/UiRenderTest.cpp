// Draws UI items offscreen and checks where pixels land: sprite shapes and forms, gradients and
// mirroring, clipping, draw order, colour multiply, text placement and scaling to the window.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::test {
namespace {

// Each test builds UiItem values, Draw turns them into one offscreen frame, and At and Lit read
// single points of the resulting image. The styles registered in SetUp have known sizes and
// colours, so expected pixels can be worked out by hand.
class UiRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so without
        // this check the lines below would go on to use a renderer that may not exist.
        if (IsSkipped() || HasFatalFailure()) return;
        SpriteStyle plain;
        plain.name = "test_plain";
        plain.shape = SpriteShape::Rect;
        plain.size = {200, 100};
        R().Sprites().Add(plain);
        SpriteStyle gradient = plain;
        gradient.name = "test_gradient";
        gradient.fillTop = {1, 0, 0, 1};
        gradient.fillBottom = {0, 0, 1, 1};
        R().Sprites().Add(gradient);
        SpriteStyle framed;
        framed.name = "test_framed";
        framed.shape = SpriteShape::Rect;
        framed.size = {100, 100};
        framed.border = {0, 1, 0, 1};
        framed.borderWidth = 10;
        R().Sprites().Add(framed);
        // Spelling out std::pair for the first element fixes the list's type; the other two are
        // then converted to it from their braces.
        for (auto [name, shape] : {std::pair{"test_circle", SpriteShape::Circle}, {"test_diamond", SpriteShape::Diamond},
                                   {"test_star", SpriteShape::Star}}) {
            SpriteStyle s;
            s.name = name;
            s.shape = shape;
            s.size = {100, 100};
            R().Sprites().Add(s);
        }
    }

    // Design point (x right, y up from the centre) to a pixel of the 1280 x 720 shot.
    static Pixel At(const Image& img, float x, float y) {
        // Image rows grow downwards, so y is subtracted: design (0, 45) reads column 640, row 315.
        // The cast truncates, so fractional points work too: (20.58, 28.3) reads column 660, row
        // 331.
        return img.At(static_cast<int>(640 + x), static_cast<int>(360 - y));
    }
    // With 3D off and an opaque black sky, whatever is bright in the image came from the items.
    // They are drawn in the order of the vector, which the draw order test depends on.
    static Image Draw(std::vector<UiItem> items) {
        RenderList list;
        list.draw3D = false;
        list.environment.sky = {0, 0, 0, 1};
        list.ui = std::move(items);
        R().Draw(list);
        return R().ReadPixels();
    }
    static UiItem Sprite(UiSprite s, std::optional<UiRect> clip = std::nullopt) { return {std::move(s), clip}; }
};

bool Lit(const Pixel& p) { return Brightness(p) > 300; }

// The plain sprite is 200 x 100 and centred, so it covers x from -100 to 100 and y from -50 to 50.
// The points in each case lie on both sides of the edge that its form should produce, except where
// the whole sprite is expected to be kept or gone.
TEST_F(UiRender, FormsKeepTheRightPartOfTheSprite) {
    struct Point { float x, y; bool lit; };
    struct Case { const char* name; UiSprite sprite; std::vector<Point> points; };
    auto base = [](auto change) { UiSprite s; s.sprite = "test_plain"; change(s); return s; };
    auto filled = [&](FillMethod m, float amount, bool invert) {
        // The inner lambda captures by value because it is handed on to base, which builds a fresh
        // sprite from it, so no case can change another.
        return base([=](UiSprite& s) { s.form = SpriteForm::Filled; s.fill = m; s.fillAmount = amount; s.fillInvert = invert; });
    };
    // Fills start at the left, at the bottom, or at twelve o'clock going clockwise. A vertical
    // quarter keeps y from -50 to -25, so -40 is lit and 0 is dark. Inverting starts from the
    // opposite side, which turns the radial quarter from upper right to upper left. The clip is x,
    // y, width and height as fractions from the bottom left: y -0.5 with height 1 leaves the lower
    // half, and y -1 leaves nothing.
    const Case cases[] = {
        {"simple", base([](UiSprite&) {}), {{-95, 0, true}, {95, 45, true}, {0, 60, false}, {105, 0, false}}},
        {"horizontal half", filled(FillMethod::Horizontal, 0.5f, false), {{-50, 0, true}, {50, 0, false}}},
        {"horizontal half inverted", filled(FillMethod::Horizontal, 0.5f, true), {{-50, 0, false}, {50, 0, true}}},
        {"vertical quarter", filled(FillMethod::Vertical, 0.25f, false), {{0, -40, true}, {0, 0, false}}},
        {"radial quarter", filled(FillMethod::Radial, 0.25f, false), {{40, 25, true}, {-40, 25, false}, {-40, -25, false}, {40, -25, false}}},
        {"radial quarter inverted", filled(FillMethod::Radial, 0.25f, true), {{-40, 25, true}, {40, 25, false}}},
        {"fill nothing", filled(FillMethod::Horizontal, 0.0f, false), {{-90, 0, false}, {0, 0, false}}},
        {"fill above one", filled(FillMethod::Radial, 1.5f, false), {{-40, -25, true}, {40, 25, true}}},
        {"clip left half", base([](UiSprite& s) { s.clip = {0, 0, 0.5f, 1}; }), {{-50, 0, true}, {50, 0, false}}},
        {"clip top half", base([](UiSprite& s) { s.clip = {0, 0.5f, 1, 0.5f}; }), {{0, 25, true}, {0, -25, false}}},
        // A cool-down overlay slides its kept part down by moving y below zero.
        {"clip moved below", base([](UiSprite& s) { s.clip = {0, -0.5f, 1, 1}; }), {{0, -25, true}, {0, 25, false}}},
        {"clip moved out", base([](UiSprite& s) { s.clip = {0, -1, 1, 1}; }), {{0, -40, false}, {0, 0, false}}},
        {"rotated", base([](UiSprite& s) { s.rotation = 90; }), {{0, 90, true}, {90, 0, false}}},
        {"sized and moved", base([](UiSprite& s) { s.size = {50, 50}; s.position = {300, 200}; }),
         {{300, 200, true}, {330, 200, false}, {0, 0, false}}},
        {"scaled", base([](UiSprite& s) { s.scale = {2, 0.5f}; }), {{190, 0, true}, {0, 30, false}}},
        {"transparent", base([](UiSprite& s) { s.colour.a = 0; }), {{0, 0, false}}},
    };
    for (const Case& c : cases) {
        // Each case gets a frame of its own, so a sprite left lit by one cannot satisfy the next.
        Image img = Draw({Sprite(c.sprite)});
        for (const Point& p : c.points)
            EXPECT_EQ(Lit(At(img, p.x, p.y)), p.lit) << c.name << " at " << p.x << "," << p.y;
    }
}

// The dark points lie inside the 100 x 100 box, so a plain rectangle would light them. On the
// circle (40, 40) is 56.6 from the centre, beyond the radius of 50. On the diamond the sum of |x|
// and |y| must stay within 50, and (30, 30) gives 60.
TEST_F(UiRender, ShapesAreCutBySignedDistance) {
    struct Point { float x, y; bool lit; };
    struct Case { const char* sprite; std::vector<Point> points; };
    // The star's notch point is 35 from the centre at 36 degrees, halfway between two tips; 0.588
    // and 0.809 are the sine and cosine of that angle. The point (0, -40) sits in the notch
    // opposite the top tip, so an upside-down star would fail there.
    const Case cases[] = {
        {"test_circle", {{0, 0, true}, {0, 45, true}, {40, 40, false}, {-45, -45, false}}},
        {"test_diamond", {{0, 45, true}, {45, 0, true}, {30, 30, false}, {-30, -30, false}}},
        // Star of outer radius 50: tips at 0, 72, 144... degrees from the top, notches between.
        {"test_star", {{0, 40, true}, {0, 0, true}, {35 * 0.588f, 35 * 0.809f, false}, {0, -40, false}}},
    };
    for (const Case& c : cases) {
        UiSprite s;
        s.sprite = c.sprite;
        Image img = Draw({Sprite(s)});
        for (const Point& p : c.points)
            EXPECT_EQ(Lit(At(img, p.x, p.y)), p.lit) << c.sprite << " at " << p.x << "," << p.y;
    }
}

// The samples at 45 and -45 lie 5 px inside the top and bottom edges, where the gradient is nearly
// pure red or blue. A negative y scale reverses the corner order of the quad, so this also fails
// if such a quad is dropped instead of mirrored.
TEST_F(UiRender, GradientRunsTopToBottomAndMirrorsWithNegativeScale) {
    UiSprite s;
    s.sprite = "test_gradient";
    Image upright = Draw({Sprite(s)});
    EXPECT_GT(At(upright, 0, 45).r, 200);
    EXPECT_GT(At(upright, 0, -45).b, 200);
    s.scale = {1, -1};
    Image flipped = Draw({Sprite(s)});
    EXPECT_GT(At(flipped, 0, 45).b, 200);
    EXPECT_GT(At(flipped, 0, -45).r, 200);
}

TEST_F(UiRender, SlicedKeepsBorderWidthWhereSimpleStretchesIt) {
    // Low red is required along with high green, because a white pixel is high in both and would
    // otherwise pass for border.
    auto green = [](Pixel p) { return p.g > 200 && p.r < 60; };
    UiSprite s;
    s.sprite = "test_framed";
    // The style is 100 x 100 with a 10 px border, so a width of 400 stretches x four times and
    // leaves y alone. Simple form puts the right border at 160 to 200, which includes 175. Sliced
    // form keeps it at 190 to 200, so 175 is fill and 196 is border.
    s.size = {400, 100};
    Image simple = Draw({Sprite(s)});
    EXPECT_TRUE(green(At(simple, 175, 0)));   // border stretched four times: 40 px wide
    s.form = SpriteForm::Sliced;
    Image sliced = Draw({Sprite(s)});
    EXPECT_FALSE(green(At(sliced, 175, 0)));
    EXPECT_TRUE(green(At(sliced, 196, 0)));   // still 10 px at the edge
    EXPECT_TRUE(green(At(sliced, 0, 46)));
}

// A width of 400 holds four 100 px tiles with centres at -150, -50, 50 and 150. The point (-100,
// 45) is on a seam, about 67 from the nearest centres and so outside both circles.
TEST_F(UiRender, TiledRepeatsTheStyleAtItsOwnSize) {
    UiSprite s;
    s.sprite = "test_circle";
    s.size = {400, 100};
    s.form = SpriteForm::Tiled;
    Image tiled = Draw({Sprite(s)});
    for (float x : {-150.0f, -50.0f, 50.0f, 150.0f}) EXPECT_TRUE(Lit(At(tiled, x, 0))) << x;
    EXPECT_FALSE(Lit(At(tiled, -100, 45)));  // between two circles
    s.form = SpriteForm::Simple;
    // The stretched ellipse has half axes 200 and 50. At (-100, 40) the sum 0.25 + 0.64 is below
    // 1, so it is inside; at y 45 the sum would be 1.06, which is why this point is lower than the
    // one above.
    EXPECT_TRUE(Lit(At(Draw({Sprite(s)}), -100, 40)));  // one stretched ellipse covers it
}

TEST_F(UiRender, LaterItemsDrawOverEarlierOnes) {
    UiSprite red, blue;
    red.sprite = blue.sprite = "test_plain";
    red.colour = {1, 0, 0, 1};
    blue.colour = {0, 0, 1, 1};
    // Blue now covers x from -50 to 150 and red covers -100 to 100, so the sample at x 20 is under
    // both and shows whichever was drawn last.
    blue.position = {50, 0};
    Image a = Draw({Sprite(red), Sprite(blue)});
    EXPECT_GT(At(a, 20, 0).b, 200);
    Image b = Draw({Sprite(blue), Sprite(red)});
    EXPECT_GT(At(b, 20, 0).r, 200);
}

TEST_F(UiRender, ColourMultipliesAndAlphaBlends) {
    UiSprite s;
    s.sprite = "test_plain";
    // Over black, red is 1 x 0.5 x 255, about 128, and green is 0.5 x 0.5 x 255, about 64. The
    // blend works on stored values: done in linear light and converted to sRGB, red would come out
    // near 188.
    s.colour = {1, 0.5f, 0, 0.5f};
    Pixel p = At(Draw({Sprite(s)}), 0, 0);
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_NEAR(p.g, 64, 3);
    EXPECT_NEAR(p.b, 0, 3);
}

TEST_F(UiRender, ClipRectCutsItemsAtItsEdge) {
    UiSprite s;
    s.sprite = "test_plain";
    UiText t;
    t.text = "WWWWWWWW";
    t.size = 40;
    t.position = {0, -150};
    // The clip holds edges, not a size: left -1000, bottom -1000, right 0, top 1000. Both items
    // carry it, so sprites and text are checked against the same cut at x 0.
    Image img = Draw({Sprite(s, UiRect{-1000, -1000, 0, 1000}), UiItem{t, UiRect{-1000, -1000, 0, 1000}}});
    EXPECT_TRUE(Lit(At(img, -50, 0)));
    EXPECT_FALSE(Lit(At(img, 50, 0)));
    int rightOfCut = 0, leftOfCut = 0;
    // The band from y -170 to -130 is well below the sprite, whose lower edge is at -50, so lit
    // pixels here belong to the text. Column 0 counts as right of the cut.
    for (int x = -120; x < 120; ++x)
        for (int y = -170; y < -130; ++y) (x < 0 ? leftOfCut : rightOfCut) += Lit(At(img, x, y));
    // Requiring text on the left keeps the zero on the right from passing when no text was drawn
    // at all.
    EXPECT_GT(leftOfCut, 50);
    EXPECT_EQ(rightOfCut, 0);
}

TEST_F(UiRender, UnknownSpriteDrawsMagentaBoxWithItsNameAndWarnsOnce) {
    LogCapture log;
    UiSprite s;
    s.sprite = "no_such_sprite";
    s.size = {300, 60};
    // This frame's image is dropped; it is here so that a second draw of the same unknown name can
    // show that the warning is not repeated.
    Draw({Sprite(s)});
    Image img = Draw({Sprite(s)});
    EXPECT_EQ(log.Count("no_such_sprite"), 1);
    Pixel corner = At(img, -140, 25);
    EXPECT_GT(corner.r, 200);
    EXPECT_LT(corner.g, 40);
    EXPECT_GT(corner.b, 200);
    int dark = 0;  // the name, in black over the magenta
    // The scanned area stays inside the 300 x 60 box, so the black sky around it is never counted
    // as part of the name.
    for (int x = -140; x < 140; ++x)
        for (int y = -20; y < 20; ++y) dark += Brightness(At(img, x, y)) < 100;
    EXPECT_GT(dark, 100);
}

TEST_F(UiRender, TextLandsByAlignmentAndWraps) {
    auto extent = [](const Image& img) {
        // The limits start inside out so that the first lit pixel sets all four. If nothing is
        // lit, both width and height come out negative, and the greater-than checks below fail.
        int x0 = 10000, x1 = -10000, y0 = 10000, y1 = -10000;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (Lit(img.At(x, y))) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        return std::array<int, 4>{x0 - 640, x1 - 640, 360 - y1, 360 - y0};  // design left, right, bottom, top
    };
    UiText t;
    t.text = "Race time";
    t.size = 32;
    // The flags tell on which sides of the anchor at (0, 0) the ink must reach. Left and Top mean
    // the text runs right and down from it. The 2 px margin in the checks allows for glyph edges
    // that slightly cross the anchor.
    struct Case { TextAlign align; TextVAlign valign; bool leftOfAnchor, rightOfAnchor, below, above; };
    const Case cases[] = {
        {TextAlign::Left, TextVAlign::Top, false, true, true, false},
        {TextAlign::Right, TextVAlign::Bottom, true, false, false, true},
        {TextAlign::Center, TextVAlign::Middle, true, true, true, true},
    };
    for (const Case& c : cases) {
        t.align = c.align;
        t.valign = c.valign;
        auto [left, right, bottom, top] = extent(Draw({UiItem{t, std::nullopt}}));
        EXPECT_EQ(left < -2, c.leftOfAnchor) << static_cast<int>(c.align);
        EXPECT_EQ(right > 2, c.rightOfAnchor) << static_cast<int>(c.align);
        EXPECT_EQ(bottom < -2, c.below) << static_cast<int>(c.valign);
        EXPECT_EQ(top > 2, c.above) << static_cast<int>(c.valign);
        EXPECT_GT(right - left, 100);
    }
    t.text = "one two three four five six seven eight nine ten";
    t.align = TextAlign::Left;
    t.valign = TextVAlign::Top;
    t.wrapWidth = 200;
    auto [left, right, bottom, top] = extent(Draw({UiItem{t, std::nullopt}}));
    EXPECT_LE(right - left, 200);
    // The text size is still 32 from above, so a height over 96 cannot come from one line; a wrap
    // width that was ignored would also break the width check.
    EXPECT_GT(top - bottom, 3 * 32);  // several lines
}

TEST_F(UiRender, ShippedPanelWithIconsAndLabels) {
    RenderList list;
    list.draw3D = false;
    list.environment.sky = {0.1f, 0.12f, 0.2f, 1};
    // A size of {0, 0} stands for the style's own size; the star sampled below is added that way.
    auto sprite = [&](const char* name, Vec2 at, Vec2 size = {0, 0}, SpriteForm form = SpriteForm::Simple) {
        UiSprite s;
        s.sprite = name;
        s.position = at;
        s.size = size;
        s.form = form;
        list.Add(s);
    };
    auto label = [&](const char* text, Vec2 at, float size, TextAlign align = TextAlign::Center) {
        UiText t;
        t.text = text;
        t.position = at;
        t.size = size;
        t.align = align;
        list.Add(t);
    };
    sprite("panel_main", {0, 0}, {760, 480}, SpriteForm::Sliced);
    sprite("panel_title", {0, 230}, {420, 80}, SpriteForm::Sliced);
    label("Level 3", {0, 232}, 40);
    sprite("btn_close", {360, 220});
    for (int i = 0; i < 3; ++i) sprite(i < 2 ? "star_full" : "star_empty", {-90.0f + i * 90.0f, 120});
    sprite("coin_icon", {-250, 30});
    label("12,500", {-215, 30}, 30, TextAlign::Left);
    sprite("jewel_icon", {60, 30});
    label("320", {95, 30}, 30, TextAlign::Left);
    sprite("bar_bg", {0, -50}, {520, 32}, SpriteForm::Sliced);
    UiSprite fill;
    fill.sprite = "bar_fill";
    fill.position = {0, -50};
    // The fill is 4 px smaller than the bar behind it in both directions, which leaves a 2 px rim.
    // An amount of 0.65 keeps about 335 of the 516 px.
    fill.size = {516, 28};
    fill.form = SpriteForm::Filled;
    fill.fillAmount = 0.65f;
    list.Add(fill);
    for (int p = 11; p <= 15; ++p) sprite(("prop_" + std::to_string(p)).c_str(), {-240.0f + (p - 11) * 120.0f, -140}, {90, 90});
    sprite("btn_green", {0, -215}, {260, 76}, SpriteForm::Sliced);
    label("Start", {0, -213}, 34);
    R().Draw(list);
    Image img = R().ReadPixels();
    EXPECT_TRUE(WritePng(img, Output("render_ui_panel.png")));
    // The panel's blue, the gold of a full star, and white label text on the green button.
    Pixel panel = At(img, -300, -100);
    EXPECT_GT(panel.b, panel.r + 60);
    Pixel star = At(img, -90, 120);
    EXPECT_GT(star.r, 200);
    EXPECT_GT(star.g, 150);
    EXPECT_LT(star.b, 150);
    int white = 0;
    for (int x = -60; x < 60; ++x)
        for (int y = -230; y < -195; ++y) white += Brightness(At(img, x, y)) > 720;
    EXPECT_GT(white, 60);
    // Panels, icons and labels alternate in the list, so a separate draw call at each change
    // between sprite and text would go far beyond two.
    EXPECT_LE(R().LastFrame().drawCalls, 2);  // sprites and text share one stream
}

// The window size is what varies here, so each case creates its own context and renderer instead
// of using the fixture.
TEST(UiScaling, DesignSpaceIsFittedToTheWindowAndCentred) {
    struct Case { int w, h; float scale; };
    // The scale is the smaller of w / 1280 and h / 720. For 1920 x 720 that is min(1.5, 1) = 1,
    // and for 1280 x 1440 it is min(1, 2) = 1, with the spare room split evenly around the design
    // area.
    for (auto [w, h, scale] : {Case{640, 360, 0.5f}, Case{1920, 720, 1.0f}, Case{1280, 1440, 1.0f}}) {
        ContextOptions o;
        o.width = w;
        o.height = h;
        std::string why;
        auto ctx = RenderContext::Create(o, &why);
        if (!ctx) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine: " << why;
        RendererOptions ro;
        ro.spritesFolder = std::filesystem::path(ZK_SOURCE_ASSETS) / "Sprites";
        auto r = Renderer::Create(*ctx, ro, &why);
        // A missing context is a limit of the machine and skips the test, but once there is one, a
        // renderer that cannot be created is a failure.
        ASSERT_TRUE(r) << why;
        SpriteStyle dot;
        dot.name = "dot";
        dot.shape = SpriteShape::Rect;
        dot.size = {40, 40};
        r->Sprites().Add(dot);
        EXPECT_FLOAT_EQ(r->UiScale(), scale) << w << "x" << h;
        RenderList list;
        list.draw3D = false;
        list.environment.sky = {0, 0, 0, 1};
        UiSprite s;
        s.sprite = "dot";
        s.position = {600, 320};  // near the top-right corner of the design space
        list.Add(s);
        r->Draw(list);
        Image img = r->ReadPixels();
        ASSERT_EQ(img.width, w);
        // For 640 x 360 this gives 320 + 300 = 620 and 180 - 160 = 20. The dot is then 20 px wide,
        // so the dark sample 15 px to the right is outside it yet still within the image.
        int px = static_cast<int>(w / 2 + 600 * scale), py = static_cast<int>(h / 2 - 320 * scale);
        EXPECT_GT(Brightness(img.At(px, py)), 700) << w << "x" << h;
        EXPECT_LT(Brightness(img.At(px + static_cast<int>(30 * scale), py)), 50) << w << "x" << h;
    }
}

}  // namespace
}  // namespace engine::test
