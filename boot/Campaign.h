#pragma once
// A campaign: the levels played in order from the player record as a new player plays them. Each
// race is the record's current challenge level with its selected hero in the real game scene,
// paid for with stamina (when there is none, the clock is moved on to the next point and the wait
// counted), its result stored by the results code of the final score screen; a lost level is
// raced again, a won one opens the next.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/json/Json.h"
#include "boot/RaceSim.h"

namespace zk {

struct CampaignOptions {
    int until = 40;                 // the last level to win
    int maxRaces = 1000;            // races after which the campaign stops where it is
    std::uint64_t seed = 1;         // race i (from 0) uses a seed drawn from this one, plus i
    float maxSeconds = 900.0f;      // race clock at which an unfinished race stops
    bool powerups = true;
    bool upgrades = true;           // spend coins on the racing hero's next levels between races
    // The wall clock when the campaign starts: a fixed moment, so a seed replays exactly.
    engine::DateTime start{2026, 1, 1, 9, 0, 0, 0};
};

struct CampaignRace {
    int index = 0;                  // from 1
    SimResult race;
    int staminaLeft = 0;            // after paying for the race
    int waitedSeconds = 0;          // waited for stamina before it
    int coinsCredited = 0;
    int upgrades = 0;               // levels of the racing hero bought after it
    int challengeLevel = 0;         // the record's, after the result was stored
};

struct CampaignLevel {
    int level = 0;
    int races = 0;
    int wins = 0;
    int stars = 0;                  // as stored in the record at the end
    int coins = 0;                  // credited by its races
    double raceTime = 0.0;          // race clock of all its races
    std::int64_t staminaWait = 0;   // seconds waited for stamina before its races
};

struct CampaignSummary {
    bool ok = true;
    std::string error;              // a race that could not be set up
    std::uint64_t seed = 0;
    int until = 0;
    int races = 0;
    int wins = 0;
    int reached = 0;                // the highest level won
    int challengeLevel = 0;         // the record's at the end
    bool done = false;              // `until` was won
    int stuckLevel = 0;             // the level being raced when the race limit stopped it
    std::vector<CampaignLevel> levels;
};

// Plays from the current player record (PlayerData::Instance). `onRace` sees every race as it ends.
// The clock is left fixed at the campaign's last moment.
CampaignSummary RunCampaign(const CampaignOptions& options,
                            const std::function<void(const CampaignRace&)>& onRace = {});

// The race's line with the campaign's fields added; and the closing line, {"summary": {...}}.
engine::json::Value CampaignRaceJson(const CampaignRace& race);
engine::json::Value CampaignSummaryJson(const CampaignSummary& summary);

}  // namespace zk
