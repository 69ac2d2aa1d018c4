#include "engine/core/Random.h"

namespace engine {
namespace {

struct RandomState {
    std::uint64_t seed = 12345;
    std::mt19937_64 engine{12345};
};

RandomState& State() {
    static RandomState s;
    return s;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    State().seed = seed;
    State().engine.seed(seed);
}

std::uint64_t Random::CurrentSeed() { return State().seed; }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Our own mapping instead of uniform_int_distribution keeps sequences identical across standard libraries.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return minInclusive + static_cast<int>(State().engine() % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    // 24 random bits give every float in [0, 1] on an even grid.
    return static_cast<float>(State().engine() >> 40) / static_cast<float>((1u << 24) - 1);
}

std::mt19937_64& Random::Engine() { return State().engine; }

}  // namespace engine
