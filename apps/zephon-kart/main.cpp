// zephon-kart: the game, in a desktop window, or headless with --headless.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/DesktopDriver.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "boot/GameBoot.h"
#include "online/HostCalls.h"
#include "online/ServerSetting.h"
#include "apps/CliChecks.h"

namespace {

// Returns 0 to go on, -1 when the parser has already answered, as for `--help`, and 2 for a bad
// command line. main() turns -1 into exit code 0.
int Parse(int argc, char** argv, engine::AppOptions& o, std::vector<std::string>& hostCalls) {
    CLI::App app{"Zephon Kart, a 3D kart-racing game"};
    app.add_flag("--headless", o.headless, "Run without a window or sound device");
    app.add_option("--frames", o.frames, "Run N frames, then quit as the exit dialog would")
        ->check(zk::cli::WholeAtLeast(0));
    app.add_option("--data-dir", o.dataDir, "Data folder for the save and settings (also ZK_DATA_DIR)");
    app.add_option("--assets", o.assetsDir, "Assets folder")->check(CLI::ExistingDirectory);
    // Parsed into a local and copied to `o.seed` only when the option was given, so `--seed 0`
    // stays distinct from no seed at all.
    std::uint64_t seed = 0;
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random source")->check(zk::cli::kSeed);
    app.add_option("--width", o.width, "Window width")->check(CLI::Range(320, 7680));
    app.add_option("--height", o.height, "Window height")->check(CLI::Range(240, 4320));
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    app.add_option("--fps", o.targetFps, "Frame-rate target (default 60)")->check(CLI::Range(0, 1000));
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame");
    app.add_option("--font", o.fontPath, "TrueType font for the game's text")->check(CLI::ExistingFile);
    app.add_option("--fallback-font", o.fallbackFontPath, "Font for the characters the main font lacks")
        ->check(CLI::ExistingFile);
    app.add_option("--host", hostCalls, "A host call NAME=VALUE, such as SetShowMoreGame=true (repeatable)");
    std::string server;
    app.add_option("--server", server, "Web service base address (else ZK_SERVER, else the stored setting)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports help as a ParseError too; exit() prints the text and returns 0 for help,
        // non-zero for real errors.
        return app.exit(e) == 0 ? -1 : 2;
    }
    if (*seedOpt) o.seed = seed;
    zk::ServerSetting::SetCommandLine(server);
    return 0;
}

}  // namespace

// Exit codes: 2 for a bad command line, no display or a headless driver that fails to open; 1 for
// a window that fails to open or a failed Configure; otherwise whatever the driver's Run()
// returns.
int main(int argc, char** argv) {
    engine::AppOptions options;
    std::vector<std::string> hostCalls;
    if (int rc = Parse(argc, argv, options, hostCalls); rc != 0) return rc < 0 ? 0 : rc;
    zk::HostCalls::SetCommandLine(hostCalls);

    if (!options.assetsDir.empty()) engine::Resources::SetRoot(options.assetsDir);
    // Without `--seed` each run starts from the same fixed seed, so its random sequence is
    // repeatable.
    engine::Random::Seed(options.seed.value_or(20261222));

    // Declared before `driver` so that it outlives it; the driver is built with it and the quit
    // handler refers to it.
    engine::Runtime runtime;
    // The driver is chosen once; the game meets only its interface from here on.
    std::unique_ptr<engine::Driver> driver;
    if (options.headless) {
        driver = std::make_unique<engine::HeadlessDriver>(runtime, options);
    } else {
        // Checked before the desktop driver is built, so a machine without a display gets advice
        // on other ways to run.
        if (!engine::DesktopDriver::DisplayAvailable()) {
            std::fprintf(stderr,
                         "zephon-kart: no display found. Run it under a virtual X server (xvfb-run -a make play), "
                         "headless (make play ARGS=--headless), or draw offscreen to a picture "
                         "(SDL_VIDEODRIVER=offscreen make play ARGS=\"--frames 300 --screenshot shot.png\").\n");
            return 2;
        }
        driver = std::make_unique<engine::DesktopDriver>(runtime, options);
    }
    std::string error;
    if (!driver->Open(&error)) {
        // The window wording would mislead in a headless run, so there the driver's own message
        // stands alone.
        const char* what = options.headless ? "" : "cannot open the game window: ";
        std::fprintf(stderr, "zephon-kart: %s%s\n", what, error.c_str());
        return options.headless ? 2 : 1;
    }
    // The order matters to whoever adds a step: options are configured first and can still stop
    // the program, then the game starts on the runtime, then the renderer is attached to the
    // opened driver. The quit handler is set last, before Run() takes over.
    if (!zk::GameBoot::Configure(options)) return 1;
    zk::GameBoot::Start(runtime);
    zk::GameBoot::AttachRenderer(*driver);
    // Capturing `runtime` by reference holds because it lives until main() returns, after Run()
    // has ended.
    driver->SetQuitHandler([&runtime] { zk::GameBoot::Quit(runtime); });
    return driver->Run();
}
