/*
 * Turns JSON values into field values of the kinds a template may set. The Read overloads check
 * the value first and assign the out parameter as their last step, so a refused value leaves the
 * field as it was and yields a message, mostly built by Expected from KindOf. Vectors and colour
 * arrays share ReadFloats for their length and number checks, while colour texts go through
 * ParseHexColor. No state is kept between calls.
 */
#include "engine/resources/ComponentRegistryFields.h"

#include <cmath>

namespace engine::fields {
namespace {

// N is deduced from the caller's buffer, so the required array length always matches it. The same
// text serves as the message for a wrong length and for a bad element.
template <int N>
std::string ReadFloats(float (&out)[N], const json::Value& v, std::string_view what) {
    if (!v.is_array() || v.size() != static_cast<std::size_t>(N)) return Expected(what, v);
    // Collected here first: with [1, 2, "x"] the third element fails after two good ones, and out
    // must not be left half written.
    float values[N] = {};
    for (int i = 0; i < N; ++i) {
        const std::optional<float> f = json::AsFloat(v[static_cast<std::size_t>(i)]);
        if (!f || !std::isfinite(*f)) return Expected(what, v);
        values[i] = *f;
    }
    for (int i = 0; i < N; ++i) out[i] = values[i];
    return {};
}

// Gives -1 for a character that is no hex digit, so callers must test the result before combining
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// The integer test has to come before is_number, which holds for integers too. Arrays report their
// length, so a three-element value for a Vec2 reads "expected [x, y], got an array of 3".
std::string KindOf(const json::Value& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a boolean";
    if (v.is_number_integer()) return "an integer";
    if (v.is_number()) return "a fraction";
    if (v.is_string()) return "a text";
    if (v.is_array()) return "an array of " + std::to_string(v.size());
    return "an object";
}

std::string Expected(std::string_view what, const json::Value& got) {
    return "expected " + std::string(what) + ", got " + KindOf(got);
}

std::string Read(bool& out, const json::Value& v) {
    if (!v.is_boolean()) return Expected("true or false", v);
    out = v.get<bool>();
    return {};
}

std::string Read(int& out, const json::Value& v) {
    const std::optional<std::int32_t> n = json::AsInt(v);
    if (!n) return Expected("an integer", v);
    out = *n;
    return {};
}

std::string Read(float& out, const json::Value& v) {
    const std::optional<float> f = json::AsFloat(v);
    if (!f || !std::isfinite(*f)) return Expected("a number", v);
    out = *f;
    return {};
}

std::string Read(double& out, const json::Value& v) {
    if (!v.is_number()) return Expected("a number", v);
    // Read directly as a double instead of through AsFloat, so no precision is lost to a float on
    // the way.
    const double d = v.get<double>();
    if (!std::isfinite(d)) return Expected("a number", v);
    out = d;
    return {};
}

std::string Read(std::string& out, const json::Value& v) {
    if (!v.is_string()) return Expected("a text", v);
    out = v.get<std::string>();
    return {};
}

std::string Read(Vec2& out, const json::Value& v) {
    float f[2] = {};
    if (std::string e = ReadFloats(f, v, "[x, y]"); !e.empty()) return e;
    out = Vec2(f[0], f[1]);
    return {};
}

std::string Read(Vec3& out, const json::Value& v) {
    float f[3] = {};
    if (std::string e = ReadFloats(f, v, "[x, y, z]"); !e.empty()) return e;
    out = Vec3(f[0], f[1], f[2]);
    return {};
}

std::string Read(Vec4& out, const json::Value& v) {
    float f[4] = {};
    if (std::string e = ReadFloats(f, v, "[x, y, z, w]"); !e.empty()) return e;
    out = Vec4(f[0], f[1], f[2], f[3]);
    return {};
}

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Alpha starts at 1 and keeps that value when the text has only six digits.
    float channels[4] = {1, 1, 1, 1};
    // Takes one digit pair per channel: length 7 gives i = 0 to 2, length 9 gives 0 to 3, ending
    // at text[8]. "#FF8000" becomes 255, 128 and 0, so 1.0, about 0.502 and 0.0.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Read(Color& out, const json::Value& v) {
    constexpr std::string_view what = "[r, g, b(, a)] or \"#rrggbb(aa)\"";
    if (v.is_string()) {
        const std::optional<Color> c = ParseHexColor(v.get_ref<const std::string&>());
        // Quotes the text itself, since Expected would only say that it got a text.
        if (!c) return "expected " + std::string(what) + ", got \"" + v.get<std::string>() + "\"";
        out = *c;
        return {};
    }
    if (v.is_array() && v.size() == 3) {
        float f[3] = {};
        if (std::string e = ReadFloats(f, v, what); !e.empty()) return e;
        out = Color{f[0], f[1], f[2], 1.0f};
        return {};
    }
    // Values of other kinds and arrays of other lengths also land here; ReadFloats refuses them
    // and names what it got.
    float f[4] = {};
    if (std::string e = ReadFloats(f, v, what); !e.empty()) return e;
    out = Color{f[0], f[1], f[2], f[3]};
    return {};
}

std::string Read(Ease& out, const json::Value& v) {
    if (!v.is_string()) return Expected("an ease name", v);
    const std::optional<Ease> ease = TryParseEase(v.get_ref<const std::string&>());
    if (!ease) return "\"" + v.get<std::string>() + "\" is no ease name";
    out = *ease;
    return {};
}

}  // namespace engine::fields
