// zephon-sim: headless races from the game's tables, one JSON line per race on stdout.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "boot/Campaign.h"
#include "boot/GameSceneRace.h"
#include "boot/RaceSim.h"
#include "apps/CliChecks.h"

namespace {

// Removes the scratch data folder however main returns.
struct ScratchFolder {
    // Empty means there is nothing to remove; main clears it when the folder could not be made.
    std::string path;
    ~ScratchFolder() {
        if (path.empty()) return;
        // With an error_code a failed removal is ignored rather than thrown, since an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Shared by the options that count something, so 0 and negative numbers are refused while parsing
// and the code after it need not test for them.
const CLI::Validator kPositiveWhole = zk::cli::WholeAtLeast(1);

// CLI11's own range check prints its limit in full (1.79769e+308); this says what is wanted.
const CLI::Validator kPositiveFinite(
    [](std::string& text) {
        // strtod sets end to the first character it could not use. "90" leaves it at the
        // terminator and passes, while "90s" leaves it at the s and is refused.
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // Empty text needs its own test because strtod then leaves end at the terminator, as it
        // does after a good number. The finite test refuses "inf", "nan" and an overflow such as
        // "1e999", which strtod turns into infinity. CLI11 takes a returned text as the error and
        // an empty one as acceptance.
        if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0.0)
            return "must be a positive finite number of seconds";
        return "";
    },
    "", "SECONDS");

}  // namespace

// Exit status is 0 when the races ran, 1 when the assets folder, scratch folder or last level is
// refused, and 2 when a race cannot be set up; parse errors return CLI11's own code. Results go to
// stdout and errors to stderr, so the output can be piped line by line.
int main(int argc, char** argv) {
    CLI::App app{"Runs races headless with the autopilot driving the player's car; prints one JSON line per race."};
    zk::SimOptions options;
    int races = 1;
    std::string assets;
    CLI::Option* level = app.add_option("--level", options.level, "level id to race")->check(kPositiveWhole);
    CLI::Option* endless = app.add_flag("--endless", options.endless, "race the endless mode instead of a level");
    CLI::Option* hero = app.add_option("--hero", options.hero, "hero model id of the player's car (kind x 100 + level)");
    app.add_option("--seed", options.seed, "seed of the first race; race i uses seed + i (a campaign draws its first race's seed from it)")->check(zk::cli::kSeed);
    CLI::Option* racesOption = app.add_option("--races", races, "number of races")->check(kPositiveWhole);
    app.add_option("--max-seconds", options.maxSeconds, "race clock at which an unfinished race stops")
        ->check(kPositiveFinite);
    app.add_option("--assets", assets, "assets folder (default: found next to the program)");
    bool coreOnly = false;
    CLI::Option* coreOnlyOption = app.add_flag("--core-only", coreOnly,
                 "race the track, cars and director alone (no game scene, UI or camera): the fast balancing run");
    // Kept as text for the parser and turned into a bool after it. IsMember lets only "on" and
    // "off" through, so comparing with "on" settles both cases.
    std::string powerUps = "on";
    app.add_option("--powerups", powerUps, "\"off\" races without power-ups being used (boxes still grant them)")
        ->check(CLI::IsMember({"on", "off"}));
    zk::CampaignOptions campaign;
    std::string upgrades = "on";
    app.add_option("--upgrades", upgrades,
                   "campaign: \"off\" never spends coins on the racing hero's next levels between races")
        ->check(CLI::IsMember({"on", "off"}));
    bool playCampaign = false;
    CLI::Option* campaignFlag = app.add_flag(
        "--campaign", playCampaign,
        "play the levels in order from a fresh record as a new player would (stamina, results stored, a lost "
        "level raced again); one line per race, then a summary line");
    app.add_option("--until", campaign.until, "campaign: the last level to win (1 to 40)")
        ->check(kPositiveWhole)
        ->needs(campaignFlag);
    app.add_option("--max-races", campaign.maxRaces, "campaign: races after which it stops where it is stuck (default 1000)")
        ->check(kPositiveWhole)
        ->needs(campaignFlag);
    // The campaign's level, hero and race count come from the record.
    campaignFlag->excludes(level)->excludes(endless)->excludes(hero)->excludes(racesOption)->excludes(coreOnlyOption);
    bool verbose = false;
    app.add_flag("--verbose", verbose, "show the game's log lines on stderr");
    // The macro returns from main on a parse error and also after --help, so nothing below runs
    // with an unchecked value, and no scratch folder has been made yet.
    CLI11_PARSE(app, argc, argv);
    options.powerups = powerUps == "on";

    // A failed set-up is reported in one line of our own; the game's log is for --verbose.
    engine::Log::SetEnabled(verbose);
    if (!assets.empty()) {
        std::error_code ec;
        // The error_code form makes a path that cannot be examined count as not a folder instead
        // of throwing. Without --assets the root is left alone and the default lookup applies.
        if (!std::filesystem::is_directory(assets, ec)) {
            std::cerr << "zephon-sim: --assets: \"" << assets << "\" is not a folder\n";
            return 1;
        }
        engine::Resources::SetRoot(assets);
    }
    // A balancing run must never touch the player's own save: the race scene saves at its switches.
    ScratchFolder scratch{(std::filesystem::temp_directory_path() / "zephon-sim-XXXXXX").string()};
    // mkdtemp writes the real name over the X's in place, so scratch.path names the created folder
    // from here on. On failure the path is cleared, which keeps the destructor from removing
    // anything.
    if (!mkdtemp(scratch.path.data())) {
        scratch.path.clear();
        std::cerr << "zephon-sim: cannot make a scratch data folder\n";
        return 1;
    }
    // Deleted at exit, so its saves need not wait for the disk.
    engine::SetWritesDurable(false);
    if (!engine::DataFolder::Set(scratch.path)) {
        std::cerr << "zephon-sim: cannot make a scratch data folder\n";
        return 1;
    }
    if (playCampaign) {
        // The option's own check only sets the lower bound, so the upper one is tested here,
        // before any race is run.
        if (campaign.until > zk::ChallengeLevelCap()) {
            std::cerr << "zephon-sim: --until: the last level is " << zk::ChallengeLevelCap() << "\n";
            return 1;
        }
        // The command line fills options for both modes; the settings a campaign shares with
        // single races are copied over here.
        campaign.seed = options.seed;
        campaign.maxSeconds = options.maxSeconds;
        campaign.powerups = options.powerups;
        campaign.upgrades = upgrades == "on";
        const zk::CampaignSummary summary = zk::RunCampaign(campaign, [](const zk::CampaignRace& race) {
            std::cout << engine::json::Write(zk::CampaignRaceJson(race)) << "\n";
        });
        // Printed before the ok test, so a campaign that failed still ends its output with a
        // summary line, followed by the error on stderr and status 2.
        std::cout << engine::json::Write(zk::CampaignSummaryJson(summary)) << "\n";
        if (!summary.ok) {
            std::cerr << "zephon-sim: cannot set up the race: " << summary.error << "\n";
            return 2;
        }
        return 0;
    }
    // Kept apart because options.seed is overwritten for each race. From 10 the races get 10, 11
    // and 12; adding i to options.seed itself would give 10, 11 and 13.
    const std::uint64_t firstSeed = options.seed;
    for (int i = 0; i < races; ++i) {
        options.seed = firstSeed + static_cast<std::uint64_t>(i);
        const zk::SimResult result = coreOnly ? zk::RunRace(options) : zk::RunRaceInGameScene(options);
        // The first race that cannot be set up ends the run. Lines already written for earlier
        // races stay valid output.
        if (!result.ok) {
            std::cerr << "zephon-sim: cannot set up the race: " << result.error << "\n";
            return 2;
        }
        std::cout << zk::ToJsonLine(result) << "\n";
    }
    return 0;
}
