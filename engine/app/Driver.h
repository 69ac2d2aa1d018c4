#pragma once
// What runs the main loop, chosen once at start-up: the headless driver (fixed frame time, no
// window or sound card) or the desktop driver (real time in a window). The game talks to either
// through this.
#include <functional>
#include <string>

namespace engine {

class Renderer;
class Runtime;

class Driver {
public:
    // Builds the frame to draw: the game's scene renderer fills the list and draws it.
    using FrameRenderer = std::function<void(Renderer&, Runtime&)>;
    // Called when the run ends without the game asking (window closed, --frames reached): the game
    // saves as its exit dialog does.
    using QuitHandler = std::function<void()>;

    virtual ~Driver() = default;
    // Gets what the driver needs ready; false with the reason otherwise.
    virtual bool Open(std::string* error) = 0;
    // Runs until the game quits or the run is over; the process's exit code.
    virtual int Run() = 0;
    // Where there is something to draw on; nullptr for the headless driver.
    virtual Renderer* renderer() { return nullptr; }
    virtual void SetFrameRenderer(FrameRenderer /*renderer*/) {}
    void SetQuitHandler(QuitHandler handler) { quitHandler_ = std::move(handler); }

protected:
    void Quit() {
        if (quitHandler_) quitHandler_();
    }

private:
    QuitHandler quitHandler_;
};

}  // namespace engine
