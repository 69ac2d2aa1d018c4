/*
 * Opens an SDL window with its GL context, renderer and sound, then runs the game frame by frame
 * until it ends. Open must succeed before Run, because the loop uses the window, context and
 * renderer without checking them. Each turn pumps events, holds if the game is minimised, steps
 * the runtime, draws, presents and waits for the next frame's time. The window's size and mode go
 * to the settings as they change and are read back by the next Open.
 */
#include "engine/app/DesktopDriver.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/app/DesktopInput.h"
#include "engine/app/FramePacer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Settings.h"

namespace engine {

// Holds the SDL side out of the header. videoInit records that the subsystems came up, so the
// destructor can also clean up after an Open that failed part-way.
struct DesktopDriver::Sdl {
    SDL_Window* window = nullptr;
    DesktopInput input;
    bool videoInit = false;
};

DesktopDriver::DesktopDriver(Runtime& runtime, AppOptions options)
    : runtime_(runtime), options_(std::move(options)), sdl_(std::make_unique<Sdl>()) {}

DesktopDriver::~DesktopDriver() {
    // The frame renderer holds GPU batches of the renderer: it goes first.
    frameRenderer_ = nullptr;
    // Reverse order of Open: the renderer draws through the context, the context belongs to the
    // window, and the window and gamepads need SDL's subsystems still running.
    renderer_.reset();
    context_.reset();
    sdl_->input.CloseAll();
    if (sdl_->window) SDL_DestroyWindow(sdl_->window);
    if (sdl_->videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

namespace {

// Taken as the program starts, before main: how long a start takes is reported once the first
// frame is on screen.
const std::chrono::steady_clock::time_point g_programStart = std::chrono::steady_clock::now();

// Whether opening the sound device can succeed. Without a sound card or server the system's
// audio library fills the terminal with errors before SDL gives up, so we do not ask it.
bool SoundDeviceLikely() {
    if (std::getenv("SDL_AUDIODRIVER")) return true;  // the user chose; respect it
    std::error_code ec;
    // With an error_code, exists returns false when the lookup fails instead of throwing.
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path dir(runtime);
        // The sockets that PulseAudio and PipeWire keep in the user's runtime folder.
        if (std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec))
            return true;
    }
    // A server named here may be on another machine, so no local socket would show it.
    return std::getenv("PULSE_SERVER") != nullptr;
}

}  // namespace

bool DesktopDriver::DisplayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The offscreen driver renders without a display, so neither variable below is needed.
    if (driver && std::string(driver) == "offscreen") return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable set to an empty string counts as no display.
    return (x && *x) || (wayland && *wayland);
}

bool DesktopDriver::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    sdl_->videoInit = true;

    // The stored window size and mode win over the defaults, not over an explicit option.
    Settings& settings = Settings::Instance();
    int width = options_.width, height = options_.height;
    bool fullscreen = options_.fullscreen;
    // The stored size is used only while the options hold AppOptions' defaults of 1280 by 720, so
    // a change to those defaults must be made here too. Stored values are clamped: a width of 100
    // opens at 320.
    if (width == 1280 && height == 720 && settings.HasKey("WindowWidth")) {
        width = std::clamp(settings.GetInt("WindowWidth", 1280), 320, 7680);
        height = std::clamp(settings.GetInt("WindowHeight", 720), 240, 4320);
    }
    if (!fullscreen) fullscreen = settings.GetInt("Fullscreen", 0) == 1;

    // SDL reads the GL attributes when it creates the window, so they have to be set before that
    // call.
    RenderContext::PrepareWindowAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sdl_->window = SDL_CreateWindow("Zephon Kart", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    flags);
    if (!sdl_->window) {
        if (error) *error = std::string("window: ") + SDL_GetError();
        return false;
    }
    // From here on a failure just returns: what was already made stays in the members, and the
    // destructor releases it.
    context_ = RenderContext::ForWindow(sdl_->window, error);
    if (!context_) return false;
    RendererOptions rendererOptions;
    if (!options_.fontPath.empty()) rendererOptions.fontPath = options_.fontPath;
    if (!options_.fallbackFontPath.empty()) rendererOptions.fallbackFontPath = options_.fallbackFontPath;
    renderer_ = Renderer::Create(*context_, rendererOptions, error);
    if (!renderer_) return false;
    Log::Info("drawing with " + context_->Describe());

    audio::AudioSystem& sound = audio::AudioSystem::Of(runtime_);
    // Sound is optional: with no likely device, or a backend that does not open, Open still goes
    // on and succeeds.
    if (!SoundDeviceLikely()) {
        Log::Info("no sound device or sound server found: playing silently");
    } else if (auto backend = audio::SdlBackend::Open()) {
        sound.UseBackend(std::move(backend));
    }
    sound.LoadRecipes();
    // Gives the input layer its size before the first step; PumpEvents repeats this every turn.
    runtime_.input().SetScreenSize(context_->DrawableWidth(), context_->DrawableHeight());
    return true;
}

