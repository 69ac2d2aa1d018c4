/*
 * Implements object lookup, deferred destruction and the spread of active state through the object
 * tree. An object's effective state is cached, dropped for the subtree when a flag changes, and
 * worked out again on demand from the parents. When the effective state really flips,
 * PropagateActive walks down and runs the component hooks. Destruction only marks and queues here,
 * and the current Runtime receives the queue entries.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene, Runtime* runtime)
    : name_(std::move(name)), scene_(scene), runtime_(runtime), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Scene* scene) {
    return Runtime::Current().CreateObject(std::move(name), scene);
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->pendingDestroy_) return;
    // The whole subtree is marked at once, so Find and tag lookups can pass over it before the
    // deferred removal; only the top object is queued.
    object->MarkDestroyed();
    Runtime::Current().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    Runtime::Current().QueueDestroy(component);
}

void GameObject::MarkDestroyed() {
    pendingDestroy_ = true;
    for (Transform* child : transform_.children()) child->gameObject()->MarkDestroyed();
}

namespace {

GameObject* FindByName(GameObject* node, std::string_view name) {
    // An inactive node rules out everything below it, so the subtree is not searched.
    if (!node->activeInHierarchy()) return nullptr;
    if (node->name() == name) return node;
    for (Transform* child : node->transform().children())
        if (GameObject* found = FindByName(child->gameObject(), name)) return found;
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Runtime& rt = Runtime::Current();
    const std::size_t slash = nameOrPath.find('/');
    for (const auto& obj : rt.objects()) {
        GameObject* o = obj.get();
        // Only live roots start a search; children are reached through them.
        if (o->pendingDestroy_ || o->transform_.parent()) continue;
        if (slash == std::string_view::npos) {
            if (GameObject* found = FindByName(o, nameOrPath)) return found;
        } else if (o->name_ == nameOrPath.substr(0, slash)) {
            // For "Root/Child/Leaf" the root is matched by "Root" and the rest, "Child/Leaf", is
            // looked up below it. If that fails, the loop goes on to other roots of the same name.
            Transform* t = o->transform_.Find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (const auto& obj : Runtime::Current().objects())
        if (!obj->pendingDestroy_ && obj->tag_ == tag && obj->activeInHierarchy()) out.push_back(obj.get());
    return out;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Runtime& rt = Runtime::Current();
    // Climbs to the topmost parent, so passing a child hands over the root it hangs from.
    Transform* root = &object->transform_;
    while (root->parent()) root = root->parent();
    rt.MoveToScene(root->gameObject(), rt.scenes().PersistentScene());
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : transform_.children()) child->gameObject()->SetLayerRecursively(layer);
}

void GameObject::CacheActive() const {
    const Transform* parent = transform_.parent();
    // An object switched off itself is cached as inactive without asking its parent. That answer
    // stays right whatever changes above it.
    activeState_ = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy()) ? kActiveYes : kActiveNo;
}

void GameObject::ForgetActive() {
    if (activeState_ == kActiveUnknown) return;
    activeState_ = kActiveUnknown;
    // Objects without components have no hooks to run, so the runtime is not told about them.
    if (!components_.empty()) runtime_->ActivityMayChange(this);
    for (Transform* child : transform_.children()) child->gameObject()->ForgetActive();
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Read before the flag changes. It also fills the cache, without which ForgetActive would stop
    // at this object and leave its children's state stale.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    ForgetActive();
    const bool now = activeInHierarchy();
    // Under an inactive parent both values are false, so only the flag changes and no hooks run.
    if (was != now) PropagateActive(now);
}

// The earlier state has to come from the caller, as only the state under the new parent can be
// read by now.
void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    const bool now = activeInHierarchy();
    if (now != wasActiveInHierarchy) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
    Runtime& rt = Runtime::Current();
    // Indexed, with the size read anew each time, because a hook may add components and make the
    // vector reallocate.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (nowActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // Awake may have switched the object off again.
            if (!activeInHierarchy()) return;
            // A disabled component has been woken by now but gets no OnEnable; SetEnabled does
            // that later.
            if (c->enabled_ && !c->onEnableCalled_) {
                c->onEnableCalled_ = true;
                c->OnEnable();
                if (!c->started_) rt.QueueStart(c);
            }
        } else if (c->onEnableCalled_) {
            c->onEnableCalled_ = false;
            c->StopAllRoutines();
            c->OnDisable();
        }
    }
    // Children may be reparented by the callbacks, so the walk goes over a copy: a stretch of
    // one list that nested walks share, kept for its capacity.
    static std::vector<Transform*> walk;
    // Nested walks append after this stretch and shrink back to its end. With 3 children at 0 to
    // 2, a child with 2 of its own uses 3 and 4, then cuts the list back to 3. Access is by index
    // because the list may reallocate meanwhile.
    const std::size_t begin = walk.size();
    walk.insert(walk.end(), transform_.children().begin(), transform_.children().end());
    const std::size_t end = walk.size();
    for (std::size_t i = begin; i < end; ++i) {
        Transform* child = walk[i];
        GameObject* go = child->gameObject();
        // A child switched off itself does not change state, and one that a hook moved elsewhere
        // no longer follows this object.
        if (go->activeSelf_ && child->parent() == &transform_) go->PropagateActive(nowActive);
    }
    walk.resize(begin);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner must be set before registration and Awake, since hooks reach their object through
    // it.
    c->owner_ = this;
    components_.push_back(std::move(component));
    Runtime& rt = Runtime::Current();
    rt.RegisterComponent(c);
    // On an inactive object Awake waits until PropagateActive first finds it active.
    if (activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
        // All conditions are tested after Awake, which may have disabled the component, switched
        // the object off or already led to OnEnable.
        if (c->enabled_ && activeInHierarchy() && !c->onEnableCalled_ && !c->destroyed_) {
            c->onEnableCalled_ = true;
            c->OnEnable();
            if (!c->started_) rt.QueueStart(c);
        }
    }
    return c;
}

bool GameObject::IsGone(const Component* c) { return c->destroyed_; }

// Unlike Find, this makes no check that the child is active.
GameObject* GameObject::FindChild(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace engine
