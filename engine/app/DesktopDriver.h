#pragma once
// Runs the main loop in real time in an SDL window with a GLES 3 context: keyboard, mouse and
// touch as touches, gamepads, the SDL sound device, screenshots.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/Driver.h"
#include "engine/core/Runtime.h"

namespace engine {

class Renderer;
class RenderContext;

class DesktopDriver : public Driver {
public:
    // A desktop draws 60 frames a second; headless runs keep the game's own 1/30 s frame.
    static constexpr int kDefaultTargetFps = 60;
    static constexpr float kMaxFrameDelta = 0.1f;  // a stall cannot spiral into a burst of steps
    static constexpr int kAwayPollMs = 50;          // how often a minimised game looks for its window

    DesktopDriver(Runtime& runtime, AppOptions options);
    ~DesktopDriver() override;

    // Opens the window, context, renderer and sound device; false with the reason otherwise.
    bool Open(std::string* error) override;
    // Runs until the game quits, the window closes or the frame count given by --frames is reached.
    int Run() override;

    void SetFrameRenderer(FrameRenderer renderer) override { frameRenderer_ = std::move(renderer); }
    Renderer* renderer() override { return renderer_.get(); }

    // Whether a window can be shown at all (a display, or SDL's offscreen driver).
    static bool DisplayAvailable();

private:
    void PumpEvents();
    void ToggleFullscreen();
    void RememberWindow();
    void DrawFrame();
    bool WriteScreenshot();
    // Whether the game is away (its window minimised) this turn of the loop; it waits a little.
    bool Away();
    // One line with the frame rate held, the time away left out.
    void LogRateHeld(int frames, std::uint64_t start) const;

    Runtime& runtime_;
    AppOptions options_;
    FrameRenderer frameRenderer_;
    std::unique_ptr<RenderContext> context_;
    std::unique_ptr<Renderer> renderer_;
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    bool closeRequested_ = false;
    bool firstFrameShown_ = false;
    bool minimized_ = false;
    bool away_ = false;
    std::uint64_t awayFrom_ = 0;
    std::uint64_t awayTicks_ = 0;
};

}  // namespace engine
