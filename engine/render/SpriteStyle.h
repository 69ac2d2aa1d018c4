#pragma once
// Named sprite styles: a shape with fill, border and an optional icon text, read from
// assets/Sprites/<Name>.json and drawn by the UI shader. No image files are involved.
// Keys, all optional: "shape" (rect, roundrect, circle, diamond, star), "size" [w, h],
// "fill" and "fillBottom" (a vertical gradient) as "#rrggbb" or "#rrggbbaa", "border",
// "borderWidth", "radius", "starInner", "icon" (a glyph or short text), "iconColour",
// "iconSize" (fraction of the smaller side), "iconOffset" [x, y] (fractions of the size).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class SpriteShape { Rect, RoundRect, Circle, Diamond, Star };

struct SpriteStyle {
    std::string name;
    SpriteShape shape = SpriteShape::RoundRect;
    Vec2 size{100.0f, 100.0f};   // native size in design pixels: simple sprites scale from it
    Color fillTop{1, 1, 1, 1};    // fillTop == fillBottom unless a gradient is given
    Color fillBottom{1, 1, 1, 1};
    Color border{0, 0, 0, 0};
    float borderWidth = 0.0f;
    float radius = 0.0f;          // corners of a rounded rect
    float starInner = 0.45f;      // inner radius of a star as a fraction of the outer one
    std::string icon;             // a glyph or a short text drawn over the shape
    Color iconColour{1, 1, 1, 1};
    float iconSize = 0.6f;        // text height as a fraction of the sprite's smaller side
    Vec2 iconOffset{0.0f, 0.0f};  // as a fraction of the sprite size
};

// Parses one style; on error returns nothing and says what is wrong in `error`.
std::optional<SpriteStyle> ParseSpriteStyle(std::string_view json, std::string name, std::string* error);
// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColour(std::string_view text);

class SpriteLibrary {
public:
    // Reads every .json under the folder (names are paths below it without extension, with '/').
    // A malformed file logs one line naming it and is skipped. Returns the number loaded.
    int LoadFolder(const std::filesystem::path& folder);
    void Add(SpriteStyle style);
    bool Has(std::string_view name) const;
    const SpriteStyle* Find(std::string_view name) const;
    std::size_t Size() const { return styles_.size(); }
    const std::map<std::string, SpriteStyle, std::less<>>& All() const { return styles_; }

    // The styles of the assets folder (Resources::Root()/Sprites), loaded on first use.
    static const SpriteLibrary& Shipped();

private:
    std::map<std::string, SpriteStyle, std::less<>> styles_;
};

// Whether the game's assets define a sprite of this name: what the content check asks.
bool SpriteExists(std::string_view name);

}  // namespace engine
