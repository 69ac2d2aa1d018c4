#pragma once
// The bootstrap component of the first scene: sets up logging for the platform and reports the
// start of play to the leaderboard service, once per process.
#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class VorlinMain : public engine::Component {
public:
    void Awake() override;

    // Whether this process has already been through the start (tests reset it).
    static inline bool started = false;

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
