#pragma once
// What the game tells whoever watches as things happen: the sounds and music asked for, the race
// starting, running out of time and finishing. The game never reads anything back, so its course is
// the same whoever listens; tests put a recorder in place, the game itself keeps the silent default.
#include <string_view>

namespace zk {

class GameReport {
public:
    virtual ~GameReport() = default;

    // Every request, also one that the per-sound cap or a missing clip keeps silent.
    virtual void SoundPlayed(std::string_view /*name*/) {}
    virtual void MusicPlayed(std::string_view /*name*/) {}
    virtual void RaceStarted() {}
    virtual void RaceDead() {}
    virtual void RaceFinished(bool /*isWin*/) {}
    // The player's car collected a pick-up ("Coin", "RandomBox", "CommonBox", "SpeedPad", "ColorEgg").
    virtual void ItemCollected(std::string_view /*kind*/) {}
    // A car (by its hero id) used a power-up, or was hit by one, by prop id.
    virtual void PropUsed(int /*carId*/, int /*propId*/) {}
    virtual void HitTaken(int /*carId*/, int /*propId*/) {}

    // The reporter in place now: one that does nothing unless a GameReportScope replaced it.
    static GameReport& Current();
};

// Puts a reporter in place while it lives and the one before it back afterwards, so scopes nest.
class GameReportScope {
public:
    explicit GameReportScope(GameReport& report);
    ~GameReportScope();
    GameReportScope(const GameReportScope&) = delete;
    GameReportScope& operator=(const GameReportScope&) = delete;

private:
    GameReport* previous_;
};

}  // namespace zk
