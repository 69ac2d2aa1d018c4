/*
 * Recycles template instances instead of building and destroying them. instances_ holds a record
 * per instance by object key, with its spawned flag and original local pose, while free_ lists the
 * keys ready for reuse by template name. Spawn takes a key from free_ or builds an instance, and
 * TakeBack shuts the object down, parks it under the pool's node and lists its key again. Objects
 * can be destroyed behind the pool's back, so liveness is checked on use and Prune drops the dead
 * records.
 */
#include "engine/resources/Pool.h"

#include "engine/core/ChildSnapshot.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TweenManager.h"
#include "engine/resources/PoolManager.h"
#include "engine/resources/Poolable.h"
#include "engine/resources/Templates.h"

namespace engine {
namespace {

// A pointer that is not null can still belong to an object already marked destroyed, so both are
// tested.
bool Alive(const GameObject* object) { return object && !object->IsDestroyed(); }

void ForEachInTree(GameObject* object, const auto& visit) {
    visit(object);
    // Callbacks may reparent; walk a copy.
    const ChildSnapshot children(object->transform().children());
    for (Transform* child : children) ForEachInTree(child->gameObject(), visit);
}

// Covers the whole tree, since children have routines and tweens of their own. Without a
// TweenManager service only the routines are stopped.
void StopRoutinesAndTweens(GameObject* object) {
    TweenManager* tweens = Runtime::Current().FindService<TweenManager>();
    ForEachInTree(object, [tweens](GameObject* o) {
        for (const auto& c : o->components()) c->StopAllRoutines();
        if (tweens) tweens->KillTarget(o);
    });
}

}  // namespace

Pool::Pool(PoolManager& manager, std::string name, bool keepAcrossScenes)
    : manager_(manager), name_(std::move(name)), keep_(keepAcrossScenes) {}

// Index in the high half, generation in the low one: index 5 with generation 2 gives
// 0x0000000500000002. Ids that share an index but differ in generation therefore never share a
// record.
std::uint64_t Pool::Key(const GameObject* object) {
    const ObjectId id = object->Id();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

GameObject* Pool::node() {
    if (GameObject* n = node_.Get(); Alive(n)) return n;
    // The scene holding the pool went away, and with it every free instance.
    Prune();
    GameObject* n = GameObject::Create(name_);
    n->SetActive(false);
    GameObject* root = manager_.Root(keep_);
    n->transform().SetParent(&root->transform(), false);
    Runtime::Current().MoveToScene(n, root->scene());
    node_ = Handle<GameObject>(n);
    return n;
}

// A record outlives its object until Prune runs, so a hit does not prove the object is alive; Owns
// and IsSpawned check that themselves.
Pool::Instance* Pool::Find(const GameObject* object) {
    if (!object) return nullptr;
    auto it = instances_.find(Key(object));
    return it == instances_.end() ? nullptr : &it->second;
}

const Pool::Instance* Pool::Find(const GameObject* object) const {
    return const_cast<Pool*>(this)->Find(object);
}

bool Pool::Owns(const GameObject* object) const { return Alive(object) && Find(object) != nullptr; }

bool Pool::IsSpawned(const GameObject* object) const {
    const Instance* inst = Alive(object) ? Find(object) : nullptr;
    return inst && inst->spawned;
}

// A null parent makes the object a root of the active scene; otherwise it joins the parent's
// scene.
void Pool::MoveUnder(GameObject* object, GameObject* parent) {
    Runtime& rt = Runtime::Current();
    object->transform().SetParent(parent ? &parent->transform() : nullptr, false);
    rt.MoveToScene(object, parent ? parent->scene() : rt.scenes().ActiveScene());
}

// Stores the local pose as it is at this moment, and Spawn restores it on reuse. Call it before
// anything moves the object, or the moved pose becomes the one restored.
Pool::Instance& Pool::Record(GameObject* object, std::string_view templateName, bool spawned) {
    Instance inst;
    inst.object = Handle<GameObject>(object);
    inst.templateName = std::string(templateName);
    inst.spawned = spawned;
    const engine::Transform& t = object->transform();
    inst.position = t.localPosition();
    inst.rotation = t.localRotation();
    inst.scale = t.localScale();
    return instances_[Key(object)] = std::move(inst);
}

GameObject* Pool::Spawn(std::string_view templateName, GameObject* parent) {
    // Called for its side effect: if the node is gone, dead records and their free keys are pruned
    // before the search below.
    node();
    auto freeIt = free_.find(templateName);
    while (freeIt != free_.end() && !freeIt->second.empty()) {
        // The most recently returned instance is reused first. Keys whose record is missing,
        // already spawned or dead are discarded, and the search goes on.
        const std::uint64_t key = freeIt->second.back();
        freeIt->second.pop_back();
        auto it = instances_.find(key);
        if (it == instances_.end() || it->second.spawned) continue;
        Instance& inst = it->second;
        GameObject* object = inst.object.Get();
        if (!Alive(object)) {
            instances_.erase(it);
            continue;
        }
        // Set before activation and OnSpawned, so a despawn from inside either finds the instance
        // spawned and takes it back.
        inst.spawned = true;
        engine::Transform& t = object->transform();
        t.SetLocalPosition(inst.position);
        t.SetLocalRotation(inst.rotation);
        t.SetLocalScale(inst.scale);
        MoveUnder(object, parent);
        object->SetActive(true);
        object->ForEachComponentInChildren<Poolable>(true, [](Poolable& p) { p.OnSpawned(); });
        return object;
    }
    // Building is the slow path anyway; forget what scene switches took away.
    Prune();
    GameObject* object = Templates::Instantiate(templateName, parent);
    if (!object) return nullptr;
    // Recorded ahead of activation, so that callbacks can already despawn the object and the
    // stored pose is still the template's.
    Record(object, templateName, true);
    object->SetActive(true);
    object->ForEachComponentInChildren<Poolable>(true, [](Poolable& p) { p.OnSpawned(); });
    return object;
}

// Adds count instances on top of those already free. The first failed build ends the loop, keeping
// what was built; a count of zero or less builds none.
void Pool::Prewarm(std::string_view templateName, int count) {
    GameObject* n = node();
    for (int i = 0; i < count; ++i) {
        GameObject* object = Templates::Instantiate(templateName, n);
        if (!object) return;
        object->SetActive(false);
        Record(object, templateName, false);
        free_[std::string(templateName)].push_back(Key(object));
    }
}

// An instance that is already free also gives true, because it does belong to this pool.
bool Pool::TakeBack(GameObject* object) {
    Instance* inst = Find(object);
    if (!inst) return false;
    if (!inst->spawned) return true;
    // Marked first, so a despawn from inside a callback below is a harmless second one.
    inst->spawned = false;
    // Taken before the callbacks, like the list below. From there on inst is not touched: a
    // callback may destroy the object, and a Prune would then erase the record.
    const std::uint64_t key = Key(object);
    // Entries of free_ are never erased and its nodes never move, so this stays valid below.
    std::vector<std::uint64_t>& freeList = free_[inst->templateName];
    object->ForEachComponentInChildren<Poolable>(true, [](Poolable& p) { p.OnDespawned(); });
    // Destroyed by a callback: its key stays out of the free list, and the record waits for Prune.
    if (!Alive(object)) return true;
    object->SetActive(false);
    // Disabled components keep routines through deactivation; stop those too.
    StopRoutinesAndTweens(object);
    MoveUnder(object, node());
    // Listed last, so a Spawn made by a callback above cannot hand out an object that is still
    // being put away.
    freeList.push_back(key);
    return true;
}

void Pool::Despawn(GameObject* object) { manager_.Despawn(object); }

void Pool::DespawnAll() {
    // Gathered first, because TakeBack runs callbacks that may spawn and so change instances_
    // during the walk.
    std::vector<GameObject*> spawned;
    for (auto& [key, inst] : instances_)
        if (inst.spawned && Alive(inst.object.Get())) spawned.push_back(inst.object.Get());
    for (GameObject* object : spawned)
        if (Alive(object)) TakeBack(object);
}

// Records go first, as the free lists are then filtered against what remains. Emptied lists stay
// in free_, which TakeBack relies on while it holds a reference to one.
void Pool::Prune() {
    for (auto it = instances_.begin(); it != instances_.end();) {
        if (Alive(it->second.object.Get()))
            ++it;
        else
            it = instances_.erase(it);
    }
    for (auto& [name, keys] : free_)
        std::erase_if(keys, [this](std::uint64_t key) { return !instances_.count(key); });
}

// Counts living records rather than free-list entries, which may be stale. templateName is ignored
// when anyTemplate is set.
int Pool::Count(bool spawned, std::string_view templateName, bool anyTemplate) const {
    int n = 0;
    for (const auto& [key, inst] : instances_)
        if (inst.spawned == spawned && (anyTemplate || inst.templateName == templateName) &&
            Alive(inst.object.Get()))
            ++n;
    return n;
}

int Pool::SpawnedCount() const { return Count(true, {}, true); }
int Pool::SpawnedCount(std::string_view templateName) const { return Count(true, templateName, false); }
int Pool::FreeCount() const { return Count(false, {}, true); }
int Pool::FreeCount(std::string_view templateName) const { return Count(false, templateName, false); }

}  // namespace engine
