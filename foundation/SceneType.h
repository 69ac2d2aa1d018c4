#pragma once
// The two scenes of the game, named as their builders are registered.
#include <string_view>

namespace zk {

enum class SceneType : int { UIScene = 0, GameScene = 1 };

constexpr std::string_view SceneTypeName(SceneType type) {
    return type == SceneType::GameScene ? "GameScene" : "UIScene";
}

}  // namespace zk
