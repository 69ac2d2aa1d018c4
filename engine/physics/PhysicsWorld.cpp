#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <iterator>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

template <typename T>
void InsertByCreation(std::vector<T*>& list, T* item) {
    auto pos = std::lower_bound(list.begin(), list.end(), item, [](const T* x, const T* y) {
        return x->CreationIndex() < y->CreationIndex();
    });
    if (pos == list.end() || *pos != item) list.insert(pos, item);
}

template <typename T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// A collider's resting slot while it is no member.
constexpr std::uint32_t kNoSlot = ~0u;

bool SameBounds(const Aabb& a, const Aabb& b) { return a.min == b.min && a.max == b.max; }

bool Finite(const Aabb& b) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(b.min[i]) || !std::isfinite(b.max[i])) return false;
    return true;
}

// The receivers' components of the deliveries under way, one list shared by nested deliveries (a
// handler may remove a collider, whose exits are delivered at once) and kept for its capacity.
std::vector<Handle<Component>>& DeliveryTargets() {
    static std::vector<Handle<Component>> targets;
    return targets;
}

// The last world handed out: queries ask for it many times a step, and the service lookup
// hashes a type name. A world forgets itself here when it goes.
const Runtime* g_lastRuntime = nullptr;
PhysicsWorld* g_lastWorld = nullptr;

}  // namespace

struct PhysicsWorld::Event {
    // Handles: a callback may unload a scene, freeing colliders named by later events.
    Handle<Collider> a, b;
    std::uint32_t epochA, epochB;
    bool enter;
};

namespace {
constexpr std::size_t kLayerViews = 8;
constexpr std::size_t kRoomFor = 256;
}  // namespace

PhysicsWorld::PhysicsWorld() : runtime_(&Runtime::Current()) {
    layerMatrix_.fill(~0u);
    layerViews_.reserve(kLayerViews);
    // Room for a race's colliders and bodies, so pick-ups and traffic joining mid-race take none.
    colliders_.reserve(kRoomFor);
    bodies_.reserve(kRoomFor);
    bodyRun_.reserve(kRoomFor);
    hookId_ = runtime_->AddHook(LoopPhase::AfterFixedStep, [this] { Step(Runtime::kFixedDelta); });
}

