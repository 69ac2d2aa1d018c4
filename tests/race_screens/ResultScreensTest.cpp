// The two screens that close a race, opened in the real race scene: what the final score shows for
// each mode and outcome, the slide-in and the stars of a win, the hero's model, the endless layout,
// the locked buttons, the ways out, and the rank table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/Pool.h"
#include "engine/resources/PoolManager.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UISprite.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "race_screens/GameEndingScoreControllor.h"
#include "race_screens/GameRankControler.h"
#include "tables/ModelData.h"
#include "ui/QualitySetting.h"
#include "tests/race/GameSceneFixture.h"

namespace {

using engine::GameObject;
using zk::GameLevelModel;
using zk::UISceneModuleType;

// SetUp has already opened a level race when a test body starts. A test can still switch to the
// endless mode after that, because the score screen picks its layout when it is opened.
class ResultScreens : public race_test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The record is filled before OpenRace, so the race starts as level 1 with level 1 as the
        // challenge level.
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
    // A node under an inactive parent counts as hidden, and so does a node that does not exist.
    bool Shown(GameObject& root, const char* path) {
        GameObject* node = root.FindChild(path);
        return node && node->activeInHierarchy();
    }
    void OpenScore() {
        UI().ShowModule(UISceneModuleType::GameEndingScore);
        RunFrames(1);
    }
    // A won (or lost) level race with this many stars earned, its score screen just opened.
    void OpenLevelResult(bool win, int stars) {
        // The outcome and the star count must be in the session before the screen opens, since it
        // acts on them at once. The report is cleared so that the sounds counted later belong to
        // this opening alone.
        Session().IsWin = win;
        Session().StarCount = stars;
        Report().Clear();
        OpenScore();
    }
    int StarsShown() {
        int n = 0;
        // Empty handles are skipped, and a star counts by its own active flag, whatever its
        // parents are.
        for (const auto& star : Score().transArrStarsFront) n += star && star->activeSelf();
        return n;
    }
    // Every button of the box takes touches (its hit area is on).
    bool ButtonsTouchable() {
        for (const char* path : {"LevelMode/RightContent/Restart", "LevelMode/RightContent/NextLevel",
                                 "LevelMode/RightContent/Close"}) {
            GameObject* node = ScoreBox().FindChild(path);
            auto* area = node ? node->GetComponent<engine::UIBoxCollider>() : nullptr;
            // One button that is missing or switched off is enough for false. A false result
            // therefore means that at least one is locked, while true means that all three are
            // live.
            if (!area || !area->enabled()) return false;
        }
        return true;
    }
    // The division is cut to whole frames, so a test that waits for the end of the slide adds a
    // few frames to be past it.
    static constexpr int kSlideFrames = static_cast<int>(zk::GlobalConst::PlayTime / engine::Runtime::kFixedDelta);
};

