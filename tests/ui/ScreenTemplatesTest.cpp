#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/resources/Templates.h"
#include "tests/ui/UISceneFixture.h"
#include "ui/GameUIManager.h"
#include "ui/UIBoxBase.h"

namespace zk::test {
namespace {

using ScreenTemplates = UISceneTest;

TEST_F(ScreenTemplates, EveryShippedScreenTemplateBuildsWithoutAProblem) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ZK_SOURCE_ASSETS) / "UIScene")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = "UIScene/" + entry.path().stem().string();
        for (const std::string& problem : engine::Templates::Validate(name)) ADD_FAILURE() << name << ": " << problem;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(ScreenTemplates, EveryModuleEitherSceneCreatesHasABoxTemplate) {
    std::set<UISceneModuleType> modules;
    for (const auto* plan : {&UIManager::Plan(), &GameUIManager::Plan()})
        for (const auto& step : *plan)
            if (step.kind == UIManagerBase::BoxPlan::Kind::Box) modules.insert(step.module);
    for (UISceneModuleType module : modules) {
        const std::string name = "UIScene/" + std::string(ModuleName(module));
        engine::GameObject* node = engine::Templates::Instantiate(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_NE(node->GetComponent<UIBoxBase>(), nullptr) << name << " has no box on its root";
    }
}

}  // namespace
}  // namespace zk::test
