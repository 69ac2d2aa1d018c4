#pragma once
// What the game says about itself in its About box.
#include <string_view>

namespace zk::GameInfo {

inline constexpr std::string_view kName = "Zephon Kart";
inline constexpr std::string_view kVersion = "0.1.0";
inline constexpr std::string_view kLicence = "Free software under the MIT License: see the LICENSE file.";

}  // namespace zk::GameInfo
