#pragma once
// Holds a window's frame-rate target. Frames are due on a fixed beat, so sleeping in whole
// milliseconds does not add up to a slower rate, and a frame that overran starts a new beat rather
// than hurrying the ones after it. Where the display's vsync holds the rate, the swap does the
// waiting, until frames show that it does not.
#include <cstdint>

namespace engine {

class FramePacer {
public:
    // Ticks are those of the caller's counter, `ticksPerSecond` of them a second.
    FramePacer(std::uint64_t ticksPerSecond, int fps, std::uint64_t start);

    // Ticks to wait after a frame that ended at `now`.
    std::uint64_t WaitAfterFrame(std::uint64_t now);

    // Pace by the swap: the caller has turned vsync on for a display that holds the rate.
    void PaceBySwap() { bySwap_ = true; }
    bool pacedBySwap() const { return bySwap_; }

    // Whether a display refreshing `refreshHz` times a second holds `fps` with vsync on.
    static bool DisplayHolds(int refreshHz, int fps);

    // Frames in a row far quicker than the beat that show a swap is not waiting for the display.
    static constexpr int kQuickFramesToDistrust = 10;

private:
    std::uint64_t budget_;
    std::uint64_t due_;
    std::uint64_t lastEnd_;
    int quickFrames_ = 0;
    bool bySwap_ = false;
};

}  // namespace engine
