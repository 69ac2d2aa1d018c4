#pragma once
// One row per screen module: where each scene creates its box, and what it sets when it becomes
// current (input layer, translucent mask). The module managers, the input layers and the mask all
// read this table, so a new screen is one enum member, one row, one template and its controller.
#include <optional>
#include <span>

#include "foundation/UISceneModuleType.h"
#include "ui/EventLayer.h"

namespace zk {

// The parents boxes are created under; each draws over the ones before it. None: not in that scene.
enum class Canvas { None, UICanvas, FirstCanvas, SecondCanvas, ThirdCanvas };

enum class MaskType : int { BlackBG = 0, ImageBG = 1, Both = 2 };

// A module's mask: its kind and level 1 to 4, or level 0 for cleared (faded out).
struct MaskSetting {
    MaskType kind = MaskType::ImageBG;
    int level = 0;
};

// Where one scene creates a screen's box. A scene creates its boxes in row order, one per frame.
struct ScreenPlacement {
    Canvas canvas = Canvas::None;
    bool sameFrame = false;   // created in the frame of the box before
    bool readyAfter = false;  // the scene's ready flags rise in the same frame, right after this box
};

struct ScreenInfo {
    UISceneModuleType module = UISceneModuleType::MainInterface;
    ScreenPlacement menu;  // the menu scene (UIScene)
    ScreenPlacement race;  // the race scene (GameScene)
    // Set when the module becomes current; nothing leaves it as it is.
    std::optional<EventLayer> layer;
    std::optional<MaskSetting> mask;
    bool maskMirrored = false;  // the mask's picture is drawn flipped left-to-right behind it
    // Shown over the current module without becoming current: layer and mask stay, back skips it.
    bool overlay = false;
};

// Every row, in creation order.
std::span<const ScreenInfo> AllScreens();
// The module's row; a value that is no member reads as a screen in no scene that changes nothing.
const ScreenInfo& ScreenOf(UISceneModuleType module);

}  // namespace zk
