// The HUD of a race drawn offscreen (render_hud.png next to the build): the held power-up's icon
// shows in its slot while the car holds one, and the stored power-ups' buttons show their icons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiPass.h"
#include "player/PlayerData.h"
#include "items/PropControl.h"
#include "race/PropState.h"
#include "tests/support/OffscreenRenderer.h"
#include "tests/race/GameSceneFixture.h"

namespace {

using engine::Image;
using engine::Pixel;

class HudRender : public race_test::GameSceneTest {
protected:
    void SetUp() override {
        std::string why;
        if (!offscreen_.OpenContext(&why)) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine: " << why;
        ASSERT_TRUE(offscreen_.OpenRenderer(&why)) << why;
        GameSceneTest::SetUp();
    }
    void TearDown() override {
        if (!offscreen_.IsOpen()) return;
        GameSceneTest::TearDown();
        offscreen_.Close();
    }

    Image DrawHud(const std::string& file) {
        engine::RenderList list;
        list.draw3D = false;
        engine::AddUiWidgets(list);
        return offscreen_.DrawToPng(list, file);
    }
    // The pixel under a point of the UI design space (1280 x 720, centred, y up).
    Pixel At(const Image& image, float x, float y) const {
        const float scale = offscreen_.renderer().UiScale();
        return image.At(static_cast<int>(640.0f + x * scale), static_cast<int>(360.0f - y * scale));
    }

    zk::test::OffscreenRenderer offscreen_;
};

TEST_F(HudRender, TheHeldPowerUpsIconFillsItsSlotAndTheStoredOnesSitOnTheirButtons) {
    zk::PlayerData::Instance().SetCurrentChallengeLevel(3);
    OpenRace();
    UI().ShowModule(zk::UISceneModuleType::GamePlayerUI);
    RunFrames(20);
    const Image empty = DrawHud("render_hud_empty.png");
    Director().playerCarMove->propCon->GetProp(15);  // a missile: a red icon
    RunFrames(2);
    const Image held = DrawHud("render_hud.png");

    // The slot sits at (-340, 290); its icon's red (beside the white glyph) shows only while the
    // car holds the missile.
    auto redness = [](Pixel p) { return p.r - std::max(p.g, p.b); };
    EXPECT_GT(redness(At(held, -375, 290)), 60);
    EXPECT_LT(redness(At(empty, -375, 290)), 20);
    // The speed-up button's orange icon at (-140, -290), the shield's blue at (140, -290).
    const Pixel speedUp = At(held, -175, -270), shield = At(held, 105, -270);
    EXPECT_GT(speedUp.r, speedUp.b + 60);
    EXPECT_GT(shield.b, shield.r + 40);
}

}  // namespace

namespace {

TEST_F(HudRender, AnEndlessRaceShowsItsCountTheLockAndTheChasingWarningApart) {
    zk::PlayerData::Instance().SetCurrentChallengeLevel(3);
    zk::PlayerData::Instance().SetItemNum(zk::ItemType::SpeedUp, 0);
    zk::PlayerData::Instance().SetItemNum(zk::ItemType::FlyBomb, 0);
    selection = {101, 1, true};
    OpenRace();
    UI().ShowModule(zk::UISceneModuleType::GamePlayerUI);
    RunFrames(5);
    Session().SetIsPause(true);
    Director().playerUseTime = 0.0f;
    Director().totalUseTime = 5.5f;
    zk::PropState& props = *Director().playerCarMove->propCon;
    props.GetProp(15);
    static_cast<zk::PropControl&>(props).isPropLock = true;
    Director().opponentTip = {true, 301, 0.5f, 37.0f};
    RunFrames(20);  // the count's pulse has settled
    const Image image = DrawHud("render_hud_widgets.png");

    // The count's yellow digits in the clock's panel at (0, 310).
    bool yellow = false;
    for (float x = -20; x <= 20 && !yellow; x += 2) {
        const Pixel p = At(image, x, 310);
        yellow = p.r > 200 && p.g > 160 && p.b < 120;
    }
    EXPECT_TRUE(yellow) << "the count of the last seconds";
    // The lock's red frame around the held slot at (-340, 290), 124 wide.
    const Pixel frame = At(image, -340 - 60, 290);
    EXPECT_GT(frame.r, frame.g + 80);
    // The warning's red panel at (0, -60), clear of the slot, the bar and the buttons.
    const Pixel warning = At(image, 70, -60);
    EXPECT_GT(warning.r, warning.b + 60);
}

}  // namespace
