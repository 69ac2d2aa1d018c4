/*
 * Checks the UI templates against the code that relies on them: that they validate, that each
 * planned module has a box on its template's root, that handler names can be bound, and that
 * tutorial copies match the real buttons. Templates are instantiated directly, without loading a
 * scene. Most mismatches are recorded without stopping, so one run lists them together, while a
 * missing node ends the test because later lines would dereference it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <set>

#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpace.h"
#include "tests/ui/UISceneFixture.h"
#include "ui/GameUIManager.h"
#include "ui/UIBoxBase.h"

namespace zk::test {
namespace {

using ScreenTemplates = UISceneTest;

TEST_F(ScreenTemplates, EveryShippedScreenTemplateBuildsWithoutAProblem) {
    int checked = 0;
    // Walks the source asset folder itself, so a template is checked as soon as its file is there.
    // Setting.json becomes the template name UIScene/Setting.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ZK_SOURCE_ASSETS) / "UIScene")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = "UIScene/" + entry.path().stem().string();
        for (const std::string& problem : engine::Templates::Validate(name)) ADD_FAILURE() << name << ": " << problem;
        ++checked;
    }
    // Without this, a wrong or empty folder would pass with nothing checked.
    EXPECT_GT(checked, 0);
}

TEST_F(ScreenTemplates, EveryModuleEitherSceneCreatesHasABoxTemplate) {
    // A set, because some modules, such as UIGuide and Strength, are in both plans and need
    // checking only once.
    std::set<UISceneModuleType> modules;
    for (const auto* plan : {&UIManager::Plan(), &GameUIManager::Plan()})
        for (const auto& step : *plan)
            if (step.kind == UIManagerBase::BoxPlan::Kind::Box) modules.insert(step.module);
    for (UISceneModuleType module : modules) {
        const std::string name = "UIScene/" + std::string(ModuleName(module));
        engine::GameObject* node = engine::Templates::Instantiate(name);
        ASSERT_NE(node, nullptr) << name;
        // Only the root is searched, so a box placed on a child node counts as missing.
        EXPECT_NE(node->GetComponent<UIBoxBase>(), nullptr) << name << " has no box on its root";
    }
}

TEST_F(ScreenTemplates, EveryButtonHandlerNamedByATemplateIsOfferedByItsBox) {
    for (const std::string& name : engine::Templates::List("UIScene")) {
        engine::GameObject* node = engine::Templates::Instantiate(name);
        ASSERT_NE(node, nullptr) << name;
        // Templates without a box on their root have nothing to offer handlers and are passed
        // over.
        if (UIBoxBase* box = node->GetComponent<UIBoxBase>())
            for (const std::string& problem : box->BindHandlers(false)) ADD_FAILURE() << problem;
        // Each instance is removed before the next is built, so the templates do not pile up in
        // one test.
        engine::GameObject::Destroy(node);
    }
}

// A tutorial step lights a copy of a real button over the dimmed screen: the copy must cover the
// button, or the real one shows around it, and must say what the button says.
TEST_F(ScreenTemplates, EachTutorialCopyCoversTheButtonItStandsFor) {
    struct Case {
        const char* copy;    // under the guide's template
        const char* screen;  // the real button's template
        const char* button;
    };
    // Paths are matched against node names as written in the templates, so the spelling here has
    // to follow them exactly, and a renamed node needs its row changed too.
    const Case cases[] = {
        {"MainInterfaceStartGameGuideGO/goMainInterfaceStartGameGuideBtn", "MainInterface", "Buttons/LevelSelect"},
        {"MainInterfaceUpgradeGuideGO/goMainInterfaceUpgradeGuideBtn", "MainInterface", "Hero/Zhaohuan"},
        {"LeftRoleGuideGO/goLeftRoleGuideBtn", "MainInterface", "Hero/LeftBtn"},
        {"LevelInfoGuideGO/goLevelInfoGuideBtn", "LevelInfo", "Buttons/ToRace"},
        {"CharaterDetailGuideGO/goCharaterDetailGuideBtn", "CharacterDetail", "Buttons/Zhaohuan"},
        {"GameRebornGuideGO/goGameRebornGuideBtn", "GameReborn", "Reborn"},
        {"GameEndingScoreNextGuideGO/goGameEndingScoreNextGuideBtn", "GameEndingScore", "LevelMode/RightContent/NextLevel"},
        {"GameEndingScoreCloseGuideGO/goGameEndingScoreCloseGuideBtn", "GameEndingScore", "LevelMode/RightContent/Close"},
        {"GamePlayerUILeftGuideGO/goGamePlayerUILeftGuideBtn", "GamePlayerUI", "Steer/LeftBtn"},
        {"GamePlayerUIRightGuideGO/goGamePlayerUIRightGuideBtn", "GamePlayerUI", "Steer/RightBtn"},
        {"UseCurPropGO/goUseCurPropBtn", "GamePlayerUI", "PropSlot"},
        {"UseFlyBmobGO/goUseFlyBmobBtn", "GamePlayerUI", "Items/FlyBombBtn"},
        {"UseSpeedupGO/goUseSpeedupBtn", "GamePlayerUI", "Items/SpeedUpBtn"},
    };
    engine::GameObject* guide = engine::Templates::Instantiate("UIScene/UIGuide");
    ASSERT_NE(guide, nullptr);
    // Both templates stand at the centre of the screen, so their buttons compare as placed.
    auto rectOf = [](engine::GameObject* root, const char* path) -> std::optional<engine::UIRect> {
        engine::GameObject* node = root ? root->FindChild(path) : nullptr;
        const auto* box = node ? node->GetComponent<engine::UIBoxCollider>() : nullptr;
        if (!box) return std::nullopt;
        const engine::Vec3 at = node->transform().position() - root->transform().position();
        return engine::UIRect::FromCenter({at.x, at.y}, box->size);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        engine::GameObject* screen = engine::Templates::Instantiate(std::string("UIScene/") + c.screen);
        const std::optional<engine::UIRect> copy = rectOf(guide, c.copy), real = rectOf(screen, c.button);
        // Both must exist before they are dereferenced below; the trace names the copy at fault.
        ASSERT_TRUE(copy && real);
        // The copy must contain the real rectangle on all four sides, and equal edges are allowed.
        // With the real button at x 70 to 130, a copy at 60 to 140 passes, while one at 75 to 140
        // fails here.
        EXPECT_LE(copy->xMin, real->xMin);
        EXPECT_LE(copy->yMin, real->yMin);
        EXPECT_GE(copy->xMax, real->xMax);
        EXPECT_GE(copy->yMax, real->yMax);
        // And says what the button says.
        auto labelOf = [](engine::GameObject* root, const std::string& path) -> const engine::UILabel* {
            engine::GameObject* node = root ? root->FindChild(path + "/Label") : nullptr;
            return node ? node->GetComponent<engine::UILabel>() : nullptr;
        };
        const engine::UILabel* copyLabel = labelOf(guide, c.copy);
        const engine::UILabel* realLabel = labelOf(screen, c.button);
        // Buttons without a Label child on either side are compared by rectangle only.
        if (copyLabel && realLabel) {
            EXPECT_EQ(copyLabel->text, realLabel->text);
        }
        // The screen is built anew for each row, while the one guide instance serves them all.
        engine::GameObject::Destroy(screen);
    }
    engine::GameObject::Destroy(guide);
}

TEST_F(ScreenTemplates, AnUnknownHandlerIsOneLineNamingTheTemplateAndTheButton) {
    engine::GameObject* node = engine::Templates::Instantiate("UIScene/Setting");
    ASSERT_NE(node, nullptr);
    auto* button = node->FindChild("CloseButton")->GetComponent<engine::UIButton>();
    // The name is replaced before Init, which is where handlers are bound and an unknown one is
    // logged.
    button->handler = "NoSuchHandler";
    engine::LogCapture log;
    node->GetComponent<UIBoxBase>()->Init();
    // Exactly one line: a silent failure and a repeated report are both wrong.
    EXPECT_EQ(log.Count("NoSuchHandler"), 1);
    EXPECT_TRUE(log.Contains("template Setting: button CloseButton"));
}

}  // namespace
}  // namespace zk::test
