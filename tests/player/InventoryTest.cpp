/*
 * Checks the item counts, owned heroes and related values of the player record. Tests write
 * through PlayerData and watch two outputs: the change events, which carry the new value, and the
 * achievement hook, whose calls the fixture collects in a list. Other tests cover the limits:
 * unknown kinds, values at the ends of int, null lists and properties of the wrong type. Values
 * meant to outlive a restart must be saved first, since the restart reads the record from disk
 * again.
 */
#include "engine/core/Log.h"
#include "player/PlayerData.h"
#include "tests/player/PlayerFixture.h"

#include <limits>
#include <utility>
#include <vector>

using zk::AchievementType;
using zk::ItemType;
using zk::PlayerData;

namespace {

class Inventory : public zk::test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The hook keeps a pointer to this fixture and is valid only as long as the fixture lives.
        // It goes in after the base SetUp, so what the base does is not recorded.
        PlayerData::Achievements().Check = [this](AchievementType type, int num) { reports.emplace_back(type, num); };
    }
    std::vector<std::pair<AchievementType, int>> reports;
};

}  // namespace

TEST_F(Inventory, AddCoinRaisesOnceWithTheNewCountAndReportsTheAmount) {
    PlayerData& p = PlayerData::Instance();
    // Set before subscribing so that its own event is not counted. The single report expected
    // below also shows that a plain set reports nothing.
    p.SetItemNum(ItemType::Coin, 100);
    std::vector<int> seen;
    p.CoinChangeEvent.Add([&](int n) {
        EXPECT_EQ(p.GetItemNum(ItemType::Coin), n);  // raised after the value is stored
        seen.push_back(n);
    });
    p.AddItemNum(ItemType::Coin, 50);
    EXPECT_EQ(p.GetItemNum(ItemType::Coin), 150);
    EXPECT_EQ(seen, std::vector<int>{150});
    ASSERT_EQ(reports.size(), 1u);
    // The event carries the total, 150, while the achievement gets the amount gained, 50.
    EXPECT_EQ(reports[0], std::make_pair(AchievementType::CollectCoin_Total, 50));
}

TEST_F(Inventory, OnlyCoinAndJewelGainsAreReported) {
    PlayerData& p = PlayerData::Instance();
    p.SetItemNum(ItemType::Jewel, 3);
    p.ReduceItemNum(ItemType::Jewel, 5);
    // Counts may go below zero: 3 - 5 is stored as -2, and a loss makes no report.
    EXPECT_EQ(p.GetItemNum(ItemType::Jewel), -2);
    EXPECT_TRUE(reports.empty());
    p.AddItemNum(ItemType::Jewel, 4);
    p.AddItemNum(ItemType::Strength, 4);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::make_pair(AchievementType::CollectJewel_Total, 4));
}

TEST_F(Inventory, EachItemRaisesItsOwnEventOrNone) {
    PlayerData& p = PlayerData::Instance();
    std::vector<std::pair<const char*, int>> raised;
    auto watch = [&](zk::DataChangeHandle<int>& event, const char* name) {
        // The name is captured by value because the parameter ends with the call to watch, while
        // the subscriber lives on. The vector outlasts the loop and can be held by reference.
        event.Add([&raised, name](int n) { raised.emplace_back(name, n); });
    };
    watch(p.CoinChangeEvent, "Coin");
    watch(p.JewelChangeEvent, "Jewel");
    watch(p.StrengthChangeEvent, "Strength");
    watch(p.FlyBombChangeEvent, "FlyBomb");
    watch(p.ShieldChangeEvent, "ProtectShield");
    watch(p.SpeedUpChangeEvent, "SpeedUp");
    watch(p.MagnetChangeEvent, "Magnet");
    watch(p.EggChangeEvent, "ColorEgg");
    watch(p.UpdateModelChangeEvent, "UpdateModel");
    // Runs through each item kind. UpdateModelChangeEvent is watched too although it matches no
    // name in the list below, so an item write that raised it would fail the test.
    for (int value = 1; value <= 19; ++value) {
        raised.clear();
        const auto type = static_cast<ItemType>(value);
        p.SetItemNum(type, value * 10);
        const std::string name(zk::ItemTypeName(type));
        const bool hasEvent = name == "Coin" || name == "Jewel" || name == "Strength" || name == "FlyBomb" ||
                              name == "ProtectShield" || name == "SpeedUp" || name == "Magnet" || name == "ColorEgg";
        if (hasEvent) {
            ASSERT_EQ(raised.size(), 1u) << name;
            // The right-hand side is a std::string, so this compares the text and not two
            // pointers.
            EXPECT_EQ(raised[0].first, name);
            EXPECT_EQ(raised[0].second, value * 10);
        } else {
            EXPECT_TRUE(raised.empty()) << name;
        }
    }
}