// Empties the event queue before the step, so the step sees this turn's input. Window events and
// the full-screen keys are dealt with here; the rest goes to DesktopInput, with mouse positions
// rescaled first.
void DesktopDriver::PumpEvents() {
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl_->window, &w, &h);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            closeRequested_ = true;
            continue;
        }
        // Repeats are left out, or holding the key would flip the mode over and over. The press is
        // not passed on to the game.
        if (e.type == SDL_KEYDOWN && !e.key.repeat &&
            (e.key.keysym.sym == SDLK_F11 ||
             (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
            ToggleFullscreen();
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            // Losing the focus or being minimised is the game going to the background.
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    runtime_.input().SetApplicationPaused(true);
                    break;
                // Losing the focus pauses the game but leaves minimized_ alone, so Away does not
                // hold the loop and a window still in view keeps being drawn.
                case SDL_WINDOWEVENT_FOCUS_LOST: runtime_.input().SetApplicationPaused(true); break;
                // Any sign that the window is on screen again ends a minimise, whichever a desktop sends.
                case SDL_WINDOWEVENT_SHOWN:
                // These end the hold in Away but not the pause, which waits for one of the events
                // below.
                case SDL_WINDOWEVENT_EXPOSED: minimized_ = false; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    minimized_ = false;
                    runtime_.input().SetApplicationPaused(false);
                    break;
                default: break;
            }
        }
        // Mouse events later in this same drain are scaled by w and h, so both are read again at
        // once.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            RememberWindow();
            SDL_GetWindowSize(sdl_->window, &w, &h);
            continue;
        }
        // Touch positions are in window points; the input layer wants drawable pixels.
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
            // In a window 1280 points wide with 2560 drawable pixels, x 100 becomes 200. The lower
            // bound of 1 avoids a division by zero. Finger events need no such step, as SDL gives
            // them as fractions of the window.
            const float sx = static_cast<float>(context_->DrawableWidth()) / std::max(1, w);
            const float sy = static_cast<float>(context_->DrawableHeight()) / std::max(1, h);
            e.button.x = static_cast<int>(e.button.x * sx);
            e.button.y = static_cast<int>(e.button.y * sy);
        } else if (e.type == SDL_MOUSEMOTION) {
            const float sx = static_cast<float>(context_->DrawableWidth()) / std::max(1, w);
            const float sy = static_cast<float>(context_->DrawableHeight()) / std::max(1, h);
            e.motion.x = static_cast<int>(e.motion.x * sx);
            e.motion.y = static_cast<int>(e.motion.y * sy);
        }
        sdl_->input.Handle(e, runtime_.input(), context_->DrawableHeight());
    }
    // Set after the drain, so a resize reaches the step of the same turn.
    runtime_.input().SetScreenSize(context_->DrawableWidth(), context_->DrawableHeight());
}

