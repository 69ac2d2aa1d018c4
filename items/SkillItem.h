#pragma once
// A skill button of the countdown box. Upgrading from it only writes a log line; it has no game
// effect.
#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class SkillItem : public engine::Component {
public:
    void Init() {}
    void UpgradeOnClick();

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
