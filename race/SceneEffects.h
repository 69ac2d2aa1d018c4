#pragma once
// One-shot world effects ("explosion") played at a point, counted by name.
#include <string_view>

#include "engine/core/Math.h"

namespace zk {

struct SceneEffects {
    static void Play(std::string_view /*name*/, const engine::Vec3& /*position*/) { ++Played(); }
    static int& Played() {
        static int count = 0;
        return count;
    }
};

}  // namespace zk
