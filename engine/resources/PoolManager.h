#pragma once
// The runtime's object pools by name, each under a hidden inactive root: one root in the active
// scene (its pools go with the scene) and one kept across scene switches for pools asked to be kept.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/resources/Pool.h"

namespace engine {

class GameObject;

class PoolManager {
public:
    PoolManager() = default;
    PoolManager(const PoolManager&) = delete;
    PoolManager& operator=(const PoolManager&) = delete;

    // Runtime::Current().Service<PoolManager>().
    static PoolManager& Current();

    // The named pool, made on first use. Asking with keepAcrossScenes moves an existing pool to
    // the kept root; a kept pool is never moved back.
    Pool& Get(std::string_view name, bool keepAcrossScenes = false);
    Pool* Find(std::string_view name);

    // The owning pool takes the object back; a second despawn is harmless. An object no pool
    // owns logs one line and is destroyed.
    void Despawn(GameObject* object);
    bool IsSpawned(const GameObject* object) const;
    void DespawnAll();

private:
    friend class Pool;
    GameObject* Root(bool kept);
    Pool* Owner(const GameObject* object);

    std::map<std::string, std::unique_ptr<Pool>, std::less<>> pools_;
    Handle<GameObject> sceneRoot_;
    Handle<GameObject> keptRoot_;
};

// Shortcut: the current runtime's pools.
inline PoolManager& Pools() { return PoolManager::Current(); }

}  // namespace engine
