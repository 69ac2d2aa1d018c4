#include <gtest/gtest.h>

#include <filesystem>

#include "player/GameBoot.h"
#include "tests/harness/Harness.h"

namespace {

TEST(Boot, FirstStartOpensTheMenuSceneAndQuittingSavesTheRecord) {
    zk::test::Harness game;
    game.RunFrames(30);
    EXPECT_EQ(game.SceneName(), "UIScene");
    zk::GameBoot::Quit(game.runtime());
    EXPECT_TRUE(game.runtime().QuitRequested());
    EXPECT_TRUE(std::filesystem::exists(game.dataDir().Path() / "PlayerData"));
}

}  // namespace
