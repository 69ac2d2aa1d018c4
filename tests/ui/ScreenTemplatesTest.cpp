#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "engine/ui/UIButton.h"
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

TEST_F(ScreenTemplates, EveryButtonHandlerNamedByATemplateIsOfferedByItsBox) {
    for (const std::string& name : engine::Templates::List("UIScene")) {
        engine::GameObject* node = engine::Templates::Instantiate(name);
        ASSERT_NE(node, nullptr) << name;
        if (UIBoxBase* box = node->GetComponent<UIBoxBase>())
            for (const std::string& problem : box->BindHandlers(false)) ADD_FAILURE() << problem;
        engine::GameObject::Destroy(node);
    }
}

TEST_F(ScreenTemplates, AnUnknownHandlerIsOneLineNamingTheTemplateAndTheButton) {
    engine::GameObject* node = engine::Templates::Instantiate("UIScene/Setting");
    ASSERT_NE(node, nullptr);
    auto* button = node->FindChild("CloseButton")->GetComponent<engine::UIButton>();
    button->handler = "NoSuchHandler";
    engine::LogCapture log;
    node->GetComponent<UIBoxBase>()->Init();
    EXPECT_EQ(log.Count("NoSuchHandler"), 1);
    EXPECT_TRUE(log.Contains("template Setting: button CloseButton"));
}

}  // namespace
}  // namespace zk::test
