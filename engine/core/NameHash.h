#pragma once
// Stable 32-bit hash of a name (FNV-1a), the integer id of animator states and triggers.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr std::int32_t NameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

}  // namespace engine
