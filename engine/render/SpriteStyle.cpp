/*
 * Turns JSON sprite files into SpriteStyle values kept by name. LoadFolder walks a folder,
 * ParseSpriteStyle checks each file's text field by field, and Add stores the result. The Read
 * helpers share one contract: an absent key leaves the default in place, a bad value sets the
 * error and returns false, and parsing stops at the first one. Shipped is the process-wide
 * library, filled on first use, which SpriteExists can also trigger.
 */
#include "engine/render/SpriteStyle.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
using Json = nlohmann::json;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Names match exactly, in lower case; the list in ParseSpriteStyle's error message must be kept in
// step.
std::optional<SpriteShape> ShapeByName(std::string_view s) {
    if (s == "rect") return SpriteShape::Rect;
    if (s == "roundrect") return SpriteShape::RoundRect;
    if (s == "circle") return SpriteShape::Circle;
    if (s == "diamond") return SpriteShape::Diamond;
    if (s == "star") return SpriteShape::Star;
    return std::nullopt;
}

// Reads an optional field; a present field of the wrong type is an error.
bool ReadColour(const Json& j, const char* key, Color& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" must be a colour text like \"#ff8800\"";
        return false;
    }
    auto c = ParseHexColour(it->get<std::string>());
    if (!c) {
        error = std::string("\"") + key + "\" is not a colour: " + it->get<std::string>();
        return false;
    }
    out = *c;
    return true;
}

// out is already overwritten when the range check fails, so the caller must drop it on false, as
// ParseSpriteStyle does by returning no style.
bool ReadNumber(const Json& j, const char* key, float& out, std::string& error, float min = 0.0f) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) {
        error = std::string("\"") + key + "\" must be a number";
        return false;
    }
    out = it->get<float>();
    if (out < min) {
        error = std::string("\"") + key + "\" must not be below " + std::to_string(min);
        return false;
    }
    return true;
}

// positive is set for sizes; an offset may be zero or negative.
bool ReadPair(const Json& j, const char* key, Vec2& out, std::string& error, bool positive) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        error = std::string("\"") + key + "\" must be a pair of numbers";
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    if (positive && (out.x <= 0.0f || out.y <= 0.0f)) {
        error = std::string("\"") + key + "\" must be positive";
        return false;
    }
    return true;
}
}  // namespace

// Takes #rrggbb or #rrggbbaa in either case; without the last pair alpha is 1.
std::optional<Color> ParseHexColour(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    float v[4] = {0, 0, 0, 1};
    // i steps through the digit pairs after the '#', so i / 2 is the channel: "#ff8800" gives 1,
    // 136 / 255 = 0.533 and 0.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i / 2] = (hi * 16 + lo) / 255.0f;
    }
    return Color{v[0], v[1], v[2], v[3]};
}

// error may be null and is written only on failure. Unknown keys are ignored.
std::optional<SpriteStyle> ParseSpriteStyle(std::string_view text, std::string name, std::string* error) {
    std::string why;
    auto fail = [&](std::string message) -> std::optional<SpriteStyle> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    // The false turns parse exceptions off: bad text comes back as a discarded value.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return fail("not valid JSON");
    if (!j.is_object()) return fail("must be a JSON object");

    SpriteStyle s;
    s.name = std::move(name);
    if (auto it = j.find("shape"); it != j.end()) {
        if (!it->is_string()) return fail("\"shape\" must be a text");
        auto shape = ShapeByName(it->get<std::string>());
        if (!shape) return fail("unknown shape \"" + it->get<std::string>() +
                                "\" (rect, roundrect, circle, diamond, star)");
        s.shape = *shape;
    }
    if (!ReadPair(j, "size", s.size, why, true)) return fail(why);
    if (!ReadColour(j, "fill", s.fillTop, why)) return fail(why);
    // Must stay between the two reads: fill alone gives a flat colour, and fillBottom then
    // overrides the lower end for a gradient.
    s.fillBottom = s.fillTop;
    if (!ReadColour(j, "fillBottom", s.fillBottom, why)) return fail(why);
    if (!ReadColour(j, "border", s.border, why)) return fail(why);
    if (!ReadNumber(j, "borderWidth", s.borderWidth, why)) return fail(why);
    if (!ReadNumber(j, "radius", s.radius, why)) return fail(why);
    if (!ReadNumber(j, "starInner", s.starInner, why)) return fail(why);
    // ReadNumber lets through 0 and anything from 1 up, but the ratio must lie strictly between
    // them.
    if (s.starInner <= 0.0f || s.starInner >= 1.0f) return fail("\"starInner\" must lie between 0 and 1");
    if (auto it = j.find("icon"); it != j.end()) {
        if (!it->is_string()) return fail("\"icon\" must be a text");
        s.icon = it->get<std::string>();
    }
    if (!ReadColour(j, "iconColour", s.iconColour, why)) return fail(why);
    if (!ReadNumber(j, "iconSize", s.iconSize, why)) return fail(why);
    if (!ReadPair(j, "iconOffset", s.iconOffset, why, false)) return fail(why);
    // A border colour alone implies a width of 2; an explicit borderWidth wins, even 0.
    if (j.contains("border") && !j.contains("borderWidth")) s.borderWidth = 2.0f;
    return s;
}

int SpriteLibrary::LoadFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::Warning("sprites: no sprite folder " + folder.string());
        return 0;
    }
    int loaded = 0;
    // An error in opening or advancing the walk ends it; styles added so far stay.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        fs::path rel = fs::relative(it->path(), folder, ec);
        // Subfolders become part of the name, with forward slashes on every platform:
        // buttons/round.json is "buttons/round".
        std::string name = rel.replace_extension().generic_string();
        // A file that cannot be opened reads as empty text, so it is logged as invalid JSON.
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string error;
        if (auto style = ParseSpriteStyle(buffer.str(), name, &error)) {
            Add(std::move(*style));
            ++loaded;
        } else {
            Log::Error("sprites: " + it->path().string() + ": " + error);
        }
    }
    return loaded;
}

void SpriteLibrary::Add(SpriteStyle style) {
    // Copied, because the style that holds the name is moved into the container by the same call.
    // A later style of the same name replaces the earlier one.
    std::string key = style.name;
    styles_.insert_or_assign(std::move(key), std::move(style));
}

bool SpriteLibrary::Has(std::string_view name) const { return styles_.find(name) != styles_.end(); }

// The pointer is to the library's own entry, not a copy; null when the name is unknown.
const SpriteStyle* SpriteLibrary::Find(std::string_view name) const {
    auto it = styles_.find(name);
    return it == styles_.end() ? nullptr : &it->second;
}

const SpriteLibrary& SpriteLibrary::Shipped() {
    // Loaded once, by whichever call comes first, while other threads wait; files changed
    // afterwards are not seen.
    static const SpriteLibrary library = [] {
        SpriteLibrary lib;
        lib.LoadFolder(Resources::Root() / "Sprites");
        return lib;
    }();
    return library;
}

bool SpriteExists(std::string_view name) { return SpriteLibrary::Shipped().Has(name); }

}  // namespace engine
