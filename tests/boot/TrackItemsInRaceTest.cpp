/*
 * Checks the items on the track in two ways. The scene tests open a race, step it frame by frame
 * and look at live objects: laid-out props, flying coin icons, labels, the coin counter and the
 * ink. The whole-race tests call RunRaceInGameScene and compare the totals in its result, such as
 * coins, boxes and power-ups used. Icons and labels share one named pool, so its spawned counts
 * tell when they have gone back.
 */
#include <string>

#include <gtest/gtest.h>

#include "boot/GameSceneRace.h"
#include "engine/core/Log.h"
#include "engine/resources/PoolManager.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UILabel.h"
#include "items/CreatePropManager.h"
#include "items/DropCoinItem.h"
#include "items/DropItemManage.h"
#include "items/ItemPrefabsCollection.h"
#include "items/PickUps.h"
#include "items/PropControl.h"
#include "race_screens/GamePlayerUIControllor.h"
#include "ui/UIBoxBase.h"
#include "tables/GameLevelData.h"
#include "tables/ModelData.h"
#include "tests/race/GameSceneFixture.h"
#include "tests/support/game/CleanWorld.h"
#include "ui/ShowLabel.h"

namespace {

class TrackItemsInScene : public race_test::GameSceneTest {};

TEST_F(TrackItemsInScene, TheRaceManagerLaysTheLevelsItemsOnTheRoadAheadOfThePlayer) {
    OpenRace();
    RunToStart();
    zk::CreatePropManager* props = zk::CreatePropManager::Instance();
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->transform().parent()->gameObject()->name(), "Manager");
    EXPECT_NE(zk::ItemPrefabsCollection::Instance(), nullptr);
    // The list must equal level 1's groups in the table, which ties the laid-out items to the
    // level being raced.
    EXPECT_EQ(props->itemGroupIDList, zk::GameLevelData::Instance().GetGroupIDList(1));
    ASSERT_FALSE(props->usingItemContentList.empty());
    int coins = 0;
    for (const auto& entry : props->usingItemContentList) {
        engine::GameObject* item = entry.selfTrans.Get();
        ASSERT_NE(item, nullptr) << entry.prefabName;
        // Tests the parents as well: an item that is active itself but sits under an inactive
        // parent would not be in play.
        EXPECT_TRUE(item->activeInHierarchy()) << entry.prefabName;
        if (item->GetComponent<zk::CoinProp>()) ++coins;
    }
    EXPECT_GT(coins, 0);
}

TEST_F(TrackItemsInScene, CoinIconsFlyToTheCoinCounterAndGoBackToTheirPool) {
    OpenRace();
    RunToStart();
    zk::DropItemManage* drops = zk::DropItemManage::Instance();
    ASSERT_NE(drops, nullptr);
    drops->DropCoin(Director().carMoveList[0]->transform().position(), 3);
    engine::Pool* pool = engine::Pools().Find(zk::DropItemManage::kPoolName);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->SpawnedCount(zk::DropItemManage::kCoinTemplate), 3);
    engine::GameObject* canvas = UI().UICanvas.Get();
    int flying = 0;
    // Icons hang directly under the canvas. Inactive ones are not counted, since they are not in
    // flight.
    for (engine::Transform* child : canvas->transform().children())
        if (child->gameObject()->GetComponent<zk::DropCoinItem>() && child->gameObject()->activeSelf()) ++flying;
    EXPECT_EQ(flying, 3);
    // A condition that is never true makes RunUntil use up its whole frame limit. At 0.02 s a
    // frame, 65 frames are 1.3 s. The other tests wait in the same way.
    RunUntil([] { return false; }, 65);  // 1.2 s of flight and a little
    EXPECT_EQ(pool->SpawnedCount(zk::DropItemManage::kCoinTemplate), 0);
}