TEST_F(Inventory, SubscribersRunInSubscriptionOrder) {
    PlayerData& p = PlayerData::Instance();
    std::vector<int> order;
    // The index is copied into each subscriber; by reference it would refer to a loop variable
    // that no longer exists when the event is raised.
    for (int i = 0; i < 3; ++i) p.EggChangeEvent.Add([&order, i](int) { order.push_back(i); });
    p.AddItemNum(ItemType::ColorEgg, 1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

// Magnet, egg and daily mission subscribers must survive the clear, so code that listens to those
// has to remove itself. A new event needs a decision on which list it belongs to.
TEST_F(Inventory, ClearDropsExactlyTheSevenScreenEvents) {
    PlayerData& p = PlayerData::Instance();
    std::vector<zk::DataChangeHandle<int>*> dropped = {&p.CoinChangeEvent,   &p.JewelChangeEvent,
                                                       &p.StrengthChangeEvent, &p.UpdateModelChangeEvent,
                                                       &p.ShieldChangeEvent, &p.FlyBombChangeEvent,
                                                       &p.SpeedUpChangeEvent};
    std::vector<zk::DataChangeHandle<int>*> kept = {&p.MagnetChangeEvent, &p.EggChangeEvent};
    for (auto* e : dropped) e->Add([](int) {});
    for (auto* e : kept) e->Add([](int) {});
    p.DailyMissionStateChangeEvent.Add([](std::vector<int>) {});
    p.ClearPlayerDataChangeEvent();
    for (auto* e : dropped) EXPECT_EQ(e->Count(), 0u);
    for (auto* e : kept) EXPECT_EQ(e->Count(), 1u);
    EXPECT_EQ(p.DailyMissionStateChangeEvent.Count(), 1u);
}

TEST_F(Inventory, UnknownKindsAndNamesAreLoggedAndIgnored) {
    PlayerData& p = PlayerData::Instance();
    engine::LogCapture log;
    // 0, 20 and -1 all lie outside the kinds 1 to 19. Read, set and add each log one line, so an
    // add must not log once for reading and again for writing.
    EXPECT_EQ(p.GetItemNum(static_cast<ItemType>(0)), 0);
    p.SetItemNum(static_cast<ItemType>(20), 5);
    p.AddItemNum(static_cast<ItemType>(-1), 5);
    EXPECT_EQ(log.Count("Error Type : "), 3);
    EXPECT_TRUE(reports.empty());
    log.Clear();
    const int coins = p.GetItemNum(ItemType::Coin);
    EXPECT_EQ(p.GetItemNum("coin"), 0);  // names are case-sensitive
    p.AddItemNum("COIN", 5);
    EXPECT_EQ(p.GetItemNum(ItemType::Coin), coins);
    EXPECT_EQ(log.Count("Error Type : "), 2);
    // The exact name works and adds to the count that the two misspelt calls left alone.
    p.AddItemNum("Coin", 5);
    EXPECT_EQ(p.GetItemNum("Coin"), coins + 5);
}

TEST_F(Inventory, CountsSaturateInsteadOfWrapping) {
    PlayerData& p = PlayerData::Instance();
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case { int start; int add; int expected; };
    // kMax - 1 + 5 would pass the top and stops at kMax, and kMin + 1 - 5 stops at kMin. kMax +
    // kMin fits and must come out exact as -1, and a negative add simply lowers the count, 10 - 3
    // = 7.
    for (auto [start, add, expected] : {Case{kMax - 1, 5, kMax}, Case{kMin + 1, -5, kMin}, Case{kMax, kMin, -1},
                                        Case{10, -3, 7}}) {
        p.SetItemNum(ItemType::Coin, start);
        p.AddItemNum(ItemType::Coin, add);
        EXPECT_EQ(p.GetItemNum(ItemType::Coin), expected) << start << " + " << add;
    }
    p.SetItemNum(ItemType::Jewel, kMin + 2);
    // The true result lies far below the range, so it stops at kMin.
    p.ReduceItemNum(ItemType::Jewel, kMax);
    EXPECT_EQ(p.GetItemNum(ItemType::Jewel), kMin);
    p.SetItemNum(ItemType::Jewel, 0);
    p.ReduceItemNum(ItemType::Jewel, kMin);  // minus the minimum saturates at the maximum
    EXPECT_EQ(p.GetItemNum(ItemType::Jewel), kMax);
    // The revive counter follows the same rule: one more at the maximum changes nothing.
    p.SetFreeRebornTimes(kMax);
    p.AddFreeRebornTimes();
    EXPECT_EQ(p.GetFreeRebornTimes(), kMax);
}

// Ids of the same hundreds are one hero at different levels. With 101|301|201, obtaining 302
// replaces 301 in its place, while 401 has no earlier entry and goes to the end.
TEST_F(Inventory, UpdateModelStateKeepsOnePerKindInFirstObtainedOrder) {
    PlayerData& p = PlayerData::Instance();
    struct Case { const char* before; int modelId; std::vector<int> after; };
    const Case cases[] = {
        {"101|301|201", 302, {101, 302, 201}},
        {"101|302|201", 401, {101, 302, 201, 401}},
        {"", 205, {205}},
        {"101", 105, {105}},
    };
    for (const auto& c : cases) {
        reports.clear();
        // Writes the raw text after the reports were cleared. The two reports expected below show
        // that this path adds none.
        p.SetProperty("ModelState", std::string(c.before));
        std::vector<int> raised;
        const int token = p.UpdateModelChangeEvent.Add([&](int id) {
            EXPECT_EQ(p.GetModelState(), c.after);  // stored before the event
            raised.push_back(id);
        });
        p.UpdateModelState(c.modelId);
        // Removed in each pass because the subscriber refers to this pass's locals and would
        // otherwise run again on the next update.
        p.UpdateModelChangeEvent.Remove(token);
        EXPECT_EQ(p.GetModelState(), c.after) << c.before;
        EXPECT_EQ(raised, std::vector<int>{c.modelId});
        ASSERT_EQ(reports.size(), 2u) << c.before;
        // The first report is the number of heroes owned, the second the level of the one
        // obtained: 302 added to three heroes reports 3 and then 2.
        EXPECT_EQ(reports[0], std::make_pair(AchievementType::Role_Count_Total, static_cast<int>(c.after.size())));
        EXPECT_EQ(reports[1], std::make_pair(AchievementType::AnyRole_Level, c.modelId % 100));
    }
}

TEST_F(Inventory, ModelStateNullStoresEmptyAndReportsNothing) {
    PlayerData& p = PlayerData::Instance();
    // Null is kept as empty text, and empty text reads back as null and not as an empty list.
    p.SetModelState(std::nullopt);
    EXPECT_EQ(p.GetModelState(), std::nullopt);
    EXPECT_EQ(p.GetProperty("ModelState"), "");
    EXPECT_TRUE(reports.empty());
    p.SetModelState(std::vector<int>{101, 201});
    EXPECT_EQ(p.GetProperty("ModelState"), "101|201");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].second, 2);
}

