#pragma once
// A named pool of template instances: Spawn hands out a free instance of a template (or builds a
// new one), Despawn takes it back (deactivated, under the pool's own hidden node, routines and
// tweens stopped). Pools are reached through PoolManager: Pools().Get("ItemPool").
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class PoolManager;

class Pool {
public:
    Pool(PoolManager& manager, std::string name, bool keepAcrossScenes);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    const std::string& name() const { return name_; }
    bool keepsAcrossScenes() const { return keep_; }
    // The pool's own inactive node; made again if a scene switch took it away.
    GameObject* node();

    // A live instance of the template under parent (or a root of the active scene), at the
    // template's own local pose, active. Null (with the template's log line) if it cannot be built.
    GameObject* Spawn(std::string_view templateName, GameObject* parent = nullptr);
    // Builds instances ahead of need, kept free and inactive.
    void Prewarm(std::string_view templateName, int count);
    // Same as PoolManager::Despawn: the owning pool takes the object back.
    void Despawn(GameObject* object);
    void DespawnAll();

    bool Owns(const GameObject* object) const;
    bool IsSpawned(const GameObject* object) const;
    int SpawnedCount() const;
    int SpawnedCount(std::string_view templateName) const;
    int FreeCount() const;
    int FreeCount(std::string_view templateName) const;

private:
    friend class PoolManager;
    struct Instance {
        Handle<GameObject> object;
        std::string templateName;
        bool spawned = false;
        Vec3 position{0.0f};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1.0f};
    };

    static std::uint64_t Key(const GameObject* object);
    Instance* Find(const GameObject* object);
    const Instance* Find(const GameObject* object) const;
    // Takes a spawned instance back; false when the object is not this pool's.
    bool TakeBack(GameObject* object);
    Instance& Record(GameObject* object, std::string_view templateName, bool spawned);
    // Forgets instances whose objects are gone.
    void Prune();
    void MoveUnder(GameObject* object, GameObject* parent);
    int Count(bool spawned, std::string_view templateName, bool anyTemplate) const;

    PoolManager& manager_;
    std::string name_;
    bool keep_;
    Handle<GameObject> node_;
    std::unordered_map<std::uint64_t, Instance> instances_;
    // Looked up by a name's view, so spawning from a warm pool builds no string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::vector<std::uint64_t>, NameHash, std::equal_to<>> free_;
};

}  // namespace engine
