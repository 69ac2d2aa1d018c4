/*
 * Tests how pickups and traffic are placed along the track ahead of the player. CreateGroup lays
 * table groups end to end and queues their entries, CreateItem spawns queued entries that come
 * within reach, RecycleItem returns those left behind to the pool, and RecycleGroup drops the
 * oldest group once it is empty. InsertGruop slips a boost group in just ahead. The fixture holds
 * the player's car still, so a test moves it by setting moveLen and then calls single steps. Use()
 * has to come before them, since it hands over the group list and binds the component.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/PoolManager.h"
#include "items/CreatePropManager.h"
#include "items/ItemPrefabsCollection.h"
#include "items/PickUps.h"
#include "race/NormalCarItem.h"
#include "tables/ItemGroupData.h"
#include "tests/race/RaceTestScene.h"

namespace {

using zk::CreatePropManager;
using zk::ItemContentStru;

// Groups small enough to follow by hand: "1" holds three coins, "2" a box and a traffic car, "3"
// one coin, "5000" the boost group, "7" a coin between two items no template builds, "9" a
// malformed entry.
constexpr const char* kGroups =
    "Id,Note,Content\n"
    "1,three coins,CoinSmall^0.0* 0.0* 100.0^^|CoinSmall^4.0* 0.0* 200.0^^|CoinBig^-4.0* 0.0* 300.0^^\n"
    "2,box and car,RandomBox^0.0* 0.0* 50.0^^^7&16|NormalCar1^6.0* 0.0* 150.0^^\n"
    "3,one coin,CoinSmall^0.0* 0.0* 400.0^^\n"
    "5000,boost,CoinSmall^0.0* 0.0* 10.0^^|CoinSmall^0.0* 0.0* 20.0^^|CoinBig^0.0* 0.0* 30.0^^\n"
    "7,ghosts,Ghost^0.0* 0.0* 10.0^^|CoinSmall^0.0* 0.0* 20.0^^|Ghost^0.0* 0.0* 30.0^^\n"
    "9,broken,CoinSmall^0.0* oops* 10.0^^\n";

class Placement : public race_test::RaceWorld {
protected:
    void SetUp() override {
        RaceWorld::SetUp();
        // Loads the small table into the shared ItemGroupData, where the placement will look its
        // groups up.
        ASSERT_TRUE(zk::ItemGroupData::Instance().InitDataFromText("Data/ItemGroupData", kGroups));
        player = AddCar("PlayerCar", zk::CarMove::CarType::PlayerCar, 0.0f, 0.0f);
        player->isRunning = false;  // the test moves it
        engine::GameObject* manager = engine::GameObject::Create("Manager");
        engine::GameObject* pool = engine::GameObject::Create("ItemPool");
        pool->transform().SetParent(&manager->transform(), false);
        pool->AddComponent<zk::ItemPrefabsCollection>();
        engine::GameObject* node = engine::GameObject::Create("CreatePropManager");
        // Stays inactive until Use() has set the list and bound the component.
        node->SetActive(false);
        props = node->AddComponent<CreatePropManager>();
        props->runState = CreatePropManager::State::TestList;
        props->playerCarMove = engine::Handle<zk::CarMove>(player);
    }

    // Binds with the given list; the placement then runs only when the test calls its steps.
    void Use(std::vector<std::string> ids, bool endless = false) {
        props->itemGroupIDList = std::move(ids);
        ASSERT_TRUE(props->Bind());
        props->isWuJingModel = endless;
        // Disabled before the object becomes active, so no frame can slip in a pass of its own.
        // The test of the frame rhythm enables it again.
        props->SetEnabled(false);
        props->gameObject()->SetActive(true);
    }

    // The ids of the groups laid out so far, oldest first.
    std::vector<std::string> GroupIds() const {
        std::vector<std::string> ids;
        // The list holds handles, which turn null when a group object has been destroyed.
        for (const auto& node : props->groupList) ids.push_back(node ? node->name() : "<gone>");
        return ids;
    }
    // Lays out `count` groups, the player keeping pace so that each call lays one.
    void LayOut(int count) {
        for (int i = 0; i < count; ++i) {
            // Puts the player at the end of what is laid out. Nothing then lies ahead, which is
            // below the 1000 limit, so the call adds one group.
            player->moveLen = props->propGroupTotalLen;
            props->CreateGroup();
        }
    }
    // Covers entries already spawned too; they leave the list when a group is recycled.
    std::vector<float> PathZ() const {
        std::vector<float> out;
        for (const ItemContentStru& e : props->itemContentList) out.push_back(e.pathZ);
        return out;
    }
    int Spawned() const { return static_cast<int>(props->usingItemContentList.size()); }

    zk::CarMove* player = nullptr;
    CreatePropManager* props = nullptr;
    // Captures from before SetUp, so the counts in the tests include anything logged while
    // binding.
    engine::LogCapture log;
};

TEST_F(Placement, GroupListsAreLaidOutInTheirModesOrder) {
    struct Case {
        std::vector<std::string> list;
        bool endless;
        std::vector<std::string> laid;
    };
    // The first group opens the track once and the others then repeat: 1, 2, 3 goes on with 2, 3,
    // 2. A list of one repeats that one. Endless and level mode are expected to agree.
    const std::vector<Case> cases = {
        {{"1", "2", "3"}, false, {"1", "2", "3", "2", "3", "2"}},
        {{"1", "2"}, false, {"1", "2", "2", "2"}},
        {{"3"}, false, {"3", "3", "3"}},
        {{"1", "2", "3"}, true, {"1", "2", "3", "2", "3", "2"}},
        {{"2"}, true, {"2", "2", "2"}},
    };
    for (const Case& c : cases) {
        // All cases share one component, so the layout left by the case before is wiped first.
        props->groupList.clear();
        props->itemContentList.clear();
        props->propGroupTotalLen = 0.0f;
        props->idListIndex = 0;
        Use(c.list, c.endless);
        LayOut(static_cast<int>(c.laid.size()));
        EXPECT_EQ(GroupIds(), c.laid) << (c.endless ? "endless " : "level ") << c.list.size();
    }
}

TEST_F(Placement, EntriesFollowOneAnotherAlongTheTrackByTheirGroupLengths) {
    Use({"1", "2", "3"});
    LayOut(3);
    // Group 1 is 300 long, group 2 150 long: each starts where the one before ended.
    EXPECT_EQ(PathZ(), (std::vector<float>{100, 200, 300, 350, 450, 850}));
    EXPECT_FLOAT_EQ(props->propGroupTotalLen, 850.0f);
}

TEST_F(Placement, AnEmptyListLaysOutNothingAndSaysSoOnce) {
    Use({});
    LayOut(3);
    props->CreateItem();
    EXPECT_TRUE(props->groupList.empty());
    EXPECT_EQ(log.Count("has no item groups"), 1);
}

TEST_F(Placement, AMalformedGroupIsAnEmptyGroupNamedInOneLogLine) {
    Use({"9", "9"});
    LayOut(4);
    // The broken group still takes its place in the list, so the layout moves on instead of trying
    // it again, but it queues no entries.
    EXPECT_EQ(GroupIds().size(), 4u);
    EXPECT_TRUE(props->itemContentList.empty());
    EXPECT_EQ(log.Count("ItemGroupData"), 1);
    EXPECT_TRUE(log.Contains("9"));
}

TEST_F(Placement, AnItemNoTemplateBuildsIsSkippedAndNamedOncePerGroup) {
    Use({"7", "7"});
    LayOut(3);
    player->moveLen = props->propGroupTotalLen;
    props->CreateItem();
    // The three groups are 30 long each, so the coins stand at 20, 50 and 80. The ghosts around
    // them must not stop the pass.
    EXPECT_EQ(Spawned(), 3) << "the coins of the three groups";
    EXPECT_EQ(log.Count("names \"Ghost\", which is no item template"), 1);
}

TEST_F(Placement, GroupsAreLaidOutUpToAThousandAhead) {
    Use({"1", "1"});
    props->CreateGroup();  // the first group, whatever the distance
    EXPECT_EQ(props->groupList.size(), 1u);
    // Group 1 ends at 300, so the player stands at -699.99 with 999.99 laid out ahead, just under
    // the limit. The next call starts with 600 laid out and the player at -400, which is exactly
    // 1000.
    player->moveLen = props->propGroupTotalLen - 1000.0f + 0.01f;
    props->CreateGroup();
    EXPECT_EQ(props->groupList.size(), 2u);
    player->moveLen = props->propGroupTotalLen - 1000.0f;
    props->CreateGroup();
    EXPECT_EQ(props->groupList.size(), 2u) << "exactly 1000 ahead is far enough";
}

TEST_F(Placement, ItemsSpawnUpToNineHundredAheadOnTheTrackFacingAlongIt) {
    Use({"3", "3"});
    LayOut(1);  // one coin at 400
    // The reach is 900 and the limit itself counts: from -500.01 the coin at 400 is just too far,
    // from -500 it spawns.
    player->moveLen = 400.0f - 900.01f;
    props->CreateItem();
    EXPECT_EQ(Spawned(), 0);
    player->moveLen = 400.0f - 900.0f;
    props->CreateItem();
    ASSERT_EQ(Spawned(), 1);
    engine::GameObject* coin = props->usingItemContentList[0].selfTrans.Get();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name(), "CoinSmall");
    EXPECT_TRUE(coin->activeInHierarchy());
    const engine::Vec3 at = road->GetPointByLen(400.0f, 0.0f);
    const engine::Vec3 ahead = road->GetPointByLen(401.0f, 0.0f);
    EXPECT_LT(glm::distance(coin->transform().position(), at), 1e-3f);
    // The direction is compared with a point one unit further along the road, so a coin facing
    // backwards or across the track fails.
    EXPECT_GT(glm::dot(coin->transform().forward(), glm::normalize(ahead - at)), 0.999f);
}

TEST_F(Placement, OnePassSpawnsAtMostElevenAndTheNextPassTheRest) {
    Use({"5000", "5000"});
    LayOut(6);  // eighteen coins within reach
    player->moveLen = 0.0f;
    props->CreateItem();
    // All eighteen coins lie within the first 180 units, so the limit per pass is what stops at
    // eleven, leaving seven for the next.
    EXPECT_EQ(Spawned(), 11);
    props->CreateItem();
    EXPECT_EQ(Spawned(), 18);
}

TEST_F(Placement, ItemsAreTakenBackTwoHundredBehindAndTrafficByItsOwnDistance) {
    Use({"2", "3"});
    LayOut(1);
    props->CreateItem();
    ASSERT_EQ(Spawned(), 2);
    engine::GameObject* box = props->usingItemContentList[0].selfTrans.Get();
    engine::GameObject* car = props->usingItemContentList[1].selfTrans.Get();
    ASSERT_TRUE(box && car);
    ASSERT_TRUE(props->usingItemContentList[1].isCar);
    zk::CarMove* traffic = car->GetComponent<zk::CarMove>();
    EXPECT_TRUE(traffic->isRunning);
    EXPECT_FLOAT_EQ(traffic->moveLen, 150.0f);
    // Stopping the car holds its own moveLen at 150, so it is due back just past 350.
    traffic->isRunning = false;

    player->moveLen = 250.0f;  // the box at 50 sits exactly 200 behind: it stays
    props->RecycleItem();
    EXPECT_EQ(Spawned(), 2);
    player->moveLen = 250.01f;
    props->RecycleItem();
    EXPECT_EQ(Spawned(), 1);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_FALSE(engine::Pools().IsSpawned(box));

    player->moveLen = 350.01f;
    props->RecycleItem();
    EXPECT_EQ(Spawned(), 0);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_FALSE(engine::Pools().IsSpawned(car));
}

TEST_F(Placement, ItemsTakenBackAroundTrafficDrivingAheadLeaveTheRestInTheirOrder) {
    Use({"2", "1"});
    LayOut(2);  // a box at 50, a car at 150, coins at 250, 350 and 450
    player->moveLen = 0.0f;
    props->CreateItem();
    ASSERT_EQ(Spawned(), 5);
    engine::GameObject* car = props->usingItemContentList[1].selfTrans.Get();
    ASSERT_TRUE(car && props->usingItemContentList[1].isCar);
    zk::CarMove* traffic = car->GetComponent<zk::CarMove>();
    traffic->isRunning = false;
    traffic->moveLen = 1000.0f;  // far ahead of where it was placed
    // Lists where items were placed. The car therefore still shows 150 although it now drives at
    // 1000.
    auto placed = [&] {
        std::vector<std::pair<float, bool>> out;
        for (const auto& e : props->usingItemContentList) out.emplace_back(e.pathZ, e.isCar);
        return out;
    };
    using Row = std::pair<float, bool>;
    struct Case {
        float player;
        std::vector<Row> left;
    };
    // Items more than 200 behind go. At 500 the line is 300, which takes those at 50 and 250; at
    // 600 it takes 350, at 700 it takes 450. The car stays until the player passes 1200.
    const Case cases[] = {
        {500.0f, {{150, true}, {350, false}, {450, false}}},  // the first and the third go
        {600.0f, {{150, true}, {450, false}}},                // one between the car and the last
        {700.0f, {{150, true}}},
        {1200.01f, {}},                                       // the car too, by its own distance
    };
    // The cases run on one shrinking list, so their order matters.
    for (const Case& c : cases) {
        player->moveLen = c.player;
        props->RecycleItem();
        EXPECT_EQ(placed(), c.left) << c.player;
    }
    EXPECT_FALSE(engine::Pools().IsSpawned(car));
}

TEST_F(Placement, AGroupGoesOnlyWhenThreeAreLaidOutAndTheOldestIsEmpty) {
    Use({"3", "3"});
    LayOut(2);
    props->RecycleGroup();
    EXPECT_EQ(props->groupList.size(), 2u) << "fewer than three: kept, even empty";
    LayOut(1);
    player->moveLen = 0.0f;
    props->CreateItem();  // the first coin, at 400, is spawned into the oldest group
    props->RecycleGroup();
    EXPECT_EQ(props->groupList.size(), 3u) << "the oldest still holds its coin";
    player->moveLen = 600.01f;
    props->RecycleItem();
    props->RecycleGroup();
    EXPECT_EQ(props->groupList.size(), 2u);
    EXPECT_EQ(props->itemContentListIndex, 0) << "the entries spawned so far leave with it";
    // With the player at 0 the pass spawned the coins at 400 and 800, while 1200 was out of reach.
    // Both spawned entries are cut from the queue, and the index starts again at 0 on the one
    // still waiting.
    EXPECT_EQ(PathZ(), (std::vector<float>{1200}));
    EXPECT_EQ(Spawned(), 1) << "the coin at 800 stays on the road";
}

TEST_F(Placement, EntriesOfAGroupDestroyedByOtherCodeAreSkippedOnceAndNoneIsSpawnedTwice) {
    Use({"1", "3"});
    LayOut(2);
    engine::GameObject::Destroy(props->groupList.front().Get());
    // Lets the destruction take effect, so the handle to the group is null when the pass runs.
    Step();
    props->CreateItem();
    ASSERT_EQ(Spawned(), 1);
    EXPECT_FLOAT_EQ(props->usingItemContentList[0].pathZ, 700.0f);
    props->CreateItem();
    EXPECT_EQ(Spawned(), 1);
    // Three entries of the lost group were skipped and the coin at 700 was spawned. The index has
    // passed all four, so the second call finds nothing to do.
    EXPECT_EQ(props->itemContentListIndex, 4);
}

TEST_F(Placement, ASpawnedItemDestroyedByOtherCodeIsDroppedWithALogLine) {
    Use({"3", "3"});
    LayOut(1);
    props->CreateItem();
    ASSERT_EQ(Spawned(), 1);
    engine::GameObject::Destroy(props->usingItemContentList[0].selfTrans.Get());
    Step();
    props->RecycleItem();
    EXPECT_EQ(Spawned(), 0);
    EXPECT_TRUE(log.Contains(" some where destroy object"));
}

TEST_F(Placement, TheBoostGroupGoesJustAheadInTableOrderAtMostOncePerTwoHundred) {
    Use({"3", "3"});
    LayOut(1);
    player->moveLen = 50.0f;
    props->InsertGruop();
    // The group starts 100 ahead of the player: 50 + 100 gives 150, and its entries at 10, 20 and
    // 30 land on 160, 170 and 180.
    EXPECT_EQ(PathZ(), (std::vector<float>{160, 170, 180, 400}));
    EXPECT_FLOAT_EQ(props->propGroupTotalLen, 400.0f) << "the boost group does not move the layout on";
    // Only 199 further on than the last boost group, so nothing is added. At 250 the distance is
    // exactly 200, which is enough.
    player->moveLen = 249.0f;
    props->InsertGruop();
    EXPECT_EQ(PathZ().size(), 4u);
    player->moveLen = 250.0f;
    props->InsertGruop();
    // Each boost group goes in where spawning resumes, so the newest comes first.
    EXPECT_EQ(PathZ(), (std::vector<float>{360, 370, 380, 160, 170, 180, 400}));
    props->CreateItem();
    EXPECT_EQ(Spawned(), 7);
}

TEST_F(Placement, ABoxTakesItsIdAndPropFromTheGroupAndAFreshSpawnForgetsThem) {
    Use({"2", "3"});
    LayOut(1);
    props->CreateItem();
    auto* box = props->usingItemContentList[0].selfTrans->GetComponent<zk::RandomProp>();
    ASSERT_NE(box, nullptr);
    // Both values come from the end of the box's entry, 7&16.
    EXPECT_EQ(box->id, 7);
    EXPECT_EQ(box->propId, 16);
    engine::GameObject* object = box->gameObject();
    engine::Pools().Despawn(object);
    engine::GameObject* again = engine::Pools().Get(CreatePropManager::kPoolName).Spawn("Items/RandomBox");
    // The last two checks mean something only if this is the same object, which still carried 7
    // and 16 when it was given back.
    ASSERT_EQ(again, object) << "the pool hands the same box out again";
    EXPECT_EQ(box->id, 0);
    EXPECT_EQ(box->propId, 0);
}

TEST_F(Placement, OneFrameInSixRunsAPassThatLaysOutSpawnsAndTakesBack) {
    Use({"1", "1"});
    props->SetEnabled(true);
    Step();
    EXPECT_EQ(props->groupList.size(), 1u) << "one group per pass";
    EXPECT_EQ(Spawned(), 3) << "its coins lie within reach at once";
    // The pass ran on the first frame. Five idle frames follow and the seventh runs the next one.
    Step(5);
    EXPECT_EQ(props->groupList.size(), 1u);
    Step();
    EXPECT_EQ(props->groupList.size(), 2u);
    EXPECT_EQ(Spawned(), 6);
    player->moveLen = 500.01f;
    // Six frames contain exactly one pass. The coins at 100, 200 and 300 are now more than 200
    // behind, and a third group brings 700, 800 and 900, so the count stays at six and the oldest
    // left is at 400.
    Step(6);
    ASSERT_EQ(Spawned(), 6) << "three went back behind the car, three more came ahead";
    EXPECT_FLOAT_EQ(props->usingItemContentList.front().pathZ, 400.0f);
}

}  // namespace
