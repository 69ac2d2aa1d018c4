#pragma once
// A sprite by style name (assets/Sprites): simple, sliced, tiled or filled, and clipped to a part
// of itself.
#include <string>
#include <string_view>

#include "engine/ui/UIWidget.h"

namespace engine {

enum class UISpriteType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class UIFillMethod { Horizontal = 0, Vertical = 1, Radial = 2 };

class UISprite : public UIWidget {
public:
    std::string spriteName;
    UISpriteType type = UISpriteType::Simple;  // "spriteType" in templates ("type" names the component)
    UIFillMethod fillMethod = UIFillMethod::Horizontal;
    float fillAmount = 1.0f;   // Filled: 0 shows nothing, 1 all
    bool fillInvert = false;   // fill from the right / top / the other way round
    // The part kept, in units of the sprite's size: x, y of the bottom-left corner, width, height.
    // (0, 0, 1, 1) keeps all of it; (0, -1, 1, 1) keeps nothing.
    Vec4 clipRect{0.0f, 0.0f, 1.0f, 1.0f};

    UIWidgetKind kind() const override { return UIWidgetKind::Sprite; }

    // In place: a sprite whose name changes all race long keeps its room.
    void SetSpriteName(std::string_view name) { spriteName.assign(name); }
    // Room for any of the game's sprite names, for a sprite that changes its name mid-race.
    static constexpr std::size_t kNameRoom = 31;
    void ReserveNameRoom() { spriteName.reserve(kNameRoom); }
    // Clamped to [0, 1]; a value that is not a number counts as 0.
    void SetFillAmount(float amount);
    float FillAmount() const;
    void SetClipRect(const Vec4& rect) { clipRect = rect; }
    // The kept part of the sprite in UI units, or nothing when the clip keeps no area.
    std::optional<UIRect> ClippedWorldRect() const;
    bool IsMirroredX() const { return WorldScale().x < 0; }
    bool IsMirroredY() const { return WorldScale().y < 0; }

    void Awake() override { SetFillAmount(fillAmount); }

    static void Register(ComponentRegistry& r);
};

}  // namespace engine
