/*
 * Loads the menu and race scenes from the start and checks at which point of box creation the
 * GlobalConst flags rise, then how a module's event layer reaches the UI cameras. FirstIn is
 * cleared before each load, and RunUntil steps frames until a condition holds. Scene managers are
 * fetched only after such a wait, since they come into being with the scene.
 */
#include <gtest/gtest.h>

#include "engine/ui/UICamera.h"
#include "tests/ui/UISceneFixture.h"
#include "ui/EventLayerController.h"
#include "ui/GameUIManager.h"
#include "ui/TranslucentUIMaskManager.h"
#include "ui/UIBoxBase.h"

namespace zk::test {
namespace {

using M = UISceneModuleType;
using SceneStart = UISceneTest;

TEST_F(SceneStart, MenuRaisesBothFlagsOnceTheFirstScreensBoxesExist) {
    GlobalConst::FirstIn = false;
    runtime_->scenes().LoadScene("UIScene");
    ASSERT_TRUE(RunUntil([] { return GlobalConst::IsReady; }));
    UIManager& ui = *UIManager::Instance();
    EXPECT_TRUE(GlobalConst::IsUIReady);
    for (M module : {M::MainInterface, M::LevelSelect, M::UIGuide, M::PropertyDisplay, M::SignIn, M::LevelInfo})
        EXPECT_TRUE(ui.HasBox(module)) << ModuleName(module);
    // CharacterDetail is the first box after the ready step in the menu's plan, so its absence
    // shows that the flags do not wait for the whole list.
    EXPECT_FALSE(ui.HasBox(M::CharacterDetail));
    EXPECT_TRUE(ui.tranUIMask);
    // The rest come one per frame; the last two credit boxes share a frame.
    ASSERT_TRUE(RunUntil([&ui] { return ui.AllBoxesCreated(); }, 40));
    for (M module : {M::LockTip, M::HistoricHuaFeiDisplay, M::PhoneNumberInput, M::DailyMissionReward})
        EXPECT_TRUE(ui.HasBox(module)) << ModuleName(module);
    EXPECT_FALSE(ui.GetBox(M::Setting)->gameObject()->activeSelf());  // created hidden
}

TEST_F(SceneStart, RaceRaisesTheUIFlagAfterTheHudAndTheMainControllerRaisesTheOther) {
    GlobalConst::FirstIn = false;
    runtime_->scenes().LoadScene("GameScene");
    ASSERT_TRUE(RunUntil([] { return GlobalConst::IsUIReady; }));
    GameUIManager& game = *GameUIManager::Instance();
    // The wait was for IsUIReady alone, so this shows that IsReady is raised no later.
    EXPECT_TRUE(GlobalConst::IsReady);
    EXPECT_TRUE(game.HasBox(M::GamePlayerUI));
    EXPECT_TRUE(game.HasBox(M::GameSkill));
    // The dialog step follows the ready step in a frame of its own, so tranDialog is still empty
    // here and is filled by the time all boxes exist.
    EXPECT_FALSE(game.tranDialog);
    ASSERT_TRUE(RunUntil([&game] { return game.AllBoxesCreated(); }, 40));
    EXPECT_TRUE(game.tranDialog);
    EXPECT_EQ(game.tranDialog->transform().parent(), &game.ThirdCanvas->transform());
    // Race boxes sit at their parent's origin whatever their template says.
    EXPECT_EQ(game.GetBox(M::PropertyDisplay)->transform().localPosition(), engine::Vec3(0.0f));
    EXPECT_FALSE(game.HasBox(M::Setting));
}

TEST_F(SceneStart, InputLayerIsSetOnEveryUICameraAndAHintBlocksAllTouches) {
    GlobalConst::FirstIn = false;
    runtime_->scenes().LoadScene("GameScene");
    // Instance() is null until the scene is running, so it is tested before use on each step.
    ASSERT_TRUE(RunUntil([] { return GameUIManager::Instance() && GameUIManager::Instance()->AllBoxesCreated(); }));
    GameUIManager& game = *GameUIManager::Instance();
    EventLayerController& layers = *EventLayerController::Instance();
    ASSERT_TRUE(layers.UICamera && layers.DialogCamera1 && layers.DialogCamera2);

    game.ShowModule(M::GamePause);
    RunFrames(15);
    for (engine::UICamera* camera : {layers.UICamera.Get(), layers.DialogCamera1.Get(), layers.DialogCamera2.Get()})
        EXPECT_EQ(camera->touchMask, 1 << kFirstDialogLayer);
    TranslucentUIMaskManager& mask = *TranslucentUIMaskManager::Instance();
    EXPECT_EQ(mask.maskType, MaskType::BlackBG);

    game.ShowModule(M::HintInGame);
    RunFrames(15);
    for (engine::UICamera* camera : {layers.UICamera.Get(), layers.DialogCamera1.Get(), layers.DialogCamera2.Get()})
        EXPECT_EQ(camera->touchMask, 0);
    EXPECT_EQ(mask.maskType, MaskType::BlackBG);
    EXPECT_EQ(mask.sortingOrder, 20);
}

}  // namespace
}  // namespace zk::test
