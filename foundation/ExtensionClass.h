#pragma once
// Small conversions used on web-service answers and stored flags.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace zk {

class ExtensionClass {
public:
    // The value of `key` when it is exactly of kind T (int, float, bool, std::string, or any
    // engine::json::Value). No dictionary, a null value: T's default. An absent key logs
    // "Can't find key <key>", a value of another kind logs "Invalid type"; both give the default.
    // `useDefaultIfNotExist` is kept for callers' sake and changes nothing.
    template <typename T>
    static T Get(const engine::json::Value* dictionary, std::string_view key,
                 bool useDefaultIfNotExist = true) {
        (void)useDefaultIfNotExist;
        if (!dictionary || !dictionary->is_object()) return T{};
        const engine::json::Value* value = engine::json::Find(*dictionary, key);
        if (!value) {
            engine::Log::Warning("Can't find key <" + std::string(key) + ">");
            return T{};
        }
        if (value->is_null()) return T{};
        if constexpr (std::is_same_v<T, engine::json::Value>) {
            return *value;
        } else if constexpr (std::is_same_v<T, int>) {
            if (value->is_number_integer()) {
                auto n = value->get<std::int64_t>();
                if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
                    return static_cast<int>(n);
                }
            }
        } else if constexpr (std::is_same_v<T, float>) {
            if (value->is_number_float()) return value->get<float>();
        } else if constexpr (std::is_same_v<T, bool>) {
            if (value->is_boolean()) return value->get<bool>();
        } else {
            static_assert(std::is_same_v<T, std::string>, "ExtensionClass::Get reads int, float, bool, string or Value");
            if (value->is_string()) return value->get<std::string>();
        }
        engine::Log::Warning("Invalid type");
        return T{};
    }

    static bool ToBool(int value) { return value == 1; }
    static bool ToBool(std::string_view value) { return value == "true"; }
    // A string literal must not pick the int overload's pointer-to-bool cousin.
    static bool ToBool(const char* value) { return value && std::string_view(value) == "true"; }
};

}  // namespace zk
