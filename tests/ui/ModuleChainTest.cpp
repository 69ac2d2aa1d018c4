/*
 * Opens and closes modules in the menu scene and checks how the chain of open boxes unwinds.
 * Showing a module makes it current and records the one below in its box's preBoxType; closing it
 * goes back along that link and restores the lower module's event layer and mask. The fixture
 * starts with MainInterface shown, which is therefore the bottom of each chain built here. Frames
 * are run after a change wherever a box or the mask has to finish its transition.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/UISprite.h"
#include "tests/ui/UISceneFixture.h"
#include "ui/EventLayerController.h"
#include "ui/PublicSceneObject.h"
#include "ui/TranslucentUIMaskManager.h"
#include "ui/UIBoxBase.h"

namespace zk::test {
namespace {

using M = UISceneModuleType;

class ModuleChain : public UISceneTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since OpenMenuScene and RunFrames belong to that fixture.
        UISceneTest::SetUp();
        ui = &OpenMenuScene();
        ui->ShowModule(M::MainInterface);
        RunFrames(20);
    }
    EventLayer Layer() const { return EventLayerController::Instance()->curEventLayer; }
    // Goes through the box's own Hide, not the manager's HideModule, so the manager has to learn
    // of the closing from the box.
    void Close(M module) {
        ui->GetBox(module)->Hide();
        RunFrames(20);
    }
    UIManager* ui = nullptr;
};

TEST_F(ModuleChain, ClosingABoxReturnsToTheModuleBelowWithItsLayerAndMask) {
    ui->ShowModule(M::SignIn);
    RunFrames(20);
    EXPECT_EQ(ui->curBoxType, M::SignIn);
    EXPECT_EQ(Layer(), EventLayer::FirstDialog);
    EXPECT_EQ(ui->GetBox(M::SignIn)->preBoxType, M::MainInterface);

    Close(M::SignIn);
    EXPECT_EQ(ui->curBoxType, M::MainInterface);
    EXPECT_EQ(Layer(), EventLayer::UI);
    TranslucentUIMaskManager* mask = TranslucentUIMaskManager::Instance();
    // The main screen's mask level is 0, which gives order 0; a first-level dialog such as SignIn
    // would have 20.
    EXPECT_EQ(mask->sortingOrder, 0);
    EXPECT_EQ(mask->imgRenderer->color.a, 0.0f);  // faded out, not switched off
    EXPECT_FALSE(ui->GetBox(M::SignIn)->gameObject()->activeSelf());
}

TEST_F(ModuleChain, OpenOverOpenWalksBackOneBoxAtATime) {
    // No frames run between the three calls, so the links must be set inside ShowModule itself.
    // The chain becomes MainInterface, LevelSelect, LevelInfo, CharacterDetail, with layers UI,
    // UI, FirstDialog, SecondDialog.
    ui->ShowModule(M::LevelSelect);
    ui->ShowModule(M::LevelInfo);
    ui->ShowModule(M::CharacterDetail);
    RunFrames(20);
    EXPECT_EQ(Layer(), EventLayer::SecondDialog);
    Close(M::CharacterDetail);
    EXPECT_EQ(ui->curBoxType, M::LevelInfo);
    EXPECT_EQ(Layer(), EventLayer::FirstDialog);
    Close(M::LevelInfo);
    EXPECT_EQ(ui->curBoxType, M::LevelSelect);
    EXPECT_EQ(Layer(), EventLayer::UI);
}

TEST_F(ModuleChain, BackKeyClosesTheCurrentBoxOnlyWhileDeliveryIsOn) {
    PublicSceneObject& pso = PublicSceneObject::Instance();
    ui->ShowModule(M::Setting);
    RunFrames(20);
    // The key is pressed and released entirely while delivery is off, so the later press is a
    // fresh one and cannot be mistaken for a held key.
    pso.SetIsReceiveAndroidBackKeyEvent(false);
    runtime_->input().SetKey(engine::Key::Escape, true);
    RunFrames(1);
    runtime_->input().SetKey(engine::Key::Escape, false);
    RunFrames(1);
    EXPECT_EQ(ui->curBoxType, M::Setting);

    pso.SetIsReceiveAndroidBackKeyEvent(true);
    runtime_->input().SetKey(engine::Key::Escape, true);
    RunFrames(1);
    runtime_->input().SetKey(engine::Key::Escape, false);
    // Twenty frames instead of one, because this press closes the box and the hide has to finish.
    RunFrames(20);
    EXPECT_EQ(ui->curBoxType, M::MainInterface);
    EXPECT_EQ(pso.AndroidBackKeyEventCount(), 1);  // only this scene's manager answers
}

TEST_F(ModuleChain, BackKeyOnTheMainScreenAsksToQuitInsteadOfClosingIt) {
    // Calls the handler directly, so neither the key nor the delivery switch plays a part. The
    // first call opens ExitGame over the still active main screen, and the second closes ExitGame
    // like any other box.
    ui->AndroidBackOnClick();
    RunFrames(20);
    EXPECT_EQ(ui->curBoxType, M::ExitGame);
    EXPECT_TRUE(ui->GetBox(M::MainInterface)->gameObject()->activeSelf());
    ui->AndroidBackOnClick();
    RunFrames(20);
    EXPECT_EQ(ui->curBoxType, M::MainInterface);
}

TEST_F(ModuleChain, CurrencyBarOpensAndClosesOverTheCurrentModuleWithoutTakingIt) {
    ui->ShowModule(M::LevelInfo);
    RunFrames(20);
    ui->ShowModule(M::PropertyDisplay);
    // Checked without running a frame: an overlay must never become current, not even briefly. It
    // also has no layer of its own, so LevelInfo's FirstDialog stays.
    EXPECT_EQ(ui->curBoxType, M::LevelInfo);
    EXPECT_EQ(Layer(), EventLayer::FirstDialog);
    EXPECT_TRUE(ui->IsOpen(M::PropertyDisplay));

    // Its own Hide reports back to HideModule, which must not call Hide again for ever.
    ui->HideModule(M::PropertyDisplay);
    RunFrames(2);
    EXPECT_FALSE(ui->IsOpen(M::PropertyDisplay));
    EXPECT_FALSE(ui->GetBox(M::PropertyDisplay)->gameObject()->activeSelf());
    EXPECT_EQ(ui->curBoxType, M::LevelInfo);
    EXPECT_EQ(Layer(), EventLayer::FirstDialog);
    // LevelInfo's mask level 1 gives order 20; closing the overlay must leave that in place.
    EXPECT_EQ(TranslucentUIMaskManager::Instance()->sortingOrder, 20);
}

TEST_F(ModuleChain, HidingTheMainScreenOnlyReappliesTheCurrentLayerAndMask) {
    ui->ShowModule(M::Setting);
    RunFrames(20);
    // The layer is deliberately spoiled first. Otherwise it would already be FirstDialog from
    // Setting, and the test would pass even if HideModule did nothing.
    EventLayerController::Instance()->SetEventLayer(EventLayer::Nothing);
    ui->HideModule(M::MainInterface);
    EXPECT_EQ(ui->curBoxType, M::Setting);
    EXPECT_EQ(Layer(), EventLayer::FirstDialog);
}

TEST_F(ModuleChain, AModuleWithoutABoxHereIsLoggedAndChangesNothing) {
    // GamePause has a box only in the race scene, while DayTask and PlayerLevel are in neither
    // scene's plan.
    for (M module : {M::DayTask, M::PlayerLevel, M::GamePause}) {
        // A new capture for each module, so a line logged for an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        ui->ShowModule(module);
        EXPECT_EQ(ui->curBoxType, M::MainInterface) << ModuleName(module);
        EXPECT_EQ(Layer(), EventLayer::UI) << ModuleName(module);
        EXPECT_TRUE(log.Contains(std::string(ModuleName(module)))) << ModuleName(module);
    }
}

TEST_F(ModuleChain, ShowingTheCurrentModuleAgainKeepsItsPredecessor) {
    ui->ShowModule(M::Setting);
    // If the second call recorded the current module as predecessor, Setting would point to itself
    // and closing it could never lead back to MainInterface.
    ui->ShowModule(M::Setting);
    EXPECT_EQ(ui->GetBox(M::Setting)->preBoxType, M::MainInterface);
    Close(M::Setting);
    EXPECT_EQ(ui->curBoxType, M::MainInterface);
    EXPECT_EQ(Layer(), EventLayer::UI);
}

TEST_F(ModuleChain, ClosingABoxBelowTheTopLeavesTheTopCurrentAndMendsTheChain) {
    ui->ShowModule(M::LevelSelect);
    ui->ShowModule(M::LevelInfo);
    ui->ShowModule(M::CharacterDetail);
    RunFrames(20);
    Close(M::LevelInfo);
    EXPECT_EQ(ui->curBoxType, M::CharacterDetail);
    EXPECT_EQ(Layer(), EventLayer::SecondDialog);
    // CharacterDetail pointed to LevelInfo, which has just closed, so it must take over
    // LevelInfo's own predecessor. Without that, closing the top would return to a hidden box.
    EXPECT_EQ(ui->GetBox(M::CharacterDetail)->preBoxType, M::LevelSelect);
    Close(M::CharacterDetail);
    EXPECT_EQ(ui->curBoxType, M::LevelSelect);
}

TEST_F(ModuleChain, PredecessorSurvivesADoubleHide) {
    ui->ShowModule(M::SignIn);
    ui->ShowModule(M::Setting);
    RunFrames(20);
    Close(M::Setting);
    // The second Hide meets a box that is already closed. It must not step back again, which would
    // land on MainInterface instead of SignIn.
    Close(M::Setting);
    EXPECT_EQ(ui->curBoxType, M::SignIn);
}

}  // namespace
}  // namespace zk::test
