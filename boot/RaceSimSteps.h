#pragma once
// The steps both headless race runners share (the built race scene and the real game scene):
// the selection they race, the main loop until the race ends, and the outcome read back.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "boot/RaceSim.h"
#include "foundation/GameReport.h"

namespace engine {
class Runtime;
}

namespace zk {

class CarManager;
class GameController;
class GameData;

// Points the race selection sources at the options' hero and level until the scope ends.
class SimSelectionScope {
public:
    explicit SimSelectionScope(const SimOptions& options);
    ~SimSelectionScope();
    SimSelectionScope(const SimSelectionScope&) = delete;
    SimSelectionScope& operator=(const SimSelectionScope&) = delete;
};

// Counts what the player collects during a race and passes every report on to the reporter
// that was in place before it.
class SimPickUpCount : public GameReport {
public:
    SimPickUpCount();
    void SoundPlayed(std::string_view name) override { next_.SoundPlayed(name); }
    void MusicPlayed(std::string_view name) override { next_.MusicPlayed(name); }
    void RaceStarted() override { next_.RaceStarted(); }
    void RaceDead() override { next_.RaceDead(); }
    void RaceFinished(bool isWin) override { next_.RaceFinished(isWin); }
    void ItemCollected(std::string_view kind) override;
    void PropUsed(int carId, int propId) override;
    void HitTaken(int carId, int propId) override;

    int boxes = 0;
    int pads = 0;
    // Per car (hero id): prop name and count, in the order first seen.
    using Counts = std::vector<std::pair<std::string, int>>;
    std::map<int, Counts> used, hits;

private:
    static void Count(Counts& counts, int propId);
    GameReport& next_;
    GameReportScope scope_;
};

// Power-ups on or off for the length of a race.
class SimPowerUpsScope {
public:
    explicit SimPowerUpsScope(bool on);
    ~SimPowerUpsScope();
    SimPowerUpsScope(const SimPowerUpsScope&) = delete;
    SimPowerUpsScope& operator=(const SimPowerUpsScope&) = delete;

private:
    bool previous_;
};

// A result naming the options' level, hero and seed; it carries an error when the hero is unknown.
SimResult StartSimResult(const SimOptions& options);
SimResult FailSimResult(SimResult r, std::string error);

// Steps frames until the player finishes or dies, or the race clock reaches the options' limit.
// `slackFrames` covers the frames before the race clock runs.
void RunSimUntilEnd(engine::HeadlessDriver& driver, const GameController& controller, const CarManager& director,
                    const SimOptions& options, std::int64_t slackFrames);

// Reads the outcome; `rank` is the player's place as the runner settled it.
void CollectSimResult(SimResult& r, int rank, const CarManager& director, const GameController& controller,
                      const GameData& session, const engine::Runtime& runtime, const SimPickUpCount& pickUps);

// The level's star missions: the stars of the race and which of the missions were met (none met
// when the race ended before the finish).
void CollectSimMissions(SimResult& r, const SimOptions& options, const GameData& session);

}  // namespace zk
