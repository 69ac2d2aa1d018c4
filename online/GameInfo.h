#pragma once
// What the game says about itself in its About box.
#include <string_view>

namespace zk::GameInfo {

inline constexpr std::string_view kName = "Zephon Kart";
inline constexpr std::string_view kVersion = "0.1.0";
inline constexpr std::string_view kLicence = "Open-source software: see the LICENSE file that comes with the game.";

}  // namespace zk::GameInfo
