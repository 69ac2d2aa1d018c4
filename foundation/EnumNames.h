#pragma once
// Enumerations written once as a list X(member, value): the enum and its names table both come
// from the list, so a name cannot drift from its member, and the lookups run when compiled.
//
//   #define ZK_COLOURS(X) X(Red, 1) X(Green, 2)
//   enum class Colour : int { ZK_COLOURS(ZK_ENUM_MEMBER) };
//   inline constexpr std::array kColourNames = {ZK_COLOURS(ZK_ENUM_NAME)};
//   static_assert(zk::ValuesRise(kColourNames));
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace zk {

struct EnumName {
    int value;
    std::string_view name;
};

#define ZK_ENUM_MEMBER(member, value) member = value,
#define ZK_ENUM_NAME(member, value) ::zk::EnumName{value, #member},

// The member's name; empty for a value that is no member.
template <std::size_t N>
constexpr std::string_view NameOf(const std::array<EnumName, N>& names, int value) {
    for (const EnumName& entry : names)
        if (entry.value == value) return entry.name;
    return {};
}

// Exact, case-sensitive member name; nothing for any other text.
template <std::size_t N>
constexpr std::optional<int> ValueOf(const std::array<EnumName, N>& names, std::string_view name) {
    for (const EnumName& entry : names)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

// Values unique and listed in rising order: two members sharing a value would make one unreachable.
template <std::size_t N>
constexpr bool ValuesRise(const std::array<EnumName, N>& names) {
    for (std::size_t i = 1; i < N; ++i)
        if (names[i - 1].value >= names[i].value) return false;
    return true;
}

}  // namespace zk
