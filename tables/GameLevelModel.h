#pragma once
// The game mode of a race. Levels name one of the first four in their table; WuJing is endless.
#include <optional>
#include <string_view>

#include "foundation/EnumNames.h"

namespace zk {

#define ZK_GAME_LEVEL_MODELS(X) X(Rank, 0) X(DualMeet, 1) X(Weedout, 2) X(LimitTime, 3) X(WuJing, 4)

enum class GameLevelModel : int { ZK_GAME_LEVEL_MODELS(ZK_ENUM_MEMBER) };

inline constexpr std::array kGameLevelModelNames = {ZK_GAME_LEVEL_MODELS(ZK_ENUM_NAME)};
static_assert(ValuesRise(kGameLevelModelNames));

// Exact, case-sensitive member name ("Rank"); nothing for any other text.
constexpr std::optional<GameLevelModel> ParseGameLevelModel(std::string_view name) {
    if (const std::optional<int> value = ValueOf(kGameLevelModelNames, name)) return static_cast<GameLevelModel>(*value);
    return std::nullopt;
}
constexpr std::string_view GameLevelModelName(GameLevelModel model) {
    return NameOf(kGameLevelModelNames, static_cast<int>(model));
}

}  // namespace zk
