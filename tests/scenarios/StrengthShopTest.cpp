// The stamina shop opened from the currency bar, and the bar itself: stamina coming back while
// the game runs, the time to the next point, coins and jewels counting to their new values.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "boot/GameBoot.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITouch.h"
#include "meta/PropertyDisplayControllor.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "tests/harness/Harness.h"
#include "ui/UIManager.h"

namespace zk::test {
namespace {

using M = UISceneModuleType;

// Boots a fresh game for each case on a prepared player record, then drives the shop and the
// currency bar by taps, frames and a clock the test moves itself. Boot fixes the starting state
// and RunSeconds moves clock and frames together, while a bare AdvanceClock makes the clock jump.
// Results are read both from PlayerData and from the labels on screen, so the stored value and the
// shown one are checked separately. The start time is two minutes before midnight, so a full 300 s
// wait for stamina crosses into the next date.
const engine::DateTime kStart{2026, 12, 22, 23, 58, 0, 0};

// A node that is not found counts as hidden, so a check that something is not shown also passes on
// a mistyped path.
bool Shown(const std::string& path) {
    engine::GameObject* node = engine::FindUIObject(path);
    return node && node->activeInHierarchy();
}
// A missing node or label gives a text naming the path, so a failed comparison prints where the
// label was expected instead of reading through a null pointer.
std::string Text(const std::string& path) {
    engine::GameObject* node = engine::FindUIObject(path);
    engine::UILabel* label = node ? node->GetComponent<engine::UILabel>() : nullptr;
    return label ? label->GetText() : "<no label at " + path + ">";
}

class Shop : public ::testing::Test {
protected:
    // Can be called several times in one test; each call replaces the running game. It returns
    // void because ASSERT_TRUE needs that.
    void Boot(const std::function<void(PlayerData&)>& prepare) {
        HarnessOptions options;
        options.clock = kStart;
        // Holds the start back so that the record can be filled in first; GameBoot::Start below
        // then does it.
        options.boot = false;
        // Destroys the old game before the globals are reset. Assigning the new one alone would
        // construct it while the old one still existed.
        game_.reset();
        GlobalConst::ResetForTests();
        game_ = std::make_unique<Harness>(options);
        // Must come before the start, which works out the stamina regained from the record as it
        // finds it.
        prepare(PlayerData::Instance());
        GameBoot::Start(game_->runtime());
        ASSERT_TRUE(game_->RunUntil(Harness::MenuShown, 600));
        game_->RunFrames(15);
    }
    Harness& Game() { return *game_; }
    PlayerData& Player() { return PlayerData::Instance(); }
    // One second of the game running, the clock with it.
    void RunSeconds(int seconds) {
        // The clock goes forward one second at a time with 30 frames after each, so the game sees
        // every second pass. RunSeconds(61) is 61 small steps, not one jump of 61 s.
        for (int i = 0; i < seconds; ++i) {
            Game().AdvanceClock(1);
            Game().RunFrames(30);
        }
    }

private:
    std::unique_ptr<Harness> game_;
};

TEST_F(Shop, BuysStaminaForCoinsOrJewelsOnlyWhenAffordable) {
    struct Case {
        int offer;
        ItemType currency;
        int owned;
        bool bought;
        int left;
        int stamina;  // from 10
    };
    // Offer 1 gives 5 for 500 coins, offer 2 gives 12 for 1000 coins and offer 3 gives 30 for 20
    // jewels. So 2500 coins leave 1500 and 10 + 12 = 22 stamina, and 21 jewels leave 1 and 10 + 30
    // = 40. The rows with 499 and 19 are one short and must change nothing.
    const Case cases[] = {
        {1, ItemType::Coin, 500, true, 0, 15},
        {1, ItemType::Coin, 499, false, 499, 10},
        {2, ItemType::Coin, 2500, true, 1500, 22},
        {3, ItemType::Jewel, 21, true, 1, 40},
        {3, ItemType::Jewel, 19, false, 19, 10},
    };
    for (const Case& c : cases) {
        // Both currencies are emptied before the one under test is set, so the other cannot pay
        // and the order of these lines matters. Stamina starts at its limit of 10, so none comes
        // back by itself to blur the result.
        Boot([&](PlayerData& p) {
            p.SetItemNum(ItemType::Strength, 10);
            p.SetItemNum(ItemType::Coin, 0);
            p.SetItemNum(ItemType::Jewel, 0);
            p.SetItemNum(c.currency, c.owned);
        });
        ASSERT_EQ(Game().Tap("PropertyDisplay/Stamina/AddButton"), "");
        Game().RunFrames(15);
        ASSERT_EQ(Game().CurrentModule(), M::Strength);
        const std::string item = "Strength/ItemContainer/StrengthItem" + std::to_string(c.offer);
        ASSERT_EQ(Game().Tap(item + "/BuyButton"), "") << c.offer;
        EXPECT_EQ(Player().GetItemNum(c.currency), c.left) << "offer " << c.offer << " with " << c.owned;
        EXPECT_EQ(Player().GetItemNum(ItemType::Strength), c.stamina) << "offer " << c.offer << " with " << c.owned;
        // Stamina bought above the limit is kept; nothing is added to it.
        RunSeconds(2);
        EXPECT_EQ(Player().GetItemNum(ItemType::Strength), c.stamina);
        // All the rows end at 10 or more, so the countdown has to stay hidden in each.
        EXPECT_EQ(Shown("PropertyDisplay/Stamina/CountDown"), c.stamina < 10);
        // The shop is still open here after a purchase as well as after a refusal.
        ASSERT_EQ(Game().Tap("Strength/CloseButton"), "");
        Game().RunFrames(15);
        EXPECT_EQ(Game().CurrentModule(), M::MainInterface);
    }
}

TEST_F(Shop, TheOffersShowTheirTableRows) {
    Boot([](PlayerData&) {});
    ASSERT_EQ(Game().Tap("PropertyDisplay/Stamina/AddButton"), "");
    Game().RunFrames(15);
    EXPECT_EQ(Text("Strength/ItemContainer/StrengthItem1/CountText"), "x5");
    EXPECT_EQ(Text("Strength/ItemContainer/StrengthItem1/BuyButton/CostText"), "500");
    EXPECT_EQ(Text("Strength/ItemContainer/StrengthItem3/Icon/CountTipsText"), "30");
    const engine::GameObject* row2 = engine::FindUIObject("Strength/ItemContainer/StrengthItem2");
    // Stops the test before the pointer is used on the next line.
    ASSERT_NE(row2, nullptr);
    EXPECT_FLOAT_EQ(row2->transform().localPosition().y, -42.0f);
}

// Started before midnight with 5 stamina: the countdown runs across midnight, one point every
// 300 s of the clock, and the bar shows each.
TEST_F(Shop, StaminaComesBackWhileTheGameRunsAndTheBarShowsTheWait) {
    // The last recovery is stamped with the start time itself, so the whole 300 s wait lies ahead.
    Boot([](PlayerData& p) {
        p.SetItemNum(ItemType::Strength, 5);
        p.SetStrengthRecoverLT(kStart.Ticks());
    });
    EXPECT_EQ(Text("PropertyDisplay/Stamina/Value"), "5");
    EXPECT_EQ(Text("PropertyDisplay/Stamina/CountDown"), "5:00");
    // 300 - 61 = 239 s are left, which reads 3:59.
    RunSeconds(61);
    EXPECT_EQ(Text("PropertyDisplay/Stamina/CountDown"), "3:59");
    // 61 + 239 = 300 s, so the point arrives exactly now, at 00:03 the next day, and the wait
    // starts over at 5:00.
    RunSeconds(239);
    EXPECT_EQ(Player().GetItemNum(ItemType::Strength), 6);
    EXPECT_EQ(Text("PropertyDisplay/Stamina/Value"), "6");
    EXPECT_EQ(Text("PropertyDisplay/Stamina/CountDown"), "5:00");
}

TEST_F(Shop, StartingCatchesUpOnTheTimeTheGameWasClosed) {
    struct Case { int stamina; double secondsClosed; int expected; bool countdown; const char* shown; };
    // 1200 s is 4 whole waits, so 5 becomes 9 with a full wait ahead. 3600 s would be 12 points
    // but stops at 10. 450 s gives one point and carries the other 150 s over, leaving 2:30.
    // Stamina of 12, already above the limit, is neither raised nor cut.
    for (const Case& c : {Case{5, 1200, 9, true, "5:00"}, Case{5, 3600, 10, false, ""}, Case{5, 450, 6, true, "2:30"},
                          Case{12, 3600, 12, false, ""}}) {
        Boot([&](PlayerData& p) {
            p.SetItemNum(ItemType::Strength, c.stamina);
            p.SetStrengthRecoverLT(kStart.AddSeconds(-c.secondsClosed).Ticks());
        });
        EXPECT_EQ(Player().GetItemNum(ItemType::Strength), c.expected) << c.secondsClosed;
        EXPECT_EQ(Shown("PropertyDisplay/Stamina/CountDown"), c.countdown) << c.secondsClosed;
        if (c.countdown) {
            EXPECT_EQ(Text("PropertyDisplay/Stamina/CountDown"), c.shown) << c.secondsClosed;
        }
    }
}

// The clock set back an hour while the game runs, then set right: only the time really waited
// counts.
TEST_F(Shop, ClockSetBackThenForwardWhileRunningGrantsNoExtraStamina) {
    Boot([](PlayerData& p) {
        p.SetItemNum(ItemType::Strength, 3);
        p.SetStrengthRecoverLT(kStart.Ticks());
    });
    // The clock now stands before the recovery stamp, so the time elapsed is negative and must
    // neither add nor take away stamina.
    Game().AdvanceClock(-3600);
    RunSeconds(5);
    EXPECT_EQ(Player().GetItemNum(ItemType::Strength), 3);
    // After this jump and one more second the clock is 306 s past the start: one point, 3 to 4.
    // Had the stamp followed the clock back, some 3900 s would count and fill the stamina to 10.
    Game().AdvanceClock(3600 + 300);
    RunSeconds(1);
    EXPECT_EQ(Player().GetItemNum(ItemType::Strength), 4);
}

TEST_F(Shop, SpendingTheFirstPointBelowFullStartsTheCountdownThen) {
    Boot([](PlayerData& p) {
        p.SetItemNum(ItemType::Strength, 10);
        // An old stamp on a full record: if those 5000 s still counted, the point spent below
        // would come straight back.
        p.SetStrengthRecoverLT(kStart.AddSeconds(-5000).Ticks());
    });
    EXPECT_FALSE(Shown("PropertyDisplay/Stamina/CountDown"));
    RunSeconds(10);
    Player().ReduceItemNum(ItemType::Strength, 1);
    // A single frame is enough for the bar to notice the spending and show the countdown.
    Game().RunFrames(1);
    EXPECT_TRUE(Shown("PropertyDisplay/Stamina/CountDown"));
    EXPECT_EQ(Text("PropertyDisplay/Stamina/CountDown"), "5:00");
    RunSeconds(300);
    EXPECT_EQ(Player().GetItemNum(ItemType::Strength), 10);
    EXPECT_FALSE(Shown("PropertyDisplay/Stamina/CountDown"));
}

TEST_F(Shop, CoinsAndJewelsCountToTheirNewValueInOneSecond) {
    struct Case { ItemType item; const char* label; int from; int to; };
    // One value rises and the other falls, which is why the bounds below use min and max.
    for (const Case& c : {Case{ItemType::Coin, "PropertyDisplay/Coins/Value", 100, 1100},
                          Case{ItemType::Jewel, "PropertyDisplay/Jewels/Value", 50, 10}}) {
        Boot([&](PlayerData& p) { p.SetItemNum(c.item, c.from); });
        EXPECT_EQ(Text(c.label), std::to_string(c.from));
        Player().SetItemNum(c.item, c.to);
        // Half of the second at 30 frames each; the label must be strictly between both values,
        // without fixing how fast it moves.
        Game().RunFrames(15);
        const int midway = std::stoi(Text(c.label));
        EXPECT_GT(midway, std::min(c.from, c.to)) << c.label;
        EXPECT_LT(midway, std::max(c.from, c.to)) << c.label;
        // Makes 35 frames in all, just past the 30 of one second, so the count must have ended on
        // the exact value.
        Game().RunFrames(20);
        EXPECT_EQ(Text(c.label), std::to_string(c.to)) << c.label;
    }
}

// Screens that show money lift the bar to their own layer; others leave it where it was.
TEST_F(Shop, TheBarTakesTheLayerOfTheScreenOnTop) {
    Boot([](PlayerData&) {});
    struct Case { const char* button; M module; int layer; };
    // Setting stands for the screens that leave the bar alone: its 5 is also the layer the bar
    // returns to.
    const Case cases[] = {{"LevelInfo", M::LevelInfo, 11}, {"CharacterDetail", M::CharacterDetail, 12},
                          {"Activity", M::Activity, 11}, {"Setting", M::Setting, 5}};
    for (const Case& c : cases) {
        // The level panel has no menu button of its own: it opens over the map.
        if (c.module == M::LevelInfo)
            UIManager::Instance()->ShowModule(c.module);
        else
            ASSERT_EQ(Game().Tap(std::string("MainInterface/Buttons/") + c.button), "") << c.button;
        Game().RunFrames(15);
        ASSERT_EQ(Game().CurrentModule(), c.module) << c.button;
        // Called directly, so the check covers the layer picked for the current module, not the
        // moment the game asks for it.
        PropertyDisplayControllor::Instance()->ChangeLayer();
        // Reads a button deep inside the bar, so the new layer must have reached the children and
        // not just the root.
        EXPECT_EQ(engine::FindUIObject("PropertyDisplay/Stamina/AddButton")->layer(), c.layer) << c.button;
        // Brings the menu back on top, which the next row needs for its button.
        UIManager::Instance()->HideModule(c.module);
        Game().RunFrames(15);
        ASSERT_EQ(Game().CurrentModule(), M::MainInterface) << c.button;
        PropertyDisplayControllor::Instance()->ChangeLayer();
        EXPECT_EQ(engine::FindUIObject("PropertyDisplay")->layer(), 5) << c.button;
    }
}

}  // namespace
}  // namespace zk::test
