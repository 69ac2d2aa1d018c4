#pragma once
// A window with an OpenGL ES 3.0 context. Works with SDL's offscreen driver (Mesa's software
// rasteriser through EGL, no X server) and with a real window on a desktop.
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

namespace gl {
struct Api;
}

struct ContextOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Zephon Kart";
    bool visible = false;  // false: a hidden window, enough for screenshots and tests
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = false;
};

class RenderContext {
public:
    // Nothing (and the reason in `error`) when no GLES 3 context can be had on this machine.
    static std::unique_ptr<RenderContext> Create(const ContextOptions& options, std::string* error = nullptr);
    // Adopts a window made by the desktop driver; call PrepareWindowAttributes before creating it
    // with SDL_WINDOW_OPENGL. The window stays the caller's.
    static std::unique_ptr<RenderContext> ForWindow(SDL_Window* window, std::string* error = nullptr);
    // The GL attributes (ES profile 3.0, depth, stencil) SDL needs before a window is created.
    static void PrepareWindowAttributes();

    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    SDL_Window* window() const { return window_; }
    // Size of the framebuffer in pixels (may differ from the window size on high-DPI screens).
    int DrawableWidth() const;
    int DrawableHeight() const;
    // Whether the swap now waits for the display (asked for and granted).
    bool SetVsync(bool on);
    void Present();
    // Vendor, renderer and version strings of the context, for the log.
    std::string Describe() const;

    const gl::Api& Gl() const { return *api_; }

private:
    RenderContext() = default;
    bool Init(std::string* error);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsWindow_ = false;
    bool ownsVideo_ = false;
    bool offscreen_ = false;  // no display paces the frames
    void* frameInFlight_ = nullptr;  // offscreen: the fence of the last frame presented
    std::unique_ptr<gl::Api> api_;
};

}  // namespace engine
