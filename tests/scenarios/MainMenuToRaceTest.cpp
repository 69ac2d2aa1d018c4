#include <gtest/gtest.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITouch.h"
#include "meta/LevelInfoControllor.h"
#include "meta/MainInterfaceControllor.h"
#include "player/PlayerData.h"
#include "tables/ModelData.h"
#include "tests/harness/Harness.h"

namespace {

using zk::UISceneModuleType;
using zk::test::Harness;

// The hero the menu shows, as the player reads it.
std::string MenuHeroName() {
    const zk::MainInterfaceControllor* menu = zk::MainInterfaceControllor::Instance();
    return menu && menu->NameText ? menu->NameText->text : "<no menu>";
}

TEST(MainMenuToRace, APlayerFlipsThroughTheHeroesThenGoesByTheMapAndThePanelToARaceAndBack) {
    Harness game;
    ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 300));
    game.RunFrames(15);
    const zk::MainInterfaceControllor* menu = zk::MainInterfaceControllor::Instance();
    ASSERT_NE(menu, nullptr);
    const int raced = zk::PlayerData::Instance().GetSelectedModel();
    EXPECT_EQ(menu->roster.CurrentId(), raced);
    ASSERT_NE(menu->carousel.Model(menu->modelIndex), nullptr);
    EXPECT_TRUE(menu->carousel.Model(menu->modelIndex)->activeInHierarchy());
    const std::string first = MenuHeroName();

    ASSERT_EQ(game.Tap("MainInterface/Hero/RightBtn"), "");
    EXPECT_NE(MenuHeroName(), first);
    ASSERT_EQ(game.Tap("MainInterface/Hero/LeftBtn"), "");
    EXPECT_EQ(MenuHeroName(), first);
    // A drag across the hero: right to left shows the next one, left to right the one before.
    const engine::Vec2 hero{640.0f - 330.0f, 370.0f};  // screen pixels from the bottom left
    auto swipe = [&](float dx) {
        game.runtime().input().AddTouch({1, hero, engine::TouchPhase::Began});
        game.RunFrames(1);
        game.runtime().input().AddTouch({1, hero + engine::Vec2(dx, 0.0f), engine::TouchPhase::Ended});
        game.RunFrames(1);
    };
    swipe(-80.0f);
    EXPECT_EQ(menu->modelIndex, 1);
    swipe(20.0f);
    EXPECT_EQ(menu->modelIndex, 1);
    swipe(80.0f);
    EXPECT_EQ(MenuHeroName(), first);

    ASSERT_EQ(game.Tap("MainInterface/Buttons/LevelSelect"), "");
    EXPECT_EQ(game.CurrentModule(), UISceneModuleType::LevelSelect);
    ASSERT_EQ(game.Tap("LevelSelect/Buttons/LevelInfo"), "");
    game.RunFrames(15);
    EXPECT_EQ(game.CurrentModule(), UISceneModuleType::LevelInfo);
    const zk::LevelInfoControllor* panel = zk::LevelInfoControllor::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->carousel.Model(panel->modelIndex), nullptr);
    EXPECT_TRUE(panel->carousel.Model(panel->modelIndex)->activeInHierarchy());
    EXPECT_EQ(panel->roster.CurrentId(), raced);

    const int stamina = zk::PlayerData::Instance().GetItemNum(zk::ItemType::Strength);
    ASSERT_EQ(game.Tap("LevelInfo/Buttons/ToRace"), "");
    ASSERT_TRUE(game.RunUntil(Harness::RaceShown, 600));
    EXPECT_EQ(zk::PlayerData::Instance().GetItemNum(zk::ItemType::Strength), stamina - 1);

    ASSERT_TRUE(game.RunUntil([] { return engine::CanTouch("GamePlayerUI/Buttons/GamePause").ok; }, 600));
    ASSERT_EQ(game.Tap("GamePlayerUI/Buttons/GamePause"), "");
    game.RunFrames(15);
    ASSERT_EQ(game.Tap("GamePause/Buttons/ToMenu"), "");
    ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 600));
    game.RunFrames(15);
    // Back on the menu, on the hero that raced.
    EXPECT_EQ(MenuHeroName(), first);
    EXPECT_EQ(game.CurrentModule(), UISceneModuleType::MainInterface);
}

}  // namespace
