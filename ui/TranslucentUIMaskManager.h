#pragma once
// The translucent mask behind the current box: a black layer and a picture layer that fade to the
// current module's setting from its screen row (render layer, sorting order, colour; the picture
// mirrored for some).
#include "engine/core/SingleInstance.h"
#include "engine/core/Math.h"
#include "foundation/UISceneModuleType.h"
#include "ui/Screens.h"

namespace engine {
class ComponentRegistry;
class UISprite;
}  // namespace engine

namespace zk {

class TranslucentUIMaskManager : public engine::SingleInstance<TranslucentUIMaskManager> {
public:
    void Init();
    // A module whose row keeps the mask changes only the picture's mirroring.
    void Show(UISceneModuleType module, float showTime);
    // Puts the black layer on another render layer (screens that change the drawing order).
    void SetLayer(int renderLayer);

    engine::Handle<engine::GameObject> blackBg;
    engine::Handle<engine::GameObject> imgBG;
    engine::Handle<engine::UISprite> blackRenderer;
    engine::Handle<engine::UISprite> imgRenderer;

    MaskType maskType = MaskType::ImageBG;
    int layer = 5;
    int sortingOrder = 0;
    engine::Color color{1, 1, 1, 0};
    static inline const engine::Color hideColor{1, 1, 1, 0};
    static inline const engine::Color showColor{0.5f, 0.5f, 0.5f, 1};
    engine::Vec3 leftScale{1, 1, 1};
    engine::Vec3 rightScale{-1, 1, 1};
    float diffScreenScale = 1.0f;

    static constexpr const char* kBlackTweenId = "BlackBgTween";
    static constexpr const char* kImageTweenId = "ImageBgTween";

    static void Register(engine::ComponentRegistry& r);

private:
    void FadeTo(engine::UISprite* renderer, const char* tweenId, float showTime);
};

}  // namespace zk
