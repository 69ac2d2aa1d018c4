// The quit box the back key opens on the main menu, and the complaint box of the menu's button.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITouch.h"
#include "online/CollectInfoEvent.h"
#include "player/ExchangeActivityData.h"
#include "player/PlayerData.h"
#include "tests/harness/Harness.h"
#include "tests/support/TempDir.h"

namespace zk::test {
namespace {

using M = UISceneModuleType;

std::string Text(const std::string& path) {
    engine::GameObject* node = engine::FindUIObject(path);
    engine::UILabel* label = node ? node->GetComponent<engine::UILabel>() : nullptr;
    return label ? label->GetText() : "<no label at " + path + ">";
}

// A session on a kept data folder: the menu, 4321 coins and the fourth exchange offer taken,
// then the quit box opened by the back key.
std::unique_ptr<Harness> SessionAtTheQuitBox(const TempDir& folder) {
    // Setup for both quit tests. The coins and the offer are changed in memory before the key is
    // pressed, so the tests can tell whether leaving the box wrote them to the data folder.
    HarnessOptions options;
    options.dataDir = folder.Path();
    auto game = std::make_unique<Harness>(options);
    EXPECT_TRUE(game->RunUntil(Harness::MenuShown, 600));
    PlayerData::Instance().SetItemNum(ItemType::Coin, 4321);
    ExchangeActivityData& exchange = ExchangeActivityData::Instance();
    // The list counts from zero, so 3 is the fourth offer. This is a copy: setting isGet changes
    // nothing in the activity data until SetItemData puts it back.
    auto offer = exchange.GetItemList().at(3);
    offer.isGet = true;
    exchange.SetItemData(offer);
    game->PressKey(engine::Key::Escape);
    game->RunFrames(15);
    // A function that returns a value can't use the fatal ASSERT macros, so a failed step here is
    // reported and the test goes on.
    EXPECT_EQ(game->CurrentModule(), M::ExitGame);
    return game;
}

// What the next start finds on disk.
struct OnDisk {
    int coins;
    bool offerTaken;
};
// Starts a second Harness on the same folder without booting the game. The returned values are
// copied out of the shared records before that Harness is destroyed.
OnDisk NextStart(const TempDir& folder) {
    HarnessOptions options;
    options.dataDir = folder.Path();
    options.boot = false;
    Harness again(options);
    return {PlayerData::Instance().GetItemNum(ItemType::Coin), ExchangeActivityData::Instance().GetItemList().at(3).isGet};
}

TEST(ExitGame, ConfirmingSavesBothRecordsThenQuits) {
    // Declared outside the block so that the folder outlives the session and can be read by
    // NextStart. The session itself ends at the block's closing brace, before the second Harness
    // is made.
    TempDir folder;
    {
        std::unique_ptr<Harness> game = SessionAtTheQuitBox(folder);
        ASSERT_EQ(game->Tap("ExitGame/Sure"), "");
        EXPECT_TRUE(game->runtime().QuitRequested());
    }
    const OnDisk saved = NextStart(folder);
    EXPECT_EQ(saved.coins, 4321);
    EXPECT_TRUE(saved.offerTaken) << "the activity record is saved too";
}

TEST(ExitGame, CancelOrTheBackKeyClosesTheBoxWithoutSavingOrQuitting) {
    for (const bool byKey : {false, true}) {
        // A new folder for each pass, so what the first session leaves on disk can't reach the
        // second.
        TempDir folder;
        {
            std::unique_ptr<Harness> game = SessionAtTheQuitBox(folder);
            // Taken after the coins and the offer were changed, so the comparison below covers
            // just the closing of the box.
            const std::string before = game->SavedRecord();
            if (byKey) game->PressKey(engine::Key::Escape);
            else ASSERT_EQ(game->Tap("ExitGame/Cancel"), "");
            game->RunFrames(15);
            EXPECT_EQ(game->CurrentModule(), M::MainInterface) << (byKey ? "back key" : "cancel");
            EXPECT_FALSE(game->runtime().QuitRequested()) << (byKey ? "back key" : "cancel");
            // Closing the game later saves as any shutdown does; the box itself saves nothing.
            EXPECT_EQ(game->SavedRecord(), before) << (byKey ? "back key" : "cancel");
        }
    }
}

TEST(Complain, OpensFromTheMenuWithItsServiceTextAndClosesAgain) {
    Harness game;
    ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 600));
    // The history is shared, so events sent while the menu came up are dropped first; back() below
    // is then an event sent since the clearing.
    CollectInfoEvent::History().clear();
    ASSERT_EQ(game.Tap("MainInterface/Buttons/Complain"), "");
    game.RunFrames(15);
    ASSERT_EQ(game.CurrentModule(), M::Complain);
    EXPECT_FALSE(Text("Complain/PhoneComplainTitle").empty());
    EXPECT_FALSE(Text("Complain/PhoneComplainNO").empty());
    ASSERT_FALSE(CollectInfoEvent::History().empty());
    const CollectInfoEvent::Sent& sent = CollectInfoEvent::History().back();
    EXPECT_EQ(static_cast<int>(sent.type), 7);
    EXPECT_EQ(sent.parameters, (std::vector<std::string>{"Level", std::to_string(PlayerData::Instance().GetSelectedLevel())}));
    ASSERT_EQ(game.Tap("Complain/ComplainButton"), "");
    EXPECT_EQ(game.CurrentModule(), M::Complain) << "the complaint button only sounds";
    ASSERT_EQ(game.Tap("Complain/CloseButton"), "");
    game.RunFrames(15);
    EXPECT_EQ(game.CurrentModule(), M::MainInterface);
    // The second opening shows that the close button left the menu usable, and lets the back key
    // be tried as the other way out.
    ASSERT_EQ(game.Tap("MainInterface/Buttons/Complain"), "");
    game.RunFrames(15);
    game.PressKey(engine::Key::Escape);
    game.RunFrames(15);
    EXPECT_EQ(game.CurrentModule(), M::MainInterface);
}

}  // namespace
}  // namespace zk::test
