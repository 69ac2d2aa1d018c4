// The host's switches, set through the bridge while the game runs, decide what is offered: the
// menu's entries, the activity centre's entries and badges, and what a finished race feeds in.
#include <gtest/gtest.h>

#include <functional>

#include "activities/ActivityCentre.h"
#include "activities/ActivityRules.h"
#include "activities/ActivitySwitches.h"
#include "activities/ActivityTables.h"
#include "meta/MainInterfaceControllor.h"
#include "online/PlatformSetting.h"
#include "player/ProgressReport.h"
#include "tests/activities/ActivityFixture.h"

namespace {

using zk::UISceneModuleType;
using zk::test::ActivityGame;

zk::PlayerData& Player() { return zk::PlayerData::Instance(); }

// An entry of the activity centre, by its module.
std::string CentreEntry(UISceneModuleType module) {
    const zk::ActivityData& table = zk::ActivityData::Instance();
    // Entry objects are numbered from 1, like the rows of the table, so a module found in row 3
    // gives "Activity/Entries/ActivityItem3". Going through the table keeps the tests free of
    // fixed entry numbers when the rows are put in another order.
    for (int i = 1; i <= zk::ActivityControllor::kEntries; ++i)
        if (table.GetUISceneModuleType(i) == module) return "Activity/Entries/ActivityItem" + std::to_string(i);
    return "<no entry>";
}

// All cases share one running game. Each case ends with its switch on, so a later case meets the
// earlier switches open, and a check must not count on the state another case left behind.
TEST(ActivitySwitches, EachHostSwitchOpensAndClosesWhatItOffers) {
    struct Case {
        // Goes to CallByName as it stands, so it has to match the name the bridge knows; the value
        // travels as the text "true" or "false".
        const char* method;
        // What the player meets while the switch has `on`; checked after the menu and the centre show again.
        std::function<void(ActivityGame&, bool on)> check;
    };
    const Case cases[] = {
        {"SetOpenActivity",
         [](ActivityGame&, bool on) {
             EXPECT_EQ(ActivityGame::Shown("MainInterface/Buttons/Activity"), on);
             EXPECT_EQ(ActivityGame::Shown("MainInterface/LotteryWinnerDisplay"), on);
         }},
        {"SetOpenSmashEgg",
         [](ActivityGame&, bool on) {
             EXPECT_EQ(ActivityGame::Shown("MainInterface/Buttons/SmashEgg"), on);
             EXPECT_EQ(zk::ActivitySwitches::IsOpenSmashEgg(), on);
         }},
        {"SetOpenExchangeActivity",
         [](ActivityGame&, bool on) {
             EXPECT_EQ(ActivityGame::Shown("MainInterface/Buttons/ExchangeActivity"), on);
             // The go button and the gray button are checked as a pair: whichever way the switch
             // stands, exactly one of the two may show.
             EXPECT_EQ(ActivityGame::Shown(CentreEntry(UISceneModuleType::ExchangeActivity) + "/GoButton"), on);
             EXPECT_EQ(ActivityGame::Shown(CentreEntry(UISceneModuleType::ExchangeActivity) + "/GrayButton"), !on);
         }},
        {"SetOpenLuckyNumbersActivity",
         [](ActivityGame&, bool on) {
             EXPECT_EQ(ActivityGame::Shown(CentreEntry(UISceneModuleType::LuckyNumbers) + "/GoButton"), on);
             // A finished endless run of 1231 m: its lucky number only while the activity runs.
             zk::SetLuckyNumberState(zk::LuckyNumbersType::One, false);
             // The sink is called directly with the distance, so no race has to be driven. The
             // state is cleared just before, which makes the result of this pass depend on this
             // one call and not on an earlier win.
             zk::ProgressReport::EndlessRunSink()(1231);
             EXPECT_EQ(zk::GetLuckyNumberState(zk::LuckyNumbersType::One), on);
         }},
        {"SetOpenGamePlayingActivity",
         [](ActivityGame&, bool on) {
             EXPECT_EQ(ActivityGame::Shown(CentreEntry(UISceneModuleType::GamePlayingActivity) + "/GoButton"), on);
             // The score adds up over runs, and the lucky number case above has already fed 1231 m
             // into the same sink twice. Only the difference is therefore checked: 300 more while
             // the switch is on, nothing while it is off.
             const int before = Player().GetGamePlayingActivityScore();
             zk::ProgressReport::EndlessRunSink()(300);
             EXPECT_EQ(Player().GetGamePlayingActivityScore(), before + (on ? 300 : 0));
         }},
        {"SetOpenClearanceRedPaper",
         [](ActivityGame&, bool on) {
             EXPECT_EQ(ActivityGame::Shown(CentreEntry(UISceneModuleType::ClearanceRedPaper) + "/GoButton"), on);
             EXPECT_EQ(zk::ActivitySwitches::IsOpenClearanceRedPaper(), on);
         }},
    };
    ActivityGame game;
    ASSERT_TRUE(game.RunUntil(ActivityGame::MenuShown));
    zk::PlatformSetting* bridge = zk::PlatformSetting::Instance();
    ASSERT_NE(bridge, nullptr);
    for (const Case& c : cases) {
        // Off comes first, so the second pass proves that a closed activity can be opened again,
        // and the switch is left on for the cases that follow.
        for (bool on : {false, true}) {
            SCOPED_TRACE(std::string(c.method) + (on ? " on" : " off"));
            ASSERT_TRUE(bridge->CallByName(c.method, on ? "true" : "false"));
            // The checks read what is on the screen, so both the menu and the centre are shown
            // again after the switch has changed and before anything is looked at.
            zk::MainInterfaceControllor::Instance()->Show();
            zk::UIManager::Instance()->ShowModule(UISceneModuleType::Activity);
            game.RunFrames(20);
            c.check(game, on);
            // The centre is put away before the next pass, so that ShowModule opens it anew under
            // the next switch value rather than finding it still open.
            zk::UIManager::Instance()->GetBox(UISceneModuleType::Activity)->Hide();
            game.RunFrames(20);
        }
    }
}

// The centre is opened twice in one game. The first opening happens with the lucky numbers closed;
// the second must follow the switch as it stands then, not the state the entry had when it was
// first shown.
TEST(ActivitySwitches, AnEntryClosedWhileTheCentreWasBuiltOpensOnceTheHostSwitchesItOn) {
    ActivityGame game;
    ASSERT_TRUE(game.RunUntil(ActivityGame::MenuShown));
    zk::PlatformSetting* bridge = zk::PlatformSetting::Instance();
    ASSERT_TRUE(bridge->CallByName("SetOpenLuckyNumbersActivity", "false"));
    ASSERT_EQ(game.Tap("MainInterface/Buttons/Activity"), "");
    game.RunFrames(20);
    // The path depends on the table alone and not on the switch, so it is worked out once and
    // serves both openings.
    const std::string entry = CentreEntry(UISceneModuleType::LuckyNumbers);
    EXPECT_FALSE(ActivityGame::Shown(entry + "/GoButton"));
    zk::UIManager::Instance()->GetBox(UISceneModuleType::Activity)->Hide();
    game.RunFrames(20);
    ASSERT_TRUE(bridge->CallByName("SetOpenLuckyNumbersActivity", "true"));
    ASSERT_EQ(game.Tap("MainInterface/Buttons/Activity"), "");
    game.RunFrames(20);
    ASSERT_EQ(game.Tap(entry + "/GoButton"), "");
    game.RunFrames(20);
    EXPECT_TRUE(ActivityGame::IsOpen(UISceneModuleType::LuckyNumbers));
}

// Switching on does two different things depending on the init flag: with the flag down, old score
// and stage are thrown away and the activity begins at score 0, stage 1.
TEST(ActivitySwitches, TheFirstSwitchOnOfThePlayActivityStartsItAfresh) {
    ActivityGame game;
    ASSERT_TRUE(game.RunUntil(ActivityGame::MenuShown));
    zk::PlatformSetting* bridge = zk::PlatformSetting::Instance();
    ASSERT_TRUE(Player().GetGamePlayingActivityInit()) << "the desktop template starts with it on";
    // The flag is up at the start, so it is lowered by hand to make the next switch-on count as
    // the first. The 900 points and stage 3 are leftovers that the start has to wipe out.
    Player().SetGamePlayingActivityInit(false);
    Player().SetGamePlayingActivityScore(900);
    Player().SetGamePlayingActivityStage(3);
    ASSERT_TRUE(bridge->CallByName("SetOpenGamePlayingActivity", "true"));
    EXPECT_EQ(Player().GetGamePlayingActivityScore(), 0);
    EXPECT_EQ(Player().GetGamePlayingActivityStage(), 1);
    // The activity must also be running after its fresh start: a run of 120 m gives 120, where a
    // score that had not been wiped would give 1020.
    zk::ProgressReport::EndlessRunSink()(120);
    EXPECT_EQ(Player().GetGamePlayingActivityScore(), 120);
}

}  // namespace
