/*
 * Plays whole campaigns, race after race, on a clean player record and checks the reports against
 * the record's own rules. Play() sets up the world, lets a test change the record, runs the
 * campaign, and collects each race both as data and as a line of JSON, with the summary last.
 * Until() supplies the usual options: a target level, a fixed seed and a limit on races. The tests
 * then cover progress and replay, upgrades, the summary's sums, waiting for stamina, and a race
 * that cannot be set up.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/json/Json.h"
#include "boot/Campaign.h"
#include "player/PlayerData.h"
#include "tests/support/game/CleanWorld.h"

using zk::CampaignOptions;
using zk::CampaignRace;
using zk::CampaignSummary;
using zk::ItemType;
using zk::PlayerData;

namespace {

// `lines` holds the JSON of every race in order and then that of the summary, so two campaigns can
// be compared whole and lines.back() is always the summary.
struct Played {
    std::vector<std::string> lines;
    std::vector<CampaignRace> races;
    CampaignSummary summary;
};

// A campaign from a fresh record, with `prepare` changing the record first.
Played Play(const CampaignOptions& options, void (*prepare)(PlayerData&) = nullptr) {
    Played out;
    // Must exist before `prepare` touches the record and must outlive the campaign, which plays on
    // that record. It goes when Play() returns, so anything a test needs from the record itself
    // has to be read inside such a scope.
    zk::test::CleanWorld world;
    if (prepare) prepare(PlayerData::Instance());
    out.summary = zk::RunCampaign(options, [&](const CampaignRace& race) {
        out.lines.push_back(engine::json::Write(zk::CampaignRaceJson(race)));
        out.races.push_back(race);
    });
    out.lines.push_back(engine::json::Write(zk::CampaignSummaryJson(out.summary)));
    // Hands the clock back to the system, so the next test does not start on this campaign's time.
    engine::Clock::UseSystem();
    return out;
}

// The seed is the same unless a test asks for another, which is what makes a campaign repeatable.
// The limit of 60 races ends a campaign that keeps losing.
CampaignOptions Until(int level, std::uint64_t seed = 3) {
    CampaignOptions o;
    o.until = level;
    o.seed = seed;
    o.maxRaces = 60;
    return o;
}

TEST(Campaign, PlaysToLevelEightRetryingLossesAndReplaysExactly) {
    const Played first = Play(Until(8));
    const CampaignSummary& s = first.summary;
    ASSERT_TRUE(s.ok) << s.error;
    ASSERT_TRUE(s.done) << "stuck at level " << s.stuckLevel << "\n" << first.lines.back();
    EXPECT_EQ(s.reached, 8);
    EXPECT_EQ(s.challengeLevel, 9);
    EXPECT_EQ(s.stuckLevel, 0);
    EXPECT_EQ(s.wins, 8);

    // Each race is the level the record had opened: a loss races it again, a win opens the next.
    // The hero is the one the player starts with, raised by the levels bought between races.
    int open = 1, hero = 101;
    for (const CampaignRace& race : first.races) {
        EXPECT_EQ(race.race.level, open) << "race " << race.index;
        EXPECT_EQ(race.race.hero, hero) << "race " << race.index;
        // Added after the hero check, because upgrades are bought once the race is over and first
        // show in the next one. Two levels bought after the first race make hero 101 race as 103.
        hero += race.upgrades;
        if (race.race.result == "win") ++open;
        // The level reported with a race is the one open after it, so `open` is raised first on a
        // win.
        EXPECT_EQ(race.challengeLevel, open) << "race " << race.index;
        if (race.race.result != "win") {
            EXPECT_EQ(race.coinsCredited, 0) << "race " << race.index;
        }
    }
    ASSERT_EQ(s.levels.size(), 8u);
    int races = 0;
    for (const zk::CampaignLevel& level : s.levels) {
        // A level is left as soon as it is won, so it has exactly one win however many races it
        // took.
        EXPECT_EQ(level.wins, 1) << level.level;
        EXPECT_GE(level.races, 1) << level.level;
        races += level.races;
    }
    EXPECT_EQ(races, s.races);
    EXPECT_EQ(static_cast<int>(first.races.size()), s.races);

    // The same options on a fresh record must give the same text for every race and for the
    // summary, so anything that depends on real time or on leftover state shows up here.
    const Played second = Play(Until(8));
    EXPECT_EQ(first.lines, second.lines);
}

TEST(Campaign, WithoutUpgradesTheStartingHeroRacesThroughout) {
    CampaignOptions options = Until(5);
    options.upgrades = false;
    const Played played = Play(options);
    ASSERT_FALSE(played.races.empty());
    for (const CampaignRace& race : played.races) {
        EXPECT_EQ(race.race.hero, 101) << "race " << race.index;
        EXPECT_EQ(race.upgrades, 0);
    }
}

TEST(Campaign, CoinsGoIntoTheRacingHerosNextLevelsAsFarAsTheyPay) {
    const Played played = Play(Until(8));
    int bought = 0;
    for (const CampaignRace& race : played.races) bought += race.upgrades;
    EXPECT_GT(bought, 0) << "eight levels' coins paid for no upgrade";
}

// The summary's per-level figures are what the record holds and what the races added up to.
TEST(Campaign, SummaryAddsUpTheRacesAndTheRecord) {
    Played played;
    std::vector<int> stars;
    {
        // Sets up its own world instead of calling Play(), because the stars have to be read from
        // the record while that world still stands.
        zk::test::CleanWorld world;
        played.summary = zk::RunCampaign(Until(3), [&](const CampaignRace& race) { played.races.push_back(race); });
        for (int level = 1; level <= 3; ++level) stars.push_back(PlayerData::Instance().GetLevelStarState(level));
        engine::Clock::UseSystem();
    }
    ASSERT_TRUE(played.summary.done) << "stuck at level " << played.summary.stuckLevel;
    for (const zk::CampaignLevel& level : played.summary.levels) {
        int coins = 0;
        for (const CampaignRace& race : played.races)
            if (race.race.level == level.level) coins += race.coinsCredited;
        // Coins are summed over all races of the level. Lost tries add 0, so retries do not change
        // the figure.
        EXPECT_EQ(level.coins, coins) << level.level;
        // Stars were collected from level 1 on, so level 3 is at index 2.
        EXPECT_EQ(level.stars, stars[level.level - 1]) << level.level;
    }
    const auto line = zk::CampaignSummaryJson(played.summary);
    const auto& body = line["summary"];
    for (const char* key : {"races", "wins", "reached", "challenge_level", "done", "stuck", "coins", "race_time",
                            "stamina_wait", "levels"})
        EXPECT_TRUE(body.contains(key)) << key;
    // `stuck` is null for a finished campaign. For an unfinished one it is an object that names
    // the level.
    EXPECT_TRUE(body["stuck"].is_null());
    EXPECT_EQ(body["levels"][0]["races"], played.summary.levels[0].races);
}

TEST(Campaign, OutOfStaminaWaitsForTheNextPointAndTheRaceLimitSaysWhereItStopped) {
    // Level 40 cannot be reached in three races, so the race limit is what ends this campaign.
    CampaignOptions o = Until(40);
    o.maxRaces = 3;
    const Played played = Play(o, [](PlayerData& p) { p.SetItemNum(ItemType::Strength, 0); });
    const CampaignSummary& s = played.summary;
    ASSERT_TRUE(s.ok) << s.error;
    ASSERT_EQ(played.races.size(), 3u);
    // No stamina and the timing starting now: a whole step's wait. After that each race's own time
    // counts towards the next point, so the wait is shorter but never none.
    EXPECT_EQ(played.races[0].waitedSeconds, 300);
    std::int64_t waited = 0;
    for (const CampaignRace& race : played.races) {
        // The one point waited for is spent by the race at once, so every race starts with another
        // wait of at most one 300-second step.
        EXPECT_EQ(race.staminaLeft, 0) << race.index;
        EXPECT_GT(race.waitedSeconds, 0) << race.index;
        EXPECT_LE(race.waitedSeconds, 300) << race.index;
        waited += race.waitedSeconds;
    }
    std::int64_t counted = 0;
    for (const zk::CampaignLevel& level : s.levels) counted += level.staminaWait;
    // Each wait is booked to the level it was for, and together the levels must account for all
    // the time waited.
    EXPECT_EQ(counted, waited);
    EXPECT_FALSE(s.done);
    // The campaign is stuck at the level open next, the one it would have raced had the limit
    // allowed it.
    EXPECT_EQ(s.stuckLevel, s.challengeLevel);
    const auto body = zk::CampaignSummaryJson(s)["summary"];
    EXPECT_EQ(body["stuck"]["level"], s.challengeLevel);
    EXPECT_EQ(body["stamina_wait"], waited);
}

TEST(Campaign, FullStaminaPaysWithoutWaiting) {
    CampaignOptions o = Until(40);
    o.maxRaces = 2;
    const Played played = Play(o);
    ASSERT_EQ(played.races.size(), 2u);
    EXPECT_EQ(played.races[0].waitedSeconds, 0);
    // A race costs one point, so 9 left after the first means it began with 10.
    EXPECT_EQ(played.races[0].staminaLeft, 9);
    EXPECT_EQ(played.races[1].waitedSeconds, 0);
}

TEST(Campaign, ARaceThatCannotBeSetUpStopsItAndSaysWhy) {
    // The record selects a hero that cannot be raced, so setting up the first race fails. No race
    // is reported, yet the summary line is still written and carries the reason.
    const Played played = Play(Until(8), [](PlayerData& p) { p.SetSelectedModel(999); });
    EXPECT_FALSE(played.summary.ok);
    EXPECT_NE(played.summary.error.find("hero 999"), std::string::npos) << played.summary.error;
    EXPECT_TRUE(played.races.empty());
    EXPECT_NE(played.lines.back().find("hero 999"), std::string::npos) << played.lines.back();
}

}  // namespace
