#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouch.h"
#include "player/GameData.h"
#include "player/PlayerData.h"
#include "player/SavedRecord.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race_screens/GameEndingScoreControllor.h"
#include "race_screens/GamePauseControllor.h"
#include "race_screens/GameRebornControllor.h"
#include "race_screens/GameResumeControllor.h"
#include "sound/AudioManger.h"
#include "tests/harness/Harness.h"
#include "tests/scenarios/GuideDone.h"
#include "ui/UIGuideControllor.h"
#include "ui/GameUIManager.h"

namespace {

using zk::ItemType;
using zk::UISceneModuleType;
using Sound = zk::AudioManger::SoundName;

constexpr float kFrame = 1.0f / 30.0f;

zk::CarMove* PlayerCar() {
    zk::CarManager* director = zk::CarManager::Instance();
    return director ? director->playerCarMove.Get() : nullptr;
}

bool Paused() { return zk::GameData::Instance()->IsPause(); }

// What the save file on disk holds for an item, read as a fresh start would read it.
int SavedItem(ItemType item) {
    zk::SavedRecord disk;
    disk.InitData("PlayerData");
    return engine::json::AsInt(disk.GetProperty("Item", zk::ItemTypeName(item))).value_or(-1);
}

std::string Text(const engine::Handle<engine::UILabel>& label) { return label ? label->GetText() : "<no label>"; }

class PauseResumeRevive : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 300));
        // These races are about pausing and reviving, not the track's lessons.
        zk::test::FinishRaceTutorial();
        ASSERT_EQ(game.TapIntoRace(), "");
        ASSERT_TRUE(game.RunUntil([] { return engine::CanTouch("GamePlayerUI/Steer/LeftBtn").ok; }, 900));
        ASSERT_NE(PlayerCar(), nullptr);
        game.RunFrames(30);
    }
    zk::GameUIManager& UI() { return *zk::GameUIManager::Instance(); }
    zk::GameController& Race() { return *zk::GameController::Instance(); }
    bool Open(UISceneModuleType module) { return UI().IsOpen(module); }

    void Pause() {
        ASSERT_EQ(game.Tap("GamePlayerUI/Buttons/GamePause"), "");
        game.RunFrames(10);
        ASSERT_TRUE(Open(UISceneModuleType::GamePause));
    }
    // Runs until the race runs again; the seconds that took.
    double SecondsUntilRunning(int maxFrames = 300) {
        const double from = engine::Time::timeSinceStart();
        EXPECT_TRUE(game.RunUntil([] { return !Paused(); }, maxFrames));
        return engine::Time::timeSinceStart() - from;
    }
    void OfferRevive() {
        Race().Dead();
        ASSERT_TRUE(game.RunUntil([this] { return Open(UISceneModuleType::GameReborn); }, 30));
        game.RunFrames(10);  // the box has grown to full size
    }

    zk::test::Harness game;
};

