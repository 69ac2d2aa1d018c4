/*
 * Maps game mode names to enum values and back by scanning one table of pairs, so both directions
 * stay in step.
 */
#include "tables/GameLevelModel.h"

#include <array>
#include <utility>

namespace zk {
namespace {

constexpr std::array<std::pair<std::string_view, GameLevelModel>, 5> kNames{{
    {"Rank", GameLevelModel::Rank},
    {"DualMeet", GameLevelModel::DualMeet},
    {"Weedout", GameLevelModel::Weedout},
    {"LimitTime", GameLevelModel::LimitTime},
    {"WuJing", GameLevelModel::WuJing},
}};

}  // namespace

std::optional<GameLevelModel> ParseGameLevelModel(std::string_view name) {
    for (const auto& [text, model] : kNames) {
        if (text == name) return model;
    }
    return std::nullopt;
}

std::string_view GameLevelModelName(GameLevelModel model) {
    for (const auto& [text, value] : kNames) {
        if (value == model) return text;
    }
    // A value outside the table gives an empty view, so callers must be ready for a blank name.
    return {};
}

}  // namespace zk
