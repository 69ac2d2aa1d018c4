#include "engine/app/HeadlessDriver.h"

namespace engine {

int HeadlessDriver::RunFrames(int frames) {
    int ran = 0;
    while (ran < frames && !runtime_.QuitRequested()) {
        RunFrame();
        ++ran;
    }
    return ran;
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    if (condition()) return true;
    for (int i = 0; i < maxFrames && !runtime_.QuitRequested(); ++i) {
        RunFrame();
        if (condition()) return true;
    }
    return false;
}

}  // namespace engine
