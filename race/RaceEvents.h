#pragma once
// What the race core tells the folders above it as it happens: the coins a flung traffic car
// drops, a car knocked out, a lap begun, the player's finish. Those folders subscribe; the race knows none of them.
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace zk {

struct RaceEvents {
    static inline engine::Event<const engine::Vec3&, int> coinsDropped;  // world position, coins
    static inline engine::Event<int> carWeededOut;                       // the hero id of the car
    static inline engine::Event<int> lapBegun;                           // the lap to announce
    static inline engine::Event<bool> raceFinished;                      // the player's race is over: won?
};

}  // namespace zk
