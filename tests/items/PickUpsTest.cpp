/*
 * Exercises what a car can collect on the track: coins, random and fixed boxes, speed pads, eggs
 * and the coins of traffic cars. The usual test spawns an item from the pool, passes a car's
 * PropControl to GetItem and reads the outcome from the item's active state, the session's totals
 * and the report of sounds and collected kinds. Two tests leave the collecting to the game itself,
 * through a driving car and through the magnet's flight. Draws are pinned with seeds or, for the
 * bare draw function, with hand-made percent tables.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/resources/PoolManager.h"
#include "items/CreatePropManager.h"
#include "items/DropItemManage.h"
#include "items/PickUps.h"
#include "items/PropControl.h"
#include "player/ExchangeActivityData.h"
#include "race/NormalCarItem.h"
#include "sound/AudioManger.h"
#include "tables/PropConfigData.h"
#include "tests/race/RaceTestScene.h"

namespace {

using zk::AudioManger;
using zk::DropItemManage;

class PickUps : public race_test::RaceWorld {
protected:
    void SetUp() override {
        RaceWorld::SetUp();
        session->gameObject()->AddComponent<DropItemManage>();
        session->gameObject()->AddComponent<AudioManger>();
        player = AddCar("PlayerCar", zk::CarMove::CarType::PlayerCar, 0.0f, 0.0f);
        rival = AddCar("Rival", zk::CarMove::CarType::OpponentCar, 0.0f, 8.0f);
        // Both cars start out not running, so a test that calls GetItem itself decides who
        // collects; the driving test switches the player's car on again.
        for (zk::CarMove* car : {player, rival}) car->isRunning = false;
        playerProps = player->GetComponent<zk::PropControl>();
        rivalProps = rival->GetComponent<zk::PropControl>();
        playerProps->isPlayer = true;
    }
    // The source outlives a single test, and one test stores a lambda that refers to its own local
    // variable, so it has to be cleared before the next test can call it.
    void TearDown() override { zk::ExchangeActivityData::ActivityEnabledSource() = {}; }

    // Places the object before Init runs, because Init may already decide its state, as with an
    // egg that switches itself off. The result is null when the pool has no such object or the
    // object lacks the component. The pool may hand back an object used earlier in the same test.
    template <typename T>
    T* Spawn(const std::string& name, float len = 50.0f, float xOffset = 0.0f) {
        engine::GameObject* object = engine::Pools().Get(zk::CreatePropManager::kPoolName).Spawn("Items/" + name);
        if (!object) return nullptr;
        object->transform().SetPosition(road->GetPointByLen(len, xOffset));
        T* item = object->GetComponent<T>();
        if (item) item->Init();
        return item;
    }
    int Collected(const std::string& kind) {
        return static_cast<int>(std::count(world.Report().collected.begin(), world.Report().collected.end(), kind));
    }
    // Steps with the race paused or running, for the given seconds of the loop.
    void Run(float seconds) { Step(static_cast<int>(seconds / engine::Runtime::kFixedDelta + 0.5f)); }

    zk::CarMove* player = nullptr;
    zk::CarMove* rival = nullptr;
    zk::PropControl* playerProps = nullptr;
    zk::PropControl* rivalProps = nullptr;
};

TEST(RandomDraw, ARollTakesTheFirstPropWhoseRunningPercentReachesIt) {
    // Slot i holds the percent of prop 14 + i, so the twelve slots cover the ids 14 to 25.
    std::array<int, 12> halves{};
    halves[1] = 50;  // 15
    halves[2] = 50;  // 16
    struct Case {
        int roll;
        int prop;
    };
    // The running sum is 0 after prop 14, 50 after 15 and 100 after 16. A roll of 50 is reached at
    // 15, while 51 has to go on to 16.
    for (auto [roll, prop] : {Case{1, 15}, Case{50, 15}, Case{51, 16}, Case{100, 16}})
        EXPECT_EQ(DropItemManage::DrawProp(roll, halves), prop) << roll;
    // When no sum reaches the roll, the draw falls back to 14, even though that prop has no
    // percent of its own.
    const std::array<int, 12> none{};
    for (int roll : {1, 50, 100}) EXPECT_EQ(DropItemManage::DrawProp(roll, none), 14) << roll;
    std::array<int, 12> short_{};
    short_[11] = 60;  // 25, the rest left to the fallback
    EXPECT_EQ(DropItemManage::DrawProp(60, short_), 25);
    EXPECT_EQ(DropItemManage::DrawProp(61, short_), 14);
}

TEST_F(PickUps, TheTableWeightsBecomeWholePercentsOnce) {
    DropItemManage* drops = DropItemManage::Instance();
    const auto& percents = drops->Percents(true);
    const zk::PropConfigData& props = zk::PropConfigData::Instance();
    int sum = 0;
    for (int id = 14; id <= 25; ++id) {
        // Each weight is rounded by itself: 0.125, for example, would become 13. Several weights
        // rounded up could therefore push the sum over 100 although the weights add up to 1, which
        // is why the sum is checked as well.
        EXPECT_EQ(percents[static_cast<std::size_t>(id - 14)], static_cast<int>(std::lround(props.GetPropRate(id) * 100.0f))) << id;
        sum += percents[static_cast<std::size_t>(id - 14)];
    }
    EXPECT_LE(sum, 100) << "weights over 1 would leave the last props undrawable";
}

TEST_F(PickUps, DrawsOverManySeedsGiveEveryWeightedPropAndNothingElse) {
    DropItemManage* drops = DropItemManage::Instance();
    for (bool isPlayer : {true, false}) {
        std::map<int, int> seen;
        // A fixed range of seeds makes the sweep repeatable. Over 4000 draws a prop of one percent
        // is expected about 40 times, so one that never turns up points to the draw and not to bad
        // luck.
        for (std::uint64_t seed = 1; seed <= 4000; ++seed) {
            engine::Random::Seed(seed);
            ++seen[drops->GetRandomPropId(isPlayer)];
        }
        const auto& percents = drops->Percents(isPlayer);
        for (int id = 14; id <= 25; ++id) {
            const bool weighted = percents[static_cast<std::size_t>(id - 14)] > 0;
            EXPECT_EQ(seen.count(id) > 0, weighted) << id << (isPlayer ? " player" : " computer");
        }
        for (const auto& [id, n] : seen) EXPECT_TRUE(id >= 14 && id <= 25) << id;
    }
}

TEST_F(PickUps, ACoinPaysThePlayerTimesTheMultiplierAndOnlyThePlayer) {
    session->curMulti = 2;
    auto* coin = Spawn<zk::CoinProp>("CoinBig");
    ASSERT_NE(coin, nullptr);
    coin->GetItem(playerProps);
    // The expected sum comes from the prop table, not from a number written here, so a table value
    // of 5 would have to pay 10.
    EXPECT_EQ(session->curCoin(), 2 * zk::PropConfigData::Instance().GetAddCoin(coin->id));
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(world.Report().Count(AudioManger::SoundName::GetCoin), 1);

    const int before = session->curCoin();
    // The number of sounds is noted beforehand, because the rival's pick-up must add neither coins
    // nor a sound.
    const auto sounds = world.Report().sounds.size();
    auto* other = Spawn<zk::CoinProp>("CoinSmall");
    other->GetItem(rivalProps);
    EXPECT_FALSE(other->gameObject()->activeSelf()) << "an opponent still takes it off the road";
    EXPECT_EQ(session->curCoin(), before);
    EXPECT_EQ(world.Report().sounds.size(), sounds);

    auto* untouched = Spawn<zk::CoinProp>("CoinSmall");
    untouched->GetItem(nullptr);
    EXPECT_TRUE(untouched->gameObject()->activeSelf()) << "a coin needs a car";
}

TEST_F(PickUps, ACoinOfIdZeroPlaysAndFliesButPaysNothing) {
    auto* coin = Spawn<zk::CoinProp>("CoinSmall");
    coin->id = 0;
    coin->GetItem(playerProps);
    EXPECT_EQ(session->curCoin(), 0);
    // The pick-up is reported although nothing was paid, so the collected count does not depend on
    // the coin's value.
    EXPECT_EQ(Collected("Coin"), 1);
    EXPECT_FALSE(world.Report().sounds.empty());
}

TEST_F(PickUps, QuickSmallCoinsClimbTheLadderAndAPauseStartsItAgain) {
    std::vector<std::string> expected;
    for (int i = 0; i < 18; ++i) {
        Spawn<zk::CoinProp>("CoinSmall")->GetItem(playerProps);
        // The ladder runs from Get0 to Get14 and then stays on its top step: the coins with i from
        // 14 to 17 all expect Get14.
        expected.push_back("Get" + std::to_string(std::min(i, 14)));
        Run(0.1f);
    }
    // Together with the 0.1 s after the last coin this leaves a gap of 0.7 s, long enough to send
    // the ladder back to Get0, while gaps of 0.1 s keep it climbing.
    Run(0.6f);
    for (int i = 0; i < 2; ++i) {
        Spawn<zk::CoinProp>("CoinSmall")->GetItem(playerProps);
        expected.push_back("Get" + std::to_string(i));
        Run(0.1f);
    }
    EXPECT_EQ(world.Report().sounds, expected);
}

TEST_F(PickUps, ABoxGrantsItsDrawAndComesBackAfterThreeSecondsOfRaceTime) {
    auto* box = Spawn<zk::RandomProp>("RandomBox");
    ASSERT_NE(box, nullptr);
    engine::Random::Seed(3);
    box->GetItem(playerProps);
    // Only the range is checked, not a certain prop, so a change to the weights in the table does
    // not break this test.
    EXPECT_GE(playerProps->curHavePropId, 14);
    EXPECT_LE(playerProps->curHavePropId, 25);
    EXPECT_EQ(box->id, playerProps->curHavePropId);
    EXPECT_TRUE(box->gameObject()->activeSelf()) << "the box stays; only its look and volume go";
    for (engine::Transform* child : box->transform().children()) EXPECT_FALSE(child->gameObject()->activeSelf());
    EXPECT_EQ(world.Report().Count(AudioManger::SoundName::GetScore), 1);

    Run(1.0f);
    session->SetIsPause(true);
    Run(10.0f);
    session->SetIsPause(false);
    // Race time since the pick-up is now 1.0 + 1.9 = 2.9 s, just short of three; the 0.2 s that
    // follow bring it to 3.1 s.
    Run(1.9f);
    for (engine::Transform* child : box->transform().children())
        EXPECT_FALSE(child->gameObject()->activeSelf()) << "the paused ten seconds do not count";
    Run(0.2f);
    for (engine::Transform* child : box->transform().children()) EXPECT_TRUE(child->gameObject()->activeSelf());
}

TEST_F(PickUps, ABoxFixedByTheGroupAlwaysGrantsItsProp) {
    auto* box = Spawn<zk::RandomProp>("RandomBox");
    zk::ItemOtherInfo::SetOtherInfoOfTrans(box->gameObject(), "7&16");
    // Different seeds must lead to the same prop, which shows that the draw has no say once the
    // box carries its own number, the 16 after the ampersand.
    for (std::uint64_t seed : {1, 2, 3}) {
        engine::Random::Seed(seed);
        box->Init();
        box->GetItem(rivalProps);
        EXPECT_EQ(rivalProps->curHavePropId, 16);
    }
}

TEST_F(PickUps, APooledBoxDrawnTwiceNeverShowsItsOldProp) {
    auto* box = Spawn<zk::RandomProp>("RandomBox");
    zk::ItemOtherInfo::SetOtherInfoOfTrans(box->gameObject(), "7&16");
    box->GetItem(playerProps);
    engine::GameObject* object = box->gameObject();
    engine::Pools().Despawn(object);
    auto* again = Spawn<zk::RandomProp>("RandomBox");
    // The pool has to return the very same box, or the checks for leftovers from its first use
    // would prove nothing.
    ASSERT_EQ(again, box);
    EXPECT_EQ(again->propId, 0);
    EXPECT_EQ(again->id, 0);
    for (engine::Transform* child : again->transform().children()) EXPECT_TRUE(child->gameObject()->activeSelf());
    engine::Random::Seed(11);
    // This draw predicts the box's own: after the same seed both take the same random numbers. It
    // passes false because the rival, not the player, collects the box, and the two have separate
    // percents.
    const int expected = DropItemManage::Instance()->GetRandomPropId(false);
    engine::Random::Seed(11);
    again->GetItem(rivalProps);
    EXPECT_EQ(rivalProps->curHavePropId, expected);
}

TEST_F(PickUps, AFixedBoxGrantsThePropOfItsIdAndLeaves) {
    struct Case {
        const char* name;
        int prop;
    };
    for (auto [name, prop] : {Case{"SpeedUpBox", 11}, Case{"FlyBombBox", 12}, Case{"ShieldBox", 13}}) {
        auto* box = Spawn<zk::CommonProp>(name);
        ASSERT_NE(box, nullptr) << name;
        // Without a car the box is not used up, so the rival can still take it two lines further
        // on.
        box->GetItem(nullptr);
        EXPECT_TRUE(box->gameObject()->activeSelf()) << name;
        box->GetItem(rivalProps);
        // No time passes between the cases, so from the second one on the new prop also has to
        // replace the one the rival still holds.
        EXPECT_EQ(rivalProps->curHavePropId, prop) << name;
        EXPECT_FALSE(box->gameObject()->activeSelf()) << name;
    }
}

TEST_F(PickUps, ASpeedPadStaysForEveryCarAndCountsThePlayers) {
    auto* pad = Spawn<zk::SpeedUpProp>("SpeedPad");
    pad->GetItem(playerProps);
    pad->GetItem(rivalProps);
    pad->GetItem(playerProps);
    EXPECT_TRUE(pad->gameObject()->activeSelf());
    // Three cars' passes, but the rival's is not counted.
    EXPECT_EQ(Collected("SpeedPad"), 2);
    EXPECT_TRUE(playerProps->isSpeedAdd) << "a pad gives a second of extra speed";
    EXPECT_TRUE(rivalProps->isSpeedAdd);
    Run(1.2f);
    EXPECT_FALSE(playerProps->isSpeedAdd);
}

TEST_F(PickUps, EggsAreThePlayersAndTheMagnetsFlightCollectsThem) {
    zk::ExchangeActivityData::ActivityEnabledSource() = [] { return true; };
    auto* egg = Spawn<zk::ColorEggProp>("ColorEggItem");
    egg->gameObject()->SetActive(true);  // whatever the chance said
    egg->GetItem(rivalProps);
    EXPECT_TRUE(egg->gameObject()->activeSelf());
    EXPECT_EQ(session->curEggCount, 0);
    // For an egg, a missing car stands for the player's magnet and is paid; a coin or a fixed box
    // ignores the same call.
    egg->GetItem(nullptr);
    EXPECT_FALSE(egg->gameObject()->activeSelf());
    EXPECT_EQ(session->curEggCount, 1);
    EXPECT_EQ(world.Report().Count(AudioManger::SoundName::GetCoin), 1);
}

TEST_F(PickUps, AnEggStaysOnTheTrackOnlyWhileTheActivityIsOnAndByItsChance) {
    bool on = false;
    // The lambda refers to the local flag, so setting it later switches the activity on without
    // installing a new source.
    zk::ExchangeActivityData::ActivityEnabledSource() = [&on] { return on; };
    int stayed = 0;
    for (int i = 0; i < 200; ++i)
        if (Spawn<zk::ColorEggProp>("ColorEggItem")->gameObject()->activeSelf()) ++stayed;
    EXPECT_EQ(stayed, 0);
    on = true;
    engine::Random::Seed(5);
    stayed = 0;
    for (int i = 0; i < 1000; ++i)
        if (Spawn<zk::ColorEggProp>("ColorEggItem")->gameObject()->activeSelf()) ++stayed;
    const float chance = zk::ExchangeActivityData::Instance().GetProbability();
    EXPECT_FLOAT_EQ(chance, zk::ExchangeActivityData::kDefaultEggChance);
    // With 1000 spawns the standard deviation of the share is at most about 0.016, so the margin
    // of 0.05 is more than three times that.
    EXPECT_NEAR(stayed / 1000.0f, chance, 0.05f);
}

TEST_F(PickUps, DrivingThroughAPickUpCollectsItThroughTheCarsVolume) {
    auto* coin = Spawn<zk::CoinProp>("CoinSmall", 30.0f);
    player->moveLen = 0.0f;
    player->isRunning = true;
    // At 20 units a second the car can cover 60 in the three seconds, twice the distance to the
    // coin at 30.
    player->speed = player->maxSpeed = 20.0f;
    Run(3.0f);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(Collected("Coin"), 1);
    // The player's PropControl goes on pointing to the coin after it has been switched off.
    EXPECT_EQ(playerProps->item.Get(), coin);
}

TEST_F(PickUps, TheMagnetPullsAPickUpInAndHoldsItWhileThePauseLasts) {
    auto* coin = Spawn<zk::CoinProp>("CoinSmall", 12.0f);
    const engine::Vec3 start = coin->transform().position();
    coin->UseAbsorbAnim(player->gameObject(), 0.0f, 1.0f);
    session->SetIsPause(true);
    Run(1.0f);
    // The positions are compared exactly, since a paused flight may not move the coin at all.
    EXPECT_EQ(coin->transform().position(), start);
    session->SetIsPause(false);
    // Two steps are few enough to catch the coin still in flight and already closer to the car.
    Step(2);
    EXPECT_TRUE(coin->isUseAbsorbing);
    EXPECT_LT(glm::distance(coin->transform().position(), player->transform().position()),
              glm::distance(start, player->transform().position()));
    Run(0.4f);
    EXPECT_FALSE(coin->isUseAbsorbing) << "the flight ends after 0.3 s at most";
    EXPECT_FALSE(coin->gameObject()->activeSelf()) << "it met the car on the way";
    EXPECT_EQ(Collected("Coin"), 1);
}

TEST_F(PickUps, ATrafficCarPaysItsCoinsOnceAndOnlyWhileTheRaceRuns) {
    zk::CarMove* traffic = AddCar("Traffic", zk::CarMove::CarType::NormalCar, 40.0f, 0.0f, false);
    auto* item = traffic->gameObject()->AddComponent<zk::NormalCarItem>();
    item->addCoin = 10;
    session->curMulti = 2;
    item->InitNormalCarPos(40.0f, 0.0f);
    item->AddCoinByID();
    // Ten coins times the multiplier of two make 20, and the second call for the same placement
    // adds nothing.
    item->AddCoinByID();
    EXPECT_EQ(session->curCoin(), 20);
    item->InitNormalCarPos(80.0f, 0.0f);  // placed again by the pool: pays again
    session->SetIsPause(true);
    item->AddCoinByID();
    EXPECT_EQ(session->curCoin(), 20);
    session->SetIsPause(false);
    // The call made during the pause neither paid nor used up the placement's one payment, so this
    // one still brings the total from 20 to 40.
    item->AddCoinByID();
    EXPECT_EQ(session->curCoin(), 40);
}

}  // namespace