TEST_F(PauseResumeRevive, PauseFreezesTheRaceAndTheCountdownRunsThreeTwoOneOnTheFrameClock) {
    Pause();
    EXPECT_TRUE(zk::AudioManger::Instance()->musicPaused);
    EXPECT_TRUE(zk::AudioManger::Instance()->soundPaused);
    const float frozenAt = PlayerCar()->moveLen;
    const float clock = zk::CarManager::Instance()->playerUseTime;
    for (int frames : {1, 29, 300}) {
        game.RunFrames(frames);
        EXPECT_EQ(PlayerCar()->moveLen, frozenAt) << frames;
        EXPECT_FLOAT_EQ(zk::CarManager::Instance()->playerUseTime, clock) << frames;
    }

    game.Report().Clear();
    ASSERT_EQ(game.Tap("GamePause/Continue"), "");
    EXPECT_FALSE(Open(UISceneModuleType::GamePause));
    EXPECT_EQ(game.CurrentModule(), UISceneModuleType::GameResume);
    zk::GameResumeControllor* resume = zk::GameResumeControllor::Instance();
    ASSERT_NE(resume, nullptr);

    // The number shown and when it changed, frame by frame, while the race must stay frozen.
    const double from = engine::Time::timeSinceStart();
    std::vector<std::pair<std::string, double>> shown;
    bool movedEarly = false;
    bool backKeyChangedIt = false;
    // Each number starts large and has settled at 1.2 long before the next one.
    std::vector<float> scaleBeforeNext;
    float scale = 0.0f;
    while (Paused() && engine::Time::timeSinceStart() - from < 6.0) {
        const std::string number = Text(resume->textCountDown);
        if (shown.empty() || shown.back().first != number) {
            if (!shown.empty()) scaleBeforeNext.push_back(scale);
            shown.emplace_back(number, engine::Time::timeSinceStart() - from);
            EXPECT_GT(resume->textCountDown->transform().localScale().x, 1.5f) << number;
        }
        scale = resume->textCountDown->transform().localScale().x;
        movedEarly |= PlayerCar()->moveLen != frozenAt;
        if (number == "2" && !backKeyChangedIt) {
            game.PressKey(engine::Key::Escape);  // does nothing during the countdown
            backKeyChangedIt = game.CurrentModule() != UISceneModuleType::GameResume || Open(UISceneModuleType::GamePause);
            continue;
        }
        game.RunFrames(1);
    }
    const double took = engine::Time::timeSinceStart() - from;
    EXPECT_FALSE(movedEarly);
    EXPECT_FALSE(backKeyChangedIt);
    EXPECT_NEAR(took, 4.5, kFrame + 0.001);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, "3");
    EXPECT_EQ(shown[1].first, "2");
    EXPECT_EQ(shown[2].first, "1");
    EXPECT_NEAR(shown[1].second, 1.5, kFrame + 0.001);
    EXPECT_NEAR(shown[2].second, 3.0, kFrame + 0.001);
    EXPECT_EQ(game.Report().Count(Sound::CountDown), 3);
    scaleBeforeNext.push_back(scale);
    for (float settled : scaleBeforeNext) EXPECT_NEAR(settled, 1.2f, 0.001f);

    EXPECT_EQ(Race().phase(), zk::GameController::Phase::Running);
    EXPECT_FALSE(zk::AudioManger::Instance()->musicPaused);
    EXPECT_FALSE(zk::AudioManger::Instance()->soundPaused);
    game.RunFrames(10);
    EXPECT_FALSE(Open(UISceneModuleType::GameResume));
    EXPECT_EQ(game.CurrentModule(), UISceneModuleType::GamePlayerUI);
    EXPECT_GT(PlayerCar()->moveLen, frozenAt);
}

TEST_F(PauseResumeRevive, PausingTwiceOrDuringTheCountdownStartsOneCountdownAndNeverUnpausesEarly) {
    UI().ShowModule(UISceneModuleType::GamePause);
    UI().ShowModule(UISceneModuleType::GamePause);
    game.RunFrames(10);
    const double continued = engine::Time::timeSinceStart();
    ASSERT_EQ(game.Tap("GamePause/Continue"), "");
    EXPECT_NE(game.Tap("GamePause/Continue"), "") << "a closed box cannot be tapped again";
    ASSERT_TRUE(game.RunUntil([] { return !Paused(); }, 300));
    EXPECT_NEAR(engine::Time::timeSinceStart() - continued, 4.5, 2 * kFrame);

    // Paused again two seconds into the next countdown: that countdown is dropped.
    Pause();
    game.Report().Clear();
    ASSERT_EQ(game.Tap("GamePause/Continue"), "");
    game.RunFrames(60);
    UI().ShowModule(UISceneModuleType::GamePause);
    UI().ShowModule(UISceneModuleType::GameResume);  // and a stray open of the countdown box behind it
    UI().HideModule(UISceneModuleType::GameResume);
    const float frozenAt = PlayerCar()->moveLen;
    game.RunFrames(200);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(PlayerCar()->moveLen, frozenAt);
    EXPECT_TRUE(Open(UISceneModuleType::GamePause));
    EXPECT_EQ(game.Report().Count(Sound::CountDown), 2);

    // The back key on the pause box is continue: one fresh countdown from 3.
    game.Report().Clear();
    game.PressKey(engine::Key::Escape);
    EXPECT_FALSE(Open(UISceneModuleType::GamePause));
    EXPECT_NEAR(SecondsUntilRunning() + kFrame, 4.5, kFrame + 0.001);
    EXPECT_EQ(game.Report().Count(Sound::CountDown), 3);
    game.RunFrames(200);
    EXPECT_FALSE(Paused());
}

TEST_F(PauseResumeRevive, TheBoxesOfferTheirButtonsToKeyNavigation) {
    Pause();
    game.RunFrames(10);
    // The focus starts on continue; Enter presses it.
    game.PressKey(engine::Key::Enter);
    game.RunFrames(2);
    EXPECT_FALSE(Open(UISceneModuleType::GamePause));
    EXPECT_TRUE(Open(UISceneModuleType::GameResume));
}

