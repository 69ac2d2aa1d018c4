/*
 * Translates SDL events into key states and touches, one event per call of Handle. Keyboard and
 * gamepad buttons set the same engine keys, the left stick acts as the arrow keys, and mouse and
 * fingers become touches measured from the bottom edge. Mouse positions must arrive in the same
 * pixels as the height passed in, while finger fractions are scaled by the input state's screen
 * size. Opened gamepads are kept until they are unplugged or CloseAll runs, which must happen
 * before SDL's gamepad subsystem shuts down.
 */
#include "engine/app/DesktopInput.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/ui/UITextField.h"

namespace engine {
namespace {

std::optional<Key> MapKey(SDL_Keycode code) {
    switch (code) {
        // SDL reports Android's back button as AC_BACK, so it acts as Escape.
        case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_SPACE: return Key::Space;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_a: return Key::A;
        case SDLK_d: return Key::D;
        case SDLK_w: return Key::W;
        case SDLK_s: return Key::S;
        case SDLK_f: return Key::F;
        case SDLK_F11: return Key::F11;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_1: case SDLK_KP_1: return Key::Num1;
        case SDLK_2: case SDLK_KP_2: return Key::Num2;
        case SDLK_3: case SDLK_KP_3: return Key::Num3;
        // A key without a mapping sets nothing, though Handle still reports the event as input.
        default: return std::nullopt;
    }
}

std::optional<Key> MapPadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::Enter;   // south button confirms
        case SDL_CONTROLLER_BUTTON_B: return Key::PadEast;
        case SDL_CONTROLLER_BUTTON_BACK: return Key::PadBack;
        case SDL_CONTROLLER_BUTTON_START: return Key::Escape;
        case SDL_CONTROLLER_BUTTON_X: return Key::Space;
        case SDL_CONTROLLER_BUTTON_Y: return Key::PadNorth;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::PadRightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
        default: return std::nullopt;
    }
}

}  // namespace

// Sends a key only when its side crosses the threshold. A value of 20000 presses the positive key
// once, 20500 sends nothing more, and 10000 releases it. A jump from -20000 to 20000 releases the
// negative key, then presses the positive one.
void DesktopInput::SetAxisKey(InputState& input, Key negative, Key positive, int value) {
    // Half a stick's travel counts as holding the arrow.
    constexpr int kThreshold = 16000;
    const bool neg = value < -kThreshold, pos = value > kThreshold;
    if (axisHeld_[negative] != neg) input.SetKey(negative, neg);
    if (axisHeld_[positive] != pos) input.SetKey(positive, pos);
    axisHeld_[negative] = neg;
    axisHeld_[positive] = pos;
}

bool DesktopInput::Handle(const SDL_Event& e, InputState& input, int windowHeight) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key counts as one press, so the system's repeats are swallowed.
            if (e.key.repeat) return true;
            if (auto key = MapKey(e.key.keysym.sym)) input.SetKey(*key, e.type == SDL_KEYDOWN);
            return true;
        case SDL_TEXTINPUT:
            // Typed text comes separately from the key presses, as UTF-8 with the keyboard layout
            // already applied.
            UITextField::FeedText(e.text.text);
            return true;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches. Those are skipped, as the finger cases
            // below already report them.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return true;
            mouseDown_ = true;
            input.AddTouch({0, Vec2(e.button.x, windowHeight - e.button.y), TouchPhase::Began});
            return true;
        case SDL_MOUSEMOTION:
            // Movement counts as a drag only while the left button is down; plain hovering makes
            // no touch.
            if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID)
                input.AddTouch({0, Vec2(e.motion.x, windowHeight - e.motion.y), TouchPhase::Moved});
            return true;
        case SDL_MOUSEBUTTONUP:
            // The y axis is flipped as for the press: in a height of 720, y 100 becomes 620.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return true;
            mouseDown_ = false;
            input.AddTouch({0, Vec2(e.button.x, windowHeight - e.button.y), TouchPhase::Ended});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            // Finger ids can be large; touches 1.. leave 0 to the mouse.
            const int id = 1 + static_cast<int>(e.tfinger.fingerId % 16);
            // SDL gives fractions from the top left, so y 0.25 on a height of 720 becomes 540.
            const Vec2 pos(e.tfinger.x * input.ScreenWidth(), (1.0f - e.tfinger.y) * input.ScreenHeight());
            input.AddTouch({id, pos, phase});
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // For this event `which` is a device index, but for a removal it is the instance id.
            // The map is therefore keyed by the instance id, so the removal finds its pad.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                Log::Info(std::string("gamepad connected: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            // A pad that could not be opened has no entry, and its removal is ignored.
            if (it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto key = MapPadButton(e.cbutton.button)) input.SetKey(*key, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) SetAxisKey(input, Key::Left, Key::Right, e.caxis.value);
            // SDL's vertical axis grows downwards, so the negative side is Up.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) SetAxisKey(input, Key::Up, Key::Down, e.caxis.value);
            return true;
        default:
            return false;
    }
}

// Clearing the map keeps a second call from closing a pad twice.
void DesktopInput::CloseAll() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
}

}  // namespace engine
