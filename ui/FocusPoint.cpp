#include "ui/FocusPoint.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

namespace zk {

namespace {

// The button's face: a sprite on its own object, else the first one below it.
engine::UISprite* FaceOf(engine::UIButton& button) {
    if (auto* own = button.GetComponent<engine::UISprite>()) return own;
    return button.gameObject()->GetComponentInChildren<engine::UISprite>();
}

}  // namespace

void FocusPoint::SetCurrentFocusItem(engine::UIButton* button) {
    if (button == curFocusItem_.Get() && tinted_) return;
    Restore();
    curFocusItem_ = engine::Handle<engine::UIButton>(button);
    if (!button) return;
    if (engine::UISprite* face = FaceOf(*button)) {
        restColor_ = face->color;
        tinted_ = engine::Handle<engine::UISprite>(face);
        face->SetColor({restColor_.r * kHighlightTint.x, restColor_.g * kHighlightTint.y,
                        restColor_.b * kHighlightTint.z, restColor_.a});
    }
}

void FocusPoint::RemoveFocusItem() {
    Restore();
    curFocusItem_ = {};
}

bool FocusPoint::OnClick() {
    engine::UIButton* button = curFocusItem_.Get();
    return button && button->Click();
}

void FocusPoint::Restore() {
    if (engine::UISprite* face = tinted_.Get()) {
        // Keep an alpha that a fade changed meanwhile.
        face->SetColor({restColor_.r, restColor_.g, restColor_.b, face->color.a});
    }
    tinted_ = {};
}

}  // namespace zk
