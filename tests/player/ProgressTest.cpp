/*
 * Checks the progress side of the player record: level stars and missions, play counts, tutorial
 * flags, achievements, daily missions, dates, settings and activity state. Many of these are lists
 * kept as text joined with bars, so tests often write through one typed setter and compare the raw
 * property, or store raw text and read it through the getter. Index errors and unreadable values
 * must log one line and give a neutral result. Tests on persistence call SaveData before Restart,
 * because the restarted record comes from disk.
 */
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "player/PlayerData.h"
#include "tests/player/PlayerFixture.h"

#include <vector>

using zk::PlayerData;
using IntList = PlayerData::IntList;

namespace {

// One test freezes the global clock. Undoing that in TearDown covers a test that stops early at a
// failed assertion.
class Progress : public zk::test::PlayerFixture {
protected:
    void TearDown() override {
        engine::Clock::UseSystem();
        PlayerFixture::TearDown();
    }
};

}  // namespace

// Levels count from 1, so level n is entry n - 1. With 3|1, level 3 is one past the end and is
// appended, while level 1 in 3|1|2 overwrites the first entry.
TEST_F(Progress, LevelStarStateAppendsPastTheEndOrOverwrites) {
    PlayerData& p = PlayerData::Instance();
    struct Case { const char* before; int level, stars; const char* after; };
    const Case cases[] = {
        {"3|1", 3, 2, "3|1|2"},
        {"3|1|2", 1, 2, "2|1|2"},
        {"3|1", 5, 3, "3|1|3"},  // appended, not placed at index 4
        {"", 4, 1, "1"},
    };
    for (const auto& c : cases) {
        p.SetProperty("LevelStarState", std::string(c.before));
        p.SetLevelStarState(c.level, c.stars);
        EXPECT_EQ(p.GetProperty("LevelStarState"), c.after) << c.before;
    }
    p.SetLevelStarState(std::vector<int>{3, 1});
    EXPECT_EQ(p.GetLevelStarState(2), 1);
    // Levels past the end and level 0 have no entry and read as 0 stars.
    EXPECT_EQ(p.GetLevelStarState(3), 0);
    EXPECT_EQ(p.GetLevelStarState(0), 0);
    p.SetLevelStarState(std::nullopt);
    EXPECT_EQ(p.GetLevelStarState(), std::nullopt);
    // A null list gives the same 0 as a level without an entry.
    EXPECT_EQ(p.GetLevelStarState(1), 0);
}

TEST_F(Progress, LevelMissionStateMergesIdsPerLevel) {
    PlayerData& p = PlayerData::Instance();
    p.SetProperty("LevelMissionState", std::string("1"));
    // Bars separate levels and stars separate the mission ids of one level. Level 2 is new here,
    // so its ids are appended as 1*2.
    p.SetLevelMissionState(2, {1, 2});
    EXPECT_EQ(p.GetLevelMissionState(), "1|1*2");
    // Id 2 is already there and is not repeated; just 3 is added to 1*2.
    p.SetLevelMissionState(2, {2, 3});
    EXPECT_EQ(p.GetLevelMissionState(), "1|1*2*3");
    // Level 3 has no entry, which reads as not done instead of being an error.
    EXPECT_FALSE(p.GetLevelMissionState(3, 1));
    EXPECT_TRUE(p.GetLevelMissionState(2, 3));
    EXPECT_TRUE(p.GetLevelMissionState(1, 1));
    EXPECT_FALSE(p.GetLevelMissionState(1, 2));
    // The empty text takes the ids as level 1's entry, whatever the level.
    p.SetLevelMissionState(std::nullopt);
    EXPECT_EQ(p.GetLevelMissionState(), "");
    EXPECT_FALSE(p.GetLevelMissionState(1, 1));
    p.SetLevelMissionState(4, {3});
    EXPECT_EQ(p.GetLevelMissionState(), "3");
    // An empty entry reads as no missions and merges into the ids given.
    p.SetLevelMissionState(std::vector<std::string>{"1", "", "2"});
    EXPECT_FALSE(p.GetLevelMissionState(2, 1));
    // Duplicates within the given ids are dropped as well, so 5, 5 is stored as a single 5.
    p.SetLevelMissionState(2, {5, 5});
    EXPECT_EQ(p.GetLevelMissionState(), "1|5|2");
}

