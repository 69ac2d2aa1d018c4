#pragma once
// Base of every drawn UI piece: colour and alpha, size, sorting order. Its place is its object's
// transform in UI units (the centre for sprites, the alignment anchor for labels); a negative
// scale mirrors it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UISpace.h"

namespace engine {

class ComponentRegistry;

enum class UIWidgetKind { Sprite, Label, Particle, Other };

class UIWidget : public Component {
public:
    Color color{1, 1, 1, 1};
    Vec2 size{0.0f, 0.0f};   // UI units before scale; zero: a sprite's native size
    int sortingOrder = 0;    // higher draws later, over lower, within one camera

    virtual UIWidgetKind kind() const { return UIWidgetKind::Other; }

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    void SetColor(const Color& c) { color = c; }
    void SetSize(Vec2 s) { size = s; }
    void SetSortingOrder(int order) { sortingOrder = order; }
    int layer() const;

    Vec2 WorldPosition() const;
    // Signed: a negative component mirrors along that axis.
    Vec2 WorldScale() const;
    // Degrees about the screen normal, counter-clockwise.
    float WorldRotation() const;
    // The axis-aligned area it covers in UI units, mirroring ignored.
    virtual UIRect WorldRect() const;

    static void Register(ComponentRegistry& r);
};

}  // namespace engine
