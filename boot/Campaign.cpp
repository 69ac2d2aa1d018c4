#include "boot/Campaign.h"

#include <algorithm>
#include <cmath>

#include "boot/GameSceneRace.h"
#include "meta/HeroRoster.h"
#include "player/PlayerData.h"
#include "player/Stamina.h"
#include "race_screens/RaceResultStore.h"

namespace zk {
namespace {

CampaignLevel& LevelEntry(std::vector<CampaignLevel>& levels, int level) {
    for (CampaignLevel& entry : levels)
        if (entry.level == level) return entry;
    CampaignLevel entry;
    entry.level = level;
    levels.push_back(entry);
    return levels.back();
}

// Pays for a race as the level panel's start does. With no stamina the player waits: the clock
// moves on to the next point. Returns the seconds waited.
int PayForRace(Stamina& stamina) {
    stamina.Recover();
    int waited = 0;
    while (stamina.Count() < 1) {
        const int wait = std::max(1, stamina.SecondsToNextPoint().value_or(Stamina::kRecoverSeconds));
        engine::Clock::Advance(wait);
        waited += wait;
        stamina.Recover();
    }
    stamina.Spend();
    return waited;
}

// Campaigns of neighbouring seeds would otherwise race the same seeds one race apart.
std::uint64_t FirstRaceSeed(std::uint64_t seed) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return (z ^ (z >> 31)) >> 32;  // small enough for any JSON reader to keep exact
}

engine::json::Value Rounded(double value) { return engine::json::Value(std::round(value * 1000.0) / 1000.0); }

// What a new player does with coins between races: the racing hero's next levels, as far as the
// money goes, bought the way the hero screen buys them.
int UpgradeRacingHero(PlayerData& player) {
    HeroRoster roster;
    roster.Build();
    const int at = roster.IndexOfType(player.GetSelectedModel() / 100);
    if (at < 0) return 0;
    roster.SetModelIndex(at);
    int bought = 0;
    while (roster.CurrentOwned() && roster.UpgradeModelEvent()) ++bought;
    if (bought > 0) player.SetSelectedModel(roster.CurrentId());
    return bought;
}

}  // namespace

CampaignSummary RunCampaign(const CampaignOptions& options, const std::function<void(const CampaignRace&)>& onRace) {
    CampaignSummary summary;
    summary.seed = options.seed;
    // Past the cap the challenge level stands still, so a later level could never be won.
    summary.until = std::clamp(options.until, 1, std::max(1, ChallengeLevelCap()));
    engine::Clock::SetFixed(options.start);
    PlayerData& player = PlayerData::Instance();
    Stamina stamina(player);

    for (int i = 0; i < options.maxRaces && !summary.done; ++i) {
        const int level = player.GetCurrentChallengeLevel();
        CampaignRace race;
        race.index = i + 1;
        race.waitedSeconds = PayForRace(stamina);
        race.staminaLeft = stamina.Count();
        // What the level panel stores before the game scene loads.
        player.SetSelectedLevel(level);
        player.SetGameMode("Level");

        SimOptions sim;
        sim.level = level;
        sim.hero = player.GetSelectedModel();
        sim.seed = FirstRaceSeed(options.seed) + static_cast<std::uint64_t>(i);
        sim.maxSeconds = options.maxSeconds;
        sim.powerups = options.powerups;
        race.race = RunRaceInGameScene(sim);
        if (!race.race.ok) {
            summary.ok = false;
            summary.error = "level " + std::to_string(level) + ": " + race.race.error;
            break;
        }
        // The clock runs while the player races, and stamina comes back meanwhile.
        engine::Clock::Advance(race.race.sceneSeconds);
        const StoredResult stored = StoreLevelResult(player, race.race.finished);
        race.coinsCredited = stored.coins;
        race.challengeLevel = player.GetCurrentChallengeLevel();
        if (options.upgrades) race.upgrades = UpgradeRacingHero(player);

        const bool won = race.race.finished.isWin;
        CampaignLevel& entry = LevelEntry(summary.levels, level);
        ++entry.races;
        entry.wins += won ? 1 : 0;
        entry.coins += stored.coins;
        entry.raceTime += race.race.raceTime;
        entry.staminaWait += race.waitedSeconds;
        ++summary.races;
        if (won) {
            ++summary.wins;
            summary.reached = std::max(summary.reached, level);
            summary.done = level >= summary.until;
        }
        if (onRace) onRace(race);
    }
    summary.challengeLevel = player.GetCurrentChallengeLevel();
    if (summary.ok && !summary.done) summary.stuckLevel = summary.challengeLevel;
    for (CampaignLevel& entry : summary.levels) entry.stars = player.GetLevelStarState(entry.level);
    return summary;
}

engine::json::Value CampaignRaceJson(const CampaignRace& race) {
    engine::json::Value line = ToJsonValue(race.race);
    line["campaign_race"] = race.index;
    line["stamina"] = race.staminaLeft;
    line["waited_seconds"] = race.waitedSeconds;
    line["coins_credited"] = race.coinsCredited;
    line["challenge_level"] = race.challengeLevel;
    line["upgrades"] = race.upgrades;
    return line;
}

engine::json::Value CampaignSummaryJson(const CampaignSummary& s) {
    using engine::json::Value;
    Value body = Value::object();
    body["seed"] = s.seed;
    body["until"] = s.until;
    body["races"] = s.races;
    body["wins"] = s.wins;
    body["reached"] = s.reached;
    body["challenge_level"] = s.challengeLevel;
    body["done"] = s.done;
    int coins = 0;
    double raceTime = 0.0;
    std::int64_t wait = 0;
    Value levels = Value::array();
    Value stuck = nullptr;
    for (const CampaignLevel& l : s.levels) {
        Value entry = Value::object();
        entry["level"] = l.level;
        entry["races"] = l.races;
        entry["wins"] = l.wins;
        entry["stars"] = l.stars;
        entry["coins"] = l.coins;
        entry["race_time"] = Rounded(l.raceTime);
        entry["stamina_wait"] = l.staminaWait;
        levels.push_back(entry);
        coins += l.coins;
        raceTime += l.raceTime;
        wait += l.staminaWait;
        if (l.level == s.stuckLevel) stuck = Value{{"level", l.level}, {"races", l.races}, {"wins", l.wins}};
    }
    if (s.stuckLevel > 0 && stuck.is_null()) stuck = Value{{"level", s.stuckLevel}, {"races", 0}, {"wins", 0}};
    body["stuck"] = stuck;
    body["coins"] = coins;
    body["race_time"] = Rounded(raceTime);
    body["stamina_wait"] = wait;
    if (!s.ok) body["error"] = s.error;
    body["levels"] = levels;
    Value line = Value::object();
    line["summary"] = body;
    return line;
}

}  // namespace zk
