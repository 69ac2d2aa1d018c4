/*
 * Drives the loading page inside a running UI scene: its progress steps, its bar, the hand-over to
 * the menu or the race, and the clean-up done when a scene is loaded. The page and the scenes talk
 * through global state: FirstIn, IsReady, IsUIReady, SceneName and ShowModuleType, which the tests
 * set before they trigger a load. Most menu tests go through ArriveInMenu, which loads the scene,
 * waits for both ready flags and then calls the hand-over directly instead of waiting for the bar.
 * What opened is read back from the UI manager's current box.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "engine/ui/UISprite.h"
#include "meta/LevelInfoControllor.h"
#include "boot/LoadingPage.h"
#include "player/PlayerData.h"
#include "sound/AudioManger.h"
#include "tests/support/game/GameReportRecorder.h"
#include "tests/ui/UISceneFixture.h"
#include "ui/EventLayerController.h"
#include "ui/GameUIManager.h"
#include "ui/LockTipControllor.h"
#include "ui/ProgressBarNoMask.h"
#include "ui/PublicSceneObject.h"
#include "ui/UIBoxBase.h"

namespace zk::test {
namespace {

using M = UISceneModuleType;

class Loading : public UISceneTest {
protected:
    // Only instantiates the template. Tests that load a scene or hand over call InitScene
    // themselves; the progress tests use the page as it comes.
    LoadingPage& MakePage() {
        engine::GameObject* node = engine::Templates::Instantiate("UIScene/LoadingPage");
        EXPECT_NE(node, nullptr);
        return *node->GetComponent<LoadingPage>();
    }
    // The menu scene up to its ready flags (not all boxes exist yet), then the page's hand-over.
    UIManager& ArriveInMenu() {
        // With FirstIn lowered, the page used here is the one made below by hand. The first-start
        // tests raise the flag and find a page already there after the scene loads.
        GlobalConst::FirstIn = false;
        runtime_->scenes().LoadScene("UIScene");
        EXPECT_TRUE(RunUntil([] { return GlobalConst::IsReady && GlobalConst::IsUIReady; }));
        LoadingPage& page = MakePage();
        page.InitScene();
        // Stops the page's own routines, so the hand-over comes from the direct call on the next
        // line and not from a timed run of the bar.
        page.StopAllRoutines();
        page.LoadSceneComplete();
        return *UIManager::Instance();
    }

    GameReportRecorder& Report() { return world_->Report(); }
};

TEST_F(Loading, PercentageClimbsInFivesToHalfThenInOnesReachingAHundredInSixtySteps) {
    LoadingPage& page = MakePage();
    struct Case {
        int step;
        const char* text;
    };
    // Ten steps of five reach 50, and fifty steps of one then reach 100 at step 60. Step 61 checks
    // that the value stays at 100.
    const Case cases[] = {{1, "5%"}, {2, "10%"}, {10, "50%"}, {11, "51%"}, {59, "99%"}, {60, "100%"}, {61, "100%"}};
    page.curProgress = 0;
    // The count carries over from case to case, so the cases must be listed in rising order of
    // step.
    int done = 0;
    for (const Case& c : cases) {
        while (done < c.step) {
            page.SetProgress();
            ++done;
        }
        EXPECT_EQ(page.ProgressString(), c.text) << "after step " << c.step;
    }
    EXPECT_EQ(page.curProgress, 100.0f);
}

TEST_F(Loading, BarGrowsWithTheProgressAndIsHiddenAtZero) {
    LoadingPage& page = MakePage();
    ProgressBarNoMask* bar = page.ProgressBar.Get();
    ASSERT_NE(bar, nullptr);
    engine::UISprite* fill = bar->changeSprite.Get();
    ASSERT_NE(fill, nullptr);
    bar->SetProgress(0.0f);
    EXPECT_FALSE(fill->gameObject()->activeSelf());
    // One step of five from 45 gives 50, so the fill must be half of maxX wide.
    page.curProgress = 45;
    page.SetProgress();  // 50 %
    EXPECT_TRUE(fill->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(fill->size.x, 0.5f * bar->maxX);
    // A fraction above 1 must be held to the full width: 1.5 gives maxX, not 1.5 * maxX.
    bar->SetProgress(1.5f);
    EXPECT_FLOAT_EQ(fill->size.x, bar->maxX);
}

TEST_F(Loading, FirstStartCoversTheMenuForSixtyFramesThenOpensIt) {
    GlobalConst::FirstIn = true;
    runtime_->scenes().LoadScene("UIScene");
    RunFrames(2);
    LoadingPage* page = LoadingPage::Instance();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(GlobalConst::FirstIn);
    EXPECT_EQ(GlobalConst::SceneName, SceneType::UIScene);
    EXPECT_TRUE(page->IsShown());
    EXPECT_FALSE(PublicSceneObject::Instance().IsReceiveAndroidBackKeyEvent());
    // With the two frames above this makes 52, still short of the sixty the bar needs, so the page
    // must stay up although the menu is ready.
    RunFrames(50);
    EXPECT_TRUE(GlobalConst::IsReady);  // the boxes of the first screen exist well before
    EXPECT_TRUE(page->IsShown());
    ASSERT_TRUE(RunUntil([page] { return !page->IsShown(); }, 30));
    EXPECT_EQ(page->curProgress, 100.0f);
    EXPECT_TRUE(UIManager::Instance()->IsOpen(M::MainInterface));
    EXPECT_TRUE(UIManager::Instance()->IsOpen(M::PropertyDisplay));
    EXPECT_TRUE(PublicSceneObject::Instance().IsReceiveAndroidBackKeyEvent());
    ASSERT_NE(AudioManger::Instance(), nullptr);
    EXPECT_EQ(Report().LastMusic(), AudioManger::MusicText(AudioManger::MusicName::UIBackground));
}

TEST_F(Loading, WaitingHandsOverAtOnceWhenBothFlagsAreUp) {
    UIManager& ui = ArriveInMenu();
    EXPECT_FALSE(LoadingPage::Instance()->IsShown());
    EXPECT_EQ(ui.curBoxType, M::MainInterface);
}

TEST_F(Loading, ASceneThatNeverGetsReadyIsReportedOnceAndStillAwaited) {
    LoadingPage& page = MakePage();
    page.InitScene();
    page.StopAllRoutines();
    // One flag is up and the other down, so the logged message has to name the one still missing.
    GlobalConst::IsReady = true;
    GlobalConst::IsUIReady = false;
    engine::LogCapture log;
    page.LoadSceneComplete();
    // At 30 frames a second this is 9 s, just under the limit. The next 60 frames bring it to 11
    // s, past the limit, and the last 600 to 31 s, where a repeated message would raise the count
    // above 1.
    RunFrames(30 * 9);
    EXPECT_EQ(log.Count("IsUIReady"), 0);
    RunFrames(30 * 2);
    EXPECT_EQ(log.Count("not ready after 10 s; waiting for IsUIReady"), 1);
    RunFrames(30 * 20);
    EXPECT_EQ(log.Count("not ready after"), 1);
    EXPECT_TRUE(page.IsShown());
}

TEST_F(Loading, ReturningToTheMainMenuOffersSignInFromLevelTwoUnlessDone) {
    struct Case {
        int level;
        bool signedIn;
        bool offered;
    };
    bool first = true;
    for (auto [level, signedIn, offered] : {Case{1, false, false}, Case{2, false, true}, Case{2, true, false}}) {
        if (!first) {
            // The framework calls SetUp once for the whole test body, so each later case rebuilds
            // the fixture by hand and does not inherit the scene or record of the case before.
            TearDown();
            SetUp();
        }
        first = false;
        PlayerData::Instance().SetCurrentChallengeLevel(level);
        // Today's sign-in is read from the record when the menu arrives.
        if (signedIn) {
            PlayerData::Instance().SetSignInTimes(1);
            PlayerData::Instance().SetLastSignInDate(engine::Clock::Now().AddSeconds(-3600));
        }
        UIManager& ui = ArriveInMenu();
        EXPECT_EQ(ui.curBoxType, offered ? M::SignIn : M::MainInterface) << level << signedIn;
    }
}

TEST_F(Loading, ReturningToLevelSelectOrLevelInfoPreparesThePanelForTheHeroRaced) {
    // Hero 301 is expected at panel index 2; the next test expects hero 101 at index 0.
    PlayerData::Instance().SetSelectedModel(301);
    PlayerData::Instance().SetCurrentChallengeLevel(5);
    GlobalConst::ShowModuleType = M::LevelInfo;
    UIManager& ui = ArriveInMenu();
    LevelInfoControllor* info = LevelInfoControllor::Instance();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->modelIndex, 2);
    EXPECT_EQ(info->levelId, 5);
    EXPECT_EQ(ui.curBoxType, M::LevelInfo);
    // The menu is entered straight at level info, yet the previous-box links must still lead back
    // through level select to the main interface.
    EXPECT_EQ(ui.GetBox(M::LevelInfo)->preBoxType, M::LevelSelect);
    EXPECT_EQ(ui.GetBox(M::LevelSelect)->preBoxType, M::MainInterface);
}

TEST_F(Loading, ReturningToLevelSelectOpensItOverTheMenu) {
    PlayerData::Instance().SetSelectedModel(101);
    GlobalConst::ShowModuleType = M::LevelSelect;
    UIManager& ui = ArriveInMenu();
    EXPECT_EQ(ui.curBoxType, M::LevelSelect);
    EXPECT_EQ(LevelInfoControllor::Instance()->modelIndex, 0);
}

TEST_F(Loading, TheUnlockNoticeIsMadeOnDemandWhenTheMenuIsEnteredEarly) {
    GlobalConst::ShowModuleType = M::LockTip;
    UIManager& ui = ArriveInMenu();
    EXPECT_EQ(ui.curBoxType, M::LockTip);
    ASSERT_NE(LockTipControllor::Instance(), nullptr);
    EXPECT_EQ(LockTipControllor::Instance()->TipText(), LockTipControllor::Instance()->tipStr2);
    // Shows that the notice opened while boxes were still being created, which is the early entry
    // this test is about.
    EXPECT_FALSE(ui.AllBoxesCreated());
    // The creation routine later skips the box it already has.
    ASSERT_TRUE(RunUntil([&ui] { return ui.AllBoxesCreated(); }));
    EXPECT_EQ(ui.curBoxType, M::LockTip);
}

TEST_F(Loading, LoadingASceneDropsSubscribersSavesAndLowersTheFlags) {
    OpenMenuScene();
    LoadingPage& page = MakePage();
    page.InitScene();
    page.StopAllRoutines();
    int heard = 0;
    PlayerData::Instance().CoinChangeEvent.Add([&heard](int) { ++heard; });
    PlayerData::Instance().SetItemNum(ItemType::Coin, 777);
    // Setting the coins to 777 may already have called the subscriber, so the count starts again
    // here and covers only what follows.
    heard = 0;
    // LoadScene takes no argument; the target is read from SceneName, which therefore has to be
    // set first.
    GlobalConst::SceneName = SceneType::GameScene;
    page.LoadScene();
    EXPECT_FALSE(GlobalConst::IsReady);
    EXPECT_FALSE(GlobalConst::IsUIReady);
    EXPECT_TRUE(page.IsShown());
    EXPECT_TRUE(std::filesystem::exists(world_->DataDir() / "PlayerData"));
    // 778 differs from the 777 set before, so a subscriber that was still attached would be told
    // of a change.
    PlayerData::Instance().SetItemNum(ItemType::Coin, 778);
    EXPECT_EQ(heard, 0);
    ASSERT_TRUE(RunUntil([&page] { return !page.IsShown(); }));
    EXPECT_EQ(runtime_->scenes().ActiveScene()->name(), "GameScene");
    EXPECT_EQ(GameUIManager::Instance()->curBoxType, M::GamePlayerUI);
    EXPECT_EQ(Report().LastMusic(), AudioManger::MusicText(AudioManger::MusicName::GameBackground));
}

TEST_F(Loading, StartingInTheRaceSceneCoversItAndEndsInTheRace) {
    GlobalConst::FirstIn = true;
    runtime_->scenes().LoadScene("GameScene");
    RunFrames(2);
    ASSERT_NE(LoadingPage::Instance(), nullptr);
    // SceneName must follow the scene that was actually loaded, here the race and not the menu.
    EXPECT_EQ(GlobalConst::SceneName, SceneType::GameScene);
    ASSERT_TRUE(RunUntil([] { return !LoadingPage::Instance()->IsShown(); }));
    EXPECT_EQ(GameUIManager::Instance()->curBoxType, M::GamePlayerUI);
    // No menu was open before this race, but the race box must still have the main interface as
    // its previous box.
    EXPECT_EQ(GameUIManager::Instance()->GetBox(M::GamePlayerUI)->preBoxType, M::MainInterface);
}

}  // namespace
}  // namespace zk::test
