#pragma once
// A box volume in the node's local units, moved, rotated and scaled with the node.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};

    OrientedBox WorldBox() const override;
};

}  // namespace engine