TEST_F(ResultScreens, AWinSlidesBothHalvesInAndKeepsTheButtonsLockedUntilTheStarsAreIn) {
    OpenLevelResult(true, 3);
    // Both references are used again after the screen was hidden and reopened, which works because
    // the same box objects are shown again.
    GameObject& left = *Score().LeftContent;
    GameObject& right = *Score().RightContent;
    EXPECT_LT(left.transform().localPosition().x, -500.0f) << "the left half does not come from the left";
    EXPECT_GT(right.transform().localPosition().x, 500.0f) << "the right half does not come from the right";
    EXPECT_FALSE(Score().isButtonEnable);
    EXPECT_FALSE(ButtonsTouchable());
    // Setting serves as a marker, since no button here leads to it. If it is unchanged after the
    // tap, the tap did nothing.
    zk::GlobalConst::ShowModuleType = UISceneModuleType::Setting;
    Score().NextLevelOnClick();
    EXPECT_EQ(zk::GlobalConst::ShowModuleType, UISceneModuleType::Setting) << "a locked button acted";

    RunFrames(kSlideFrames / 2);
    EXPECT_EQ(StarsShown(), 0) << "a star came before the right half arrived";
    // Halving an odd count loses a frame: 25 would give 12 + 12 = 24. The two extra frames make up
    // for that and put the check past the end of the slide.
    RunFrames(kSlideFrames / 2 + 2);
    EXPECT_NEAR(glm::length(left.transform().localPosition()), 0.0f, 0.01f);
    EXPECT_NEAR(glm::length(right.transform().localPosition()), 0.0f, 0.01f);
    EXPECT_FALSE(Score().isButtonEnable) << "the buttons came back before the stars";

    // The wait is bounded, so a star sequence that never ends fails the test instead of hanging
    // it.
    ASSERT_TRUE(RunUntil([this] { return Score().isButtonEnable; }, 200));
    EXPECT_TRUE(ButtonsTouchable());
    EXPECT_EQ(StarsShown(), 3);
    Score().Hide();
    // Lets the hidden screen settle before it is opened again.
    RunFrames(20);

    // Below high quality the halves jump into place; the stars still come in with the buttons locked.
    zk::QualitySetting::deviceQualityLevel = zk::DeviceQualityLevel::Low;
    OpenLevelResult(true, 2);
    // Just the one frame of OpenScore has run, so the halves can only be in place if they did not
    // slide.
    EXPECT_NEAR(glm::length(left.transform().localPosition()), 0.0f, 0.01f);
    EXPECT_NEAR(glm::length(right.transform().localPosition()), 0.0f, 0.01f);
    EXPECT_FALSE(Score().isButtonEnable);
    EXPECT_FALSE(ButtonsTouchable());
    ASSERT_TRUE(RunUntil([this] { return Score().isButtonEnable; }, 200));
    EXPECT_EQ(StarsShown(), 2);
}

TEST_F(ResultScreens, EachStarComesInLargeThenSettlesWithOneStarSoundInOrder) {
    struct Case { bool win; int stars; };
    // The loss also has two stars in the session, yet it must show none and play no Star sound.
    for (auto [win, stars] : {Case{true, 0}, Case{true, 1}, Case{true, 3}, Case{false, 2}}) {
        const std::string what = std::string(win ? "win" : "loss") + " with " + std::to_string(stars) + " stars";
        OpenLevelResult(win, stars);
        EXPECT_EQ(Report().Count(zk::AudioManger::SoundName::Win), win ? 1 : 0) << what;
        EXPECT_EQ(Report().Count(zk::AudioManger::SoundName::Lose), win ? 0 : 1) << what;
        EXPECT_EQ(Report().Count(zk::AudioManger::SoundName::CompleteLevel), 0) << what;
        if (!win) {
            // A loss places both halves at once and leaves the buttons live.
            EXPECT_NEAR(glm::length(Score().LeftContent->transform().localPosition()), 0.0f, 0.01f) << what;
            EXPECT_NEAR(glm::length(Score().RightContent->transform().localPosition()), 0.0f, 0.01f) << what;
            EXPECT_TRUE(Score().isButtonEnable) << what;
            EXPECT_TRUE(ButtonsTouchable()) << what;
        }
        // Frame by frame: a star appears at 1.8 times its size, the next one only after it; each
        // plays one Star sound, and the stars light from the first mark on.
        int seen = 0;
        std::vector<int> soundsWhenShown;
        // The loop ends when the buttons are live and the slide time is over. The second condition
        // matters for a loss, whose buttons are live from the start: without it the loop would
        // stop at once and miss a star that came late.
        for (int frame = 0; frame < 200 && !(Score().isButtonEnable && frame > kSlideFrames); ++frame) {
            RunFrames(1);
            const int shown = StarsShown();
            // At most one star may be added in a frame, which proves that they come one after
            // another.
            ASSERT_LE(shown, seen + 1) << what << ": two stars at once";
            if (shown == seen + 1) {
                // The new star must be the one at index seen, so the stars have to light from left
                // to right in the array's order.
                GameObject& star = *Score().transArrStarsFront[static_cast<std::size_t>(seen)];
                EXPECT_TRUE(star.activeSelf()) << what << ": star " << seen << " out of order";
                EXPECT_NEAR(star.transform().localScale().x, 1.8f, 0.01f) << what << ": star " << seen;
                // Notes how many Star sounds had played in the frame where this star appeared. Its
                // own sound is still to come, so three stars give 0, 1 and 2, and the total
                // reaches 3 afterwards.
                soundsWhenShown.push_back(Report().Count(zk::AudioManger::SoundName::Star));
                seen = shown;
            }
        }
        // Tells a finished sequence from a loop that merely ran out of its 200 frames.
        EXPECT_TRUE(Score().isButtonEnable) << what;
        EXPECT_EQ(seen, win ? stars : 0) << what;
        EXPECT_EQ(Report().Count(zk::AudioManger::SoundName::Star), win ? stars : 0) << what;
        // Each star's sound comes after it is shown and before the next one is.
        for (std::size_t i = 0; i < soundsWhenShown.size(); ++i) EXPECT_EQ(soundsWhenShown[i], static_cast<int>(i)) << what;
        for (int i = 0; i < seen; ++i)
            EXPECT_NEAR(Score().transArrStarsFront[static_cast<std::size_t>(i)]->transform().localScale().x, 1.0f, 0.01f)
                << what << ": star " << i << " did not settle";
        if (win && stars > 0) {
            GameObject* sparkle = Score().transArrStarsFront[0]->FindChild("UI_XingXing");
            ASSERT_NE(sparkle, nullptr);
            // The sparkle may play more than once, so the check asks for at least one play.
            EXPECT_GE(sparkle->GetComponent<engine::UIParticle>()->PlayCount(), 1) << what << ": no sparkle";
        }
        Score().Hide();
        RunFrames(20);
    }
}

