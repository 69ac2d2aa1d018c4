#pragma once
// How a template's JSON value becomes a component field of each supported kind. Each reader
// returns an empty text on success, else what is wrong; the field keeps its value on failure.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Math.h"
#include "engine/json/Json.h"

namespace engine::fields {

// The JSON kind of a value, for messages ("expected a number, got a string").
std::string KindOf(const json::Value& v);
std::string Expected(std::string_view what, const json::Value& got);

std::string Read(bool& out, const json::Value& v);
std::string Read(int& out, const json::Value& v);
std::string Read(float& out, const json::Value& v);
std::string Read(double& out, const json::Value& v);
std::string Read(std::string& out, const json::Value& v);
std::string Read(Vec2& out, const json::Value& v);
std::string Read(Vec3& out, const json::Value& v);
std::string Read(Vec4& out, const json::Value& v);
// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
std::string Read(Color& out, const json::Value& v);
// By name ("OutBack"), any letter case.
std::string Read(Ease& out, const json::Value& v);

// "#rrggbb" or "#rrggbbaa"; nothing for anything else.
std::optional<Color> ParseHexColor(std::string_view text);

// An enum given by its number.
template <typename E>
    requires std::is_enum_v<E>
std::string Read(E& out, const json::Value& v) {
    const std::optional<std::int32_t> n = json::AsInt(v);
    if (!n) return Expected("an integer", v);
    out = static_cast<E>(*n);
    return {};
}

template <typename T>
concept Readable = requires(T& out, const json::Value& v) {
    { Read(out, v) } -> std::same_as<std::string>;
};

// A list is read whole or not at all: one bad element leaves the field as it was.
template <Readable T>
    requires(!std::is_same_v<T, bool>)  // vector<bool> hands out proxies
std::string Read(std::vector<T>& out, const json::Value& v) {
    if (!v.is_array()) return Expected("an array", v);
    std::vector<T> items(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        if (std::string error = Read(items[i], v[i]); !error.empty())
            return "element " + std::to_string(i) + ": " + error;
    out = std::move(items);
    return {};
}

}  // namespace engine::fields