TEST_F(TrackItemsInScene, LabelsBounceInAndLeaveAfterTheirShow) {
    OpenRace();
    RunToStart();
    zk::DropItemManage* drops = zk::DropItemManage::Instance();
    struct Case {
        std::function<void()> show;
        std::string text;
    };
    const std::vector<Case> cases = {
        {[&] { drops->ShowWeedOut(304); }, "Passed " + zk::ModelData::Instance().GetName(304)},
        {[&] { drops->ShowCircleCount(2); }, "2"},
        {[&] { drops->ShowGetColorEgg(); }, "Egg treasure"},
    };
    engine::Pool& pool = engine::Pools().Get(zk::DropItemManage::kPoolName);
    for (const Case& c : cases) {
        c.show();
        // Exactly one label may be out, so each case relies on the one before having gone back to
        // the pool by its end.
        ASSERT_EQ(pool.SpawnedCount(zk::DropItemManage::kLabelTemplate), 1) << c.text;
        zk::ShowLabel* label = nullptr;
        for (engine::Transform* child : UI().UICanvas->transform().children())
            if (auto* l = child->gameObject()->GetComponent<zk::ShowLabel>(); l && child->gameObject()->activeSelf()) label = l;
        ASSERT_NE(label, nullptr) << c.text;
        EXPECT_EQ(label->coutText->GetText(), c.text);
        RunUntil([] { return false; }, 50);  // 1 s: resting in the middle
        EXPECT_NEAR(label->transform().localPosition().x, 0.0f, 1.0f) << c.text;
        // Brings the total to 85 frames, or 1.7 s, by which time the label must have left and been
        // returned.
        RunUntil([] { return false; }, 35);
        EXPECT_EQ(pool.SpawnedCount(zk::DropItemManage::kLabelTemplate), 0) << c.text;
    }
}

TEST_F(TrackItemsInScene, TheCoinCounterCountsUpToTheRaceCoinsWhereTheIconsFly) {
    OpenRace();
    RunToStart();
    auto* hud = zk::GamePlayerUIControllor::Instance();
    ASSERT_NE(hud, nullptr);
    RunUntil([] { return false; }, 2);
    engine::GameObject* icon = UI().GetBox(zk::UISceneModuleType::GamePlayerUI)->gameObject()->FindChild("Hud/CoinIcon");
    ASSERT_NE(icon, nullptr);
    // coinBarPos is given in the canvas's local space, so it is turned into a world position
    // before it is compared with the icon's. If the icon moves in the layout and this point does
    // not follow, the coins fly to the wrong place.
    const engine::Vec3 target = zk::DropItemManage::Instance()->coinBarPos;
    EXPECT_LT(glm::distance(UI().UICanvas->transform().TransformPoint(target), icon->transform().position()), 1e-3f);
    auto* label = UI().GetBox(zk::UISceneModuleType::GamePlayerUI)->gameObject()->FindChild("Hud/Coins")->GetComponent<engine::UILabel>();
    // The targets are set relative to the coins already held, so the test does not depend on the
    // race starting at zero.
    const int start = Session().curCoin();
    Session().SetcurCoin(start + 40);
    RunUntil([] { return false; }, 15);  // 0.3 s in: on the way
    EXPECT_GT(hud->iCoinCount, start);
    EXPECT_LT(hud->iCoinCount, start + 40);
    // 45 frames, or 0.9 s, after the change the counter must rest exactly on the target, and the
    // label must show the same number.
    RunUntil([] { return false; }, 30);
    EXPECT_EQ(hud->iCoinCount, start + 40);
    EXPECT_EQ(label->GetText(), std::to_string(start + 40));
}

TEST_F(TrackItemsInScene, InkFromACuttlefishCoversTheViewWhileItLasts) {
    OpenRace();
    RunToStart();
    auto* props = Director().carMoveList[0]->GetComponent<zk::PropControl>();
    engine::GameObject* ink = UI().GetBox(zk::UISceneModuleType::GamePlayerUI)->gameObject()->FindChild("Ink");
    ASSERT_TRUE(props && ink);
    // Gives the HUD two frames to update before its state is read; the same wait follows the hit.
    RunUntil([] { return false; }, 2);
    EXPECT_FALSE(ink->activeSelf());
    props->CuttleFishHit();
    RunUntil([] { return false; }, 2);
    EXPECT_TRUE(ink->activeSelf());
    // Turns the duration into frames: 3 s would be 3 / 0.02 = 150, plus 5. The extra frames cover
    // the fraction lost in the cast and the frame in which the HUD reacts.
    RunUntil([] { return false; }, static_cast<int>(Session().CuttleFishTime / 0.02f) + 5);
    EXPECT_FALSE(ink->activeSelf());
}