TEST_F(Inventory, HeroSelectionStaminaTicksAndRevives) {
    PlayerData& p = PlayerData::Instance();
    EXPECT_EQ(p.GetSelectedModel(), 101);
    p.SetSelectedModel(302);
    p.SetSelectModelIsTestDrive(true);
    const std::int64_t ticks = 638000000000000123LL;  // far past int32
    p.SetStrengthRecoverLT(ticks);
    p.AddFreeRebornTimes();
    p.AddFreeRebornTimes();
    p.SaveData();
    PlayerData& again = Restart();
    EXPECT_EQ(again.GetSelectedModel(), 302);
    EXPECT_TRUE(again.GetSelectModelIsTestDrive());
    EXPECT_EQ(again.GetStrengthRecoverLT(), ticks);
    // Each digit must survive the save. A double has steps of 128 at this size, so the trailing
    // 123 would be lost if the value passed through one.
    EXPECT_EQ(again.GetProperty("StrengthRecoverLT"), "638000000000000123");
    EXPECT_EQ(again.GetFreeRebornTimes(), 2);
}

TEST_F(Inventory, WrongKindIsLoggedAndReadsNeutral) {
    PlayerData& p = PlayerData::Instance();
    p.SetProperty("Item", "Coin", 2.5f);
    p.SetProperty("StrengthRecoverLT", "yesterday");
    // Capturing starts after the bad values are stored, so the two lines come from the two reads,
    // one each.
    engine::LogCapture log;
    EXPECT_EQ(p.GetItemNum(ItemType::Coin), 0);
    EXPECT_EQ(p.GetStrengthRecoverLT(), 0);
    EXPECT_EQ(log.Lines().size(), 2u);
}
