// The two screens that close a race, opened in the real race scene: what the final score shows for
// each mode and outcome, the endless layout, the locked buttons, the ways out, and the rank table.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "race_screens/GameEndingScoreControllor.h"
#include "race_screens/GameRankControler.h"
#include "tests/race/GameSceneFixture.h"

namespace {

using engine::GameObject;
using zk::GameLevelModel;
using zk::UISceneModuleType;

class ResultScreens : public race_test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        zk::PlayerData& player = zk::PlayerData::Instance();
        player.SetGameMode("Level");
        player.SetSelectedLevel(1);
        player.SetCurrentChallengeLevel(1);
        OpenRace();
    }
    zk::GameEndingScoreControllor& Score() { return *zk::GameEndingScoreControllor::Instance(); }
    GameObject& ScoreBox() { return *UI().GetBox(UISceneModuleType::GameEndingScore)->gameObject(); }
    std::string Text(GameObject& root, const char* path) {
        GameObject* node = root.FindChild(path);
        engine::UILabel* label = node ? node->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->GetText() : std::string("<none>");
    }
    bool Shown(GameObject& root, const char* path) {
        GameObject* node = root.FindChild(path);
        return node && node->activeInHierarchy();
    }
    void OpenScore() {
        UI().ShowModule(UISceneModuleType::GameEndingScore);
        RunFrames(1);
    }
};

TEST_F(ResultScreens, TheFinalScoreShowsTheOutcomeOfEachMode) {
    struct Case {
        GameLevelModel model;
        bool win;
        int finalRank;
        const char* line;
        const char* next;
    };
    const Case cases[] = {
        {GameLevelModel::Rank, true, 2, "Rank 2", "Next level"},
        {GameLevelModel::DualMeet, true, 1, "Rank 1", "Next level"},
        {GameLevelModel::Weedout, true, 3, "Rank 3", "Next level"},
        {GameLevelModel::LimitTime, true, 1, "42(s)", "Next level"},
        {GameLevelModel::Rank, false, 4, "Rank 4", "Level info"},
        {GameLevelModel::Weedout, false, 5, "42(s)", "Level info"},
        // A time-limit race lost on time has no final rank: the rank at that moment is shown.
        {GameLevelModel::LimitTime, false, 0, "Rank ", "Level info"},
    };
    for (const Case& c : cases) {
        Director().gameLevelModel = c.model;
        Director().finalRank = c.finalRank;
        Director().playerUseTime = 42.7f;
        Session().IsWin = c.win;
        Session().SetcurCoin(37);
        Session().StarCount = 2;
        Session().completeMissionIds = {2, 5};
        Session().RewardDic = {{zk::ItemType::Apple, 2}, {zk::ItemType::Pear, 0}, {zk::ItemType::Banana, 1}};
        OpenScore();
        const std::string what = std::string(zk::GameLevelModelName(c.model)) + (c.win ? " win" : " loss");
        GameObject& box = ScoreBox();
        EXPECT_TRUE(Shown(box, "LevelMode")) << what;
        EXPECT_FALSE(Shown(box, "ClassicMode")) << what;
        const std::string line = Text(box, "LevelMode/Score");
        if (c.finalRank == 0) {
            EXPECT_EQ(line, "Rank " + std::to_string(Director().GetPlayerRank())) << what;
        } else {
            EXPECT_EQ(line, c.line) << what;
        }
        EXPECT_EQ(Text(box, "LevelMode/NextLevel/Label"), c.next) << what;
        EXPECT_EQ(Text(box, "LevelMode/Coins"), c.win ? "37" : "0") << what;
        EXPECT_EQ(Shown(box, "LevelMode/Props/Prop0"), c.win) << what;
        EXPECT_EQ(Shown(box, "LevelMode/Props/Prop1"), c.win) << what;
        EXPECT_FALSE(Shown(box, "LevelMode/Props/Prop2")) << what;
        if (c.win) {
            EXPECT_EQ(Text(box, "LevelMode/Props/Prop1/Count"), "x1") << what;
        }
        EXPECT_EQ(Shown(box, "LevelMode/WinPS"), c.win) << what;
        // A win locks the buttons while the stars come in one after another.
        EXPECT_EQ(Score().isButtonEnable, !c.win) << what;
        RunFrames(3 * 50);
        EXPECT_TRUE(Score().isButtonEnable) << what;
        EXPECT_EQ(Shown(box, "LevelMode/Stars/Star0"), c.win) << what;
        EXPECT_EQ(Shown(box, "LevelMode/Stars/Star1"), c.win) << what;
        EXPECT_FALSE(Shown(box, "LevelMode/Stars/Star2")) << what;
        UI().HideModule(UISceneModuleType::GameEndingScore);
        RunFrames(20);
    }
}

TEST_F(ResultScreens, TheEndlessLayoutShowsDistanceCoinsJewelsAndEggs) {
    zk::PlayerData::Instance().SetGameMode("WuJin");
    Director().playerCarMove->moveLen = 1231.8f;
    Session().SetcurCoin(40);
    Session().curEggCount = 2;
    const int coins = zk::PlayerData::Instance().GetItemNum(zk::ItemType::Coin);
    OpenScore();
    GameObject& box = ScoreBox();
    EXPECT_FALSE(Shown(box, "LevelMode"));
    EXPECT_TRUE(Shown(box, "ClassicMode"));
    EXPECT_EQ(Text(box, "ClassicMode/Distance"), "1231 m");
    EXPECT_EQ(Text(box, "ClassicMode/Coins"), "40");
    EXPECT_EQ(Text(box, "ClassicMode/ColorEgg/Count"), "x2");
    EXPECT_NE(Text(box, "ClassicMode/Jewels"), "0");
    EXPECT_EQ(zk::PlayerData::Instance().GetItemNum(zk::ItemType::Coin), coins + 40);
    EXPECT_TRUE(Score().isButtonEnable);
}

