#pragma once
// The game's JSON value model: ordered objects, 32-bit integers and floats, compact text.
// Reading enforces the number rules every table and save relies on (see Parse).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::json {

using Value = nlohmann::ordered_json;

// Parses one JSON document. Numbers: digits alone that fit a signed 32-bit integer read as that
// integer; digits alone that do not fit, or any number with an exponent, read as the integer 0;
// a number with '.' reads as a 32-bit float. Nothing is returned for malformed text (or nesting
// deeper than a sane limit); `error` then says why.
std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);

// Compact text with keys in their stored order. Floats are written in their shortest exact
// float32 form ("1" for 1.0f, "0.1" for 0.1f), never with an exponent.
std::string Write(const Value& v);

// Kind checks that match the number rules: a float accessor also takes an integer.
std::optional<std::int32_t> AsInt(const Value& v);
std::optional<float> AsFloat(const Value& v);
std::optional<bool> AsBool(const Value& v);
std::optional<std::string> AsString(const Value& v);

// Member lookups with a fallback for a missing key, a non-object or the wrong kind.
std::int32_t GetInt(const Value& object, std::string_view key, std::int32_t fallback = 0);
float GetFloat(const Value& object, std::string_view key, float fallback = 0.0f);
bool GetBool(const Value& object, std::string_view key, bool fallback = false);
std::string GetString(const Value& object, std::string_view key, std::string_view fallback = {});
// The member itself, or null when absent (or `object` is no object).
const Value* Find(const Value& object, std::string_view key);

// The float32 value a stored number stands for (integers convert).
inline Value FromFloat(float f) { return Value(static_cast<double>(f)); }

}  // namespace engine::json