TEST_F(Progress, PlayAndFailCountsFollowTheSelectedLevel) {
    PlayerData& p = PlayerData::Instance();
    p.SetSelectedLevel(1);
    // A level without an entry reads as 0 plays.
    EXPECT_EQ(p.GetLevePlayCount(), 0);
    p.SetLevelPlayCount();
    p.SetLevelPlayCount();
    p.SetSelectedLevel(2);
    p.SetLevelPlayCount();
    // Two plays on level 1, then one on level 2. The setter takes no number and adds one to the
    // selected level.
    EXPECT_EQ(p.GetProperty("LevelCount"), "2|1");
    EXPECT_EQ(p.GetLevePlayCount(), 1);
    // Lists shorter than the level grow by one entry, wherever the level lies.
    p.SetEachLevelFailCount(3);
    // Level 2 is still selected. The call before appended 3 as the first entry, so the list was
    // still too short and 2 is appended after it, giving 3|2.
    p.SetEachLevelFailCount(2);
    EXPECT_EQ(p.GetProperty("EachLevelFailCount"), "3|2");
    EXPECT_EQ(p.GetEachLevelFailCount(), 2);
    p.SetEachLevelFailCount(4);
    // The argument is added and not stored as such: 2 + 4 = 6.
    EXPECT_EQ(p.GetEachLevelFailCount(), 6);
    p.SetSelectedLevel(1);
    // Level 1 reads the 3 that was given while level 2 was selected, since growing by one entry
    // put it first.
    EXPECT_EQ(p.GetEachLevelFailCount(), 3);
}

TEST_F(Progress, GameModeAcceptsOnlyTheExactNames) {
    PlayerData& p = PlayerData::Instance();
    EXPECT_EQ(p.GetGameMode(), "Level");
    // Moves off the default first, so that an ignored name falling back to Level would be noticed
    // in the loop.
    p.SetGameMode("WuJin");
    EXPECT_TRUE(p.IsWuJinGameMode());
    for (const char* ignored : {"wujin", "level", "", "WuJing"}) {
        p.SetGameMode(ignored);
        EXPECT_EQ(p.GetGameMode(), "WuJin") << ignored;
    }
    p.SetGameMode("Level");
    EXPECT_FALSE(p.IsWuJinGameMode());
}

