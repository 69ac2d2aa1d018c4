/*
 * Keeps the pools by name and routes a despawned object to the pool that has a record of it. Pools
 * park their nodes under one of two inactive roots, one tied to its scene and one kept across
 * scene loads. The roots are made on demand and made again once destroyed.
 */
#include "engine/resources/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

PoolManager& PoolManager::Current() { return Runtime::Current().Service<PoolManager>(); }

GameObject* PoolManager::Root(bool kept) {
    Handle<GameObject>& handle = kept ? keptRoot_ : sceneRoot_;
    if (GameObject* root = handle.Get(); root && !root->IsDestroyed()) return root;
    // Inactive, so nothing under it runs, draws or is found by name.
    GameObject* root = GameObject::Create(kept ? "Pools (kept)" : "Pools");
    root->SetActive(false);
    if (kept) GameObject::DontDestroyOnLoad(root);
    handle = Handle<GameObject>(root);
    return root;
}

// Keeping is a one-way switch: asking with true upgrades an existing pool, while asking with false
// never downgrades a kept one.
Pool& PoolManager::Get(std::string_view name, bool keepAcrossScenes) {
    auto it = pools_.find(name);
    if (it == pools_.end())
        it = pools_.emplace(std::string(name), std::make_unique<Pool>(*this, std::string(name), keepAcrossScenes)).first;
    Pool& pool = *it->second;
    if (keepAcrossScenes && !pool.keep_) {
        // Set before node() runs below, since a newly made node picks its root by this flag. A
        // living node is moved over here.
        pool.keep_ = true;
        if (GameObject* node = pool.node_.Get(); node && !node->IsDestroyed()) pool.MoveUnder(node, Root(true));
    }
    pool.node();
    return pool;
}

Pool* PoolManager::Find(std::string_view name) {
    auto it = pools_.find(name);
    return it == pools_.end() ? nullptr : it->second.get();
}

// Asks the pools in turn, so the cost grows with their number.
Pool* PoolManager::Owner(const GameObject* object) {
    for (auto& [name, pool] : pools_)
        if (pool->Find(object)) return pool.get();
    return nullptr;
}

// A null or already destroyed object is ignored without a warning.
void PoolManager::Despawn(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    if (Pool* pool = Owner(object)) {
        pool->TakeBack(object);
        return;
    }
    Log::Warning("object \"" + object->transform().Path() + "\" belongs to no pool; it is destroyed instead");
    GameObject::Destroy(object);
}

bool PoolManager::IsSpawned(const GameObject* object) const {
    for (const auto& [name, pool] : pools_)
        if (pool->IsSpawned(object)) return true;
    return false;
}

void PoolManager::DespawnAll() {
    for (auto& [name, pool] : pools_) pool->DespawnAll();
}

}  // namespace engine
