#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "player/ExchangeActivityData.h"
#include "tests/scenarios/KeyboardOnlyFlow.h"

namespace zk::test {
namespace {

TEST(KeyboardOnly, ArrowsEnterAndEscapeTakeANewPlayerThroughTheFirstLevelAndBack) {
    PlayTheFirstLevelWithKeys({"keyboard", engine::Key::Escape, engine::Key::Escape});
}

}  // namespace
}  // namespace zk::test

namespace zk::test {
namespace {

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GoingToTheBackground, SavesThePlayerAndTheActivityRecords) {
    Harness game;
    ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 300));
    struct Case { const char* what; std::function<void()> leave; };
    const Case cases[] = {
        {"window loses the focus", [&game] {
             game.runtime().input().SetApplicationPaused(true);
             game.RunFrames(1);
             game.runtime().input().SetApplicationPaused(false);
             game.RunFrames(1);
         }},
        {"focus owner switched off", [] {
             PublicSceneObject::Instance().gameObject()->SetActive(false);
             PublicSceneObject::Instance().gameObject()->SetActive(true);
         }},
    };
    int coins = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData::Instance().SetItemNum(ItemType::Coin, ++coins);
        ExchangeActivityData::Instance().SetProperty("EggChance", std::string("0.") + std::to_string(coins));
        const std::string player = game.SavedRecord();
        const std::string activity = FileText(game.dataDir() / "ExchangeActivityData");
        c.leave();
        EXPECT_NE(game.SavedRecord(), player);
        EXPECT_NE(FileText(game.dataDir() / "ExchangeActivityData"), activity);
    }
    EXPECT_FALSE(PublicSceneObject::Instance().ApplicationPaused());
}

}  // namespace
}  // namespace zk::test