TEST_F(ResultScreens, TheSelectedHerosModelStandsOnTheLevelLayoutAndGoesBackToThePool) {
    engine::Pool& pool = engine::Pools().Get(Score().modelPool);
    const std::string prefab = zk::ModelData::Instance().GetPrefabName(zk::PlayerData::Instance().GetSelectedModel());
    // An empty name would make the later comparison with the model's name meaningless.
    ASSERT_FALSE(prefab.empty());
    for (bool win : {true, false}) {
        const char* what = win ? "win" : "loss";
        // The pool may already have objects out, so each round compares with the count before the
        // screen opened and not with zero.
        const int spawned = pool.SpawnedCount();
        OpenLevelResult(win, 1);
        // The plain pointer is kept because Hide empties the Score().model handle, and the pool
        // must still be asked about this object afterwards.
        GameObject* model = Score().model.Get();
        ASSERT_NE(model, nullptr) << what;
        EXPECT_EQ(model->name(), prefab) << what;
        EXPECT_TRUE(pool.IsSpawned(model)) << what;
        EXPECT_EQ(pool.SpawnedCount(), spawned + 1) << what;
        EXPECT_EQ(model->transform().parent(), &Score().tranCharacterParent->transform()) << what;
        EXPECT_TRUE(model->activeInHierarchy()) << what;
        EXPECT_EQ(model->transform().localScale(), engine::Vec3(45.0f)) << what;
        EXPECT_NEAR(glm::length(model->transform().localPosition()), 0.0f, 1e-4f) << what;
        EXPECT_EQ(model->layer(), 15) << what;
        // The layer has to be set on the children as well, since a child does not take over its
        // parent's layer by itself. Only the direct children are checked.
        for (engine::Transform* child : model->transform().children()) EXPECT_EQ(child->gameObject()->layer(), 15) << what;
        // Gives the stars of the win time to finish, so Hide is tested on a screen at rest.
        RunFrames(150);
        Score().Hide();
        // No frame runs between Hide and this check, so the model must go back to the pool during
        // the call.
        EXPECT_FALSE(pool.IsSpawned(model)) << what << ": the model was not given back";
        EXPECT_EQ(pool.SpawnedCount(), spawned) << what;
        EXPECT_FALSE(Score().model) << what;
        EXPECT_TRUE(Score().tranCharacterParent->transform().children().empty()) << what;
        RunFrames(20);
    }
    // The endless layout has no hero.
    zk::PlayerData::Instance().SetGameMode("WuJin");
    const int spawned = pool.SpawnedCount();
    OpenScore();
    // The mode was switched after the race had opened, so this shows that the choice between hero
    // and no hero is made when the screen opens.
    EXPECT_FALSE(Score().model);
    EXPECT_EQ(pool.SpawnedCount(), spawned);
}

