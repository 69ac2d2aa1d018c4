// Draws the daily mission and achievement screens over the main menu with the offscreen driver
// (render_daily_mission.png, render_achievement.png) and checks their words show.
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
#include "player/ProgressReport.h"
#include "race/RaceVisuals.h"
#include "race/looks/Models.h"
#include "tests/harness/Harness.h"
#include "tests/scenarios/RenderedGame.h"
#include "ui/UIManager.h"

namespace {

using engine::Image;

class MissionScreensRender : public zk::test::RenderedGame {};

TEST_F(MissionScreensRender, TheDailyMissionsAndTheAchievementsShowTheirRowsAndCollectButtons) {
    ASSERT_TRUE(game_->RunUntil(zk::test::Harness::MenuShown, 300));
    game_->RunFrames(40);
    zk::ProgressReport::DailyMission(zk::DailyMissionType::UseProp, 5);
    zk::ProgressReport::DailyMission(zk::DailyMissionType::ClassModel, 1);
    ASSERT_EQ(game_->Tap("MainInterface/Buttons/DailyMission"), "");
    game_->RunFrames(20);
    const std::set<std::string> daily = InkedTexts(Draw("render_daily_mission.png"));
    for (const char* word : {"Daily Missions", "Use 5 props in races", "Win 1 level race", "Collect", "+300", "0/1"})
        EXPECT_TRUE(daily.count(word)) << word;
    // Collected: the reward box over the missions (render_daily_mission_reward.png).
    ASSERT_EQ(game_->Tap("DailyMission/Rows/Item1/GetButton"), "");
    game_->RunFrames(20);
    const std::set<std::string> reward = InkedTexts(Draw("render_daily_mission_reward.png"));
    for (const char* word : {"Mission Reward", "+300", "OK"}) EXPECT_TRUE(reward.count(word)) << word;
    ASSERT_EQ(game_->Tap("DailyMissionReward/GetButton"), "");
    game_->RunFrames(20);
    ASSERT_EQ(game_->Tap("DailyMission/CloseButton"), "");
    game_->RunFrames(20);

    zk::PlayerData::Instance().AddItemNum(zk::ItemType::Coin, 1200);
    ASSERT_EQ(game_->Tap("MainInterface/Buttons/Achievement"), "");
    game_->RunFrames(20);
    const std::set<std::string> achievements = InkedTexts(Draw("render_achievement.png"));
    for (const char* word : {"Achievements", "Coin Collector I", "Collect", "1000/1000", "Jewel Hunter I"})
        EXPECT_TRUE(achievements.count(word)) << word;
}

}  // namespace
