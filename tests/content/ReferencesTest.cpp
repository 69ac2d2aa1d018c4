// The content check over the shipped assets, and over broken copies that it must catch.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/AtomicFile.h"
#include "tests/content/ContentCheck.h"
#include "tests/content/ContentChecker.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/CleanWorld.h"

namespace {

using zk::content::ContentChecker;


// Runs the ContentChecker checks in two ways. The first fixture points them at the shipped assets:
// a test body only fills the checker's problem list, and TearDown turns that list and the captured
// log into the verdict. The second fixture copies the asset folders it needs to a temporary
// directory, makes that the resource root, damages one spot at a time and demands that the
// matching check reports it. Each damaged case restarts the world and starts from a fresh copy of
// the tables, so one case cannot influence the next.
class References : public zk::content::ShippedContent {
protected:
    // Lines logged while checking are content problems too: they name table, row and column.
    void TearDown() override {
        // Both loops must run before ExpectNoProblems, since findings still sitting in the checker
        // or the log would not count towards the verdict.
        for (const std::string& line : checker_.problems) Problem(line);
        for (const std::string& line : log_.Lines()) Problem("logged: " + line);
        ExpectNoProblems();
        ShippedContent::TearDown();
    }
    // A member rather than a local of the tests, because TearDown still has to read the lines
    // after the test body has returned.
    engine::LogCapture log_;
    // GoogleTest builds a new fixture object for each test, so the problem list starts empty every
    // time.
    ContentChecker checker_;
};

// These bodies assert nothing themselves; a finding fails the test only when TearDown hands it
// over.
TEST_F(References, EveryTableLoads) { checker_.EveryTableLoads(); }
TEST_F(References, HeroesHaveEveryLevelUpToTheirMaximum) { checker_.HeroesHaveEveryLevelUpToTheirMaximum(); }
TEST_F(References, LevelsResolveRoadsGroupsAndModes) { checker_.LevelsResolveRoadsGroupsAndModes(); }
TEST_F(References, OpponentsFitTheFourSlotsForEveryHero) { checker_.OpponentsFitTheFourSlotsForEveryHero(); }
TEST_F(References, LevelMissionsDropsAndStarAwards) { checker_.LevelMissionsDropsAndStarAwards(); }
TEST_F(References, EndlessModeTracksGroupsAndJewels) { checker_.EndlessModeTracksGroupsAndJewels(); }
TEST_F(References, PropsPricesRewardsAndMissionsAreWellFormed) { checker_.PropsPricesRewardsAndMissionsAreWellFormed(); }
TEST_F(References, SignInDaysAndStaminaOffersAreWellFormed) { checker_.SignInDaysAndStaminaOffersAreWellFormed(); }
TEST_F(References, ItemGroupEntriesStayOnTheRoad) { checker_.ItemGroupEntriesStayOnTheRoad(); }
TEST_F(References, ItemGroupEntriesNameItemTemplates) { checker_.ItemGroupEntriesNameItemTemplates(); }
TEST_F(References, DailyMissionChainsAndRewards) { checker_.DailyMissionChainsAndRewards(); }
TEST_F(References, AchievementLevelsAndRewards) { checker_.AchievementLevelsAndRewards(); }
TEST_F(References, ActivityTablesResolve) { checker_.ActivityTablesResolve(); }

// The checks themselves must catch a broken reference and name where it is.
class BrokenCopy : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the recursive option, copy takes the files directly inside each folder and
        // leaves out subfolders.
        for (const char* folder : {"Data", "Items", "Cars"})
            std::filesystem::copy(std::filesystem::path(ZK_SOURCE_ASSETS) / folder, dir_.Path() / folder);
        // From here on the checks read the copy, so the damage done by a test never touches the
        // source assets.
        engine::Resources::SetRoot(dir_.Path());
    }
    // The root is set through a static call and outlives the fixture; left in place, later tests
    // in the same process would still point at this copy.
    void TearDown() override { engine::Resources::ResetRoot(); }
    // Replaces the first `from` in the row `row` of the table file.
    bool Break(const std::string& table, const std::string& row, const std::string& from, const std::string& to) {
        const auto path = dir_.Path() / "Data" / (table + ".csv");
        std::string text = *engine::ReadWholeFile(path);
        // The newline before and the comma after pin the whole first column: row "1" matches
        // neither "101," nor "10,". The first line of the file has no newline before it and so can
        // never match.
        const size_t line = text.find("\n" + row + ",");
        if (line == std::string::npos) return false;
        // Rows end in "\r\n". If no '\r' follows, end is npos, which is larger than any position,
        // and the rest of the text counts as the row.
        const size_t end = text.find('\r', line + 1);
        // The search covers the whole row from its id on, so `from` needs enough neighbouring
        // text, as in ",Rank,", to hit the intended column first.
        const size_t at = text.find(from, line);
        // A match that starts beyond the row belongs to a later one; the file is then left as it
        // was.
        if (at == std::string::npos || at > end) return false;
        text.replace(at, from.size(), to);
        // Binary mode keeps the "\r\n" endings unchanged on every platform. The temporary stream
        // closes at the end of this statement, so the file is complete before a check reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return true;
    }
    zk::test::CleanWorld world_;
    zk::test::TempDir dir_;
};

