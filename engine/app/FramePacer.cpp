/*
 * Turns the time a frame ended into the ticks still to wait, from a running due time or, while the
 * swap paces, by returning 0 and counting quick frames.
 */
#include "engine/app/FramePacer.h"

#include <cstdlib>

namespace engine {

FramePacer::FramePacer(std::uint64_t ticksPerSecond, int fps, std::uint64_t start)
    : budget_(ticksPerSecond / static_cast<std::uint64_t>(fps > 0 ? fps : 1)), due_(start), lastEnd_(start) {}

std::uint64_t FramePacer::WaitAfterFrame(std::uint64_t now) {
    if (bySwap_) {
        quickFrames_ = now - lastEnd_ < budget_ / 2 ? quickFrames_ + 1 : 0;
        lastEnd_ = now;
        if (quickFrames_ < kQuickFramesToDistrust) return 0;
        bySwap_ = false;
        due_ = now;
    }
    // With a budget of 16 and due_ at 100, a frame ending at 110 waits 6; one ending at 120 waits
    // 0 and restarts the beat there.
    due_ += budget_;
    if (now >= due_) {
        due_ = now;
        return 0;
    }
    return due_ - now;
}

bool FramePacer::DisplayHolds(int refreshHz, int fps) { return refreshHz > 0 && std::abs(refreshHz - fps) <= 1; }

}  // namespace engine
