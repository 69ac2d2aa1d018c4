#pragma once
// A fill bar: a sliced and/or tiled sprite whose width (or height) grows from its size at 0 to its
// size at 1.
#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class UISprite;
}  // namespace engine

namespace zk {

class ProgressBarNoMask : public engine::Component {
public:
    enum class ChangeType : int { ChangeX = 0, ChangeY = 1 };

    engine::Handle<engine::UISprite> changeSprite;
    engine::Handle<engine::UISprite> tiledSprite;
    ChangeType changeType = ChangeType::ChangeX;
    float minX = 0, maxX = 100, minY = 0, maxY = 100;

    // value is clamped to [0, 1] (NaN reads as 0); 0 hides both sprites, an empty bar.
    void SetProgress(float value);
    float progress() const { return progress_; }

    static void Register(engine::ComponentRegistry& r);

private:
    void Apply(engine::UISprite* sprite, float v) const;
    float progress_ = 0.0f;
};

}  // namespace zk
