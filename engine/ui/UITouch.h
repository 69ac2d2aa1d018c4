#pragma once
// Touching widgets by object path, as a player would, for tests and the harness. A widget is
// touched only if it is visible (active, alpha above 0, on screen and not clipped away), its layer
// is in an enabled UI camera's touch mask, and no other collider lies in front of it at the point
// touched (the centre of its visible area). The touch goes through the same dispatch as real ones.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct TapResult {
    bool ok = false;
    // Why it could not: "not found", "not visible", "no collider", "layer not receiving touches",
    // "covered by <path>", "not pressed" (a release with nothing held).
    std::string reason;
    Vec2 point{0.0f};   // where it touched, in UI units

    explicit operator bool() const { return ok; }
};

// A path is names joined by '/'. Its first name may be any object's (so "MainInterface/StartButton"
// finds the screen wherever it is parented); inactive objects are found too. An active match is
// preferred over an inactive one.
GameObject* FindUIObject(std::string_view path);

// Checks whether the widget could be touched now, and where.
TapResult CanTouch(std::string_view path);
// The same for an object already found (focus navigation asks it of every candidate button).
TapResult CanTouch(GameObject& object);
// Press and release at once: a click if it is a button.
TapResult Tap(std::string_view path);
// Press and hold, and the release of that hold (over the widget's point).
TapResult Press(std::string_view path);
TapResult Release(std::string_view path);

}  // namespace engine
