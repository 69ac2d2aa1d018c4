#pragma once
// Integer ids of the hero animator's state names, the same hash the animator uses.
#include <cstdint>

#include "engine/core/NameHash.h"

namespace zk {

struct AnimatorNameDefine {
    static constexpr std::int32_t RunState = engine::NameHash("Run");
    static constexpr std::int32_t Attack1State = engine::NameHash("Attack1");
    static constexpr std::int32_t Attack2State = engine::NameHash("Attack2");
    static constexpr std::int32_t Attack3State = engine::NameHash("Attack3");
    static constexpr std::int32_t SpeedUpBackState = engine::NameHash("jiasuback");
    static constexpr std::int32_t ChuChangkState = engine::NameHash("chuchang");
};

}  // namespace zk
