/*
 * Parses the text of a table cell into an int, float or bool without consulting a locale or
 * throwing. The parsers trim blanks first, the numeric ones then drop one leading plus, and a
 * value counts only if the entire remaining text was used.
 */
#include "engine/resources/Parse.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

// The result points into the caller's text and must not outlive it. Text made only of blanks gives
// an empty view.
std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

namespace {

// from_chars takes no leading '+'; a sign before another sign is still refused.
std::string_view StripPlus(std::string_view text) {
    // The length test leaves a lone "+" in place, which from_chars then refuses.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        return text.substr(1);
    }
    return text;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    text = StripPlus(TrimBlanks(text));
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses "12abc", where from_chars stops after 12; ec covers overflow such as
    // "2147483648".
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    text = StripPlus(TrimBlanks(text));
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                     std::chars_format::general);
    // from_chars also accepts "inf" and "nan", hence the extra finiteness check.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = TrimBlanks(text);
    // Only a is lowered, so b must be given in lower case.
    auto equalsIgnoreCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char c = a[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != b[i]) return false;
        }
        return true;
    };
    if (equalsIgnoreCase(text, "true")) return true;
    if (equalsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

}  // namespace engine
