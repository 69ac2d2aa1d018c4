// Draws the pause box, the resume countdown and the revive offer over a race with the offscreen
// driver (render_pause.png, render_resume.png, render_revive.png) and checks their words show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiPass.h"
#include "engine/ui/UITouch.h"
#include "player/PlayerData.h"
#include "race/GameController.h"
#include "race/RaceVisuals.h"
#include "race/looks/Models.h"
#include "tests/harness/Harness.h"
#include "tests/scenarios/RenderedGame.h"
#include "ui/GameUIManager.h"

namespace {

using engine::Image;

class PauseRender : public zk::test::RenderedGame {};

TEST_F(PauseRender, ThePauseBoxTheCountdownAndTheReviveOfferShowTheirWordsOverTheRace) {
    ASSERT_TRUE(game_->RunUntil(zk::test::Harness::MenuShown, 300));
    ASSERT_EQ(game_->TapIntoRace(), "");
    ASSERT_TRUE(game_->RunUntil([] { return engine::CanTouch("GamePlayerUI/Buttons/GamePause").ok; }, 900));
    game_->RunFrames(60);

    ASSERT_EQ(game_->Tap("GamePlayerUI/Buttons/GamePause"), "");
    game_->RunFrames(15);
    const std::set<std::string> pause = InkedTexts(Draw("render_pause.png"));
    for (const char* word : {"Paused", "Continue", "Restart", "Main Menu"}) EXPECT_TRUE(pause.count(word)) << word;

    ASSERT_EQ(game_->Tap("GamePause/Continue"), "");
    game_->RunFrames(20);
    EXPECT_TRUE(InkedTexts(Draw("render_resume.png")).count("3"));

    ASSERT_TRUE(game_->RunUntil([] { return !zk::GameUIManager::Instance()->IsOpen(zk::UISceneModuleType::GameResume); }, 200));
    zk::PlayerData& player = zk::PlayerData::Instance();
    player.SetUIGuideToFalse(zk::UIGuideType::GameRebornGuide);
    player.SetSelectedLevel(4);
    player.SetFreeRebornTimes(1);
    player.SetItemNum(zk::ItemType::Coin, 4500);
    zk::GameController::Instance()->Dead();
    ASSERT_TRUE(game_->RunUntil([] { return zk::GameUIManager::Instance()->IsOpen(zk::UISceneModuleType::GameReborn); }, 30));
    game_->RunFrames(15);
    const std::set<std::string> revive = InkedTexts(Draw("render_revive.png"));
    for (const char* word : {"Out of time!", "Give up", "Upgrade hero"}) EXPECT_TRUE(revive.count(word)) << word;
}

}  // namespace
