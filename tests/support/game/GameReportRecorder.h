#pragma once
// Keeps everything the game reports while it is in place, in order, for a test to read.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/GameReport.h"
#include "sound/AudioManger.h"

namespace zk::test {

class GameReportRecorder : public GameReport {
public:
    void SoundPlayed(std::string_view name) override { sounds.emplace_back(name); }
    void MusicPlayed(std::string_view name) override { music.emplace_back(name); }
    void RaceStarted() override { ++raceStarts; }
    void RaceDead() override { ++raceDeaths; }
    void RaceFinished(bool isWin) override { finishes.push_back(isWin); }
    void ItemCollected(std::string_view kind) override { collected.emplace_back(kind); }
    void PropUsed(int carId, int propId) override { uses.emplace_back(carId, propId); }
    void HitTaken(int carId, int propId) override { hits.emplace_back(carId, propId); }
    int HitsOn(int carId) const {
        return static_cast<int>(std::count_if(hits.begin(), hits.end(), [carId](const auto& h) { return h.first == carId; }));
    }

    int Count(AudioManger::SoundName name) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), AudioManger::SoundText(name)));
    }
    // Whether the last finish was a win (false before any).
    bool LastIsWin() const { return !finishes.empty() && finishes.back(); }
    std::string LastMusic() const { return music.empty() ? std::string() : music.back(); }
    void Clear() { *this = GameReportRecorder(); }

    std::vector<std::string> sounds;
    std::vector<std::string> music;
    int raceStarts = 0;
    int raceDeaths = 0;
    std::vector<bool> finishes;  // won or lost, one entry per finish
    std::vector<std::string> collected;  // pick-ups the player's car took, by kind
    std::vector<std::pair<int, int>> uses, hits;  // (car's hero id, prop id)
};

}  // namespace zk::test
