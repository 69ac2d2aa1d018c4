#pragma once
// Turns SDL events into the engine's keys and touches. Internal to engine/app.
#include <SDL.h>

#include <map>

#include "engine/core/Input.h"

namespace engine {

class DesktopInput {
public:
    // Feeds one event into the input state; returns true if it was an input event.
    bool Handle(const SDL_Event& event, InputState& input, int windowHeight);
    void CloseAll();

private:
    void SetAxisKey(InputState& input, Key negative, Key positive, int value);

    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    bool mouseDown_ = false;
    std::map<Key, bool> axisHeld_;
};

}  // namespace engine