TEST_F(ResultScreens, TheFinalScoreShowsTheOutcomeOfEachMode) {
    struct Case {
        GameLevelModel model;
        bool win;
        int finalRank;
        const char* line;
        const char* next;
    };
    // The line shows the rank, except for a time-limit win and a knocked-out Weedout player, which
    // show the time used. The second button says "Next level" after a win and "Level info" after a
    // loss.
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
        // The seconds are cut and not rounded, so 42.7 reads "42(s)".
        Director().playerUseTime = 42.7f;
        Session().IsWin = c.win;
        Session().SetcurCoin(37);
        Session().StarCount = 2;
        Session().completeMissionIds = {2, 5};
        // The pear has an amount of zero and takes no slot. The apple goes to Prop0 and the banana
        // moves up to Prop1 with "x1", which leaves Prop2 hidden.
        Session().RewardDic = {{zk::ItemType::Apple, 2}, {zk::ItemType::Pear, 0}, {zk::ItemType::Banana, 1}};
        OpenScore();
        const std::string what = std::string(zk::GameLevelModelName(c.model)) + (c.win ? " win" : " loss");
        GameObject& box = ScoreBox();
        EXPECT_TRUE(Shown(box, "LevelMode")) << what;
        EXPECT_FALSE(Shown(box, "ClassicMode")) << what;
        const std::string line = Text(box, "LevelMode/RightContent/Score");
        if (c.finalRank == 0) {
            // The rank during the race is not fixed in advance, so the expected text is built from
            // the director's current value and not from the row.
            EXPECT_EQ(line, "Rank " + std::to_string(Director().GetPlayerRank())) << what;
        } else {
            EXPECT_EQ(line, c.line) << what;
        }
        EXPECT_EQ(Text(box, "LevelMode/RightContent/NextLevel/Label"), c.next) << what;
        // A loss shows 0 although 37 coins were collected, in line with the stored result, which
        // credits none.
        EXPECT_EQ(Text(box, "LevelMode/RightContent/Coins"), c.win ? "37" : "0") << what;
        EXPECT_EQ(Shown(box, "LevelMode/RightContent/Props/Prop0"), c.win) << what;
        EXPECT_EQ(Shown(box, "LevelMode/RightContent/Props/Prop1"), c.win) << what;
        EXPECT_FALSE(Shown(box, "LevelMode/RightContent/Props/Prop2")) << what;
        if (c.win) {
            EXPECT_EQ(Text(box, "LevelMode/RightContent/Props/Prop1/Count"), "x1") << what;
        }
        EXPECT_EQ(Shown(box, "LevelMode/RightContent/WinPS"), c.win) << what;
        // A win locks the buttons while the stars come in one after another.
        EXPECT_EQ(Score().isButtonEnable, !c.win) << what;
        // Long enough for the slide and two stars, after which the buttons of a win must be live
        // again.
        RunFrames(3 * 50);
        EXPECT_TRUE(Score().isButtonEnable) << what;
        EXPECT_EQ(Shown(box, "LevelMode/RightContent/Stars/Star0"), c.win) << what;
        EXPECT_EQ(Shown(box, "LevelMode/RightContent/Stars/Star1"), c.win) << what;
        EXPECT_FALSE(Shown(box, "LevelMode/RightContent/Stars/Star2")) << what;
        UI().HideModule(UISceneModuleType::GameEndingScore);
        RunFrames(20);
    }
}

