// zephon-sim: headless races from the game's tables, one JSON line per race on stdout.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "boot/GameSceneRace.h"
#include "boot/RaceSim.h"

int main(int argc, char** argv) {
    CLI::App app{"Runs races headless with the autopilot driving the player's car; prints one JSON line per race."};
    zk::SimOptions options;
    int races = 1;
    std::string assets;
    app.add_option("--level", options.level, "level id to race")->check(CLI::PositiveNumber);
    app.add_flag("--endless", options.endless, "race the endless mode instead of a level");
    app.add_option("--hero", options.hero, "hero model id of the player's car (kind x 100 + level)");
    app.add_option("--seed", options.seed, "seed of the first race; race i uses seed + i");
    app.add_option("--races", races, "number of races")->check(CLI::PositiveNumber);
    app.add_option("--max-seconds", options.maxSeconds, "race clock at which an unfinished race stops")
        ->check(CLI::PositiveNumber);
    app.add_option("--assets", assets, "assets folder (default: found next to the program)");
    bool coreOnly = false;
    app.add_flag("--core-only", coreOnly,
                 "race the track, cars and director alone (no game scene, UI or camera): the fast balancing run");
    bool verbose = false;
    app.add_flag("--verbose", verbose, "show the game's log lines on stderr");
    CLI11_PARSE(app, argc, argv);

    // A failed set-up is reported in one line of our own; the game's log is for --verbose.
    engine::Log::SetEnabled(verbose);
    if (!assets.empty()) engine::Resources::SetRoot(assets);
    // A balancing run must never touch the player's own save: the race scene saves at its switches.
    std::string scratch = (std::filesystem::temp_directory_path() / "zephon-sim-XXXXXX").string();
    if (!mkdtemp(scratch.data()) || !engine::DataFolder::Set(scratch)) {
        std::cerr << "zephon-sim: cannot make a scratch data folder\n";
        return 1;
    }
    const std::uint64_t firstSeed = options.seed;
    for (int i = 0; i < races; ++i) {
        options.seed = firstSeed + static_cast<std::uint64_t>(i);
        const zk::SimResult result = coreOnly ? zk::RunRace(options) : zk::RunRaceInGameScene(options);
        if (!result.ok) {
            std::cerr << "zephon-sim: cannot set up the race: " << result.error << "\n";
            return 2;
        }
        std::cout << zk::ToJsonLine(result) << "\n";
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return 0;
}
