#pragma once
// A race announcement that bounces in from the left, rests, and leaves to the right, then goes
// back to the drop pool it came from.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class UILabel;
}  // namespace engine

namespace zk {

class ShowLabel : public engine::Component {
public:
    static constexpr float kInSeconds = 0.4f;
    static constexpr float kRestSeconds = 0.8f;
    static constexpr float kOutSeconds = 0.4f;

    engine::Handle<engine::UILabel> coutText;

    void Show(const std::string& text);
    void Recycle();

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
