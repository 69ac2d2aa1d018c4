#pragma once
// A clean world for one test: a fresh data folder, every game singleton and the scene switches
// reset, the settings read from that folder, and a recorder of what the game reports. Everything is
// reset again when it goes, so the next test starts from the same place.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempDir.h"
#include "tests/support/game/GameReportRecorder.h"

namespace zk::test {

class CleanWorld {
public:
    // dataDir: another run's folder to start on what it left; empty for a fresh one.
    explicit CleanWorld(std::filesystem::path dataDir = {});
    ~CleanWorld();
    CleanWorld(const CleanWorld&) = delete;
    CleanWorld& operator=(const CleanWorld&) = delete;

    // A new process on the same data folder: the singletons dropped, the settings read again.
    void Restart();

    const std::filesystem::path& DataDir() const { return dataPath_; }
    GameReportRecorder& Report() { return report_; }

private:
    TempDir fresh_;
    std::filesystem::path dataPath_;
    GameReportRecorder report_;
    GameReportScope reportScope_{report_};
};

// A test fixture that starts each case in a clean world.
class CleanWorldTest : public ::testing::Test {
protected:
    CleanWorld world;
};

}  // namespace zk::test