TEST_F(ResultScreens, TheEndlessLayoutShowsDistanceCoinsJewelsAndEggs) {
    zk::PlayerData::Instance().SetGameMode("WuJin");
    // The distance, coins and eggs have to be set before the screen opens, because opening it
    // stores the run.
    Director().playerCarMove->moveLen = 1231.8f;
    Session().SetcurCoin(40);
    Session().curEggCount = 2;
    // The balance is read first, since the record may already hold coins; the check below then
    // looks for exactly 40 more.
    const int coins = zk::PlayerData::Instance().GetItemNum(zk::ItemType::Coin);
    OpenScore();
    GameObject& box = ScoreBox();
    EXPECT_FALSE(Shown(box, "LevelMode"));
    EXPECT_TRUE(Shown(box, "ClassicMode"));
    EXPECT_EQ(Text(box, "ClassicMode/Distance"), "1231 m");
    EXPECT_EQ(Text(box, "ClassicMode/Coins"), "40");
    EXPECT_EQ(Text(box, "ClassicMode/ColorEgg/Count"), "x2");
    // The amount comes from the table of distances, so the test asks only that it is not zero.
    EXPECT_NE(Text(box, "ClassicMode/Jewels"), "0");
    EXPECT_EQ(zk::PlayerData::Instance().GetItemNum(zk::ItemType::Coin), coins + 40);
    // No stars come in on the endless layout, so its buttons are live from the first frame.
    EXPECT_TRUE(Score().isButtonEnable);
}

TEST_F(ResultScreens, WaysOutGoToTheMenuScreenTheyNameAndARestartNeedsStamina) {
    zk::PlayerData& player = zk::PlayerData::Instance();
    // After a loss the buttons are live at once, so the taps below act without waiting for stars.
    Session().IsWin = false;
    OpenScore();
    // With no stamina the restart must be refused: the amount may not go below zero and the scene
    // may not change.
    player.SetItemNum(zk::ItemType::Strength, 0);
    zk::GlobalConst::SceneName = zk::SceneType::UIScene;
    Score().LevelModeRestartOnClick();
    EXPECT_EQ(player.GetItemNum(zk::ItemType::Strength), 0);
    EXPECT_EQ(zk::GlobalConst::SceneName, zk::SceneType::UIScene);  // nothing happened

    struct Case { void (zk::GameEndingScoreControllor::*tap)(); bool lockTip; UISceneModuleType to; };
    // The stamina is still zero in the last case, yet the restart leads to the lock tip. A waiting
    // tip therefore comes before the stamina check.
    for (auto [tap, lockTip, to] : {Case{&zk::GameEndingScoreControllor::NextLevelOnClick, false, UISceneModuleType::LevelInfo},
                                    Case{&zk::GameEndingScoreControllor::NextLevelOnClick, true, UISceneModuleType::LockTip},
                                    Case{&zk::GameEndingScoreControllor::CloseOnClick, false, UISceneModuleType::MainInterface},
                                    Case{&zk::GameEndingScoreControllor::CloseOnClick, true, UISceneModuleType::LockTip},
                                    Case{&zk::GameEndingScoreControllor::LevelModeRestartOnClick, true, UISceneModuleType::LockTip}}) {
        // The marker is set again for each case, so a tap that does nothing cannot pass on the
        // value left by the case before.
        zk::GlobalConst::ShowModuleType = UISceneModuleType::Setting;
        Score().showLockTip = lockTip;
        (Score().*tap)();
        EXPECT_EQ(zk::GlobalConst::ShowModuleType, to) << static_cast<int>(to) << " tip " << lockTip;
    }
    // While the buttons are locked nothing reacts.
    Score().SetButtonEnable(false);
    zk::GlobalConst::ShowModuleType = UISceneModuleType::Setting;
    Score().NextLevelOnClick();
    // The back key must respect the lock too, not just the buttons on the screen.
    Score().Back();
    EXPECT_EQ(zk::GlobalConst::ShowModuleType, UISceneModuleType::Setting);
    Score().SetButtonEnable(true);
    Score().showLockTip = true;
    Score().Back();
    // The back key goes straight to the main interface even with the lock tip waiting, while
    // CloseOnClick would show the tip first.
    EXPECT_EQ(zk::GlobalConst::ShowModuleType, UISceneModuleType::MainInterface);
}

