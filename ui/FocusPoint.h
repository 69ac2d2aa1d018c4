#pragma once
// The focused button of key navigation and its highlight: the button's sprite is tinted while it
// holds the focus and gets its own colour back when the focus leaves.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

namespace engine {
class UIButton;
class UISprite;
}  // namespace engine

namespace zk {

class FocusPoint {
public:
    // Multiplies the sprite's colour; alpha stays.
    static constexpr engine::Vec3 kHighlightTint{1.0f, 0.82f, 0.25f};

    void SetCurrentFocusItem(engine::UIButton* button);
    void RemoveFocusItem();
    // Clicks the focused button the way a tap would; false when none is focused or it cannot be
    // touched now.
    bool OnClick();

    engine::UIButton* curFocusItem() const { return curFocusItem_.Get(); }
    bool IsShown() const { return curFocusItem_.Get() != nullptr; }

private:
    void Restore();

    engine::Handle<engine::UIButton> curFocusItem_;
    engine::Handle<engine::UISprite> tinted_;
    engine::Color restColor_{1, 1, 1, 1};
};

}  // namespace zk
