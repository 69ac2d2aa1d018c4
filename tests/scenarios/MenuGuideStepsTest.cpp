// The tutorial's steps on the menus as a player meets them: which screen shows which step at
// which level, the copy alone taking touches, what touching it does and what the record keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boot/GameBoot.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITouch.h"
#include "meta/MainInterfaceControllor.h"
#include "online/privacyPolicy.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "tests/harness/Harness.h"
#include "tests/scenarios/GuideDone.h"
#include "tests/support/TempDir.h"
#include "ui/GuideTextData.h"
#include "ui/PublicSceneObject.h"
#include "ui/TranslucentUIMaskManager.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIManager.h"

namespace zk::test {
namespace {

using G = UISceneModuleType;
using S = UIGuideType;

bool Open(G module) {
    UIManager* ui = UIManager::Instance();
    return ui && ui->IsOpen(module);
}

std::string CopyPath(S step) {
    const engine::UIButton* copy = UIGuideControllor::Instance()->StepButton(step);
    return copy ? copy->transform().Path() : "";
}

// One step of a walk through the tutorial: the step that must show, its bubble (0: none), the
// mask's render layer while it shows (0: not checked), a real button it must lock, and what
// touching the copy must have done.
struct Expect {
    S step;
    int bubble;
    int maskLayer;
    const char* lockedButton;
    std::function<bool()> after;
    const char* afterText;
};

class MenuGuide : public ::testing::Test {
protected:
    // The game started on a record at that level; a level from 2 on is offered the sign-in at start.
    void Boot(int level, bool newPlayer, const std::function<void(PlayerData&)>& prepare = {}) {
        HarnessOptions options;
        options.boot = false;
        options.racedBefore = !newPlayer;
        game_.reset();
        GlobalConst::ResetForTests();
        game_ = std::make_unique<Harness>(options);
        PlayerData& player = PlayerData::Instance();
        player.SetCurrentChallengeLevel(level);
        player.SetLevelStarState(std::vector<int>(static_cast<std::size_t>(level - 1), 3));
        player.SetItemNum(ItemType::Coin, 5000);
        if (prepare) prepare(player);
        GameBoot::Start(game_->runtime());
        ASSERT_TRUE(game_->RunUntil(Harness::MenuShown, 600));
        game_->RunFrames(15);
    }
    Harness& Game() { return *game_; }
    // The game started again on the save it left.
    void Restart() {
        std::filesystem::copy_file(Game().dataDir() / "PlayerData", kept_.Path() / "PlayerData",
                                   std::filesystem::copy_options::overwrite_existing);
        game_.reset();
        GlobalConst::ResetForTests();
        HarnessOptions options;
        options.dataDir = kept_.Path();
        options.racedBefore = false;  // the record says
        game_ = std::make_unique<Harness>(options);
    }

    // Signs in from the box offered at start, collects the reward and closes the box.
    void SignInAndClose() {
        ASSERT_TRUE(Open(G::SignIn));
        ASSERT_EQ(Game().Tap("SignIn/SignInButton"), "");
        Game().RunFrames(15);
        ASSERT_EQ(Game().Tap("SignInReward/GetButton"), "");
        Game().RunFrames(15);
        ASSERT_EQ(Game().Tap("SignIn/CloseButton"), "");
        Game().RunFrames(15);
    }

    static void ExpectShownAlone(const Expect& e) {
        UIGuideControllor* guide = UIGuideControllor::Instance();
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(guide->ShowingStep(), e.step);
        EXPECT_TRUE(UIGuideControllor::StepShows(e.step));
        for (int v = 1; v <= 14; ++v)
            if (static_cast<S>(v) != e.step) {
                EXPECT_FALSE(UIGuideControllor::StepShows(static_cast<S>(v))) << v;
            }
        EXPECT_TRUE(guide->HandGO && guide->HandGO->activeInHierarchy());
        const bool bubble = guide->BubbleTran && guide->BubbleTran->activeInHierarchy();
        EXPECT_EQ(bubble, e.bubble != 0);
        if (e.bubble != 0 && guide->TipText) {
            EXPECT_EQ(guide->TipText->GetText(), GuideTextData::Instance().GetText(e.bubble));
        }
        if (e.maskLayer != 0) {
            TranslucentUIMaskManager* mask = TranslucentUIMaskManager::Instance();
            ASSERT_TRUE(mask && mask->blackBg);
            EXPECT_EQ(mask->blackBg->layer(), e.maskLayer);
        }
        EXPECT_FALSE(PublicSceneObject::Instance().IsReceiveAndroidBackKeyEvent());
        EXPECT_EQ(engine::CanTouch(CopyPath(e.step)).reason, "");
        for (int layer : {5, 11, 12, 13}) EXPECT_FALSE(engine::UISystem::LayerReceivesTouches(layer)) << layer;
    }

