#pragma once
// Base of every physics volume. An enabled collider on an active object takes part in trigger
// contacts and queries; one that is disabled or deactivated leaves at once.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/Geometry.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;

    // The volume in world space with what contacts and queries test first: its axis-aligned
    // bounds and the radius of the sphere round its centre.
    struct WorldShape {
        OrientedBox box;
        Aabb bounds;
        float radius = 0.0f;
    };
    // From the node's current world transform; the reference holds until the node or the shape
    // next changes.
    virtual const WorldShape& World() const = 0;
    const OrientedBox& WorldBox() const { return World().box; }
    const Aabb& bounds() const { return World().bounds; }
    Vec3 ClosestPoint(const Vec3& worldPoint) const { return WorldBox().ClosestPoint(worldPoint); }

    // A layer outside the 32 mask bits reads as the default layer.
    int layer() const {
        const int l = gameObject()->layer();
        return l >= 0 && l < 32 ? l : 0;
    }
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const { return tag() == t; }
    // The body on this object or the nearest parent, if any.
    Rigidbody* attachedRigidbody() const;

    // True while the collider takes part in contacts and queries.
    bool inWorld() const { return world_ != nullptr; }
    // A BoxCollider, whose shape ShapeOf() reads without a virtual call.
    bool isBox() const { return box_; }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    friend class RestingBoxes;
    PhysicsWorld* world_ = nullptr;
    // The broad phase's memory of this collider: its bounds at the last step, whether they were
    // there a step before, and its place among the boxes at rest (none while it moves).
    Aabb lastBounds_;
    std::uint32_t epoch_ = 0;  // bumped on every join, so a stale contact event can be told apart

    // What the contact search reads of every collider every step, kept together at the end, next
    // to a box's own fields, so that a collider at rest costs it as few cache lines as can be.
protected:
    // Bumped each time World() computes the shape anew.
    mutable std::uint32_t shapeStamp_ = 0;

private:
    std::uint32_t seenStamp_ = 0;  // shapeStamp_ when lastBounds_ was taken
    std::uint32_t restSlot_ = ~0u;

protected:
    bool box_ = false;

private:
    bool haveLastBounds_ = false;
    bool stillLastStep_ = false;
};

}  // namespace engine
