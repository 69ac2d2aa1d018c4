#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "tests/harness/Harness.h"
#include "ui/PublicSceneObject.h"

namespace zk::test {
namespace {

using M = UISceneModuleType;

TEST(FocusMenu, ArrowsAndEnterOpenAScreenAndEscapeClosesIt) {
    Harness game;
    ASSERT_TRUE(game.RunUntil(Harness::MenuShown));
    game.RunFrames(15);  // the screen settles and takes a focus
    const engine::UIButton* first = PublicSceneObject::Instance().focusPoint.curFocusItem();
    ASSERT_NE(first, nullptr);
    // No button of the menu confirms anything; "ConvertCenter" counts as primary by its name.
    EXPECT_EQ(first->gameObject()->name(), "ConvertCenter");

    game.PressKey(engine::Key::Down);  // the heroes button below it
    game.PressKey(engine::Key::Enter);
    EXPECT_TRUE(game.RunUntil([&] { return game.CurrentModule() == M::CharacterDetail; }, 60));

    game.PressKey(engine::Key::Escape);
    EXPECT_TRUE(game.RunUntil([&] { return game.CurrentModule() == M::MainInterface; }, 60));
    game.RunFrames(15);
    const engine::UIButton* back = PublicSceneObject::Instance().focusPoint.curFocusItem();
    ASSERT_NE(back, nullptr);  // the menu has a focus again, on its own layer
    EXPECT_EQ(back->gameObject()->name(), "ConvertCenter");
}

}  // namespace
}  // namespace zk::test
