/*
 * Drives the two mask layers behind the current box. Init finds the layers and measures the
 * screen, and must run before Show. Show turns a module's row into the shared fields maskType,
 * layer, sortingOrder and color, then applies them; FadeTo reads its end colour from color, so
 * Show sets that first.
 */
#include "ui/TranslucentUIMaskManager.h"

#include "engine/core/Input.h"
#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UISprite.h"

namespace zk {

void TranslucentUIMaskManager::Init() {
    gameObject()->SetActive(true);
    // Handles already set from the template win; the lookup by name is only a fallback.
    if (!blackBg) blackBg = engine::Handle<engine::GameObject>(gameObject()->FindChild("blackBg"));
    if (!imgBG) imgBG = engine::Handle<engine::GameObject>(gameObject()->FindChild("imgBG"));
    if (blackBg) {
        blackBg->SetActive(false);
        blackRenderer = engine::Handle<engine::UISprite>(blackBg->GetComponent<engine::UISprite>());
    }
    if (imgBG) {
        imgBG->SetActive(false);
        imgRenderer = engine::Handle<engine::UISprite>(imgBG->GetComponent<engine::UISprite>());
    }
    transform().SetLocalPosition(engine::Vec3(0.0f));

    const float aspect = static_cast<float>(engine::Input::ScreenWidth()) /
                         static_cast<float>(std::max(1, engine::Input::ScreenHeight()));
    const float designAspect = 5.0f / 3.0f;
    // The larger ratio is divided by the smaller, so the scale is never below 1: a 4:3 screen
    // gives 1.667 / 1.333 = 1.25, a 16:9 one 1.778 / 1.667 = about 1.07.
    diffScreenScale = aspect < designAspect ? designAspect / aspect : aspect / designAspect;
}

void TranslucentUIMaskManager::FadeTo(engine::UISprite* renderer, const char* tweenId, float showTime) {
    // Stops the previous fade first, so two tweens never write the same colour.
    engine::Tween::Kill(tweenId);
    if (!renderer) return;
    engine::Handle<engine::UISprite> target(renderer);
    engine::Tween::To([target] { return target ? target->color : engine::Color{}; },
                      [target](engine::Color c) {
                          if (target) target->color = c;
                      },
                      color, showTime, renderer->gameObject())
        .SetId(tweenId);
}

void TranslucentUIMaskManager::Show(UISceneModuleType module, float showTime) {
    const ScreenInfo& screen = ScreenOf(module);
    // Without a setting, the fields keep the last module's values and are applied again below.
    if (const std::optional<MaskSetting>& setting = screen.mask) {
        maskType = setting->kind;
        if (setting->level == 0) {
            sortingOrder = 0;
            // layer is left as it was, so the mask fades out on the render layer it already had.
            color = hideColor;
        } else {
            // Level 2, for example, gives render layer 12 and sorting order 40.
            layer = 10 + setting->level;
            sortingOrder = 20 * setting->level;
            color = showColor;
        }
    }
    const bool black = maskType != MaskType::ImageBG;
    const bool picture = maskType != MaskType::BlackBG;
    if (blackBg) blackBg->SetActive(black);
    if (imgBG) imgBG->SetActive(picture);
    if (maskType == MaskType::ImageBG) {
        if (imgRenderer) imgRenderer->sortingOrder = sortingOrder;
        FadeTo(imgRenderer.Get(), kImageTweenId, showTime);
        if (imgBG) imgBG->SetLayer(layer);
    } else {
        // With both layers up only the black one follows the module; the picture keeps its state.
        if (blackRenderer) blackRenderer->sortingOrder = sortingOrder;
        FadeTo(blackRenderer.Get(), kBlackTweenId, showTime);
        if (blackBg) blackBg->SetLayer(layer);
    }
    // z stays 1: a zero scale would make the picture's transform impossible to invert.
    leftScale = engine::Vec3(diffScreenScale, diffScreenScale, 1.0f);
    rightScale = engine::Vec3(-leftScale.x, leftScale.y, leftScale.z);
    if (imgBG) imgBG->transform().SetLocalScale(screen.maskMirrored ? rightScale : leftScale);
}

// The value is not stored in layer, so the next Show that uses the black layer overrides it.
void TranslucentUIMaskManager::SetLayer(int renderLayer) {
    if (blackBg) blackBg->SetLayer(renderLayer);
}

void TranslucentUIMaskManager::Register(engine::ComponentRegistry& r) {
    r.Add<TranslucentUIMaskManager>("TranslucentUIMaskManager")
        .Field("blackBg", &TranslucentUIMaskManager::blackBg)
        .Field("imgBG", &TranslucentUIMaskManager::imgBG);
}

}  // namespace zk
