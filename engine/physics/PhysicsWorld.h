#pragma once
// The runtime's physics service: the colliders and bodies that take part, the fixed-step hook
// that moves bodies and then finds trigger contacts, and the layer collision matrix.
//
// Contact rules:
// - Any two enabled colliders on active objects touch when their boxes overlap (touching faces
//   count), at least one is a trigger, they sit on different objects and their layers collide.
//   No body is needed on either side: the race moves its trigger boxes by code.
// - Each fixed step, after FixedUpdate and the routines waiting for it, ended contacts are
//   reported first, then new ones, each in collider creation order. Every enabled component of
//   both objects gets OnTriggerEnter / OnTriggerExit with the other collider.
// - A collider that is disabled, or whose object is deactivated, leaves at once: no further
//   callback of the current step names it, its contacts end without an exit, and it enters
//   again if it comes back while still overlapping.
// - When an object is destroyed, the colliders that touched its colliders get OnTriggerExit
//   while it is torn down at the end of the frame. Removing only the collider component counts
//   as disabling it.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Geometry.h"

namespace engine {

class Collider;
class Rigidbody;
class Runtime;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current runtime, created (and hooked into its loop) on first use.
    static PhysicsWorld& Current();

    Vec3 gravity{0.0f, -9.81f, 0.0f};
    // Freezes every body in place (a paused race); contacts are still found.
    bool bodiesPaused = false;

    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // One fixed step: bodies move, then contacts are found and reported. The loop calls it.
    void Step(float dt);
    void IntegrateBodies(float dt);
    void UpdateContacts();

    // Colliders taking part, in creation order.
    const std::vector<Collider*>& colliders() const { return colliders_; }
    // Those of them on a layer in the mask, in creation order. Kept from call to call until a
    // collider joins or leaves or an object changes layer: queries ask with the same few masks.
    const std::vector<Collider*>& CollidersOn(std::uint32_t layerMask);
    bool AreTouching(const Collider& a, const Collider& b) const;
    std::size_t contactCount() const { return contacts_.size(); }

    // Joining and leaving, called by the components themselves.
    void Add(Collider& c);
    void Remove(Collider& c, bool objectDestroyed);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);

private:
    struct Contact {
        std::uint64_t keyA, keyB;  // creation indices, keyA < keyB
        Collider* a;
        Collider* b;
    };
    static bool ContactLess(const Contact& x, const Contact& y) {
        return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
    }
    struct Event;
    void ReserveScratch();
    void FindContacts(std::vector<Contact>& out);
    // Adds the contact of a and b to out when they touch.
    void Consider(Collider* a, Collider* b, std::vector<Contact>& out) const;
    // Builds the resting set again once enough of the moving colliders have come to rest.
    void SettleResting(std::size_t settled);
    void Dispatch(const std::vector<Event>& events);
    static bool StillIn(const Collider* c, std::uint32_t epoch);
    // Calls every enabled component of receiver's object while keepGoing() holds.
    template <typename KeepGoing>
    static void Deliver(Collider& receiver, Collider& other, bool enter, KeepGoing&& keepGoing);

    Runtime* runtime_;
    int hookId_ = 0;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Handle<Rigidbody>> bodyRun_;
    std::vector<Contact> contacts_;  // sorted by ContactLess
    std::array<std::uint32_t, 32> layerMatrix_;
    std::uint32_t nextEpoch_ = 1;

    struct LayerView {
        std::uint32_t mask = 0;
        std::uint64_t membership = 0;  // membership_ when the list was taken
        std::uint64_t layers = 0;      // GameObject::LayerChanges() then
        std::vector<Collider*> list;
    };
    std::uint64_t membership_ = 0;  // moves on as colliders join and leave
    std::vector<LayerView> layerViews_;
    std::size_t nextView_ = 0;  // the view a new mask takes once all are in use

    RestingBoxes resting_;
    // Scratch kept between steps to spare allocations.
    SweepAndPrune broadPhase_;  // over the colliders that are not at rest
    std::vector<Collider*> moving_;
    std::vector<Aabb> movingBounds_;
    std::vector<Collider*> settling_;  // for a rebuild of the resting set
    std::vector<SweepAndPrune::Pair> candidates_;
    std::vector<Contact> found_;
    std::vector<Contact> ended_;  // those of the colliders leaving, nested leaves one after another
    std::vector<Event> exits_, enters_;
};

}  // namespace engine
