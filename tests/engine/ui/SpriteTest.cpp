/*
 * Checks a sprite's fill amount and clip rectangle through the values they report. Each test
 * builds a node and a sprite with the UiFixture helpers, sets a value and reads the result back
 * through FillAmount or ClippedWorldRect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"

namespace {

class SpriteTest : public uitest::UiTest {};

TEST_F(SpriteTest, FillAmountIsClampedToZeroOne) {
    auto* s = Sprite(Node("Bar"), {100, 10});
    struct Case {
        float in, out;
    };
    // NaN has to read back as 0. A clamp made of plain comparisons can let it through, since NaN
    // compares false with everything.
    for (auto [in, out] : {Case{0.25f, 0.25f}, Case{-1.0f, 0.0f}, Case{1.5f, 1.0f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f},
                           Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        s->SetFillAmount(in);
        EXPECT_FLOAT_EQ(s->FillAmount(), out) << in;
    }
    // A value a template wrote straight into the field reads clamped as well.
    s->fillAmount = 3.0f;
    EXPECT_FLOAT_EQ(s->FillAmount(), 1.0f);
}

TEST_F(SpriteTest, ClipRectKeepsAPartOfTheSprite) {
    auto* o = Node("Cool", nullptr, {0, 0});
    auto* s = Sprite(o, {100, 100});
    struct Case {
        engine::Vec4 clip;
        bool any;
        engine::UIRect kept;
    };
    // The clip is a window in fractions of the sprite, and its overlap with the sprite is kept.
    // With y at -0.25 and a height of 100 the window spans -75 to 25, so -50 to 25 remains.
    const Case cases[] = {
        {{0, 0, 1, 1}, true, {-50, -50, 50, 50}},
        {{0, -0.25f, 1, 1}, true, {-50, -50, 50, 25}},  // the top edge lowered by a quarter
        {{0, -1, 1, 1}, false, {}},                     // nothing covered
        {{0.5f, 0, 1, 1}, true, {0, -50, 50, 50}},
    };
    for (const auto& c : cases) {
        s->SetClipRect(c.clip);
        const auto kept = s->ClippedWorldRect();
        EXPECT_EQ(kept.has_value(), c.any) << c.clip.x << "," << c.clip.y;
        if (kept && c.any) {
            EXPECT_EQ(*kept, c.kept) << c.clip.x << "," << c.clip.y;
        }
    }
    // Mirrored, the kept part is the mirrored one.
    o->transform().SetLocalScale({-1, 1, 1});
    s->SetClipRect({0.5f, 0, 1, 1});
    EXPECT_EQ(*s->ClippedWorldRect(), (engine::UIRect{-50, -50, 0, 50}));
}

}  // namespace