PhysicsWorld::~PhysicsWorld() {
    if (g_lastWorld == this) {
        g_lastWorld = nullptr;
        g_lastRuntime = nullptr;
    }
    runtime_->RemoveHook(hookId_);
    resting_.Clear();
    for (Collider* c : colliders_) c->world_ = nullptr;
    for (Rigidbody* b : bodies_) b->world_ = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    Runtime& runtime = Runtime::Current();
    if (&runtime == g_lastRuntime) return *g_lastWorld;
    PhysicsWorld& world = runtime.Service<PhysicsWorld>();
    g_lastRuntime = &runtime;
    g_lastWorld = &world;
    return world;
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    const std::uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    if (collide) {
        layerMatrix_[layerA] |= bitB;
        layerMatrix_[layerB] |= bitA;
    } else {
        layerMatrix_[layerA] &= ~bitB;
        layerMatrix_[layerB] &= ~bitA;
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return true;
    return (layerMatrix_[layerA] >> layerB) & 1u;
}

const std::vector<Collider*>& PhysicsWorld::CollidersOn(std::uint32_t layerMask) {
    // layer() reads 0..31, so a mask of every bit keeps every collider.
    if (layerMask == ~0u) return colliders_;
    const std::uint64_t layers = GameObject::LayerChanges();
    LayerView* view = nullptr;
    for (LayerView& v : layerViews_)
        if (v.mask == layerMask) view = &v;
    if (!view) {
        if (layerViews_.size() < kLayerViews) {
            view = &layerViews_.emplace_back();
        } else {
            view = &layerViews_[nextView_];
            nextView_ = (nextView_ + 1) % kLayerViews;
        }
        view->mask = layerMask;
        view->membership = membership_ - 1;
    } else if (view->membership == membership_ && view->layers == layers) {
        return view->list;
    }
    view->membership = membership_;
    view->layers = layers;
    if (view->list.capacity() < colliders_.size()) view->list.reserve(2 * colliders_.size());
    view->list.clear();
    for (Collider* c : colliders_)
        if ((1u << c->layer()) & layerMask) view->list.push_back(c);
    return view->list;
}

void PhysicsWorld::Add(Collider& c) {
    if (c.restSlot_ != kNoSlot) resting_.Evict(c);
    ++membership_;
    c.world_ = this;
    c.epoch_ = nextEpoch_++;
    c.haveLastBounds_ = false;
    InsertByCreation(colliders_, &c);
    ReserveScratch();
}

void PhysicsWorld::ReserveScratch() {
    // Room made as colliders join (while a scene is set up) for what a step finds among them, so
    // the steps of a race take no memory: two contacts a collider, and both sides' events. It
    // grows by doubling, so a scene of many colliders is not copied over at every join.
    const std::size_t n = colliders_.size();
    auto room = [](auto& list, std::size_t wanted) {
        if (list.capacity() < wanted) list.reserve(2 * wanted);
    };
    room(moving_, n);
    room(movingBounds_, n);
    room(settling_, n);
    resting_.Reserve(n);
    broadPhase_.Reserve(n);
    room(candidates_, 2 * n);
    room(found_, 2 * n);
    room(contacts_, 2 * n);
    room(exits_, 4 * n);
    room(enters_, 2 * n);
    room(ended_, 2 * n);
    room(DeliveryTargets(), 32);
    for (LayerView& v : layerViews_) room(v.list, n);
}

void PhysicsWorld::Remove(Collider& c, bool objectDestroyed) {
    if (c.world_ != this) return;
    c.world_ = nullptr;
    ++membership_;
    resting_.Evict(c);
    Erase(colliders_, &c);
    // The ended contacts go to a stretch of a kept list (a delivery below may remove another
    // collider, whose stretch follows this one), in order, and the rest close up behind them.
    const std::size_t begin = ended_.size();
    std::size_t kept = 0;
    for (const Contact& k : contacts_) {
        if (k.a == &c || k.b == &c)
            ended_.push_back(k);
        else
            contacts_[kept++] = k;
    }
    contacts_.resize(kept);
    const std::size_t end = ended_.size();
    // The dying side is being torn down and hears nothing; the survivors learn it has gone.
    for (std::size_t i = begin; objectDestroyed && i < end; ++i) {
        const Contact k = ended_[i];
        Collider* survivor = k.a == &c ? k.b : k.a;
        if (survivor->gameObject()->IsDestroyed()) continue;
        const Handle<Collider> alive(survivor);
        const std::uint32_t epoch = survivor->epoch_;
        Deliver(*survivor, c, false, [&] { return StillIn(alive.Get(), epoch); });
    }
    ended_.resize(begin);
}

void PhysicsWorld::Add(Rigidbody& b) {
    b.world_ = this;
    InsertByCreation(bodies_, &b);
    if (bodyRun_.capacity() < bodies_.size()) bodyRun_.reserve(2 * bodies_.size());
}

void PhysicsWorld::Remove(Rigidbody& b) {
    if (b.world_ != this) return;
    b.world_ = nullptr;
    Erase(bodies_, &b);
}

bool PhysicsWorld::StillIn(const Collider* c, std::uint32_t epoch) {
    return c && c->world_ && c->epoch_ == epoch;
}

template <typename KeepGoing>
void PhysicsWorld::Deliver(Collider& receiver, Collider& other, bool enter, KeepGoing&& keepGoing) {
    // The receiver's components as they are now.
    std::vector<Handle<Component>>& targets = DeliveryTargets();
    const std::size_t begin = targets.size();
    for (const auto& comp : receiver.gameObject()->components()) targets.emplace_back(comp.get());
    const std::size_t end = targets.size();
    for (std::size_t i = begin; i < end; ++i) {
        if (!keepGoing()) break;
        Component* comp = targets[i].Get();
        if (!comp || !comp->isActiveAndEnabled()) continue;
        if (enter)
            comp->OnTriggerEnter(other);
        else
            comp->OnTriggerExit(other);
    }
    targets.resize(begin);
}

void PhysicsWorld::Step(float dt) {
    IntegrateBodies(dt);
    UpdateContacts();
}

void PhysicsWorld::IntegrateBodies(float dt) {
    if (bodiesPaused) return;
    // A kinematic body only drops its motion, touching nothing else, so it is done in place. A
    // moving body runs from a copy, as one may be switched off by code that runs while another
    // moves; the copy keeps its capacity from step to step.
    bodyRun_.clear();
    for (Rigidbody* b : bodies_) {
        if (b->isKinematic)
            b->Integrate(dt, gravity);
        else
            bodyRun_.emplace_back(b);
    }
    for (const auto& h : bodyRun_)
        if (Rigidbody* b = h.Get(); b && b->world_ == this) b->Integrate(dt, gravity);
}

void PhysicsWorld::FindContacts(std::vector<Contact>& out) {
    out.clear();
    moving_.clear();
    movingBounds_.clear();
    std::size_t settled = 0;
    for (Collider* c : colliders_) {
        const Aabb& b = ShapeOf(*c).bounds;
        // A shape not computed anew since the last look has the bounds it had then.
        bool still = c->haveLastBounds_ && c->shapeStamp_ == c->seenStamp_;
        if (!still) {
            still = c->haveLastBounds_ && SameBounds(b, c->lastBounds_);
            c->lastBounds_ = b;
            c->seenStamp_ = c->shapeStamp_;
            c->haveLastBounds_ = true;
        }
        c->stillLastStep_ = still;
        // A member that has not moved keeps its place and its pairs.
        if (c->restSlot_ != kNoSlot) {
            if (still) continue;
            resting_.Evict(*c);
        }
        // A node at a non-finite place touches nothing (and must not upset the sort).
        if (!Finite(b)) continue;
        settled += still;
        moving_.push_back(c);
        movingBounds_.push_back(b);
    }
    if (resting_.members() > 1) resting_.ForEachPair([&](Collider* a, Collider* b) { Consider(a, b, out); });
    broadPhase_.Run(movingBounds_, candidates_);
    for (const auto& [p, q] : candidates_) Consider(moving_[p], moving_[q], out);
    if (resting_.members() > 0)
        for (std::size_t i = 0; i < moving_.size(); ++i)
            resting_.ForEachOverlapping(movingBounds_[i], [&](Collider* r) { Consider(moving_[i], r, out); });
    std::sort(out.begin(), out.end(), ContactLess);
    SettleResting(settled);
}

void PhysicsWorld::Consider(Collider* a, Collider* b, std::vector<Contact>& out) const {
    if (!a->isTrigger && !b->isTrigger) return;
    if (a->gameObject() == b->gameObject()) return;
    if (!LayersCollide(a->layer(), b->layer())) return;
    if (!Overlap(ShapeOf(*a).box, ShapeOf(*b).box)) return;
    if (a->CreationIndex() < b->CreationIndex())
        out.push_back({a->CreationIndex(), b->CreationIndex(), a, b});
    else
        out.push_back({b->CreationIndex(), a->CreationIndex(), b, a});
}

void PhysicsWorld::SettleResting(std::size_t settled) {
    // A rebuild sorts every member, so it waits until it spares more than it costs: a few
    // settled colliders, or many members gone.
    const std::size_t members = resting_.members();
    if (settled < 4 + members / 16 && resting_.evicted() <= members + 8) return;
    settling_.clear();
    resting_.ForEachMember([&](Collider* c) { settling_.push_back(c); });
    for (Collider* c : moving_)
        if (c->stillLastStep_) settling_.push_back(c);
    resting_.Rebuild(settling_);
}

void PhysicsWorld::UpdateContacts() {
    FindContacts(found_);
    // Kept from step to step for their capacity: contacts begin and end all race long.
    std::vector<Event>& exits = exits_;
    std::vector<Event>& enters = enters_;
    exits.clear();
    enters.clear();
    auto oldIt = contacts_.begin();
    auto newIt = found_.begin();
    auto event = [](const Contact& k, bool enter) {
        return Event{Handle<Collider>(k.a), Handle<Collider>(k.b), k.a->epoch_, k.b->epoch_, enter};
    };
    while (oldIt != contacts_.end() || newIt != found_.end()) {
        if (newIt == found_.end() || (oldIt != contacts_.end() && ContactLess(*oldIt, *newIt))) {
            exits.push_back(event(*oldIt++, false));
        } else if (oldIt == contacts_.end() || ContactLess(*newIt, *oldIt)) {
            enters.push_back(event(*newIt++, true));
        } else {
            ++oldIt;
            ++newIt;
        }
    }
    contacts_.swap(found_);
    if (exits.empty() && enters.empty()) return;
    exits.insert(exits.end(), enters.begin(), enters.end());
    Dispatch(exits);
}

void PhysicsWorld::Dispatch(const std::vector<Event>& events) {
    for (const Event& e : events) {
        auto bothIn = [&] { return StillIn(e.a.Get(), e.epochA) && StillIn(e.b.Get(), e.epochB); };
        if (!bothIn()) continue;
        Deliver(*e.a.Get(), *e.b.Get(), e.enter, bothIn);
        if (!bothIn()) continue;
        Deliver(*e.b.Get(), *e.a.Get(), e.enter, bothIn);
    }
}

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
    const std::uint64_t ka = std::min(a.CreationIndex(), b.CreationIndex());
    const std::uint64_t kb = std::max(a.CreationIndex(), b.CreationIndex());
    const Contact probe{ka, kb, nullptr, nullptr};
    return std::binary_search(contacts_.begin(), contacts_.end(), probe, ContactLess);
}

}  // namespace engine
