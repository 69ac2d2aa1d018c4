#pragma once
// Reading and writing the '|'-joined lists and element access of the player record.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/ConvertTool.h"
#include "player/SavedRecord.h"

namespace zk::record {

// The text at key (or key/inner) as a list; nothing for the empty text, for a value that is no
// text, or for a piece that does not convert (logged, naming the key).
template <typename T>
std::optional<std::vector<T>> ReadList(SavedRecord& r, std::string_view key, std::string_view inner = {}) {
    const SavedRecord::Value& v = inner.empty() ? r.GetProperty(key) : r.GetProperty(key, inner);
    if (!v.is_string()) {
        if (!v.is_null()) engine::Log::Error(r.DataFileName() + ": \"" + std::string(key) + "\" is not a list text");
        return std::nullopt;
    }
    std::string error;
    auto list = ConvertTool::StringToAnyTypeArray<T>(v.get_ref<const std::string&>(), '|', &error);
    if (!list && !error.empty())
        engine::Log::Error(r.DataFileName() + ": \"" + std::string(key) + (inner.empty() ? "" : "/") +
                           std::string(inner) + "\": " + error);
    return list;
}

// Stores the list joined by '|'; no list stores the empty text.
template <typename T>
void WriteList(SavedRecord& r, std::string_view key, std::string_view inner, const std::optional<std::vector<T>>& list) {
    // Joined in a kept buffer and copied into the stored text's own room: lists rewritten all race
    // long (the daily mission counts) then cost no allocation.
    thread_local std::string text;
    text.clear();
    if (list) ConvertTool::AppendArrayText(text, *list, "|");
    r.SetText(key, inner, text);
}

inline bool InRange(const auto& list, int index) {
    return list && index >= 0 && static_cast<std::size_t>(index) < list->size();
}

}  // namespace zk::record
