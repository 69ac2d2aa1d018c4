/*
 * Binds the UI components to names in a component registry, so that templates can create them and
 * fill in their fields. Each Register method adds its type under a name and pairs field names with
 * member pointers; enum fields also carry a table from names to values. The widget types take the
 * shared fields through Inherit, so they depend on UIWidget being registered before them. The
 * strings are what templates refer to, so changing one breaks the templates that use it, even
 * though the code still compiles.
 */
#include "engine/ui/UIRegistry.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGridLayout.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIModelView.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITextField.h"

namespace engine {

// These three fields are listed once here and reach the sprite, label, particle and model view
// through Inherit, so a new shared widget field belongs here.
void UIWidget::Register(ComponentRegistry& r) {
    r.Add<UIWidget>("UIWidget")
        .Field("color", &UIWidget::color)
        .Field("size", &UIWidget::size)
        .Field("sortingOrder", &UIWidget::sortingOrder);
}

// The member called type is registered as spriteType, so the template name and the C++ name differ
// for this field.
void UISprite::Register(ComponentRegistry& r) {
    r.Add<UISprite>("UISprite")
        .Inherit<UIWidget>()
        .Field("spriteName", &UISprite::spriteName)
        .Field("spriteType", &UISprite::type,
               {{"Simple", UISpriteType::Simple},
                {"Sliced", UISpriteType::Sliced},
                {"Tiled", UISpriteType::Tiled},
                {"Filled", UISpriteType::Filled}})
        .Field("fillMethod", &UISprite::fillMethod,
               {{"Horizontal", UIFillMethod::Horizontal},
                {"Vertical", UIFillMethod::Vertical},
                {"Radial", UIFillMethod::Radial}})
        .Field("fillAmount", &UISprite::fillAmount)
        .Field("fillInvert", &UISprite::fillInvert)
        .Field("clipRect", &UISprite::clipRect);
}

// The two alignment tables are not interchangeable: the middle value is called Center across and
// Middle down.
void UILabel::Register(ComponentRegistry& r) {
    r.Add<UILabel>("UILabel")
        .Inherit<UIWidget>()
        .Field("text", &UILabel::text)
        .Field("fontSize", &UILabel::fontSize)
        .Field("alignment", &UILabel::alignment,
               {{"Left", UITextAlign::Left}, {"Center", UITextAlign::Center}, {"Right", UITextAlign::Right}})
        .Field("verticalAlignment", &UILabel::verticalAlignment,
               {{"Top", UITextVAlign::Top}, {"Middle", UITextVAlign::Middle}, {"Bottom", UITextVAlign::Bottom}})
        .Field("lineWidth", &UILabel::lineWidth);
}

// playOnAwake is read in OnEnable, so a value set after that has no effect until the next time the
// component is enabled.
void UIParticle::Register(ComponentRegistry& r) {
    r.Add<UIParticle>("UIParticle")
        .Inherit<UIWidget>()
        .Field("effectName", &UIParticle::effectName)
        .Field("duration", &UIParticle::duration)
        .Field("playOnAwake", &UIParticle::playOnAwake);
}

// The size that clipToSize refers to is not listed here because it comes from UIWidget.
void UIModelView::Register(ComponentRegistry& r) {
    r.Add<UIModelView>("UIModelView")
        .Inherit<UIWidget>()
        .Field("lightDirection", &UIModelView::lightDirection)
        .Field("clipToSize", &UIModelView::clipToSize);
}

// clipSize starts at zero, so a template that turns clipping on must also give a size, or the clip
// rect has no area.
void UIPanel::Register(ComponentRegistry& r) {
    r.Add<UIPanel>("UIPanel")
        .Field("alpha", &UIPanel::alpha)
        .Field("clipping", &UIPanel::clipping)
        .Field("clipSize", &UIPanel::clipSize)
        .Field("clipOffset", &UIPanel::clipOffset);
}

// Both masks start at -1, which holds all layers, so a template sets them only to narrow what the
// camera draws or lets touches reach.
void UICamera::Register(ComponentRegistry& r) {
    r.Add<UICamera>("UICamera")
        .Field("depth", &UICamera::depth)
        .Field("cullingMask", &UICamera::cullingMask)
        .Field("touchMask", &UICamera::touchMask);
}

void UIBoxCollider::Register(ComponentRegistry& r) {
    r.Add<UIBoxCollider>("UIBoxCollider").Field("size", &UIBoxCollider::size).Field("center", &UIBoxCollider::center);
}

// Registers no fields, not even the collider's: the blocker's WorldRect ignores size and center,
// so setting them would not change the area it covers.
void UIInputBlocker::Register(ComponentRegistry& r) { r.Add<UIInputBlocker>("UIInputBlocker"); }

// The events are not registered; a template can give only the handler's name, and code has to bind
// that to onClick.
void UIButton::Register(ComponentRegistry& r) {
    r.Add<UIButton>("UIButton")
        .Field("pressAnimation", &UIButton::pressAnimation)
        .Field("pressedScale", &UIButton::pressedScale)
        .Field("pressDuration", &UIButton::pressDuration)
        .Field("handler", &UIButton::handler);
}

void UISlider::Register(ComponentRegistry& r) {
    r.Add<UISlider>("UISlider")
        .Field("value", &UISlider::value)
        .Field("direction", &UISlider::direction,
               {{"Horizontal", UISliderDirection::Horizontal}, {"Vertical", UISliderDirection::Vertical}})
        .Field("foreground", &UISlider::foreground)
        .Field("thumb", &UISlider::thumb);
}

// content is the object the view moves. Without it, dragging and the position setters return
// without doing anything.
void UIScrollView::Register(ComponentRegistry& r) {
    r.Add<UIScrollView>("UIScrollView")
        .Field("content", &UIScrollView::content)
        .Field("movement", &UIScrollView::movement,
               {{"Horizontal", UIScrollMovement::Horizontal},
                {"Vertical", UIScrollMovement::Vertical},
                {"Free", UIScrollMovement::Free}})
        .Field("restrictWithinBounds", &UIScrollView::restrictWithinBounds);
}

// Start lays the children out, so values in place by then need no further call; after a later
// change, Reposition has to be called again.
void UIGridLayout::Register(ComponentRegistry& r) {
    r.Add<UIGridLayout>("UIGridLayout")
        .Field("arrangement", &UIGridLayout::arrangement,
               {{"Horizontal", UIGridArrangement::Horizontal}, {"Vertical", UIGridArrangement::Vertical}})
        .Field("cellWidth", &UIGridLayout::cellWidth)
        .Field("cellHeight", &UIGridLayout::cellHeight)
        .Field("maxPerLine", &UIGridLayout::maxPerLine)
        .Field("hideInactive", &UIGridLayout::hideInactive)
        .Field("centered", &UIGridLayout::centered);
}

namespace ui {

// A component not listed here stays unregistered by this call even if it has a Register method, so
// a new type needs its own line, after UIWidget if it inherits from it.
void RegisterAll(ComponentRegistry& r) {
    UIWidget::Register(r);  // first: the widgets inherit its fields
    UISprite::Register(r);
    UILabel::Register(r);
    UIParticle::Register(r);
    UIModelView::Register(r);
    UIPanel::Register(r);
    UICamera::Register(r);
    UIBoxCollider::Register(r);
    UIInputBlocker::Register(r);
    UIButton::Register(r);
    UISlider::Register(r);
    UITextField::Register(r);
    UIScrollView::Register(r);
    UIGridLayout::Register(r);
}

}  // namespace ui
}  // namespace engine