TEST_F(PauseResumeRevive, RestartCostsOneStaminaAndSavesTheRecordBeforeTheRaceReloads) {
    zk::PlayerData& player = zk::PlayerData::Instance();
    Pause();
    player.SetItemNum(ItemType::Strength, 0);
    engine::Handle<zk::GameController> first(&Race());
    ASSERT_EQ(game.Tap("GamePause/Buttons/Restart"), "");
    game.RunFrames(30);
    EXPECT_TRUE(first) << "no stamina, no restart";
    EXPECT_TRUE(Open(UISceneModuleType::GamePause));
    EXPECT_EQ(player.GetItemNum(ItemType::Strength), 0);

    player.SetItemNum(ItemType::Strength, 3);
    player.SetItemNum(ItemType::Coin, 777);
    ASSERT_EQ(game.Tap("GamePause/Buttons/Restart"), "");
    EXPECT_EQ(player.GetItemNum(ItemType::Strength), 2);
    EXPECT_EQ(SavedItem(ItemType::Strength), 2);
    EXPECT_EQ(SavedItem(ItemType::Coin), 777);
    ASSERT_TRUE(game.RunUntil([&first] { return !first && zk::GameController::Instance() &&
                                                zk::GameController::Instance()->isStarted(); }, 900));
    EXPECT_EQ(game.SceneName(), "GameScene");
}

TEST_F(PauseResumeRevive, LeavingForTheMenuSavesTheRecordAndCreditsNothingOfTheRace) {
    Pause();
    zk::PlayerData::Instance().SetItemNum(ItemType::Coin, 4242);
    ASSERT_EQ(game.Tap("GamePause/Buttons/ToMenu"), "");
    EXPECT_EQ(SavedItem(ItemType::Coin), 4242);
    ASSERT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 600));
    EXPECT_EQ(zk::PlayerData::Instance().GetItemNum(ItemType::Coin), 4242);
    EXPECT_EQ(game.Report().finishes.size(), 0u);
}

TEST_F(PauseResumeRevive, ReviveIsFreeWhileTheAllowanceLastsThenCostsAGinseng) {
    zk::PlayerData& player = zk::PlayerData::Instance();
    ASSERT_TRUE(player.GetUIGuideState(zk::UIGuideType::GameRebornGuide)) << "a new player has the revive tutorial";
    struct Case {
        const char* what;
        int level;
        const char* mode;
        int usedBefore, ginsengBefore;
        bool free;
        int usedAfter, ginsengAfter;
    };
    // One race, revived again each time it runs out of time.
    const Case cases[] = {
        {"the tutorial's revive", 5, "Level", 0, 0, true, 0, 0},
        {"the allowance", 5, "Level", 0, 0, true, 1, 0},
        {"allowance used: one ginseng", 5, "Level", 1, 2, false, 1, 1},
        {"level 2 outside endless", 2, "Level", 1, 0, true, 1, 0},
        {"level 2 in endless mode", 2, "WuJin", 1, 1, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player.SetSelectedLevel(c.level);
        player.SetGameMode(c.mode);
        player.SetFreeRebornTimes(c.usedBefore);
        player.SetItemNum(ItemType::Ginseng, c.ginsengBefore);
        OfferRevive();
        zk::GameRebornControllor* box = zk::GameRebornControllor::Instance();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->bIsFreeReborn, c.free);
        ASSERT_TRUE(box->imageCostType);
        EXPECT_EQ(box->imageCostType->gameObject()->activeInHierarchy(), !c.free);
        EXPECT_EQ(box->imageCostType->spriteName, "ginseng_icon");
        EXPECT_EQ(Text(box->textPayBt), c.free ? "Free revive" : "1");
        EXPECT_EQ(box->textPayBt->transform().localPosition().x, c.free ? 0.0f : 9.0f);
        const float frozenAt = PlayerCar()->moveLen;
        game.RunFrames(30);
        EXPECT_EQ(PlayerCar()->moveLen, frozenAt);

        // The tutorial's revive is confirmed on its own copy of the revive button.
        const bool tutorial = zk::UIGuideControllor::StepShows(zk::UIGuideType::GameRebornGuide);
        EXPECT_EQ(tutorial, c.usedBefore == 0 && c.ginsengBefore == 0 && std::string(c.what) == "the tutorial's revive");
        game.RunFrames(3);
        ASSERT_EQ(game.Tap(tutorial ? "UIGuide/GameRebornGuideGO/goGameRebornGuideBtn" : "GameReborn/Reborn"), "");
        EXPECT_FALSE(Open(UISceneModuleType::GameReborn));
        EXPECT_FALSE(Paused());
        EXPECT_EQ(player.GetFreeRebornTimes(), c.usedAfter);
        EXPECT_EQ(player.GetItemNum(ItemType::Ginseng), c.ginsengAfter);
        EXPECT_FALSE(player.GetUIGuideState(zk::UIGuideType::GameRebornGuide));
        game.RunFrames(10);
        EXPECT_GT(PlayerCar()->moveLen, frozenAt);
    }
}

