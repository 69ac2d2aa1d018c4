/*
 * Steps the runtime by a fixed frame time until a frame count, a quit request or a condition ends
 * the loop.
 */
#include "engine/app/HeadlessDriver.h"

#include "engine/core/Log.h"

namespace engine {

bool HeadlessDriver::Open(std::string* error) {
    if (options_.screenshot.empty()) return true;
    if (error)
        *error = "--screenshot needs a picture, and a headless run draws none; leave out --headless "
                 "(with no display, SDL_VIDEODRIVER=offscreen draws without one)";
    return false;
}

int HeadlessDriver::Run() {
    int frames = options_.frames;
    if (frames < 0) {
        Log::Info("headless: running the game for 5 seconds of game time");
        // At the default frame time this is about 150 frames; the cast drops any fraction.
        frames = static_cast<int>(kDefaultRunSeconds / frameTime_);
    }
    RunFrames(frames);
    if (!runtime_.QuitRequested()) Quit();
    return 0;
}

int HeadlessDriver::RunFrames(int frames) {
    int ran = 0;
    while (ran < frames && !runtime_.QuitRequested()) {
        RunFrame();
        ++ran;
    }
    return ran;
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    // Tested before the first frame too, so a condition that already holds runs no frame, even
    // with maxFrames at 0.
    if (condition()) return true;
    for (int i = 0; i < maxFrames && !runtime_.QuitRequested(); ++i) {
        RunFrame();
        if (condition()) return true;
    }
    return false;
}

}  // namespace engine
