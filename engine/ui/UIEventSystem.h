#pragma once
// Turns touches into button presses, releases and clicks, slider moves and scroll drags. Each
// frame it reads the input's touches (window pixels; a desktop mouse arrives as a touch too).
// A touch goes to the front-most collider under it when it begins; its release over the same
// collider is a click, unless the touch has dragged a scroll view.
#include <map>
#include <optional>

#include "engine/core/Input.h"
#include "engine/core/Object.h"

namespace engine {

class Runtime;
class GameObject;
class UIButton;
class UISlider;
class UIScrollView;

class UIEventSystem {
public:
    // Moves past this many UI units start a scroll drag.
    static constexpr float kDragThreshold = 10.0f;

    // The runtime's event system, with its per-frame dispatch hooked in once.
    static UIEventSystem& Install(Runtime& runtime);

    // One touch event at a point in UI units.
    void HandleTouch(int id, Vec2 uiPoint, TouchPhase phase);
    // Touches of a frame in window pixels.
    void Dispatch(const InputState& input);
    // The object a touch now holds, if any.
    GameObject* PressedObject(int touchId) const;
    bool IsTouching(int touchId) const { return pointers_.count(touchId) != 0; }
    // Where a held touch was last seen, in UI units.
    std::optional<Vec2> LastPosition(int touchId) const;
    // Ends every touch without clicks (a scene switch, the app going to the background).
    void CancelAll();

private:
    struct Pointer {
        Handle<GameObject> target;
        Handle<UIButton> button;
        Handle<UISlider> slider;
        Handle<UIScrollView> scroll;
        Vec2 start{0.0f};
        Vec2 last{0.0f};
        bool dragging = false;
    };
    void Begin(int id, Vec2 p);
    void Move(Pointer& ptr, Vec2 p);
    void End(int id, Vec2 p, bool allowClick);

    std::map<int, Pointer> pointers_;
    int hook_ = 0;
};

}  // namespace engine
