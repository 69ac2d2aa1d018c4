#pragma once
// Keys and touches of the current frame, fed by the driver before the frame runs.
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// PadEast is the gamepad's east face button: back on the menus, fire in a race. PadBack is its
// back (select) button, always back. Num1..Num3 and the shoulder and north buttons spend the
// race's stored power-ups.
enum class Key {
    Escape, Enter, Space, Up, Down, Left, Right, A, D, W, S, F, F11, Backspace, Tab, PadEast,
    Num1, Num2, Num3, PadLeftShoulder, PadRightShoulder, PadNorth, PadBack, Count
};

enum class TouchPhase { Began, Moved, Ended };

struct Touch {
    int id = 0;
    Vec2 position{0.0f};  // screen pixels, origin at the bottom left
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    void BeginFrame();
    void SetKey(Key key, bool down);
    void AddTouch(const Touch& touch);
    // The application went to the background (window lost focus or was minimised) or came back;
    // the change is seen in the next frame.
    void SetApplicationPaused(bool paused) { pendingPaused_ = paused; }
    void SetScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return pressed_[Index(key)]; }
    bool GetKeyUp(Key key) const { return released_[Index(key)]; }
    bool AnyKeyDown() const;
    bool ApplicationPaused() const { return paused_; }
    // The pause state changed at the start of this frame.
    bool ApplicationPauseChanged() const { return pauseChanged_; }
    const std::vector<Touch>& Touches() const { return touches_; }
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }

private:
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> held_{}, pressed_{}, released_{};
    std::vector<Touch> touches_, pendingTouches_;
    std::vector<std::pair<Key, bool>> pendingKeys_;
    int width_ = 1280, height_ = 720;
    bool paused_ = false, pendingPaused_ = false, pauseChanged_ = false;
};

// Reads the running loop's input.
class Input {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static const std::vector<Touch>& Touches();
    static int ScreenWidth();
    static int ScreenHeight();
    static bool ApplicationPaused();
    static bool ApplicationPauseChanged();
};

}  // namespace engine