TEST_F(BrokenCopy, ChecksNameTableRowAndColumn) {
    struct Case {
        const char* table; const char* row; const char* from; const char* to;
        // A member pointer lets one table drive different checks, and each case runs just the one
        // that should notice its damage.
        void (ContentChecker::*check)();
        // Sought as a substring of what ContentChecker::Problem builds, "table row N, column C:
        // what". An entry that stops at the column name accepts any wording after it.
        const char* expected;
    };
    // Neighbouring cases probe different ways for one column to be wrong: group 77 is a number
    // that must not resolve, while group "a" is no number at all.
    const Case cases[] = {
        {"GameLevelData", "3", "Road_Mesa,2", "Road_Mesa,99", &ContentChecker::LevelsResolveRoadsGroupsAndModes,
         "GameLevelData row 3, column RoadPointID"},
        {"GameLevelData", "1", ",Rank,", ",rank,", &ContentChecker::LevelsResolveRoadsGroupsAndModes,
         "GameLevelData row 1, column GameLevelModel"},
        {"GameLevelData", "1", "1001|", "1001|77|", &ContentChecker::LevelsResolveRoadsGroupsAndModes,
         "GameLevelData row 1, column Content: group 77"},
        {"GameLevelData", "1", "1001|", "a|b|", &ContentChecker::LevelsResolveRoadsGroupsAndModes,
         "GameLevelData row 1, column Content: group a"},
        {"GameLevelData", "1", "301|401", "301|409", &ContentChecker::OpponentsFitTheFourSlotsForEveryHero,
         "GameLevelData row 1, column OpponentList: hero 409"},
        {"GameLevelData", "1", "301|401", "301|401|305", &ContentChecker::OpponentsFitTheFourSlotsForEveryHero,
         "GameLevelData row 1, column OpponentList: hero type 3 twice"},
        {"LevelData", "1", "10|11|15", "10|11|99", &ContentChecker::LevelMissionsDropsAndStarAwards,
         "LevelData row 1, column DropItemRewardIdList: reward 99"},
        {"LevelData", "1", "20=110", "99=110", &ContentChecker::LevelMissionsDropsAndStarAwards,
         "LevelData row 1, column LevelAward1Star: reward 99"},
        {"LevelData", "1", ",2|5|3,", ",3|5|3,", &ContentChecker::LevelMissionsDropsAndStarAwards,
         "LevelData row 1, column MissionIdList: a rank level without a Ranking mission"},
        {"GameLevelData", "1", ",70,1,", ",70,0,", &ContentChecker::LevelsResolveRoadsGroupsAndModes,
         "GameLevelData row 1, column CircleCount"},
        {"ModelData", "101", ",30.0,0.29,", ",nan,0.29,", &ContentChecker::HeroesHaveEveryLevelUpToTheirMaximum,
         "ModelData row 101, column RunSpeed"},
        {"ModelData", "101", ",30.0,0.29,", ",inf,0.29,", &ContentChecker::HeroesHaveEveryLevelUpToTheirMaximum,
         "ModelData row 101, column RunSpeed"},
        {"ItemGroupData", "1001", "^^^0&0", "^^^0&9", &ContentChecker::ItemGroupEntriesStayOnTheRoad,
         "ItemGroupData row 1001, column Content: GuideTrigger"},
        {"ItemGroupData", "1001", "CoinSmall^0.0* 0.0* 40.0", "CoinSmall^25.0* 0.0* 40.0",
         &ContentChecker::ItemGroupEntriesStayOnTheRoad, "ItemGroupData row 1001, column Content: CoinSmall at z 40"},
        {"SignInData", "4", "201^2,", "209^2,", &ContentChecker::SignInDaysAndStaminaOffersAreWellFormed,
         "SignInData row 4, column RewardId: hero 209"},
        {"SignInData", "3", "1|2,1000|5,", "1|2,1000,", &ContentChecker::SignInDaysAndStaminaOffersAreWellFormed,
         "SignInData row 3, column RewardCount: not one amount per reward"},
        {"SignInData", "6", "2|22,", "2|99,", &ContentChecker::SignInDaysAndStaminaOffersAreWellFormed,
         "SignInData row 6, column RewardId: reward 99"},
        {"StrengthData", "3", ",Jewel,jewel_icon", ",Apple,jewel_icon", &ContentChecker::SignInDaysAndStaminaOffersAreWellFormed,
         "StrengthData row 3, column ItemType: not a currency"},
        {"StrengthData", "1", ",Coin,coin_icon", ",Coin,coin_icn", &ContentChecker::SignInDaysAndStaminaOffersAreWellFormed,
         "StrengthData row 1, column TypeName: no sprite coin_icn"},
        {"ItemGroupData", "1101", "CoinSmall^0.0* 0.0* 40.0", "CoinTiny^0.0* 0.0* 40.0",
         &ContentChecker::ItemGroupEntriesNameItemTemplates, "ItemGroupData row 1101, column Content: CoinTiny at z 40"},
        {"DailyMissionData", "3", "ClassModel", "UseProp", &ContentChecker::DailyMissionChainsAndRewards,
         "DailyMissionData row 3, column missionType: continues the chain before it"},
        {"DailyMissionData", "2", "2*5", "2-5", &ContentChecker::DailyMissionChainsAndRewards,
         "DailyMissionData row 2, column missionReward"},
        {"AchievementData", "13", ",False,", ",True,", &ContentChecker::AchievementLevelsAndRewards,
         "AchievementData row 13, column IsCumulative"},
        {"AchievementData", "5", ",1|2,", ",1|99,", &ContentChecker::AchievementLevelsAndRewards,
         "AchievementData row 5, column RewardId: reward 99"},
        {"ConvertCenterData", "2", ",10,ProtectShield,", ",0,ProtectShield,", &ContentChecker::ActivityTablesResolve,
         "ConvertCenterData row 2, column MaterialCount: not above 0"},
        {"ActivityData", "3", ",GamePlayingActivity", ",Turnplate", &ContentChecker::ActivityTablesResolve,
         "ActivityData row 3, column SceneModuleType"},
        {"ClearanceRedPaperData", "2", ",1000|5", ",1000", &ContentChecker::ActivityTablesResolve,
         "ClearanceRedPaperData row 2, column AwardCount"},
        {"TurnplateData", "3", ",Strength,", ",Stamina,", &ContentChecker::ActivityTablesResolve,
         "TurnplateData row 3, column ItemType: Stamina"},
    };
    for (const Case& c : cases) {
        world_.Restart();  // each case reads its own broken copy
        // Undoes the previous case's damage. The folder has to go first, because a plain copy
        // reports an error on files that already exist. Items and Cars stay, as Break writes only
        // under Data.
        std::filesystem::remove_all(dir_.Path() / "Data");
        std::filesystem::copy(std::filesystem::path(ZK_SOURCE_ASSETS) / "Data", dir_.Path() / "Data");
        // Stops the whole test when the shipped table no longer holds the text, since an undamaged
        // copy would prove nothing about the check.
        ASSERT_TRUE(Break(c.table, c.row, c.from, c.to)) << c.table << " " << c.row << ": fixture text not found";
        engine::LogCapture log;
        // A new checker per case, because problems only grows and an old finding could satisfy a
        // later expectation.
        ContentChecker checker;
        (checker.*c.check)();
        std::string all;
        for (const std::string& p : checker.problems) all += p + "\n";
        // Further findings are allowed, as one broken cell may upset several rules. EXPECT rather
        // than ASSERT lets the remaining cases run.
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.expected << "\nfound:\n" << all;
    }
}

