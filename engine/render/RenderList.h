#pragma once
// One frame to draw, as plain data: the 3D view (camera, light, fog, sky), the meshes and
// particles in it, and the UI drawn over it in list order. Whoever owns the scene fills it in;
// the Renderer only reads it.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Text.h"

namespace engine {

using MeshId = std::uint32_t;        // a mesh uploaded once, drawn as instances
using StaticBatchId = std::uint32_t; // merged scenery drawn as it stands

struct Camera3D {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 position{0.0f};

    // Left-handed, y up: looks along the rotation's +z. Field of view is vertical, in degrees.
    static Camera3D Perspective(const Vec3& position, const Quat& rotation, float fovDegrees, float aspect,
                                float nearPlane, float farPlane);
    static Camera3D LookAt(const Vec3& position, const Vec3& target, float fovDegrees, float aspect,
                           float nearPlane, float farPlane);
};

struct Environment {
    Color sky{0.55f, 0.75f, 0.95f, 1};
    Color fog{0.70f, 0.82f, 0.95f, 1};
    float fogStart = 80.0f;
    float fogEnd = 400.0f;           // fogEnd <= fogStart switches fog off
    Vec3 lightDirection{0.4f, -1.0f, 0.3f};  // the way the light travels
    Color lightColour{1.0f, 0.97f, 0.9f, 1};
    Color ambient{0.42f, 0.45f, 0.52f, 1};
};

struct MeshInstance {
    MeshId mesh = 0;
    Mat4 model{1.0f};
    Color tint{1, 1, 1, 1};
};

// A camera-facing soft disc, for particles.
struct Billboard {
    Vec3 position{0.0f};
    float size = 1.0f;
    Color colour{1, 1, 1, 1};
};

// Rectangle in UI design space (1280 x 720, origin at the screen centre, y up).
struct UiRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
};

enum class SpriteForm { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };

struct UiSprite {
    std::string sprite;          // a style name from assets/Sprites
    Vec2 position{0.0f};         // centre, design pixels
    Vec2 size{0.0f};             // zero: the style's native size
    Vec2 scale{1.0f, 1.0f};      // negative mirrors
    float rotation = 0.0f;       // degrees, counter-clockwise
    Color colour{1, 1, 1, 1};    // multiplies the style's colours and alpha
    SpriteForm form = SpriteForm::Simple;
    FillMethod fill = FillMethod::Horizontal;
    float fillAmount = 1.0f;     // Filled form: 0 shows nothing, 1 all
    bool fillInvert = false;     // fill from the right / top / counter-clockwise
    // The part of the sprite kept, in units of its size: (x, y) bottom-left, then width, height.
    Vec4 clip{0.0f, 0.0f, 1.0f, 1.0f};
};

struct UiText {
    std::string text;            // UTF-8
    Vec2 position{0.0f};         // the anchor the alignment refers to
    float size = 24.0f;          // line height class in design pixels
    Color colour{1, 1, 1, 1};
    float wrapWidth = 0.0f;      // 0: no wrapping
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
};

// 3D models standing on the UI, in UI units (x right, y up, z away from the viewer), drawn with
// their own depth over the items before this one and under the items after it.
struct UiModel {
    std::uintptr_t source = 0;         // the view they stand in; the scene walk gives it its meshes
    std::vector<MeshInstance> meshes;
    Vec3 lightDirection{0.35f, -0.55f, 0.75f};
    std::optional<UiRect> area;        // nothing drawn outside it
};

struct UiItem {
    std::variant<UiSprite, UiText, UiModel> content;
    std::optional<UiRect> clipRect;  // scroll views: nothing outside it is drawn
};

struct RenderList {
    bool draw3D = true;
    Camera3D camera;
    Environment environment;
    std::vector<StaticBatchId> statics;
    std::vector<MeshInstance> meshes;
    std::vector<Billboard> billboards;
    std::vector<UiItem> ui;

    void Add(UiSprite s, std::optional<UiRect> clip = std::nullopt) { AddItem(std::move(s), clip); }
    void Add(UiText t, std::optional<UiRect> clip = std::nullopt) { AddItem(std::move(t), clip); }
    void Add(UiModel m, std::optional<UiRect> clip = std::nullopt) { AddItem(std::move(m), clip); }

private:
    // Built in place: moving a whole item through a temporary costs a variant move per widget.
    template <typename T>
    void AddItem(T&& content, std::optional<UiRect> clip) {
        UiItem& item = ui.emplace_back();
        item.content.emplace<std::decay_t<T>>(std::forward<T>(content));
        item.clipRect = clip;
    }
};

}  // namespace engine
