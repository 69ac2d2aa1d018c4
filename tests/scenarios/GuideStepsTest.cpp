/*
 * Runs the tutorial's guide box inside a live race and checks what it shows, locks, resumes and
 * records. The fixture drives a new player into the first race. The tests then ask
 * UIGuideControllor for a step, let a few frames pass, and tap the step's copied button by its
 * path. Results are read from three shared places: the guide box, the player's record of finished
 * steps, and the pause state of the race. Steps that belong to the race expect it to be paused
 * before they are shown, and the tap resumes it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITouch.h"
#include "player/GameData.h"
#include "player/PlayerData.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/PropState.h"
#include "race_screens/GamePlayerUIControllor.h"
#include "tests/harness/Harness.h"
#include "ui/GuideTextData.h"
#include "ui/PublicSceneObject.h"
#include "ui/UIGuideControllor.h"

namespace zk::test {
namespace {

using G = UIGuideType;
// The two layers that must refuse touches while a step is showing.
constexpr int kScreenLayer = 5;
constexpr int kDialogLayer = 11;

// A new player in the first level's race, where every in-race step and the revive and results
// steps meet the guide box.
class GuideSteps : public ::testing::Test {
protected:
    // The order matters: the race is entered from the menu, and the guide is fetched once the race
    // has started. A failed ASSERT here keeps the test body from running, so the tests can use
    // guide without checking it again.
    void SetUp() override {
        ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 300));
        ASSERT_EQ(game.TapIntoRace(), "");
        ASSERT_TRUE(game.RunUntil([] { return GameController::Instance() && GameController::Instance()->isStarted(); }, 900));
        guide = UIGuideControllor::Instance();
        ASSERT_NE(guide, nullptr);
        // Past the levels whose track triggers show steps by themselves, so each case is the only one.
        PlayerData::Instance().SetCurrentChallengeLevel(5);
    }
    static std::string CopyPath(G step) {
        const engine::UIButton* copy = UIGuideControllor::Instance()->StepButton(step);
        return copy ? copy->transform().Path() : "";
    }
    static bool Paused() { return GameData::Instance()->IsPause(); }
    // The handle is tested before it is followed, so a node that is gone counts as not shown.
    static bool Shown(const engine::Handle<engine::GameObject>& node) { return node && node->activeInHierarchy(); }

    // GoogleTest builds a new fixture for each test, so every test has its own game and race,
    // while the cases looped over inside one test share them.
    Harness game;
    UIGuideControllor* guide = nullptr;
};

// Shows the steps one after another in the same race. Each pass checks the box while it is open,
// taps the copy, and then checks that everything the box held has been given back, so a lock left
// behind by one step would also upset the next.
TEST_F(GuideSteps, EachStepShowsItsCopyAloneLocksTheRestAndRecordsOnlyItsOneOffs) {
    struct Case {
        G step;
        bool recordedAfter;  // the step is done in the record once its copy is touched
    };
    const Case cases[] = {
        {G::GameRebornGuide, true},           {G::GameEndingScoreNextGuide, true},
        {G::GameEndingScoreCloseGuide, false},  // recorded only at the fourth level
        {G::CharaterDetailGuide, true},       {G::MainInterfaceUpgradeGuide, false},
        {G::GamePlayerUILeftGuide, false},    {G::GamePlayerUIRightGuide, false},
        {G::GamePlayerUIUseCurPropGuide, false}, {G::GamePlayerUIUseFlyBmobGuide, false},
        {G::GamePlayerUIUseSpeedupGuide, false},
    };
    PlayerData& player = PlayerData::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(UIGuideTypeName(c.step));
        const bool race = UIGuideControllor::IsRaceStep(c.step);
        if (race) GameController::Instance()->PauseGame();  // the race's callers hold it first
        // Counts runs of the action passed to ShowStep. The action keeps a reference to this
        // local, so the copy must be tapped before the pass ends.
        int pressed = 0;
        // Race steps get an empty action, because their effect is seen in the race resuming; the
        // other steps get the counter.
        ASSERT_TRUE(UIGuideControllor::ShowStep(c.step, race ? UIGuideControllor::Action{} : [&pressed] { ++pressed; }));
        game.RunFrames(6);
        EXPECT_EQ(guide->ShowingStep(), c.step);
        for (const Case& other : cases) {
            if (other.step != c.step) {
                EXPECT_FALSE(UIGuideControllor::StepShows(other.step)) << UIGuideTypeName(other.step);
            }
        }
        EXPECT_TRUE(Shown(guide->HandGO));
        EXPECT_FALSE(PublicSceneObject::Instance().IsReceiveAndroidBackKeyEvent());
        // Only the copy takes touches: the screens under it are locked.
        EXPECT_EQ(engine::CanTouch(CopyPath(c.step)).reason, "");
        EXPECT_FALSE(engine::UISystem::LayerReceivesTouches(kScreenLayer));
        EXPECT_FALSE(engine::UISystem::LayerReceivesTouches(kDialogLayer));
        // Still to do while it is showing: a step is not recorded by being shown, just by being
        // touched.
        EXPECT_TRUE(player.GetUIGuideState(c.step));

        ASSERT_EQ(game.Tap(CopyPath(c.step)), "");
        EXPECT_FALSE(UIGuideControllor::StepShows(c.step));
        EXPECT_FALSE(guide->gameObject()->activeSelf());
        EXPECT_TRUE(PublicSceneObject::Instance().IsReceiveAndroidBackKeyEvent());
        // The state is true while a step is still to come. GameRebornGuide has recordedAfter true,
        // so its state must now be false; GamePlayerUILeftGuide has false, so its state stays true
        // and it can show again.
        EXPECT_EQ(player.GetUIGuideState(c.step), !c.recordedAfter);
        if (race) {
            EXPECT_FALSE(Paused()) << "an in-race step resumes the race";
        } else {
            EXPECT_EQ(pressed, 1) << "the real button's action runs once";
        }
        game.RunFrames(20);
    }
}

// Tapping the copy presses the real steering button for a fixed time. A pointer to member picks
// the flag to watch, isLeft or isRight, so one loop body serves both sides.
TEST_F(GuideSteps, SteeringStepsHoldTheRealButtonForTheirTime) {
    GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance();
    ASSERT_NE(hud, nullptr);
    struct Case { G step; bool GamePlayerUIControllor::*held; int holdFrames; };
    // 0.5 s and 0.6 s at 30 frames a second.
    for (auto [step, held, frames] : {Case{G::GamePlayerUILeftGuide, &GamePlayerUIControllor::isLeft, 15},
                                      Case{G::GamePlayerUIRightGuide, &GamePlayerUIControllor::isRight, 18}}) {
        SCOPED_TRACE(UIGuideTypeName(step));
        GameController::Instance()->PauseGame();
        ASSERT_TRUE(UIGuideControllor::ShowStep(step));
        game.RunFrames(6);
        ASSERT_EQ(game.Tap(CopyPath(step)), "");
        EXPECT_FALSE(Paused());
        EXPECT_TRUE(hud->*held);
        // Checks on both sides of the release with a little slack. For the left step, 15 - 3 = 12
        // frames after the tap the flag must still be set, and 5 frames later, at 17, it must be
        // clear. For the right step the checks fall at 15 and 20 around 18.
        game.RunFrames(frames - 3);
        EXPECT_TRUE(hud->*held);
        game.RunFrames(5);
        EXPECT_FALSE(hud->*held);
    }
}

// The second step is asked for without touching the first. One tap on the second copy must then
// close the whole box, with nothing of the first step left to answer.
TEST_F(GuideSteps, ANewStepPutsTheShowingOneAway) {
    GameController::Instance()->PauseGame();
    ASSERT_TRUE(UIGuideControllor::ShowStep(G::GamePlayerUILeftGuide));
    ASSERT_TRUE(UIGuideControllor::ShowStep(G::GamePlayerUIRightGuide));
    EXPECT_FALSE(UIGuideControllor::StepShows(G::GamePlayerUILeftGuide));
    EXPECT_TRUE(UIGuideControllor::StepShows(G::GamePlayerUIRightGuide));
    game.RunFrames(6);
    ASSERT_EQ(game.Tap(CopyPath(G::GamePlayerUIRightGuide)), "");
    EXPECT_FALSE(guide->gameObject()->activeSelf());
}

TEST_F(GuideSteps, CountsIconAndBubbleFollowTheRace) {
    // Set before the step is shown, so that the label has the count to display: 2 bombs read as
    // "X2".
    PlayerData::Instance().SetItemNum(ItemType::FlyBomb, 2);
    GameController::Instance()->PauseGame();
    ASSERT_TRUE(UIGuideControllor::ShowStep(G::GamePlayerUIUseFlyBmobGuide));
    ASSERT_TRUE(guide->useFlyBombCountText);
    EXPECT_EQ(guide->useFlyBombCountText->GetText(), "X2");

    // A mirrored bubble keeps its text readable.
    guide->ShowBubbleTipByID(8);
    EXPECT_TRUE(Shown(guide->BubbleTran));
    EXPECT_EQ(guide->TipText->GetText(), GuideTextData::Instance().GetText(8));
    // A scale of -1 flips the bubble and whatever hangs under it. The text's overall scale is
    // positive just when it is flipped once more, as -1 times -1 gives 1.
    EXPECT_FLOAT_EQ(guide->BubbleTran->transform().localScale().x, -1.0f);
    EXPECT_GT(guide->TipText->transform().lossyScale().x, 0.0f);
    // A row that is not there keeps the template's place.
    const engine::Vec3 before = guide->BubbleTran->transform().localPosition();
    guide->ShowBubbleTipByID(999);
    // Row 999 must not move the bubble, so its position is compared with the one row 8 left.
    EXPECT_EQ(guide->BubbleTran->transform().localPosition(), before);

    // The text-only step hides the hand.
    ASSERT_TRUE(UIGuideControllor::ShowStep(G::GamePlayerUIShowTextGuide));
    // This step replaces the bomb step without a tap, so both the old hand and the old step must
    // be gone.
    EXPECT_FALSE(Shown(guide->HandGO));
    EXPECT_FALSE(UIGuideControllor::StepShows(G::GamePlayerUIUseFlyBmobGuide));
}

// Every bubble text of the table reads inside the bubble, mirrored or not: a long one wraps.
TEST_F(GuideSteps, EveryBubbleTextFitsInsideTheBubble) {
    const auto* bubble = guide->BubbleTran ? guide->BubbleTran->GetComponent<engine::UISprite>() : nullptr;
    ASSERT_NE(bubble, nullptr);
    const GuideTextData& table = GuideTextData::Instance();
    // Without rows the loop below would check nothing and still pass.
    ASSERT_GT(table.GetDataRow(), 0);
    constexpr float kMargin = 12.0f;  // the bubble's rounded border
    // Row ids start at 1, so the last id equals the row count.
    for (int id = 1; id <= table.GetDataRow(); ++id) {
        guide->ShowBubbleTipByID(id);
        const engine::Vec2 text = guide->TipText->TextSize();
        // The border is taken off both sides: the text must be at least 24 units narrower than the
        // sprite, and below at least 24 units lower.
        EXPECT_LE(text.x, bubble->size.x - 2 * kMargin) << id << ": " << table.GetText(id);
        EXPECT_LE(text.y, bubble->size.y - 2 * kMargin) << id << ": " << table.GetText(id);
    }
}

TEST_F(GuideSteps, TheLevelStepRecordsTheTutorialsEndOnlyAtTheFourthLevel) {
    PlayerData& player = PlayerData::Instance();
    struct Case { int level; bool recorded; };
    // Level 3 has to come first. Level 4 records the step as done, and a recorded step is refused
    // by ShowStep.
    for (auto [level, recorded] : {Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(level);
        player.SetCurrentChallengeLevel(level);
        int started = 0;
        ASSERT_TRUE(UIGuideControllor::ShowStep(G::LevelInfoGuide, [&started] { ++started; }));
        game.RunFrames(6);
        ASSERT_EQ(game.Tap(CopyPath(G::LevelInfoGuide)), "");
        EXPECT_EQ(started, 1);
        EXPECT_EQ(player.GetUIGuideState(G::LevelInfoGuide), !recorded);
        // LeftRoleGuide is never shown here; it is recorded together with the level step when the
        // tutorial ends.
        EXPECT_EQ(player.GetUIGuideState(G::LeftRoleGuide), !recorded);
        EXPECT_EQ(player.GetIsUIGuideEnd(), recorded);
    }
}

TEST_F(GuideSteps, ARecordWithTheTutorialDoneSeesNoneOfItsRecordedSteps) {
    PlayerData& player = PlayerData::Instance();
    // Marks steps 1 to 14 as done, then sets the separate flag for the end of the tutorial.
    for (int v = 1; v <= 14; ++v) player.SetUIGuideToFalse(static_cast<G>(v));
    player.SetIsUIGuideEndToTrue();
    for (G step : {G::LevelInfoGuide, G::MainInterfaceUpgradeGuide, G::MainInterfaceStartGameGuide, G::CharaterDetailGuide,
                   G::GameRebornGuide, G::GameEndingScoreNextGuide, G::GameEndingScoreCloseGuide, G::LeftRoleGuide}) {
        EXPECT_FALSE(UIGuideControllor::ShowStep(step)) << UIGuideTypeName(step);
        // A refused step must also leave the box closed, not open it and then give up.
        EXPECT_FALSE(guide->gameObject()->activeSelf()) << UIGuideTypeName(step);
    }
    // One past the last value marked above; it must be refused as well.
    EXPECT_FALSE(UIGuideControllor::ShowStep(static_cast<G>(15)));
}

// The wait is counted in racing time: 5 seconds, an optional pause, then 4 more make 9, where no
// prompt may show, and another 2 make 11, where it must. In the pause case 14 seconds have gone by
// at the first of these checks, but still just 9 of racing.
TEST_F(GuideSteps, APowerUpHeldUnusedForTenSecondsOfRacingBringsThePromptOnTheFirstLevels) {
    struct Case {
        const char* name;
        int level;
        float pausedSeconds;  // a pause in the middle of the wait
        bool firedEarly;      // used after five seconds
        bool prompted;
    };
    const Case cases[] = {
        {"fifth level", 5, 0.0f, false, true},
        {"sixth level", 6, 0.0f, false, false},
        {"used before the ten seconds", 5, 0.0f, true, false},
        {"a pause does not count", 5, 5.0f, false, true},
    };
    constexpr int kFps = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::Instance().SetCurrentChallengeLevel(c.level);
        PropState* props = CarManager::Instance()->playerCarMove->propCon.Get();
        ASSERT_NE(props, nullptr);
        // Also clears what an earlier case left: at the sixth level no prompt comes, so the
        // power-up is never used.
        props->curHavePropId = 0;  // an empty slot first, so the pick-up below is a new one
        game.RunFrames(1);
        props->GetProp(15);
        game.RunFrames(5 * kFps);
        if (c.firedEarly) props->UseCurProp();
        if (c.pausedSeconds > 0.0f) {
            GameController::Instance()->PauseGame();
            game.RunFrames(static_cast<int>(c.pausedSeconds) * kFps);
            // Ten seconds have passed since the pick-up by now, five of them paused, so a timer
            // that ran on through the pause would show here.
            EXPECT_FALSE(UIGuideControllor::StepShows(G::GamePlayerUIUseCurPropGuide)) << "paused time counted";
            GameController::Instance()->ResumeGame();
        }
        game.RunFrames(4 * kFps);
        EXPECT_FALSE(UIGuideControllor::StepShows(G::GamePlayerUIUseCurPropGuide)) << "too early";
        game.RunFrames(2 * kFps);
        EXPECT_EQ(UIGuideControllor::StepShows(G::GamePlayerUIUseCurPropGuide), c.prompted);
        // The prompt pauses the race by itself; the test did not pause it in this stretch.
        EXPECT_EQ(Paused(), c.prompted);
        // Without a prompt there is no copy to tap, and the race is still running for the next
        // case.
        if (!c.prompted) continue;
        EXPECT_TRUE(Shown(guide->BubbleTran));
        EXPECT_EQ(guide->TipText->GetText(), GuideTextData::Instance().GetText(15));
        game.RunFrames(6);
        ASSERT_EQ(game.Tap(CopyPath(G::GamePlayerUIUseCurPropGuide)), "");
        EXPECT_EQ(props->curHavePropId, 0) << "the copy fires the held power-up";
        EXPECT_FALSE(Paused());
        game.RunFrames(10);
    }
}

}  // namespace
}  // namespace zk::test
