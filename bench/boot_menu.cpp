// Boot to the main menu headless: from a fresh data folder through the loading page until the
// main screen is open. Reports frames taken next to the time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Settings.h"
#include "foundation/SingletonBase.h"
#include "boot/GameBoot.h"
#include "player/GlobalConst.h"
#include "boot/LoadingPage.h"
#include "ui/UIManager.h"

namespace {

// Both instances may still be null in the first frames, so they are tested before use. The loading
// page must also be gone: a main screen already open behind it does not count as shown.
bool MenuShown() {
    zk::UIManager* ui = zk::UIManager::Instance();
    zk::LoadingPage* page = zk::LoadingPage::Instance();
    return ui && page && !page->IsShown() && ui->IsOpen(zk::UISceneModuleType::MainInterface);
}

void BM_BootToMainMenu(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
    // A fixed date, like the fixed random seed below, keeps what the boot does the same from run
    // to run.
    engine::Clock::SetFixed(engine::DateTime{2026, 12, 22, 10, 0, 0, 0});
    int frames = 0;
    for (auto _ : state) {
        // Set-up is kept out of the time. The new data folder is in place before the settings are
        // reloaded, and the singletons are reset before a new runtime is built, so each boot
        // starts without state from the last.
        state.PauseTiming();
        std::string pattern = (std::filesystem::temp_directory_path() / "zk-bench-XXXXXX").string();
        const std::filesystem::path dir = mkdtemp(pattern.data());
        engine::DataFolder::Set(dir);
        engine::Settings::ReloadInstance();
        zk::SingletonRegistry::ResetAll();
        zk::GlobalConst::ResetForTests();
        engine::Random::Seed(7);
        state.ResumeTiming();

        auto runtime = std::make_unique<engine::Runtime>();
        engine::HeadlessDriver driver(*runtime);
        zk::GameBoot::Start(*runtime);
        frames = 0;
        while (!MenuShown() && frames < 1000) {
            driver.RunFrame();
            ++frames;
        }
        if (frames >= 1000) state.SkipWithError("the main menu never opened");
        // Still inside the timed part, so the figure covers tearing the runtime down as well as
        // the boot.
        runtime.reset();

        state.PauseTiming();
        zk::SingletonRegistry::ResetAll();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    // The data folder and the clock are global to the process, so both are put back for whatever
    // runs next.
    engine::DataFolder::Clear();
    engine::Clock::UseSystem();
}
BENCHMARK(BM_BootToMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace
