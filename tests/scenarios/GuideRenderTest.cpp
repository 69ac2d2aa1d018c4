// Tutorial steps as a player sees them: the copy of the real button lit under its hand where the
// button is, over the dimmed screen.
#include <gtest/gtest.h>

#include "player/GameData.h"
#include "race/GameController.h"
#include "race/PlayerCarControl.h"
#include "race/RaceAutopilot.h"
#include "tests/scenarios/RenderedGame.h"
#include "ui/UIGuideControllor.h"

namespace zk::test {
namespace {

// Bright pixels in the box of the given half sizes around a design position.
int BrightAround(const engine::Image& image, float uiScale, float x, float y, int halfW, int halfH) {
    const int cx = static_cast<int>(640 + x * uiScale), cy = static_cast<int>(360 - y * uiScale);
    int bright = 0;
    for (int py = cy - halfH; py < cy + halfH; ++py)
        for (int px = cx - halfW; px < cx + halfW; ++px) {
            const engine::Pixel p = image.At(px, py);
            bright += (p.r + p.g + p.b) > 300;
        }
    return bright;
}

using GuideRender = RenderedGame;

// The first race's steering lesson (render_guide.png): the race held, the copy of the left
// button lit under its hand, the bubble over the dimmed race.
TEST_F(GuideRender, TheSteeringLessonDrawsItsCopyHandAndBubbleOverTheRace) {
    Harness& game = *game_;
    ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 300));
    ASSERT_EQ(game.TapIntoRace(), "");
    ASSERT_TRUE(game.RunUntil([] { return GameController::Instance() && GameController::Instance()->isStarted(); }, 900));
    PlayerCarControl::Instance()->gameObject()->AddComponent<RaceAutopilot>()->answerTutorial = false;
    ASSERT_TRUE(game.RunUntil([] { return UIGuideControllor::StepShows(UIGuideType::GamePlayerUILeftGuide); }, 30 * 60));
    game.RunFrames(10);

    const engine::Image image = Draw("render_guide.png");
    EXPECT_GT(BrightAround(image, renderer_->UiScale(), -520, -250, 20, 20), 200)
        << "the copy of the left button is not drawn where the button is";
    EXPECT_TRUE(GameData::Instance()->IsPause());
}

class NewPlayerGuideRender : public RenderedGame {
protected:
    HarnessOptions Options() const override {
        HarnessOptions newPlayer;
        newPlayer.racedBefore = false;
        return newPlayer;
    }
};

// A new player's first menu (render_menu_guide.png): the level button's copy where the button is.
TEST_F(NewPlayerGuideRender, TheMenuDrawsTheLevelButtonsCopyWhereTheButtonIs) {
    Harness& game = *game_;
    ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 300));
    ASSERT_TRUE(UIGuideControllor::StepShows(UIGuideType::MainInterfaceStartGameGuide));
    game.RunFrames(20);

    const engine::Image image = Draw("render_menu_guide.png");
    EXPECT_GT(BrightAround(image, renderer_->UiScale(), 480, -210, 40, 15), 600)
        << "the copy of the level button is not drawn where the button is";
}

}  // namespace
}  // namespace zk::test
