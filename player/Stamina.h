#pragma once
// Stamina, the inventory item Strength, which pays for level races: one point comes back every
// 300 s up to 10, timed from the recover moment kept in the record, so it also comes back while
// the game is closed. Stateless over the record and the clock, so any caller may ask at any time.
#include <optional>

namespace zk {

class PlayerData;

class Stamina {
public:
    static constexpr int kRecoverSeconds = 300;
    static constexpr int kRecoverLimit = 10;

    explicit Stamina(PlayerData& player) : player_(player) {}

    int Count() const;
    // Adds the points earned since the stored recover moment, never past the limit (stamina
    // bought above it is kept), and keeps the part of a step already waited.
    void Recover();
    // One level start: brings stamina up to date and takes one point. With none, nothing changes.
    bool Spend();
    // Times the next point from now: for a caller that took the first point below full itself.
    void StartCountdownNow();
    // Seconds until the next point comes back, as of the last Recover; none at or above the limit.
    std::optional<int> SecondsToNextPoint() const;

private:
    PlayerData& player_;
};

}  // namespace zk
