/*
 * Sets up SDL video, a window and an OpenGL ES context, then presents frames through them. Create
 * makes its own window and ForWindow borrows one; both finish in Init, which makes the context
 * current and loads the GL functions the other methods call through. The ownership flags are set
 * as each resource is gained, so the destructor can undo a setup that stopped halfway.
 */
#include "engine/render/RenderContext.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

namespace engine {

namespace {
void Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
}
}  // namespace

void RenderContext::PrepareWindowAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

// Each early return destroys the half-built object, and its destructor releases just what was
// gained so far. That is why ownsVideo_ and ownsWindow_ are set only after their SDL calls
// succeed.
std::unique_ptr<RenderContext> RenderContext::Create(const ContextOptions& options, std::string* error) {
    std::unique_ptr<RenderContext> ctx(new RenderContext());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(error, std::string("no video driver: ") + SDL_GetError());
        return nullptr;
    }
    ctx->ownsVideo_ = true;
    PrepareWindowAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    ctx->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!ctx->window_) {
        Fail(error, std::string("cannot create a window: ") + SDL_GetError());
        return nullptr;
    }
    ctx->ownsWindow_ = true;
    if (!ctx->Init(error)) return nullptr;
    ctx->SetVsync(options.vsync);
    return ctx;
}

std::unique_ptr<RenderContext> RenderContext::ForWindow(SDL_Window* window, std::string* error) {
    if (!window) {
        Fail(error, "no window given");
        return nullptr;
    }
    std::unique_ptr<RenderContext> ctx(new RenderContext());
    // Neither ownership flag is set here, so destruction deletes the context but leaves the window
    // and SDL's video subsystem to the caller.
    ctx->window_ = window;
    if (!ctx->Init(error)) return nullptr;
    return ctx;
}

bool RenderContext::Init(std::string* error) {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Fail(error, std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    api_ = std::make_unique<gl::Api>();
    std::string why;
    if (!gl::Load(*api_, why)) {
        Fail(error, why);
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen_ = driver && std::string(driver) == "offscreen";
    return true;
}

// The order matters: the fence is deleted while its context still exists, the context goes before
// the window it was made for, and the video subsystem is shut down last.
RenderContext::~RenderContext() {
    if (frameInFlight_ && context_) api_->DeleteSync(static_cast<GLsync>(frameInFlight_));
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (ownsWindow_ && window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int RenderContext::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int RenderContext::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// The result tells whether vsync was switched on, so a request to switch it off returns false as
// well. A refusal is logged only when vsync was asked for.
bool RenderContext::SetVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) == 0) return on;
    if (on) Log::Info(std::string("render: vsync not available: ") + SDL_GetError());
    return false;
}

void RenderContext::Present() {
    SDL_GL_SwapWindow(window_);
    // Offscreen, nothing waits for a display, so frames would queue faster than the software
    // renderer draws them. One is kept in flight: the next frame is made while this one is
    // drawn, and presenting that one waits for this one.
    if (!offscreen_) return;
    if (frameInFlight_) {
        auto previous = static_cast<GLsync>(frameInFlight_);
        constexpr GLuint64 kPatience = 5'000'000'000ull;  // nanoseconds; a hung driver gets a plain finish
        // The flush bit submits pending commands, the fence among them; a fence that never reached
        // the driver could not signal, and the wait would run its full five seconds.
        const GLenum waited = api_->ClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kPatience);
        if (waited != GL_ALREADY_SIGNALED && waited != GL_CONDITION_SATISFIED) api_->Finish();
        api_->DeleteSync(previous);
    }
    // Placed after the swap, the fence signals once this frame's commands are done. The first
    // offscreen frame finds no earlier fence and does not wait.
    frameInFlight_ = api_->FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

std::string RenderContext::Describe() const {
    auto str = [this](GLenum name) {
        // A string cannot be built from a null pointer, so a name the driver does not answer
        // becomes "?".
        const GLubyte* s = api_->GetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_VERSION) + " (" + str(GL_RENDERER) + ", " + std::string(SDL_GetCurrentVideoDriver()
        ? SDL_GetCurrentVideoDriver() : "?") + " video)";
}

}  // namespace engine