TEST_F(PauseResumeRevive, WithoutTheGinsengTheReviveStaysOpenThenGivingUpLeadsToTheScoreAndItsRestart) {
    zk::PlayerData& player = zk::PlayerData::Instance();
    player.SetUIGuideToFalse(zk::UIGuideType::GameRebornGuide);
    player.SetFreeRebornTimes(1);
    player.SetItemNum(ItemType::Ginseng, 0);
    player.SetSelectedLevel(3);
    // Out of time the back key must not open the pause box, whose countdown would let the race run.
    Race().Dead();
    game.PressKey(engine::Key::Escape);
    EXPECT_FALSE(Open(UISceneModuleType::GamePause));
    EXPECT_FALSE(engine::CanTouch("GamePlayerUI/Buttons/GamePause").ok);
    ASSERT_TRUE(game.RunUntil([this] { return Open(UISceneModuleType::GameReborn); }, 30));
    game.RunFrames(10);
    zk::GameRebornControllor* box = zk::GameRebornControllor::Instance();
    EXPECT_FALSE(box->bIsFreeReborn);
    EXPECT_EQ(Text(box->textPayBt), "1");
    ASSERT_EQ(game.Tap("GameReborn/Reborn"), "");
    game.RunFrames(30);
    EXPECT_TRUE(Open(UISceneModuleType::GameReborn));
    EXPECT_TRUE(Paused());
    EXPECT_EQ(player.GetItemNum(ItemType::Ginseng), 0);
    EXPECT_EQ(player.GetFreeRebornTimes(), 1);

    player.SetSelectedLevel(1);
    ASSERT_EQ(game.Tap("GameReborn/GiveUp"), "");
    EXPECT_FALSE(Open(UISceneModuleType::GameReborn));
    ASSERT_TRUE(game.RunUntil([] { return zk::test::Harness::RaceOpen(UISceneModuleType::GameEndingScore); }, 30));
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(zk::GameData::Instance()->IsWin);
    zk::GameEndingScoreControllor* score = zk::GameEndingScoreControllor::Instance();
    ASSERT_TRUE(game.RunUntil([score] { return score->isButtonEnable; }, 300));

    player.SetItemNum(ItemType::Strength, 2);
    engine::Handle<zk::GameController> first(&Race());
    ASSERT_EQ(game.Tap("GameEndingScore/LevelMode/RightContent/Restart"), "");
    EXPECT_EQ(SavedItem(ItemType::Strength), 1);
    ASSERT_TRUE(game.RunUntil([&first] { return !first && zk::GameController::Instance() &&
                                                zk::GameController::Instance()->isStarted(); }, 900));
    EXPECT_FALSE(Paused());
}

TEST_F(PauseResumeRevive, TheBackKeyAtTheReviveOfferGivesUpToo) {
    zk::PlayerData::Instance().SetUIGuideToFalse(zk::UIGuideType::GameRebornGuide);  // no tutorial holding the key
    OfferRevive();
    game.Report().Clear();
    game.PressKey(engine::Key::Escape);
    EXPECT_FALSE(Open(UISceneModuleType::GameReborn));
    EXPECT_EQ(game.Report().Count(Sound::CloseBtClick), 1);
    ASSERT_TRUE(game.RunUntil([] { return zk::test::Harness::RaceOpen(UISceneModuleType::GameEndingScore); }, 30));
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Race().phase(), zk::GameController::Phase::OutOfTime);
}

TEST_F(PauseResumeRevive, TheUpgradeBadgeCountsWhatTheCoinsPayForAndAHeroAtTheTopShowsTheNote) {
    zk::PlayerData& player = zk::PlayerData::Instance();
    OfferRevive();
    zk::GameRebornControllor* box = zk::GameRebornControllor::Instance();
    // The shipped hero 1 costs 1500, 3000 and 6000 coins to reach levels 2, 3 and 4.
    struct Case { int hero, coins; bool badge; const char* number; bool atTop; };
    for (auto [hero, coins, badge, number, atTop] :
         {Case{101, 1000, false, "0", false}, Case{101, 1500, true, "1", false}, Case{101, 4500, true, "2", false},
          Case{102, 3000, true, "1", false}, Case{105, 1000000, false, "0", true}}) {
        player.SetSelectedModel(hero);
        player.SetItemNum(ItemType::Coin, coins);
        box->RefreshTipsNum();
        EXPECT_EQ(box->goTips->activeSelf(), badge) << hero << " " << coins;
        EXPECT_EQ(Text(box->textTipsNum), number) << hero << " " << coins;
        EXPECT_EQ(box->goUpgradeBtn->activeSelf(), !atTop) << hero;
        EXPECT_EQ(box->goUpgradeDesc->activeSelf(), !atTop) << hero;
        EXPECT_EQ(box->goManjiDesc->activeSelf(), atTop) << hero;
    }
}

}  // namespace
