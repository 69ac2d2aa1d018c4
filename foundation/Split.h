#pragma once
// The pieces of text between separators, as the tables and the record store lists: "a|b||c" gives
// "a", "b", "", "c"; an empty text gives one empty piece. The pieces view the text.
#include <string_view>
#include <vector>

namespace zk {

inline std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace zk
