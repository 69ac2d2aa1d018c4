// Where the reward activities meet the rest of the game: the menu's badges, an endless run's
// metres, and the server the activities reach through the game's web client.
#include <gtest/gtest.h>

#include "activities/ActivityRules.h"
#include "activities/ActivityServer.h"
#include "activities/ActivitySwitches.h"
#include "meta/MainInterfaceControllor.h"
#include "player/PlayerData.h"
#include "player/ProgressReport.h"
#include "tests/activities/ActivityFixture.h"

namespace {

using zk::UISceneModuleType;

TEST(ActivitySeams, TheMenuShowsTheActivitiesBadgesAndHidesThemAtNothing) {
    zk::test::ActivityGame game;
    ASSERT_TRUE(game.RunUntil(zk::test::ActivityGame::MenuShown));
    // The badge counts are plain shared values, and the menu shows them once RefreshBadges has
    // run. A count of 0 hides the badge object itself, so no "0" is shown.
    zk::ActivityBadges::turnplate = 2;
    zk::ActivityBadges::smashEgg = 1;
    zk::ActivityBadges::convertCenter = 0;
    zk::MainInterfaceControllor::Instance()->RefreshBadges();
    EXPECT_TRUE(zk::test::ActivityGame::Shown("MainInterface/Buttons/Turnplate/Badge"));
    EXPECT_EQ(zk::test::ActivityGame::Text("MainInterface/Buttons/Turnplate/Badge/Text"), "2");
    EXPECT_TRUE(zk::test::ActivityGame::Shown("MainInterface/Buttons/SmashEgg/Badge"));
    EXPECT_FALSE(zk::test::ActivityGame::Shown("MainInterface/Buttons/ConvertCenter/Badge"));
}

TEST(ActivitySeams, AnEndlessRunsMetresAddToThePlayScoreAndMarkItsLuckyNumber) {
    zk::test::ActivityGame game;
    ASSERT_TRUE(game.RunUntil(zk::test::ActivityGame::MenuShown));
    zk::PlayerData& player = zk::PlayerData::Instance();
    const int before = player.GetGamePlayingActivityScore();
    // One report feeds two activities: all 1168 metres are added to the play score, and the ending
    // 168 marks OneSixEight. Eight must stay locked although the last digit is an 8, because a run
    // marks a single lucky number.
    zk::ProgressReport::EndlessRun(1168);
    EXPECT_EQ(player.GetGamePlayingActivityScore(), before + 1168);
    EXPECT_TRUE(zk::GetLuckyNumberState(zk::LuckyNumbersType::OneSixEight));
    EXPECT_FALSE(zk::GetLuckyNumberState(zk::LuckyNumbersType::Eight));
}

// No fake server is bound here, so the requests go to whatever the booted game has set up.
TEST(ActivitySeams, WithNoServerSetTheBoundServerSaysTheActivitiesAreOffline) {
    zk::test::ActivityGame game;
    ASSERT_TRUE(game.RunUntil(zk::test::ActivityGame::MenuShown));
    EXPECT_FALSE(zk::ActivityRequests::Get().IsAvailable());
    bool answered = false;
    zk::ActivityRequests::Get().Send(zk::UrlType::GetUserStateUrl, engine::json::Value::object(),
                                     [&answered](const zk::ActivityReply& reply) {
                                         answered = true;
                                         EXPECT_FALSE(reply.ok());
                                     });
    // Two frames are enough for an answer delivered from the frame loop, and far too few for a
    // request timeout to be what answers.
    game.RunFrames(2);
    EXPECT_TRUE(answered) << "a request with no server is answered at once, never left hanging";
}

}  // namespace