TEST_F(Progress, TutorialFlags) {
    PlayerData& p = PlayerData::Instance();
    EXPECT_TRUE(p.GetNewPlayerState());
    // All 14 guides start as still to be shown.
    for (int value = 1; value <= 14; ++value)
        EXPECT_TRUE(p.GetUIGuideState(static_cast<zk::UIGuideType>(value))) << value;
    p.SetUIGuideToFalse(zk::UIGuideType::GameRebornGuide);
    p.SetNewPlayerToFalse();
    p.SetIsUIGuideEndToTrue();
    p.SaveData();
    PlayerData& again = Restart();
    EXPECT_FALSE(again.GetUIGuideState(zk::UIGuideType::GameRebornGuide));
    // Clearing one guide must leave the others alone, also after the save and restart.
    EXPECT_TRUE(again.GetUIGuideState(zk::UIGuideType::LevelInfoGuide));
    EXPECT_FALSE(again.GetNewPlayerState());
    EXPECT_TRUE(again.GetIsUIGuideEnd());
    engine::LogCapture log;
    // 15 is just past the last guide; it logs one line and reads false, so an unknown guide is not
    // shown.
    EXPECT_FALSE(again.GetUIGuideState(static_cast<zk::UIGuideType>(15)));
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The lists have lengths 3, 1 and 1, so index 3, 1 and 2 in the cases below are at or past the
// end. The achievement id, number and daily lists are not set here, so even index 0 has no entry.
TEST_F(Progress, IndexErrorsAreLoggedAndChangeNothing) {
    PlayerData& p = PlayerData::Instance();
    p.SetAchievementState(std::vector<int>{0, 1, 2});
    p.SetClearanceRedState(std::vector<int>{1});
    p.SetClearanceRedAlreadyIsGet(std::vector<int>{0});
    struct Case { const char* what; std::function<void()> call; const char* message; };
    const Case cases[] = {
        {"achievement state at length", [&] { p.SetAchievementState(3, 9); }, "Error Index !"},
        {"achievement state negative", [&] { p.SetAchievementState(-1, 9); }, "Error Index !"},
        {"achievement state get", [&] { EXPECT_EQ(p.GetAchievementState(7), 0); }, "Error Index !"},
        {"achievement ids null list", [&] { p.SetAchievementIds(0, 1); }, "Error Index !"},
        {"current num", [&] { EXPECT_EQ(p.GetAchievementCurrentNum(0), 0.0f); }, "Error Index !"},
        {"daily state", [&] { p.SetDailyMissionState(0, 1); }, "Error Index !"},
        {"daily num", [&] { p.SetDailyMissionCurNum(2, 1); }, "Error Index !"},
        {"red set", [&] { p.SetClearanceRedState(1, 5); }, "SetClearanceRedState index is error"},
        {"red get", [&] { EXPECT_EQ(p.GetClearanceRedState(4), 0); }, "GetClearanceRedState index is error"},
        {"red got set", [&] { p.SetClearanceRedAlreadyIsGet(2, 5); }, "SetClearanceRedAlreadyIsGet index is error"},
        {"red got get", [&] { EXPECT_EQ(p.GetClearanceRedAlreadyIsGet(-1), 0); }, "GetClearanceRedAlreadyIsGet index is error"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so that a line from one call cannot count for another.
        engine::LogCapture log;
        c.call();
        ASSERT_EQ(log.Lines().size(), 1u) << c.what;
        EXPECT_NE(log.Lines()[0].find(c.message), std::string::npos) << c.what << ": " << log.Lines()[0];
    }
    // None of the rejected writes may have changed or lengthened the lists.
    EXPECT_EQ(p.GetAchievementState(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(p.GetClearanceRedState(), std::vector<int>{1});
    EXPECT_EQ(p.GetClearanceRedAlreadyIsGet(), std::vector<int>{0});
    // Index 2 is the last valid one; it shows that the bounds check does not also refuse the final
    // entry.
    p.SetAchievementState(2, 9);
    EXPECT_EQ(p.GetAchievementState(2), 9);
    p.SetClearanceRedState(0, 4);
    EXPECT_EQ(p.GetClearanceRedState(0), 4);
}

TEST_F(Progress, AchievementListsAndRefreshReports) {
    PlayerData& p = PlayerData::Instance();
    std::vector<std::vector<int>> ids, done;
    // Both hooks receive the whole list after each write, including a write to a single entry:
    // setting index 1 to 5 reports 1, 5, 7.
    PlayerData::Achievements().RefreshIds = [&](const std::vector<int>& v) { ids.push_back(v); };
    PlayerData::Achievements().RefreshAlreadyDone = [&](const std::vector<int>& v) { done.push_back(v); };
    p.SetAchievementIds(std::vector<int>{1, 4, 7});
    p.SetAchievementIds(1, 5);
    p.SetAchievementAreadyIsGet(std::vector<int>{0, 0, 0});
    p.SetAchievementAreadyIsGet(2, 1);
    EXPECT_EQ(ids, (std::vector<std::vector<int>>{{1, 4, 7}, {1, 5, 7}}));
    EXPECT_EQ(done, (std::vector<std::vector<int>>{{0, 0, 0}, {0, 0, 1}}));
    p.SetAchievementCurrentNum(std::vector<float>{0.0f, 2.5f, 100.0f});
    p.SetAchievementCurrentNum(0, 0.1f);
    p.SaveData();
    PlayerData& again = Restart();
    EXPECT_EQ(again.GetAchievementIds(), (std::vector<int>{1, 5, 7}));
    // The vectors are compared exactly, so 0.1f must come back from the saved text as the very
    // same float.
    EXPECT_EQ(again.GetAchievementCurrentNum(), (std::vector<float>{0.1f, 2.5f, 100.0f}));
    EXPECT_EQ(again.GetAchievementAreadyIsGet(2), 1);
}

// Number and state writes share one event and raise it with the complete array of the list
// written, so subscribers can't tell from the event which of the two changed.
TEST_F(Progress, DailyMissionWritesRaiseTheWholeArray) {
    PlayerData& p = PlayerData::Instance();
    std::vector<std::vector<int>> raised;
    p.DailyMissionStateChangeEvent.Add([&](std::vector<int> v) { raised.push_back(std::move(v)); });
    p.SetDailyMissionCurMissionId(std::vector<int>{3, 8, 9});
    // Setting the mission ids alone raises nothing.
    EXPECT_TRUE(raised.empty());
    p.SetDailyMissionCurNum(std::vector<int>{0, 0, 0});
    p.SetDailyMissionCurNum(1, 4);
    p.SetDailyMissionState(std::vector<int>{0, 1, 0});
    p.SetDailyMissionState(2, 2);
    p.SetDailyMissionState(std::nullopt);
    // The last entry comes from the null state: subscribers get an empty array for it.
    EXPECT_EQ(raised, (std::vector<std::vector<int>>{{0, 0, 0}, {0, 4, 0}, {0, 1, 0}, {0, 1, 2}, {}}));
    EXPECT_EQ(p.GetDailMissionCurMissionId(), (std::vector<int>{3, 8, 9}));
    EXPECT_EQ(p.GetDailyMissionCurNum(), (std::vector<int>{0, 4, 0}));
}

TEST_F(Progress, DatesAreIsoTextAndUnreadableOnesReadAsNone) {
    PlayerData& p = PlayerData::Instance();
    EXPECT_EQ(p.GetLastSignInDate(), std::nullopt);  // shipped default: no date yet
    const engine::DateTime moment{2026, 3, 14, 15, 9, 26, 0};
    // The turnplate and smash setters take no date and use the clock, so it must be fixed before
    // they are called to get a known moment.
    engine::Clock::SetFixed(moment);
    p.SetLastSignInDate(moment);
    p.SetDailyMissionDateTime(moment);
    p.SetLastTurnplateDate();
    p.SetLastSmashDate();
    EXPECT_EQ(p.GetProperty("LastSignInDate"), moment.ToIso());
    EXPECT_EQ(p.GetLastSignInDate(), moment);
    EXPECT_EQ(p.GetDailyMissionDateTime(), moment);
    EXPECT_EQ(p.GetLastTurnplateDate(), moment);
    EXPECT_EQ(p.GetLastSmashDate(), moment);
    // A slashed date, a plain word, and the right shape with month 13 and hour 99. All three read
    // as no date, so callers have to handle that result for stored text too.
    for (const char* bad : {"14/03/2026 15:09:26", "yesterday", "2026-13-40T99:00:00"}) {
        p.SetProperty("LastSignInDate", std::string(bad));
        engine::LogCapture log;
        EXPECT_EQ(p.GetLastSignInDate(), std::nullopt) << bad;
        EXPECT_EQ(log.Lines().size(), 1u) << bad;
    }
}

TEST_F(Progress, SoundSettingsAcceptLooseForms) {
    PlayerData& p = PlayerData::Instance();
    EXPECT_TRUE(p.GetSoundState());
    EXPECT_TRUE(p.GetMusicState());
    // The switch may be stored as a JSON boolean or as text in differing letter case, and the
    // getter accepts both.
    struct Case { engine::json::Value stored; bool expected; };
    for (const auto& [stored, expected] : {Case{"TRUE", true}, Case{"false", false}, Case{"True", true},
                                           Case{false, false}, Case{true, true}}) {
        p.SetProperty("SoundState", stored);
        EXPECT_EQ(p.GetSoundState(), expected) << stored.dump();
    }
    // Stored as an integer, yet the float getter must read it.
    p.SetProperty("MusicVolume", 0);
    EXPECT_EQ(p.GetMusicVolume(), 0.0f);
    p.SetMusicVolume(0.75f);
    EXPECT_EQ(p.GetMusicVolume(), 0.75f);
}

// Some flags are deliberately left at their defaults, such as the One and Eight states beside Six.
// If two properties shared a key, the unset one would read true after the restart.
TEST_F(Progress, ActivityStateSurvivesARestart) {
    PlayerData& p = PlayerData::Instance();
    p.SetLuckyNumbersSixState(true);
    p.SetLuckyNumbersOneSixEightState(true);
    p.SetGamePlayingActivityInit(true);
    p.SetGamePlayingActivityScore(1234);
    p.SetGamePlayingActivityStage(2);
    p.SetGamePlayingActivityAllAchievie(true);
    p.SetClearanceRedInit(true);
    p.SetClearanceRedIds(std::vector<int>{1, 2, 3});
    p.SetHuaFeiAmount(5.5f);
    p.SetHistoricHuaFeiAmount(20.0f);
    p.SetPhoneNumber("+86 138 0000 0000");
    // Far beyond the int32 range, so the value must stay 64 bits wide through the save.
    p.SetLastTurnplateRecoverLT(637000000000000000LL);
    p.SetUseTurnplateTime(3);
    p.SetLastSmashRecoverLT(5);
    p.SetUseSmashTime(1);
    p.SetSignInTimes(4);
    p.SetCurrentChallengeLevel(9);
    p.SetPlayBreathingEffectState(false);
    p.SaveData();
    PlayerData& a = Restart();
    EXPECT_FALSE(a.GetLuckyNumbersOneState());
    EXPECT_TRUE(a.GetLuckyNumbersSixState());
    EXPECT_FALSE(a.GetLuckyNumbersEightState());
    EXPECT_TRUE(a.GetLuckyNumbersOneSixEightState());
    EXPECT_TRUE(a.GetGamePlayingActivityInit());
    EXPECT_EQ(a.GetGamePlayingActivityScore(), 1234);
    EXPECT_EQ(a.GetGamePlayingActivityStage(), 2);
    EXPECT_FALSE(a.GetGamePlayingActivityAchievie());
    EXPECT_TRUE(a.GetGamePlayingActivityAllAchievie());
    EXPECT_TRUE(a.GetClearanceRedInit());
    EXPECT_EQ(a.GetClearanceRedIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a.GetHuaFeiAmount(), 5.5f);
    EXPECT_EQ(a.GetHistoricHuaFeiAmount(), 20.0f);
    EXPECT_EQ(a.GetPhoneNumber(), "+86 138 0000 0000");
    EXPECT_EQ(a.GetLastTurnplateRecoverLT(), 637000000000000000LL);
    EXPECT_EQ(a.GetUseTurnplateTime(), 3);
    EXPECT_EQ(a.GetLastSmashRecoverLT(), 5);
    EXPECT_EQ(a.GetUseSmashTime(), 1);
    EXPECT_EQ(a.GetSignInTimes(), 4);
    EXPECT_EQ(a.GetCurrentChallengeLevel(), 9);
    // Set to false while the finger guide keeps its default of true, which tells the two settings
    // apart.
    EXPECT_FALSE(a.GetPlayBreathingEffectState());
    EXPECT_TRUE(a.GetPlayFingerGuideState());
}

// One empty piece spoils the whole star list instead of being skipped, because skipping it would
// move the later stars to other levels. Level mission entries differ: there an empty piece means
// no missions.
TEST_F(Progress, ListWithABadPieceIsLoggedAndReadsAsNone) {
    PlayerData& p = PlayerData::Instance();
    p.SetProperty("LevelStarState", std::string("3||1"));
    engine::LogCapture log;
    EXPECT_EQ(p.GetLevelStarState(), std::nullopt);
    ASSERT_EQ(log.Lines().size(), 1u);
    // The log line must name the property, so that the damaged entry can be found in the record.
    EXPECT_NE(log.Lines()[0].find("LevelStarState"), std::string::npos);
}
