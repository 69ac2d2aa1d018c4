/*
 * Boots the whole game in the harness and checks what the player's files do at start and at exit.
 * Saves are made by GameBoot::Quit, and a later harness on the same folder reads them back. Each
 * session has to end before the next one opens the folder, so they run in their own scopes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "boot/GameBoot.h"
#include "player/PlayerData.h"
#include "tests/harness/Harness.h"
#include "tests/support/TempDir.h"

namespace {

TEST(Boot, FirstStartOpensTheMenuSceneAndQuittingSavesTheRecord) {
    zk::test::Harness game;
    game.RunFrames(30);
    EXPECT_EQ(game.SceneName(), "UIScene");
    zk::GameBoot::Quit(game.runtime());
    EXPECT_TRUE(game.runtime().QuitRequested());
    EXPECT_TRUE(std::filesystem::exists(game.dataDir() / "PlayerData"));
}

// Plays one session: boots, sets the coins, quits through the exit path (which saves).
void PlaySessionEndingWith(const std::filesystem::path& folder, int coins) {
    zk::test::HarnessOptions options;
    options.dataDir = folder;
    zk::test::Harness game(options);
    ASSERT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 300));
    zk::PlayerData::Instance().SetItemNum(zk::ItemType::Coin, coins);
    zk::GameBoot::Quit(game.runtime());
}

TEST(Boot, ADamagedSaveIsKeptAsideAndTheGameGoesOnFromTheLastGoodOne) {
    zk::test::TempDir folder;
    // The second save of 777 moves the first one of 600 into the backup. Damaging PlayerData then
    // loses 777, and the game falls back to 600.
    PlaySessionEndingWith(folder.Path(), 600);
    PlaySessionEndingWith(folder.Path(), 777);
    {
        // The inner scope closes the stream, so the text is on disk before the game boots.
        std::ofstream damage(folder.Path() / "PlayerData", std::ios::trunc);
        damage << "not a save at all";
    }
    zk::test::HarnessOptions options;
    options.dataDir = folder.Path();
    zk::test::Harness game(options);
    ASSERT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 300));
    EXPECT_EQ(zk::PlayerData::Instance().GetItemNum(zk::ItemType::Coin), 600) << "the backup is the save before";
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "PlayerData.bad"));
}

TEST(Boot, BrokenSettingsDoNotStopTheGame) {
    zk::test::TempDir folder;
    {
        std::ofstream broken(folder.Path() / "settings.json");
        // The JSON breaks off after a key, so parsing fails partway through.
        broken << "{ \"KeyString\": ";
    }
    zk::test::HarnessOptions options;
    options.dataDir = folder.Path();
    zk::test::Harness game(options);
    EXPECT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 300));
}

}  // namespace
