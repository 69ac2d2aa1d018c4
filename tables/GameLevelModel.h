#pragma once
// The game mode of a race. Levels name one of the first four in their table; WuJing is endless.
#include <optional>
#include <string_view>

namespace zk {

enum class GameLevelModel { Rank = 0, DualMeet = 1, Weedout = 2, LimitTime = 3, WuJing = 4 };

// Exact, case-sensitive member name ("Rank"); nothing for any other text.
std::optional<GameLevelModel> ParseGameLevelModel(std::string_view name);
std::string_view GameLevelModelName(GameLevelModel model);

}  // namespace zk