TEST_F(ResultScreens, TheRankTableListsFinishedCarsInFinishingOrderThenClosesIntoTheScore) {
    RunToStart();
    auto& cars = Director().carMoveList;
    // Three cars are needed so that the row at index 2 belongs to one that has not finished.
    ASSERT_GE(cars.size(), 3u);
    // Car 0 (the player) finished second, car 1 first, the rest still racing.
    for (std::size_t i = 0; i < cars.size(); ++i) {
        cars[i]->isFinish = i < 2;
        // The player's 60 seconds are slower than car 1's 58.5, so car 1 must be listed first.
        cars[i]->runningTime = i == 0 ? 60.0f : i == 1 ? 58.5f : 70.0f + static_cast<float>(i);
        // The distances favour the player, with 1000 against 999 for car 1. A table that sorted
        // finished cars by distance would put the player first and fail.
        cars[i]->moveLen = 1000.0f - static_cast<float>(i);
    }
    Director().gameLevelModel = GameLevelModel::Rank;
    UI().ShowModule(UISceneModuleType::GameRank);
    RunFrames(1);
    zk::GameRankControler& table = *zk::GameRankControler::Instance();
    EXPECT_FALSE(UI().GetBox(UISceneModuleType::GamePlayerUI)->gameObject()->activeSelf()) << "the HUD stays over the table";
    // The table may have more rows than there are cars; the spare rows have to be hidden, as
    // checked below.
    ASSERT_GE(table.itemList.size(), cars.size());
    EXPECT_EQ(table.itemList[0]->carId, cars[1]->carId);
    EXPECT_EQ(table.itemList[1]->carId, cars[0]->carId);
    // The particle marks the player's row, which is the second one here.
    EXPECT_TRUE(table.itemList[1]->particleGO->activeSelf());
    EXPECT_FALSE(table.itemList[0]->particleGO->activeSelf());
    // 58.5 seconds are 0 minutes, 58 seconds and 50 hundredths.
    EXPECT_EQ(table.itemList[0]->timeText->GetText(), "0:58:50");
    EXPECT_FALSE(table.itemList[2]->timeText->gameObject()->activeSelf());
    EXPECT_EQ(table.itemList[2]->unFinishText->GetText(), "Un Finish");
    for (std::size_t i = cars.size(); i < table.itemList.size(); ++i) EXPECT_FALSE(table.itemList[i]->gameObject()->activeSelf()) << i;
    EXPECT_TRUE(UI().IsOpen(UISceneModuleType::GameRank));
    // The table closes by itself after five seconds and opens the score; the two extra frames
    // cover the cut in the division and the switch between the boxes.
    RunFrames(static_cast<int>(5.0f / engine::Runtime::kFixedDelta) + 2);
    EXPECT_FALSE(UI().IsOpen(UISceneModuleType::GameRank));
    EXPECT_TRUE(UI().IsOpen(UISceneModuleType::GameEndingScore));
}

TEST(RankRow, TimeReadsMinutesSecondsAndHundredths) {
    struct Case { float sec; const char* text; };
    // 75.5 seconds are one minute, 15 seconds and 50 hundredths. Seconds and hundredths are padded
    // to two digits, as 9.05 shows, while the minutes are not. A negative time reads as zero.
    for (auto [sec, text] : {Case{75.5f, "1:15:50"}, Case{0.0f, "0:00:00"}, Case{9.05f, "0:09:05"}, Case{-3.0f, "0:00:00"},
                             Case{600.25f, "10:00:25"}}) {
        EXPECT_EQ(zk::GameRankItem::SecondsToTimeStr(sec), text) << sec;
    }
}

}  // namespace