// For tests that run complete races: the runner opens the scene itself, so only the asset root and
// a clean world are needed.
class TrackItemsRace : public ::testing::Test {
protected:
    TrackItemsRace() { engine::Resources::SetRoot(ZK_SOURCE_ASSETS); }
    zk::test::CleanWorld world;
};

TEST_F(TrackItemsRace, TheSameSeedCollectsTheSameItems) {
    zk::SimOptions options;
    options.level = 12;
    options.seed = 4;
    const zk::SimResult first = zk::RunRaceInGameScene(options);
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_GT(first.coins, 0);
    EXPECT_GT(first.boxes, 0);
    const zk::SimResult second = zk::RunRaceInGameScene(options);
    // Compares the item totals as one tuple, so a difference in a single count fails the test.
    EXPECT_EQ(std::tie(second.coins, second.boxes, second.eggs, second.pads, second.trafficFlung),
              std::tie(first.coins, first.boxes, first.eggs, first.pads, first.trafficFlung));
}

TEST_F(TrackItemsRace, EveryShippedLevelAndTheEndlessModeLayOutTheirItemsWithoutAnError) {
    const zk::GameLevelData& levels = zk::GameLevelData::Instance();
    std::vector<int> ids;
    // Counts up until the first id without a row, so levels after a gap in the table would not be
    // raced.
    for (int level = 1; levels.HasProperty("GameLevelModel", std::to_string(level)); ++level) ids.push_back(level);
    ASSERT_FALSE(ids.empty());
    // 0 is only a marker in this list. Below it turns into level 1 with endless set, and it is
    // never passed on as a level.
    ids.push_back(0);  // the endless mode
    for (int level : ids) {
        // A new capture for each race, so a logged line is blamed on the level that wrote it.
        engine::LogCapture log;
        zk::SimOptions options;
        options.level = level == 0 ? 1 : level;
        options.endless = level == 0;
        options.seed = 2;
        options.maxSeconds = 240.0f;
        const zk::SimResult r = zk::RunRaceInGameScene(options);
        ASSERT_TRUE(r.ok) << level << ": " << r.error;
        EXPECT_GT(r.coins, 0) << level;
        // Leaving out the first letter matches both "Error" and "error".
        for (const std::string& line : log.Lines())
            EXPECT_EQ(line.find("rror"), std::string::npos) << "level " << level << ": " << line;
    }
}

}  // namespace

namespace {

// Adds up the power-ups used by one side: the player's car, or the opponents together. Opponents
// with counts 2 and 1, and 1, give 4.
int Uses(const zk::SimResult& r, bool player) {
    int n = 0;
    for (const zk::SimCarResult& car : r.cars)
        if (car.isPlayer == player)
            for (const auto& [name, count] : car.itemsUsed) n += count;
    return n;
}

TEST_F(TrackItemsRace, OpponentsFightWithPowerUpsAndBalancingRunsCanSwitchThemOff) {
    zk::SimOptions options;
    options.level = 25;
    options.seed = 1;
    const zk::SimResult fight = zk::RunRaceInGameScene(options);
    ASSERT_TRUE(fight.ok) << fight.error;
    ASSERT_EQ(fight.cars.size(), 5u);
    EXPECT_GT(Uses(fight, false), 0) << "the opponents use what their boxes give them";
    // Hits are summed over all cars, the player's included, because an opponent's power-up may
    // strike either side.
    int hits = 0;
    for (const zk::SimCarResult& car : fight.cars)
        for (const auto& [name, count] : car.hitsTaken) hits += count;
    EXPECT_GT(hits, 0);
    // Only this option changes; level and seed stay the same, so the missing power-ups come from
    // the switch.
    options.powerups = false;
    const zk::SimResult calm = zk::RunRaceInGameScene(options);
    ASSERT_TRUE(calm.ok) << calm.error;
    EXPECT_EQ(Uses(calm, false) + Uses(calm, true), 0);
    // The flag is static and outlives the race. If it stayed off, later races in the same process
    // would run without power-ups.
    EXPECT_TRUE(zk::PropControl::powerUpsEnabled) << "the switch goes back after the race";
}

}  // namespace