void DesktopDriver::ToggleFullscreen() {
    // SDL's desktop full-screen constant includes the plain full-screen bit, so this test matches
    // either mode.
    const bool full = (SDL_GetWindowFlags(sdl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(sdl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    Settings::Instance().SetInt("Fullscreen", full ? 0 : 1);
}

void DesktopDriver::RememberWindow() {
    // The full-screen size is not stored, so the windowed size survives for when full screen is
    // left.
    if (SDL_GetWindowFlags(sdl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl_->window, &w, &h);
    Settings& s = Settings::Instance();
    // Written only on a change. A missing key reads as 0, so the first real size is stored.
    if (s.GetInt("WindowWidth", 0) != w) s.SetInt("WindowWidth", w);
    if (s.GetInt("WindowHeight", 0) != h) s.SetInt("WindowHeight", h);
}

void DesktopDriver::DrawFrame() {
    if (frameRenderer_) {
        frameRenderer_(*renderer_, runtime_);
    } else {
        // With no frame renderer set, an empty list is drawn, so the loop works the same way.
        RenderList empty;
        renderer_->Draw(empty);
    }
}

bool DesktopDriver::WriteScreenshot() {
    renderer_->Finish();
    std::string error;
    if (!WritePng(renderer_->ReadPixels(), options_.screenshot, &error)) {
        Log::Error("screenshot " + options_.screenshot + " not written: " + error);
        return false;
    }
    Log::Info("screenshot written to " + options_.screenshot);
    return true;
}

// Called once per turn after the events. A run with a frame count never holds, since its steps are
// a fixed script.
bool DesktopDriver::Away() {
    // Minimised, the game is away as a phone app in the background is: once it has been told
    // (and has saved), nothing steps, draws or sounds, and the time away does not count.
    const bool hold = minimized_ && options_.frames < 0 && runtime_.input().ApplicationPaused();
    const Uint64 now = SDL_GetPerformanceCounter();
    // Acts only when the state flips: the sound is suspended or resumed once, and the absence is
    // timed. Leaving at tick 1000 and returning at 4000 adds 3000 to awayTicks_.
    if (hold != away_) {
        away_ = hold;
        audio::AudioSystem::Of(runtime_).GetBackend().Suspend(away_);
        if (away_) awayFrom_ = now;
        else awayTicks_ += now - awayFrom_;
    }
    // Keeps the waiting loop from spinning while it still polls for the window about 20 times a
    // second.
    if (away_) SDL_Delay(kAwayPollMs);
    return away_;
}

void DesktopDriver::LogRateHeld(int frames, std::uint64_t start) const {
    const Uint64 end = SDL_GetPerformanceCounter();
    // A run can end while still away, so the stretch not yet added to awayTicks_ is counted here.
    const Uint64 away = awayTicks_ + (away_ ? end - awayFrom_ : 0);
    const double seconds = static_cast<double>(end - start - away) / static_cast<double>(SDL_GetPerformanceFrequency());
    // Without a drawn frame or any time present there is no rate to give, and the division below
    // is avoided.
    if (frames <= 0 || seconds <= 0) return;
    // 600 frames over 12 seconds, 2 of them away, give 10000 ms and 60 a second. Adding 0.5 rounds
    // to the nearest whole number, so 59.6 shows as 60.
    Log::Info("drew " + std::to_string(frames) + " frames in " + std::to_string(static_cast<int>(seconds * 1000)) +
              " ms: " + std::to_string(static_cast<int>(frames / seconds + 0.5)) + " a second");
}

// Returns 1 only when a screenshot was asked for and could not be written, otherwise 0.
int DesktopDriver::Run() {
    const int fps = options_.targetFps > 0 ? options_.targetFps : kDefaultTargetFps;
    const double frameBudget = 1.0 / fps;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    FramePacer pacer(freq, fps, start);
    // A display that refreshes at the target paces the frames by its vsync, with no tearing; any
    // other is paced by sleeping, with the swap not waiting. A scripted run waits for nothing.
    SDL_DisplayMode mode{};
    // A failed query counts as a refresh rate of 0.
    const int refresh = SDL_GetWindowDisplayMode(sdl_->window, &mode) == 0 ? mode.refresh_rate : 0;
    const bool vsync = options_.frames < 0 && FramePacer::DisplayHolds(refresh, fps);
    if (context_->SetVsync(vsync)) {
        pacer.PaceBySwap();
        Log::Info("frames paced by the display's vsync at " + std::to_string(refresh) + " Hz");
    }
    int frames = 0;
    // Written once at the last frame; a run that ends otherwise writes it at the end.
    bool screenshotTried = false;
    bool screenshotDone = false;
    while (!runtime_.QuitRequested()) {
        PumpEvents();
        if (closeRequested_) {
            // Closing the window runs the quit handler, so the game can save. A quit the game
            // requested itself ends the loop by its condition, without the handler.
            Quit();
            break;
        }
        if (Away()) {
            // Moves the clock along while away, or the first step after the return would receive
            // the whole absence as its frame time.
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / freq);
        last = now;
        // With --frames the run is a fixed script: step the game's own frame time.
        if (options_.frames >= 0) dt = static_cast<float>(frameBudget);
        // After a 2 second stall the game moves on by 0.1 seconds only.
        runtime_.Step(std::min(dt, kMaxFrameDelta));
        DrawFrame();
        ++frames;
        // Tested after the frame is drawn, so a frame count of 0 still draws one.
        const bool lastFrame = options_.frames >= 0 && frames >= options_.frames;
        if (lastFrame && !options_.screenshot.empty()) {
            screenshotTried = true;
            screenshotDone = WriteScreenshot();
        }
        context_->Present();
        if (!firstFrameShown_) {
            firstFrameShown_ = true;
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                  g_programStart);
            Log::Info("first frame shown " + std::to_string(ms.count()) + " ms after start");
        }
        if (lastFrame) {
            Quit();
            break;
        }
        if (options_.frames < 0) {
            const bool bySwap = pacer.pacedBySwap();
            const Uint64 wait = pacer.WaitAfterFrame(SDL_GetPerformanceCounter());
            // WaitAfterFrame can give up pacing by the swap. Vsync is then switched off, so that a
            // frame does not wait both in the swap and in the sleep.
            if (bySwap && !pacer.pacedBySwap()) {
                context_->SetVsync(false);
                Log::Info("the swap does not wait for the display: frames paced by sleeping");
            }
            // Ticks to whole milliseconds, rounded down: at 1,000,000,000 ticks a second, a wait
            // of 5,500,000 sleeps 5 ms.
            if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000 / freq));
        }
    }
    LogRateHeld(frames, start);
    // Covers a run that ended before its last frame, or one that had no frame count.
    if (!options_.screenshot.empty() && !screenshotTried) screenshotDone = WriteScreenshot();
    if (!options_.screenshot.empty() && !screenshotDone) return 1;
    return 0;
}

}  // namespace engine
