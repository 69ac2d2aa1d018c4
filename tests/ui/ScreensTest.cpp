/*
 * Compares the two scenes' creation plans and selected rows of the screen table with expected
 * values written out here. Nothing is loaded or run, so these are plain tests without a fixture.
 * Steps turns a plan into short strings, which lets a whole order be compared at once and shows a
 * difference as readable text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/GameUIManager.h"
#include "ui/Screens.h"
#include "ui/UIManager.h"

namespace zk::test {
namespace {

using M = UISceneModuleType;
using L = EventLayer;

// Writes each step as module@canvas, adding +same when it shares the previous step's frame, so
// PhoneNumberInput on the third canvas becomes "PhoneNumberInput@Third+same". Ready and dialog
// steps have no canvas part.
std::vector<std::string> Steps(const std::vector<UIManagerBase::BoxPlan>& plan) {
    // Indexed by the numeric value of step.parent, so the names must stay in the enum's order, and
    // a new canvas needs an entry here or the index runs past the end.
    static const char* const kCanvas[] = {"None", "UI", "First", "Second", "Third"};
    std::vector<std::string> steps;
    for (const UIManagerBase::BoxPlan& step : plan) {
        // There is no default branch, so a new kind of step would be left out of the result until
        // it gets a case.
        switch (step.kind) {
            case UIManagerBase::BoxPlan::Kind::Box:
                steps.push_back(std::string(ModuleName(step.module)) + "@" + kCanvas[static_cast<int>(step.parent)] +
                                (step.sameFrame ? "+same" : ""));
                break;
            case UIManagerBase::BoxPlan::Kind::RaiseReady: steps.push_back(step.sameFrame ? "ready+same" : "ready"); break;
            case UIManagerBase::BoxPlan::Kind::DialogBox: steps.push_back(step.sameFrame ? "dialog+same" : "dialog"); break;
        }
    }
    return steps;
}

// Both scenes read one row order, so moving a row for one scene must not reorder the other.
TEST(Screens, EachSceneCreatesItsBoxesInItsOwnOrder) {
    // The position of "ready+same" is part of the contract: the flags rise in LevelInfo's frame,
    // with the remaining boxes still to come.
    const std::vector<std::string> menu = {
        "MainInterface@UI", "LevelSelect@UI", "UIGuide@Third", "PropertyDisplay@First", "SignIn@Second",
        "LevelInfo@First", "ready+same", "CharacterDetail@First", "Activity@First", "Strength@First",
        "Setting@Second", "ZephonZhaohuan@Second", "ExitGame@Second", "Complain@Second", "Turnplate@Second",
        "SmashEgg@Second", "ConvertCenter@Second", "ExchangeActivity@Second", "LuckyNumbers@Second",
        "GamePlayingActivity@Second", "ClearanceRedPaper@Second", "Achievement@Second", "DailyMission@Second",
        "LockTip@Second", "HuaFeiDisplay@Third", "HistoricHuaFeiDisplay@Third", "PhoneNumberInput@Third+same",
        "SignInReward@Third", "TurnplateAward@Third", "AwardItemBox@Third", "DailyMissionReward@Third",
    };
    // Modules shared with the menu can differ in place as well as in order: Strength is on the
    // second canvas here and on the first in the menu.
    const std::vector<std::string> race = {
        "GamePlayerUI@UI", "GameSkill@UI", "ready+same", "dialog", "UIGuide@Third", "HintInGame@UI",
        "GameResume@UI", "PropertyDisplay@First", "GamePause@First", "GameRank@First", "GameReborn@First",
        "GameEndingScore@First", "CharacterDetail@First", "Strength@Second",
    };
    EXPECT_EQ(Steps(UIManager::Plan()), menu);
    EXPECT_EQ(Steps(GameUIManager::Plan()), race);
}

TEST(Screens, ARowSetsTheLayerAndMaskItsModuleTakesWhenCurrent) {
    struct Case {
        M module;
        // An empty layer or mask means the module leaves the current one alone. That differs from
        // L::Nothing, which is a layer in its own right and blocks touches.
        std::optional<L> layer;
        std::optional<MaskSetting> mask;
        bool mirrored, overlay;
    };
    // The rows cover each combination that matters, such as HintInGame with a layer but no mask,
    // and PropertyDisplay with neither because it is an overlay.
    const Case cases[] = {
        {M::MainInterface, L::UI, MaskSetting{MaskType::ImageBG, 0}, false, false},
        {M::GameSkill, L::Nothing, MaskSetting{MaskType::ImageBG, 0}, false, false},
        {M::HintInGame, L::Nothing, std::nullopt, false, false},
        {M::LevelInfo, L::FirstDialog, MaskSetting{MaskType::ImageBG, 1}, true, false},
        {M::GameReborn, L::FirstDialog, MaskSetting{MaskType::BlackBG, 1}, false, false},
        {M::CharacterDetail, L::SecondDialog, MaskSetting{MaskType::ImageBG, 2}, true, false},
        {M::SignInReward, L::SecondDialog, MaskSetting{MaskType::Both, 2}, false, false},
        {M::DailyMissionReward, L::ThirdDialog, MaskSetting{MaskType::Both, 3}, false, false},
        {M::PlayerLevel, L::FourthDialog, MaskSetting{MaskType::ImageBG, 4}, false, false},
        {M::UIGuide, L::Guide, MaskSetting{MaskType::Both, 4}, false, false},
        {M::DayTask, L::FirstDialog, std::nullopt, false, false},
        {M::PropertyDisplay, std::nullopt, std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        const ScreenInfo& row = ScreenOf(c.module);
        const std::string name(ModuleName(c.module));
        // Confirms that the lookup landed on the module's own row before its values are judged.
        EXPECT_EQ(row.module, c.module) << name;
        EXPECT_EQ(row.layer, c.layer) << name;
        // Stops the test if only one side has a mask, since the comparison below dereferences
        // both.
        ASSERT_EQ(row.mask.has_value(), c.mask.has_value()) << name;
        if (c.mask) {
            EXPECT_EQ(row.mask->kind, c.mask->kind) << name;
            EXPECT_EQ(row.mask->level, c.mask->level) << name;
        }
        EXPECT_EQ(row.maskMirrored, c.mirrored) << name;
        EXPECT_EQ(row.overlay, c.overlay) << name;
    }
}

TEST(Screens, AValueThatIsNoModuleIsInNoSceneAndChangesNothing) {
    // The value 5 belongs to no module. The lookup still returns a usable row, with no canvas in
    // either scene and no layer or mask, so callers need no separate check for unknown values.
    const ScreenInfo& row = ScreenOf(static_cast<M>(5));
    EXPECT_EQ(row.menu.canvas, Canvas::None);
    EXPECT_EQ(row.race.canvas, Canvas::None);
    EXPECT_FALSE(row.layer);
    EXPECT_FALSE(row.mask);
    EXPECT_FALSE(row.overlay);
}

}  // namespace
}  // namespace zk::test
