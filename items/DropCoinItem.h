#pragma once
// A coin icon that flies from where a coin was taken to the HUD's coin counter, then goes back to
// the drop pool.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ComponentRegistry;
class UILabel;
}  // namespace engine

namespace zk {

class DropCoinItem : public engine::Component {
public:
    engine::Handle<engine::UILabel> coutText;

    void ShowOneAndMoveToBar(const engine::Vec3& barPos);

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
