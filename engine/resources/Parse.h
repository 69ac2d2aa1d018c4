#pragma once
// Culture-independent number and boolean parsing of table cells ('.' is the decimal point).
#include <optional>
#include <string_view>

namespace engine {

// The whole text, blanks around it allowed, as a 32-bit integer ("+7", " -3 "); nothing if it does
// not parse or does not fit.
std::optional<int> ParseInt(std::string_view text);
// The whole text as a finite 32-bit float ("1.5", "-.25", "3", "1e3"); nothing otherwise.
std::optional<float> ParseFloat(std::string_view text);
// "true" or "false" in any letter case, blanks around allowed; nothing otherwise.
std::optional<bool> ParseBool(std::string_view text);

// The text without leading and trailing blanks, tabs, CR and LF.
std::string_view TrimBlanks(std::string_view text);

}  // namespace engine