TEST_F(ResultScreens, WaysOutGoToTheMenuScreenTheyNameAndARestartNeedsStamina) {
    zk::PlayerData& player = zk::PlayerData::Instance();
    Session().IsWin = false;
    OpenScore();
    player.SetItemNum(zk::ItemType::Strength, 0);
    zk::GlobalConst::SceneName = zk::SceneType::UIScene;
    Score().LevelModeRestartOnClick();
    EXPECT_EQ(player.GetItemNum(zk::ItemType::Strength), 0);
    EXPECT_EQ(zk::GlobalConst::SceneName, zk::SceneType::UIScene);  // nothing happened

    struct Case { void (zk::GameEndingScoreControllor::*tap)(); bool lockTip; UISceneModuleType to; };
    for (auto [tap, lockTip, to] : {Case{&zk::GameEndingScoreControllor::NextLevelOnClick, false, UISceneModuleType::LevelInfo},
                                    Case{&zk::GameEndingScoreControllor::NextLevelOnClick, true, UISceneModuleType::LockTip},
                                    Case{&zk::GameEndingScoreControllor::CloseOnClick, false, UISceneModuleType::MainInterface},
                                    Case{&zk::GameEndingScoreControllor::CloseOnClick, true, UISceneModuleType::LockTip},
                                    Case{&zk::GameEndingScoreControllor::LevelModeRestartOnClick, true, UISceneModuleType::LockTip}}) {
        zk::GlobalConst::ShowModuleType = UISceneModuleType::Setting;
        Score().showLockTip = lockTip;
        (Score().*tap)();
        EXPECT_EQ(zk::GlobalConst::ShowModuleType, to) << static_cast<int>(to) << " tip " << lockTip;
    }
    // While the buttons are locked nothing reacts.
    Score().SetButtonEnable(false);
    zk::GlobalConst::ShowModuleType = UISceneModuleType::Setting;
    Score().NextLevelOnClick();
    Score().Back();
    EXPECT_EQ(zk::GlobalConst::ShowModuleType, UISceneModuleType::Setting);
    Score().SetButtonEnable(true);
    Score().showLockTip = true;
    Score().Back();
    EXPECT_EQ(zk::GlobalConst::ShowModuleType, UISceneModuleType::MainInterface);
}

TEST_F(ResultScreens, TheRankTableListsFinishedCarsInFinishingOrderThenClosesIntoTheScore) {
    RunToStart();
    auto& cars = Director().carMoveList;
    ASSERT_GE(cars.size(), 3u);
    // Car 0 (the player) finished second, car 1 first, the rest still racing.
    for (std::size_t i = 0; i < cars.size(); ++i) {
        cars[i]->isFinish = i < 2;
        cars[i]->runningTime = i == 0 ? 60.0f : i == 1 ? 58.5f : 70.0f + static_cast<float>(i);
        cars[i]->moveLen = 1000.0f - static_cast<float>(i);
    }
    Director().gameLevelModel = GameLevelModel::Rank;
    UI().ShowModule(UISceneModuleType::GameRank);
    RunFrames(1);
    zk::GameRankControler& table = *zk::GameRankControler::Instance();
    EXPECT_FALSE(UI().GetBox(UISceneModuleType::GamePlayerUI)->gameObject()->activeSelf()) << "the HUD stays over the table";
    ASSERT_GE(table.itemList.size(), cars.size());
    EXPECT_EQ(table.itemList[0]->carId, cars[1]->carId);
    EXPECT_EQ(table.itemList[1]->carId, cars[0]->carId);
    EXPECT_TRUE(table.itemList[1]->particleGO->activeSelf());
    EXPECT_FALSE(table.itemList[0]->particleGO->activeSelf());
    EXPECT_EQ(table.itemList[0]->timeText->GetText(), "0:58:50");
    EXPECT_FALSE(table.itemList[2]->timeText->gameObject()->activeSelf());
    EXPECT_EQ(table.itemList[2]->unFinishText->GetText(), "Un Finish");
    for (std::size_t i = cars.size(); i < table.itemList.size(); ++i) EXPECT_FALSE(table.itemList[i]->gameObject()->activeSelf()) << i;
    EXPECT_TRUE(UI().IsOpen(UISceneModuleType::GameRank));
    RunFrames(static_cast<int>(5.0f / engine::Runtime::kFixedDelta) + 2);
    EXPECT_FALSE(UI().IsOpen(UISceneModuleType::GameRank));
    EXPECT_TRUE(UI().IsOpen(UISceneModuleType::GameEndingScore));
}

TEST(RankRow, TimeReadsMinutesSecondsAndHundredths) {
    struct Case { float sec; const char* text; };
    for (auto [sec, text] : {Case{75.5f, "1:15:50"}, Case{0.0f, "0:00:00"}, Case{9.05f, "0:09:05"}, Case{-3.0f, "0:00:00"},
                             Case{600.25f, "10:00:25"}}) {
        EXPECT_EQ(zk::GameRankItem::SecondsToTimeStr(sec), text) << sec;
    }
}

}  // namespace