// These files are JSON without rows, so Break cannot address them; the text is replaced directly
// and findings show "-" as the row.
TEST_F(BrokenCopy, DrawTablesThatWeighNothingAndEmptyListsAreCaught) {
    struct Case { const char* file; const char* from; const char* to; const char* expected; };
    // The first case swaps eight weights for eight zeros, so the length stays right and only the
    // sum is wrong. The second puts an empty Names list in front and gives the old array the key
    // Unused, which keeps the JSON valid whatever names it holds. The searched text includes line
    // breaks and indentation, so it depends on the file's layout.
    const Case cases[] = {
        {"TurnplateJsonData.json", "30,\n  10,\n  15,\n  15,\n  1,\n  12,\n  7,\n  10", "0,0,0,0,0,0,0,0",
         "TurnplateJsonData row -, column NoMoneyProbability: every weight is 0"},
        {"LotteryWinnerData.json", "\"Names\": [", "\"Names\": [], \"Unused\": [",
         "LotteryWinnerData row -, column Names: no winner names"},
    };
    for (const Case& c : cases) {
        world_.Restart();
        std::filesystem::remove_all(dir_.Path() / "Data");
        std::filesystem::copy(std::filesystem::path(ZK_SOURCE_ASSETS) / "Data", dir_.Path() / "Data");
        const auto path = dir_.Path() / "Data" / c.file;
        std::string text = *engine::ReadWholeFile(path);
        const size_t at = text.find(c.from);
        // find takes the first match in the whole file, with no row to limit it.
        ASSERT_NE(at, std::string::npos) << c.file << ": fixture text not found";
        text.replace(at, std::string(c.from).size(), c.to);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        engine::LogCapture log;
        ContentChecker checker;
        // Both cases belong to the same check, so the table needs no member pointer.
        checker.ActivityTablesResolve();
        std::string all;
        for (const std::string& p : checker.problems) all += p + "\n";
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.expected << "\nfound:\n" << all;
    }
}

}  // namespace
