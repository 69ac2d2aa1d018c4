#pragma once
// A value from 0 to 1 set by code or by touching along its collider. It shows the value as the
// fill amount of a foreground sprite and by placing a thumb along the collider.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class UISprite;

enum class UISliderDirection { Horizontal = 0, Vertical = 1 };

class UISlider : public Component {
public:
    float value = 0.0f;
    UISliderDirection direction = UISliderDirection::Horizontal;
    Handle<UISprite> foreground;   // optional
    Handle<GameObject> thumb;      // optional

    UIEvent<float> onValueChanged;

    float Value() const { return value; }
    // Clamped to [0, 1] (not-a-number counts as 0); handlers hear of a change only.
    void SetValue(float v);
    // The value a touch at this UI point means, by where it falls along the collider.
    void SetValueFromPoint(Vec2 uiPoint);

    void Awake() override;

    static void Register(ComponentRegistry& r);

private:
    void Show();
};

}  // namespace engine
