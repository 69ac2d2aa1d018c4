/*
 * Checks the mapping between window pixels and UI units, whose origin is the window centre. One
 * scale serves both axes, the smaller of width/1280 and height/720, so a window of another shape
 * shows more UI space instead of cropping it. The later tests cover world points projected through
 * a camera and the layer bit masks.
 */
#include "engine/ui/UISpace.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using engine::UISpace;
using engine::Vec2;

TEST(UISpace, ConvertsBetweenScreenAndUIAtTwoWindowSizes) {
    struct Case {
        int w, h;
        Vec2 screen, ui;
    };
    // Worked example: 1920x720 gives min(1.5, 1) = 1, so the left edge is at -1920/2 = -960.
    // 640x360 gives 0.5, so pixel (0, 360) is (-320, 180) from the centre and (-640, 360) in UI
    // units.
    const Case cases[] = {
        {1280, 720, {640, 360}, {0, 0}},        // centre
        {1280, 720, {0, 0}, {-640, -360}},      // bottom left
        {1280, 720, {1280, 720}, {640, 360}},   // top right
        {640, 360, {320, 180}, {0, 0}},
        {640, 360, {0, 360}, {-640, 360}},      // half size: two UI units per pixel
        {1920, 720, {0, 0}, {-960, -360}},      // wider: same height, more room at the sides
        {1280, 1024, {640, 0}, {0, -512}},      // taller: fitted by width
    };
    for (const auto& c : cases) {
        const UISpace s(c.w, c.h);
        const Vec2 ui = s.ScreenToUI(c.screen);
        EXPECT_NEAR(ui.x, c.ui.x, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(ui.y, c.ui.y, 1e-3f) << c.w << "x" << c.h;
        const Vec2 back = s.UIToScreen(ui);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
    }
}

TEST(UISpace, VisibleRectCoversTheDesignScreenAtLeast) {
    const engine::UIRect wide = UISpace(2560, 1080).VisibleRect();
    EXPECT_NEAR(wide.yMax, 360.0f, 1e-3f);
    // The scale is min(2560/1280, 1080/720) = 1.5, and 2560 / 1.5 / 2 = 853.33.
    EXPECT_NEAR(wide.xMax, 853.333f, 1e-2f);
    const engine::UIRect square = UISpace(800, 800).VisibleRect();
    EXPECT_NEAR(square.xMax, 640.0f, 1e-3f);
    EXPECT_NEAR(square.yMax, 640.0f, 1e-3f);
}

TEST(UISpace, CurrentFollowsTheInputScreenSize) {
    engine::Runtime rt;
    rt.input().SetScreenSize(640, 360);
    EXPECT_FLOAT_EQ(UISpace::Current().scale(), 0.5f);
}

TEST(UISpace, WorldToUIProjectsThroughACameraAndRejectsPointsBehindIt) {
    const UISpace s(1280, 720);
    // Both matrices are left-handed with the camera at the origin looking along +z, so z = 10 lies
    // in front and z = -5 behind.
    const engine::Mat4 proj = glm::perspectiveLH(glm::radians(60.0f), 1280.0f / 720.0f, 0.1f, 100.0f);
    const engine::Mat4 view = glm::lookAtLH(engine::Vec3(0, 0, 0), engine::Vec3(0, 0, 1), engine::Vec3(0, 1, 0));
    const auto centre = s.WorldToUI(proj * view, {0, 0, 10});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre->y, 0.0f, 1e-3f);
    const auto right = s.WorldToUI(proj * view, {1, 0, 10});
    ASSERT_TRUE(right);
    EXPECT_GT(right->x, 0.0f);
    EXPECT_FALSE(s.WorldToScreen(proj * view, {0, 0, -5}));
}

TEST(UISpace, LayerMasks) {
    EXPECT_TRUE(engine::MaskHasLayer(-1, 31));
    EXPECT_TRUE(engine::MaskHasLayer(engine::LayerBit(11), 11));
    EXPECT_FALSE(engine::MaskHasLayer(engine::LayerBit(11), 12));
    // A mask of -1 has all its bits set, so only a range check on the layer can give false here.
    EXPECT_FALSE(engine::MaskHasLayer(-1, 32));  // no such layer
    EXPECT_FALSE(engine::MaskHasLayer(0, 5));
}
