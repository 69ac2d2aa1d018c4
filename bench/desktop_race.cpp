// The desktop game in its window (the offscreen video driver unless another is set) from a fresh
// data folder: to the main menu, the level information box, then the race button of the level
// with the most track items, every frame drawn and presented as the window's driver does, as
// fast as the machine goes. Two figures:
// - race load: the race button to the first frame of the race's opening sweep. The stamina
//   icon's flight, the loading page's progress animation and the camera's wait before its sweep
//   take a fixed count of frames by design, so the time that count takes at the game's
//   frame-rate target is given next to it (paced_ms), and each stretch's frames and wall time.
// - a whole race of that level to the finish: frames, race seconds and the process's peak
//   resident memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/DesktopDriver.h"
#include "engine/render/Renderer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Settings.h"
#include "engine/ui/UITouch.h"
#include "foundation/SingletonBase.h"
#include "boot/GameBoot.h"
#include "boot/LoadingPage.h"
#include "meta/LevelInfoControllor.h"
#include "online/privacyPolicy.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "race/CarCameraFollow.h"
#include "race/GameController.h"
#include "ui/UIManager.h"

namespace {

// Level 33 places the most items along its track (7 groups, 176 items) over three laps.
constexpr int kMostItemsLevel = 33;

using Clock = std::chrono::steady_clock;

double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        std::getline(status, key);
    }
    return 0;
}

bool MenuShown() {
    zk::UIManager* ui = zk::UIManager::Instance();
    zk::LoadingPage* page = zk::LoadingPage::Instance();
    return ui && page && !page->IsShown() && ui->IsOpen(zk::UISceneModuleType::MainInterface);
}

bool SweepShown() {
    const zk::CarCameraFollow* camera = zk::CarCameraFollow::Instance();
    const zk::LoadingPage* page = zk::LoadingPage::Instance();
    return camera && camera->isStartAnim && page && !page->IsShown();
}

// The game with its window: each Frame() is one frame of the window's driver.
class DesktopGame {
public:
    DesktopGame() {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Log::SetMinLevel(engine::LogLevel::Error);
        engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
        std::string pattern = (std::filesystem::temp_directory_path() / "zk-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        engine::DataFolder::Set(dir_);
        engine::Settings::ReloadInstance();
        zk::SingletonRegistry::ResetAll();
        zk::GlobalConst::ResetForTests();
        engine::Random::Seed(7);
        runtime_ = std::make_unique<engine::Runtime>();
        engine::AppOptions options;
        options.frames = 1;  // each Run is one frame at the game's own frame time
        driver_ = std::make_unique<engine::DesktopDriver>(*runtime_, options);
    }
    ~DesktopGame() {
        driver_.reset();
        runtime_.reset();
        zk::SingletonRegistry::ResetAll();
        engine::DataFolder::Clear();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    bool Open(std::string* error) {
        if (!driver_->Open(error)) return false;
        // A returning player who has accepted the privacy terms: no first-start question or
        // menu tutorial stands between the menu and the race button.
        engine::Settings::Instance().SetInt(zk::privacyPolicy::kConsentKey, zk::privacyPolicy::kAccepted);
        zk::PlayerData::Instance().SetNewPlayerToFalse();
        zk::GameBoot::Start(*runtime_);
        zk::GameBoot::AttachRenderer(*driver_);
        return true;
    }
    // One frame; its wall time in milliseconds.
    double Frame() {
        const Clock::time_point t0 = Clock::now();
        driver_->Run();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    template <typename Condition>
    bool RunUntil(Condition condition, int maxFrames) {
        for (int i = 0; i < maxFrames && !condition(); ++i) Frame();
        return condition();
    }
    // Waits until what has been drawn is on screen.
    void Finish() { driver_->renderer()->Finish(); }
    // Taps as a player would; the tap takes effect in the next frame.
    bool Tap(const char* path) { return static_cast<bool>(engine::Tap(path)); }

    // Menu, level selection, the level panel, set to the level with the most items.
    bool ToRaceButton() {
        if (!RunUntil(MenuShown, 600)) return false;
        zk::PlayerData::Instance().SetCurrentChallengeLevel(kMostItemsLevel);
        if (!Tap("MainInterface/Buttons/LevelSelect")) return false;
        Frame();
        if (!Tap("LevelSelect/Buttons/LevelInfo")) return false;
        for (int i = 0; i < 15; ++i) Frame();
        // The map was drawn for the level stored when the menu loaded; the panel is set to this one.
        if (zk::LevelInfoControllor* panel = zk::LevelInfoControllor::Instance()) panel->InitData(kMostItemsLevel);
        return engine::CanTouch("LevelInfo/Buttons/ToRace").ok;
    }

    // Opens the window, goes to the level's race button and presses it; what went wrong, or "".
    std::string PressRace() {
        std::string why;
        if (!Open(&why)) return "no window: " + why;
        if (!ToRaceButton()) return "the race button of the level information box is not there to press";
        Tap("LevelInfo/Buttons/ToRace");
        return "";
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::DesktopDriver> driver_;
};

void BM_DesktopRaceLoad(benchmark::State& state) {
    for (auto _ : state) {
        DesktopGame game;
        if (const std::string why = game.PressRace(); !why.empty()) {
            state.SkipWithError(why.c_str());
            return;
        }
        int frames = 0;
        double slowest = 0;
        // Where the frames go: the stamina icon's flight before the loading page shows, the page's
        // progress animation while the race scene loads, and the camera's wait before its sweep.
        enum Stretch { Flight, Page, Wait };
        int stretchFrames[3] = {};
        double stretchMs[3] = {};
        Stretch stretch = Flight;
        const Clock::time_point t0 = Clock::now();
        while (!SweepShown() && frames < 2000) {
            const double ms = game.Frame();
            const zk::LoadingPage* page = zk::LoadingPage::Instance();
            const bool pageShown = page && page->IsShown();
            if (stretch == Flight && pageShown) stretch = Page;
            else if (stretch == Page && !pageShown) stretch = Wait;
            ++stretchFrames[stretch];
            stretchMs[stretch] += ms;
            slowest = std::max(slowest, ms);
            ++frames;
        }
        game.Finish();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (!SweepShown()) {
            state.SkipWithError("the opening sweep never began");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        state.counters["frames"] = frames;
        state.counters["slowest_frame_ms"] = slowest;
        state.counters["paced_ms"] = frames * 1000.0 / engine::DesktopDriver::kDefaultTargetFps;
        const char* names[3] = {"flight", "page", "wait"};
        for (int i = 0; i < 3; ++i) {
            state.counters[std::string(names[i]) + "_frames"] = stretchFrames[i];
            state.counters[std::string(names[i]) + "_ms"] = stretchMs[i];
        }
    }
}
BENCHMARK(BM_DesktopRaceLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_DesktopWholeRace(benchmark::State& state) {
    for (auto _ : state) {
        DesktopGame game;
        if (const std::string why = game.PressRace(); !why.empty()) {
            state.SkipWithError(why.c_str());
            return;
        }
        auto over = [] {
            const zk::GameController* race = zk::GameController::Instance();
            return race && (race->isFinished() || race->isDead());
        };
        int frames = 0;
        while (!over() && frames < 20000) {
            game.Frame();
            ++frames;
        }
        if (!over()) {
            state.SkipWithError("the race did not end");
            return;
        }
        state.counters["frames"] = frames;
        state.counters["peak_rss_mb"] = PeakResidentMegabytes();
    }
}
BENCHMARK(BM_DesktopWholeRace)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
