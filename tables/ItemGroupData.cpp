/*
 * Turns the Content text of an item group into a list of objects ready for placement. Entries are
 * separated by '|' and their fields by '^', while vectors inside a field use '*'. Parsing is all
 * or nothing: the first bad entry abandons the list, and GetContentList logs the reason and
 * returns an empty list. Group length is then read from the last parsed entry.
 */
#include "tables/ItemGroupData.h"

#include "engine/core/Log.h"
#include "engine/resources/Parse.h"
#include "foundation/Split.h"

namespace zk {
namespace {

// At least `count` numbers separated by '*'; extra numbers are ignored.
bool ParseNumbers(std::string_view text, size_t count, float* out, std::string_view what, std::string* error) {
    // Stays empty when the text parses but holds too few numbers, so the message adds the
    // bracketed reason only for a conversion failure. The error pointer must not be null here, and
    // out must have room for count floats.
    std::string why;
    std::optional<std::vector<float>> numbers = ConvertTool::StringToAnyTypeArray<float>(text, '*', &why);
    if (!numbers || numbers->size() < count) {
        *error = std::string(what) + " \"" + std::string(text) + "\" needs " + std::to_string(count) +
                 " numbers" + (why.empty() ? "" : " (" + why + ")");
        return false;
    }
    for (size_t i = 0; i < count; ++i) out[i] = (*numbers)[i];
    return true;
}

}  // namespace

std::optional<std::vector<ItemContentStru>> ItemGroupData::ParseContent(std::string_view content,
                                                                        std::string* error) {
    std::vector<ItemContentStru> list;
    std::string why;
    for (std::string_view entry : Split(content, '|')) {
        const std::vector<std::string_view> fields = Split(entry, '^');
        // The list holds only the entries already parsed, so its size plus one is the current
        // entry's position counted from 1.
        const std::string where = "entry " + std::to_string(list.size() + 1) + ": ";
        if (fields.size() < 3) {
            if (error) *error = where + "\"" + std::string(entry) + "\" has fewer than three fields";
            return std::nullopt;
        }
        ItemContentStru item;
        item.prefabName = std::string(fields[0]);
        float pos[3];
        if (!ParseNumbers(fields[1], 3, pos, "position", &why)) {
            if (error) *error = where + why;
            return std::nullopt;
        }
        item.pos = engine::Vec3(pos[0], pos[1], pos[2]);
        // An empty field or the exact identity text keeps the default rotation and skips number
        // parsing; identity written with other spacing is parsed normally.
        if (!fields[2].empty() && fields[2] != "0.0* 0.0* 0.0* 1.0") {
            float q[4];
            if (!ParseNumbers(fields[2], 4, q, "rotation", &why)) {
                if (error) *error = where + why;
                return std::nullopt;
            }
            // The text stores x, y, z, w but the constructor takes w first: "0*1*0*0" becomes
            // Quat(0, 0, 1, 0).
            item.rotate = engine::Quat(q[3], q[0], q[1], q[2]);
        }
        if (fields.size() > 3 && !fields[3].empty() && fields[3] != "1.0* 1.0* 1.0") {
            float s[3];
            if (!ParseNumbers(fields[3], 3, s, "scale", &why)) {
                if (error) *error = where + why;
                return std::nullopt;
            }
            item.scale = engine::Vec3(s[0], s[1], s[2]);
        }
        if (fields.size() > 4) item.otherInfo = std::string(fields[4]);
        list.push_back(std::move(item));
    }
    return list;
}

std::vector<ItemContentStru> ItemGroupData::GetContentList(std::string_view id) const {
    id = engine::TrimBlanks(id);
    const std::string& content = GetProperty("Content", id);  // a missing row is logged there
    if (content.empty()) {
        // Compares addresses to tell a missing row, already logged by GetProperty, from a row
        // whose cell is empty, which is logged below.
        if (&content == &MissingText()) return {};
        engine::Log::Error("Table " + FileName + ", group " + std::string(id) + ": no content");
        return {};
    }
    std::string error;
    std::optional<std::vector<ItemContentStru>> list = ParseContent(content, &error);
    if (!list) {
        engine::Log::Error("Table " + FileName + ", group " + std::string(id) + ": " + error);
        return {};
    }
    return std::move(*list);
}

float ItemGroupData::GetGroupLen(const std::vector<ItemContentStru>& list) {
    // Relies on the authored order: with z values 5, 20, 30 the length is 30, but an unsorted list
    // would give whatever z comes last.
    return list.empty() ? 0.0f : list.back().pos.z;
}

}  // namespace zk
