/*
 * Translates the widgets that UISystem collects into render-list items, in the same order, so that
 * later ones keep their place above earlier ones. World transforms and the colours resolved for
 * the draw list are copied into each item, so sprites and labels no longer depend on their
 * widgets; a model view is passed on by address. Widgets of other kinds add nothing.
 */
#include "engine/render/UiPass.h"

#include <cmath>

#include "engine/render/RenderList.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIModelView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

SpriteForm FormOf(UISpriteType type) {
    switch (type) {
        case UISpriteType::Sliced: return SpriteForm::Sliced;
        case UISpriteType::Tiled: return SpriteForm::Tiled;
        case UISpriteType::Filled: return SpriteForm::Filled;
        // Anything not listed falls back to a simple sprite, so a new widget type needs a case
        // here to look different.
        default: return SpriteForm::Simple;
    }
}

FillMethod FillOf(UIFillMethod method) {
    switch (method) {
        case UIFillMethod::Vertical: return FillMethod::Vertical;
        case UIFillMethod::Radial: return FillMethod::Radial;
        default: return FillMethod::Horizontal;
    }
}

TextAlign AlignOf(UITextAlign a) {
    // Centre is the fallback for values other than left and right.
    return a == UITextAlign::Left ? TextAlign::Left : a == UITextAlign::Right ? TextAlign::Right : TextAlign::Center;
}

TextVAlign VAlignOf(UITextVAlign a) {
    return a == UITextVAlign::Top ? TextVAlign::Top : a == UITextVAlign::Bottom ? TextVAlign::Bottom : TextVAlign::Middle;
}

}  // namespace

void AddUiWidgets(RenderList& list) {
    for (const UIDrawItem& item : UISystem::CollectDrawList()) {
        std::optional<UiRect> clip;
        if (item.clip) clip = UiRect{item.clip->xMin, item.clip->yMin, item.clip->xMax, item.clip->yMax};
        const UIWidget& w = *item.widget;
        if (w.kind() == UIWidgetKind::Sprite) {
            const auto& s = static_cast<const UISprite&>(w);
            UiSprite out;
            out.sprite = s.spriteName;
            out.position = s.WorldPosition();
            // Size and scale travel separately: UiBatch multiplies them and takes the mirroring
            // from the scale's sign.
            out.size = s.size;
            out.scale = s.WorldScale();
            out.rotation = s.WorldRotation();
            out.colour = item.color;
            out.form = FormOf(s.type);
            out.fill = FillOf(s.fillMethod);
            out.fillAmount = s.FillAmount();
            out.fillInvert = s.fillInvert;
            out.clip = s.clipRect;
            list.Add(std::move(out), clip);
        } else if (w.kind() == UIWidgetKind::Label) {
            const auto& l = static_cast<const UILabel&>(w);
            if (l.text.empty()) continue;
            const Vec2 scale = l.WorldScale();
            UiText out;
            out.text = l.text;
            out.position = l.WorldPosition();
            // UiText has no scale of its own, so it is folded in here. Font size 20 and line width
            // 200 at scale (2, 1.5) become 30 and 400. The absolute values keep a flipped label
            // readable and its size positive.
            out.size = l.fontSize * std::abs(scale.y);
            out.colour = item.color;
            out.wrapWidth = l.lineWidth * std::abs(scale.x);
            out.align = AlignOf(l.alignment);
            out.valign = VAlignOf(l.verticalAlignment);
            list.Add(std::move(out), clip);
        } else if (const auto* view = dynamic_cast<const UIModelView*>(&w)) {
            UiModel out;
            // The view's address identifies the source, so the view must still exist when the item
            // is resolved.
            out.source = reinterpret_cast<std::uintptr_t>(view);
            out.lightDirection = view->lightDirection;
            const UIRect r = view->WorldRect();
            // Without clipToSize, or with an empty rectangle, area keeps its default.
            if (view->clipToSize && !r.Empty()) out.area = UiRect{r.xMin, r.yMin, r.xMax, r.yMax};
            list.Add(std::move(out), clip);
        }
    }
}

}  // namespace engine
