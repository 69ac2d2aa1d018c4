#pragma once
// A node of a scene: name, tag, layer, active flag, a Transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Runtime;
class Scene;

class GameObject : public Object {
public:
    // Creates an object in the active scene (or the given one), active, at the origin.
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
    // Deferred to the end of the frame; children go too. Destroying twice is harmless.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Finds an active object by name, or by path "Root/Child/Leaf", in the loaded scenes.
    static GameObject* Find(std::string_view nameOrPath);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Keeps the object (a root) alive across scene switches.
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer != layer_) ++layerChanges_;
        layer_ = layer;
    }
    void SetLayerRecursively(int layer);
    // Moves on whenever any object's layer changes, so what is kept by layer knows to look again.
    static std::uint64_t LayerChanges() { return layerChanges_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const {
        if (activeState_ == kActiveUnknown) CacheActive();
        return activeState_ == kActiveYes;
    }
    void SetActive(bool active);
    bool IsDestroyed() const { return pendingDestroy_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = MakeComponent<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) out.push_back(t);
        return out;
    }
    // Calls fn for each live component of type T on this object, without collecting them.
    template <typename T, typename Fn>
    void ForEachComponent(Fn&& fn) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) fn(*t);
    }
    // Depth-first from this object; inactive objects are skipped unless asked for.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Calls fn for each component of type T, depth-first from this object, without collecting
    // them (for paths that must not allocate).
    template <typename T, typename Fn>
    void ForEachComponentInChildren(bool includeInactive, Fn&& fn) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) fn(*t);
        for (Transform* child : transform_.children())
            child->gameObject()->ForEachComponentInChildren<T>(includeInactive, fn);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Child object by '/'-separated path below this object.
    GameObject* FindChild(std::string_view path) const;

private:
    friend class Transform;
    friend class Runtime;
    friend class Scene;
    GameObject(std::string name, Scene* scene, Runtime* runtime);

    Component* Attach(std::unique_ptr<Component> component);
    static bool IsGone(const Component* c);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject()->CollectInChildren(out, includeInactive);
    }
    void OnParentChanged(bool wasActiveInHierarchy);
    void CacheActive() const;
    // Called when this node's active flag or parent changed. A known node always has known
    // ancestors, so an unknown node's subtree is unknown already and the walk stops there.
    void ForgetActive();
    // Walks the subtree calling OnEnable / OnDisable where the effective state changed.
    void PropagateActive(bool nowActive);
    void MarkDestroyed();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    inline static std::uint64_t layerChanges_ = 0;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool parkCheckQueued_ = false;  // waiting for the loop to look whether its components can be parked
    // Asked for by every component every step; kept until a flag or a parent above changes.
    enum : std::uint8_t { kActiveUnknown, kActiveNo, kActiveYes };
    mutable std::uint8_t activeState_ = kActiveUnknown;
    Scene* scene_ = nullptr;
    Runtime* runtime_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

inline engine::Transform& engine::Component::transform() const { return owner_->transform(); }

inline bool engine::Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

template <typename T>
T* engine::Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
