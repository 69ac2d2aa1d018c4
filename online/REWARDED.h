#pragma once
// Put on a button of any screen: a click offers the rewarded video.
#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class REWARDED : public engine::Component {
public:
    void Start() override;
    void showit();

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