    // Checks each step in turn, touches its copy, and checks what that did.
    void Walk(const std::vector<Expect>& steps) {
        for (const Expect& e : steps) {
            SCOPED_TRACE(UIGuideTypeName(e.step));
            ASSERT_TRUE(Game().RunUntil([&] { return UIGuideControllor::StepShows(e.step); }, 60));
            Game().RunFrames(6);
            ExpectShownAlone(e);
            if (e.lockedButton) {
                EXPECT_NE(Game().Tap(e.lockedButton), "") << "the real button is locked";
            }
            // The back key is off while the step shows.
            Game().PressKey(engine::Key::Escape);
            EXPECT_TRUE(UIGuideControllor::StepShows(e.step));
            ASSERT_EQ(Game().Tap(CopyPath(e.step)), "");
            EXPECT_FALSE(UIGuideControllor::StepShows(e.step));
            if (e.after) {
                EXPECT_TRUE(Game().RunUntil(e.after, 90)) << e.afterText;
            }
            Game().RunFrames(15);
        }
    }

private:
    TempDir kept_;  // outlives the game that runs on it
    std::unique_ptr<Harness> game_;
};

bool RaceOnItsWay() { return GlobalConst::SceneName == SceneType::GameScene; }

TEST_F(MenuGuide, EachLevelsWalkShowsItsStepsInOrderAndRecordsOnlyTheOneOffs) {
    struct Case {
        const char* name;
        int level;
        bool newPlayer;
        bool signIn;
        std::function<void(Harness&)> reach;  // what the player does before the first step
        std::vector<Expect> steps;
        std::vector<S> recorded, pending;
        bool tutorialEnd;
    };
    const Case cases[] = {
        {"a new player's first menu", 1, true, false, {},
         {{S::MainInterfaceStartGameGuide, 0, 0, "MainInterface/Buttons/Setting",
           [] { return Open(G::LevelSelect) && Open(G::LevelInfo); }, "the level map and the first level's panel open"}},
         {}, {S::MainInterfaceStartGameGuide, S::LevelInfoGuide}, false},
        {"the second level's panel", 2, false, true,
         [](Harness& game) {
             ASSERT_EQ(game.Tap("MainInterface/Buttons/LevelSelect"), "");
         },
         {{S::LevelInfoGuide, 0, 0, "LevelInfo/CloseButton", RaceOnItsWay, "the race is on its way"}},
         {}, {S::LevelInfoGuide, S::LeftRoleGuide}, false},
        {"the third level: upgrade on the menu, then on the hero's screen", 3, false, true, {},
         {{S::MainInterfaceUpgradeGuide, 2, 0, "MainInterface/Buttons/LevelSelect",
           [] { return Open(G::CharacterDetail); }, "the hero's screen opens"},
          {S::CharaterDetailGuide, 4, 0, "CharacterDetail/CloseButton",
           [] {
               const std::vector<int> heroes = PlayerData::Instance().GetModelState().value_or(std::vector<int>{});
               return !heroes.empty() && heroes.front() == 102;
           },
           "the first hero is upgraded"}},
         {S::CharaterDetailGuide}, {S::MainInterfaceUpgradeGuide, S::LevelInfoGuide}, false},
        {"the fourth level: the hero on the left, the level button, the panel", 4, false, true, {},
         {{S::LeftRoleGuide, 0, 11, "MainInterface/Buttons/LevelSelect",
           [] {
               const MainInterfaceControllor* menu = MainInterfaceControllor::Instance();
               return menu && menu->modelIndex == menu->modelCount - 1;
           },
           "the carousel turned to the hero on the left"},
          {S::MainInterfaceStartGameGuide, 3, 11, "MainInterface/Buttons/Setting",
           [] { return Open(G::LevelInfo); }, "the fourth level's panel opens"},
          {S::LevelInfoGuide, 1, 12, "LevelInfo/CloseButton", RaceOnItsWay, "the race is on its way"}},
         {S::LevelInfoGuide, S::LeftRoleGuide}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot(c.level, c.newPlayer);
        if (c.signIn) SignInAndClose();
        if (c.reach) c.reach(Game());
        Walk(c.steps);
        PlayerData& player = PlayerData::Instance();
        for (S step : c.recorded) EXPECT_FALSE(player.GetUIGuideState(step)) << UIGuideTypeName(step);
        for (S step : c.pending) EXPECT_TRUE(player.GetUIGuideState(step)) << UIGuideTypeName(step);
        EXPECT_EQ(player.GetIsUIGuideEnd(), c.tutorialEnd);
    }
}

TEST_F(MenuGuide, TheStartStepLetsGoOnceFollowedAndComesBackWhileThePlayerIsNew) {
    Boot(1, true);
    ASSERT_TRUE(UIGuideControllor::StepShows(S::MainInterfaceStartGameGuide));
    Game().RunFrames(6);
    ASSERT_EQ(Game().Tap(CopyPath(S::MainInterfaceStartGameGuide)), "");
    ASSERT_TRUE(Game().RunUntil([] { return Open(G::LevelInfo); }, 60));
    Game().RunFrames(20);
    ASSERT_EQ(Game().Tap("LevelInfo/CloseButton"), "");
    Game().RunFrames(20);
    ASSERT_EQ(Game().Tap("LevelSelect/CloseButton"), "");
    ASSERT_TRUE(Game().RunUntil(Harness::MenuShown, 60));
    Game().RunFrames(15);
    // Back on the menu the step has let go: the other buttons work again.
    EXPECT_FALSE(UIGuideControllor::Instance()->ShowingStep());
    EXPECT_TRUE(PublicSceneObject::Instance().IsReceiveAndroidBackKeyEvent());
    ASSERT_EQ(Game().Tap("MainInterface/Buttons/Setting"), "");

    // The next start finds a player who has still not raced: the step is there again.
    PlayerData::Instance().SaveData();
    Restart();
    ASSERT_TRUE(Game().RunUntil(Harness::MenuShown, 600));
    Game().RunFrames(15);
    EXPECT_TRUE(UIGuideControllor::StepShows(S::MainInterfaceStartGameGuide));
}

TEST_F(MenuGuide, TheLevelButtonsOwnFingerGivesWayWhileTheStepPointsAtIt) {
    struct Case {
        const char* name;
        bool newPlayer;
        bool fingerShown;
    };
    for (auto [name, newPlayer, fingerShown] : {Case{"new player", true, false}, Case{"raced before", false, true}}) {
        SCOPED_TRACE(name);
        Boot(1, newPlayer, [](PlayerData& p) { p.SetPlayFingerGuideState(true); });
        EXPECT_EQ(UIGuideControllor::StepShows(S::MainInterfaceStartGameGuide), newPlayer);
        engine::GameObject* finger = engine::FindUIObject("MainInterface/Buttons/LevelSelect/FingerGuide");
        ASSERT_NE(finger, nullptr) << "the level button's finger is made when the menu comes up";
        EXPECT_EQ(finger->activeInHierarchy(), fingerShown);
    }
}

TEST(MenuGuideFirstInstall, ThePrivacyQuestionIsAnsweredFirstAndTheStepWaitsUnderIt) {
    HarnessOptions options;
    options.consentGiven = false;
    options.racedBefore = false;
    Harness game(options);
    ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 300));
    game.RunFrames(15);
    ASSERT_NE(privacyPolicy::Instance(), nullptr);
    ASSERT_TRUE(privacyPolicy::Instance()->IsShown());
    EXPECT_NE(game.Tap(CopyPath(S::MainInterfaceStartGameGuide)), "") << "the question covers the step";
    ASSERT_EQ(game.Tap("PrivacyPolicy/Panel/AcceptButton"), "");
    game.RunFrames(10);
    EXPECT_TRUE(UIGuideControllor::StepShows(S::MainInterfaceStartGameGuide));
    ASSERT_EQ(game.Tap(CopyPath(S::MainInterfaceStartGameGuide)), "");
    EXPECT_TRUE(game.RunUntil([] { return Open(G::LevelInfo); }, 60));
}

TEST_F(MenuGuide, ARecordWithTheTutorialDoneMeetsNoStepOnAnyMenu) {
    for (int level : {1, 2, 3, 4}) {
        SCOPED_TRACE(level);
        Boot(level, level == 1, [](PlayerData&) { FinishTutorial(); });
        if (Open(G::SignIn)) SignInAndClose();
        EXPECT_FALSE(UIGuideControllor::Instance()->ShowingStep());
        ASSERT_EQ(Game().Tap("MainInterface/Buttons/CharacterDetail"), "");
        Game().RunFrames(20);
        EXPECT_FALSE(UIGuideControllor::Instance()->ShowingStep());
        ASSERT_EQ(Game().Tap("CharacterDetail/CloseButton"), "");
        Game().RunFrames(20);
        ASSERT_EQ(Game().Tap("MainInterface/Buttons/LevelSelect"), "");
        Game().RunFrames(20);
        if (!Open(G::LevelInfo)) {
            ASSERT_EQ(Game().Tap("LevelSelect/Buttons/LevelInfo"), "");
            Game().RunFrames(20);
        }
        EXPECT_TRUE(Open(G::LevelInfo));
        EXPECT_FALSE(UIGuideControllor::Instance()->ShowingStep());
        EXPECT_FALSE(UIGuideControllor::Instance()->gameObject()->activeSelf());
    }
}

}  // namespace
}  // namespace zk::test
