#pragma once
// A looping strip of scenery tiles: the node travels at a steady speed and the tile that has
// gone past one end jumps to the other, so the strip never runs out.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class Move : public engine::Component {
public:
    enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3 };

    Direction direction = Direction::Right;
    float width = 0.0f;
    float speed = 0.0f;
    int index = 0;
    float nextPosX = 0.0f;
    std::vector<engine::Handle<engine::GameObject>> tranList;

    void Start() override;
    void LateUpdate() override;

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
