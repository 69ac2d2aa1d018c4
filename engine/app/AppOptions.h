#pragma once
// What a front end was asked to do on its command line.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct AppOptions {
    bool headless = false;
    int frames = -1;                  // run this many frames, then quit; -1 runs until the player quits
    std::string dataDir;              // empty: ZK_DATA_DIR, then the XDG data folder
    std::string assetsDir;            // empty: next to the executable, then the source tree
    std::optional<std::uint64_t> seed;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    int targetFps = 0;                // 0: the game's own target
    std::string screenshot;           // PNG written after the last frame
    std::string fontPath;             // empty: the renderer's default faces
    std::string fallbackFontPath;
};

}  // namespace engine
