#pragma once
// Boots the real game headless in a clean world (fresh data folder, fixed clock and seed, no window, no sound)
// and drives it the way a player would.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "tests/support/game/CleanWorld.h"
#include "foundation/UISceneModuleType.h"

namespace zk::test {

struct HarnessOptions {
    std::uint64_t seed = 7;
    engine::DateTime clock{2026, 12, 22, 10, 0, 0, 0};
    bool boot = true;  // start the first scene at once
    // Another run's data folder, to start the game again on what it left (empty: a fresh one).
    std::filesystem::path dataDir;
    // A player who accepted the privacy terms on an earlier start; false shows the consent panel.
    bool consentGiven = true;
    // A player who finished a race on an earlier start; false is a new player, whom the menu's
    // tutorial step meets first.
    bool racedBefore = true;
    // The desktop's house ads; off, the ad network has nothing to show and no card covers a screen.
    bool houseAds = false;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    engine::Runtime& runtime() { return *runtime_; }
    const std::filesystem::path& dataDir() const { return world_.DataDir(); }
    // What the game has reported since the harness started.
    GameReportRecorder& Report() { return world_.Report(); }

    void RunFrames(int frames) { driver_->RunFrames(frames); }
    // Runs until the condition holds; false (and the test should fail) after maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        return driver_->RunUntil(condition, maxFrames);
    }
    // Holds a key for one frame.
    void PressKey(engine::Key key);
    void AdvanceClock(double seconds) { engine::Clock::Advance(seconds); }

    // Taps the widget at the object path if a player could: visible and on a layer that
    // receives touches. Returns "" on success, else why not. Runs one frame.
    std::string Tap(const std::string& path);
    // From the main menu into the selected level's race as a player taps it: the level map, the
    // level panel (given its opening frames), the race button. "" on success, else the first refusal.
    std::string TapIntoRace();
    // Name of the scene that is active now.
    std::string SceneName();
    // The module that is current in the active scene's screen manager (nothing before one exists).
    std::optional<UISceneModuleType> CurrentModule() const;
    // The bytes of the save file as it is on disk now ("" if there is none).
    std::string SavedRecord() const;

    // What a player sees: the menu's main screen, or a race screen, with the loading page gone.
    static bool MenuShown();
    static bool RaceOpen(UISceneModuleType module);
    static bool RaceShown() { return RaceOpen(UISceneModuleType::GamePlayerUI); }

private:
    CleanWorld world_;  // first in, last out: the runtime goes before the world is reset
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

}  // namespace zk::test
