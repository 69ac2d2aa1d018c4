#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/ChildSnapshot.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
bool RunsBefore(const Component* a, const Component* b) {
    const int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    return oa != ob ? oa < ob : a->CreationIndex() < b->CreationIndex();
}
}  // namespace

bool Runtime::ListedBefore(const Component* a, const Component* b) {
    // By the order each had when it was merged.
    return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
}

Runtime::Runtime() : previous_(current_) {
    current_ = this;
    scenes_ = std::make_unique<SceneManager>(*this);
}

Runtime::~Runtime() {
    Runtime* saved = current_;
    current_ = this;
    // Tear down in reverse: roots last created go first, children with their parents.
    for (auto& obj : objects_)
        if (!obj->transform_.parent()) GameObject::Destroy(obj.get());
    FlushDestroyed();
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) it->reset();
    services_.clear();
    scenes_.reset();
    current_ = saved == this ? previous_ : saved;
}

void Runtime::NoCurrent() {
    Log::Error("no engine runtime exists; create one before scene objects");
    std::abort();
}

int Runtime::AddHook(LoopPhase phase, std::function<void()> hook, int order) {
    const int id = nextHookId_++;
    hooks_.push_back(HookEntry{id, phase, order, std::make_unique<const std::function<void()>>(std::move(hook))});
    std::stable_sort(hooks_.begin(), hooks_.end(), [](const HookEntry& a, const HookEntry& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    return id;
}

void Runtime::RemoveHook(int id) {
    auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const HookEntry& h) { return h.id == id; });
    if (it == hooks_.end()) return;
    // A run in progress may still hold it (it may be the hook removing itself).
    if (hookRunDepth_ > 0) retiredHooks_.push_back(std::move(it->fn));
    hooks_.erase(it);
}

void Runtime::RunHooks(LoopPhase phase) {
    // The hooks of this phase as they are now: a hook may add or remove hooks (itself included),
    // and a hook may step the loop again, so this run keeps its own stretch of hookRun_.
    struct Depth {
        Runtime& rt;
        std::size_t begin;
        ~Depth() {
            rt.hookRun_.resize(begin);
            if (--rt.hookRunDepth_ == 0) rt.retiredHooks_.clear();
        }
    };
    ++hookRunDepth_;
    const Depth depth{*this, hookRun_.size()};
    for (const auto& h : hooks_)
        if (h.phase == phase) hookRun_.push_back(h.fn.get());
    const std::size_t end = hookRun_.size();
    for (std::size_t i = depth.begin; i < end; ++i) (*hookRun_[i])();
}

GameObject* Runtime::CreateObject(std::string name, Scene* scene) {
    if (!scene) scene = scenes_->ActiveScene();
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene, this)));
    return objects_.back().get();
}

void Runtime::MoveToScene(GameObject* root, Scene* scene) {
    // Recursion rather than a work list: pools move objects every few frames and trees are shallow.
    root->scene_ = scene;
    for (Transform* c : root->transform_.children()) MoveToScene(c->gameObject(), scene);
}

void Runtime::RegisterComponent(Component* c) {
    c->sequence_ = nextSequence_++;
    newComponents_.push_back(c);
}

void Runtime::MergeNewComponents() {
    if (newComponents_.empty()) return;
    // Taken through a kept list, so neither list loses its capacity.
    std::vector<Component*>& added = mergeScratch_;
    added.swap(newComponents_);
    for (Component* c : added) {
        if (c->destroyed_) continue;
        c->merged_ = true;
        c->order_ = c->ExecutionOrder();
        if (!c->loopHooks_) continue;
        if (!c->owner_->activeInHierarchy()) {
            c->parked_ = true;
            continue;
        }
        for (std::size_t h = 0; h < hookLists_.size(); ++h) {
            if (!(c->loopHooks_ & (1u << h))) continue;
            auto& list = hookLists_[h];
            list.insert(std::upper_bound(list.begin(), list.end(), c, ListedBefore), c);
        }
    }
    added.clear();
}

void Runtime::ActivityMayChange(GameObject* o) {
    for (const auto& c : o->components_)
        if (c->parked_) Unpark(c.get());
    if (!o->parkCheckQueued_) {
        o->parkCheckQueued_ = true;
        parkChecks_.push_back(o);
    }
}

void Runtime::Unpark(Component* c) {
    c->parked_ = false;
    if (c->destroyed_) return;
    for (std::size_t h = 0; h < hookLists_.size(); ++h) {
        if (!(c->loopHooks_ & (1u << h))) continue;
        auto& list = hookLists_[h];
        const auto at = std::upper_bound(list.begin(), list.end(), c, ListedBefore);
        const auto k = static_cast<std::size_t>(at - list.begin());
        list.insert(at, c);
        // A walk past its place leaves it for the next one; a walk before it reaches it.
        for (Walk* w = walk_; w; w = w->outer) {
            if (w->list != &list) continue;
            if (k <= w->at) ++w->at;
            ++w->end;
        }
    }
}

void Runtime::Park(Component* c) {
    c->parked_ = true;
    for (std::size_t h = 0; h < hookLists_.size(); ++h) {
        if (!(c->loopHooks_ & (1u << h))) continue;
        auto& list = hookLists_[h];
        const auto at = std::lower_bound(list.begin(), list.end(), c, ListedBefore);
        if (at != list.end() && *at == c) list.erase(at);
    }
}

void Runtime::ParkInactive() {
    // Only between walks, so no walk loses its place.
    for (GameObject* o : parkChecks_) {
        o->parkCheckQueued_ = false;
        if (o->pendingDestroy_ || o->activeInHierarchy()) continue;
        for (const auto& c : o->components_)
            if (c->merged_ && !c->parked_ && !c->destroyed_ && c->loopHooks_) Park(c.get());
    }
    parkChecks_.clear();
}

void Runtime::RunStarts() {
    while (!pendingStart_.empty()) {
        // Taken through a kept list, so neither list loses its capacity; a Start that runs the
        // loop again (a test driving frames from inside one) gets a list of its own.
        std::vector<Component*> own;
        std::vector<Component*>& starting = startsRunning_ ? own : startScratch_;
        starting.swap(pendingStart_);
        const bool outer = !startsRunning_;
        startsRunning_ = true;
        // Start in execution order, like every other hook. The order is total (creation breaks
        // ties), so a plain sort keeps it and needs no buffer.
        std::sort(starting.begin(), starting.end(), RunsBefore);
        for (Component* c : starting) {
            if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->KeepRunnable();
            c->Start();
        }
        starting.clear();
        if (outer) startsRunning_ = false;
    }
}

template <typename F>
void Runtime::ForEachActive(std::size_t hook, F&& call) {
    if (!walk_ && !parkChecks_.empty()) ParkInactive();
    // By index over the length at the start: components made meanwhile join at the next merge;
    // parked ones that rejoin move the bounds, so the walk sees the list as if they had stayed.
    const std::vector<Component*>& list = hookLists_[hook];
    Walk walk{&list, 0, list.size(), walk_};
    struct Scope {
        Runtime& rt;
        Walk& w;
        ~Scope() { rt.walk_ = w.outer; }
    } scope{*this, walk};
    walk_ = &walk;
    for (; walk.at < walk.end; ++walk.at) {
        Component* c = list[walk.at];
        // isActiveAndEnabled without the owner test: a listed component always has one.
        if (c->runnable_ && c->owner_->activeInHierarchy()) call(c);
    }
}

void Runtime::Step(float frameDelta) {
    if (frameDelta < 0) frameDelta = 0;
    frameDelta_ = frameDelta;
    ++frame_;
    time_ += frameDelta;
    routines_.SetClock(frame_, time_, fixedSteps_);
    input_.BeginFrame();
    scenes_->Update();
    RunHooks(LoopPhase::FrameStart);

    accumulator_ += frameDelta;
    int steps = 0;
    while (accumulator_ >= kFixedDelta - 1e-5f && steps < kMaxFixedStepsPerFrame) {
        accumulator_ -= kFixedDelta;
        ++steps;
        ++fixedSteps_;
        inFixedStep_ = true;
        MergeNewComponents();
        RunStarts();
        routines_.SetClock(frame_, time_, fixedSteps_ - 1);
        ForEachActive(0, [](Component* c) { c->FixedUpdate(); });
        routines_.ResumeAfterFixedStep(fixedSteps_);
        RunHooks(LoopPhase::AfterFixedStep);
        inFixedStep_ = false;
    }
    // A stall must not make the next frames run ever more steps.
    if (accumulator_ > kFixedDelta) accumulator_ = 0;
    if (accumulator_ < 0) accumulator_ = 0;
    routines_.SetClock(frame_, time_, fixedSteps_);

    MergeNewComponents();
    RunStarts();
    ForEachActive(1, [](Component* c) { c->Update(); });
    routines_.ResumeAfterUpdate(frame_, time_);
    MergeNewComponents();
    ForEachActive(2, [](Component* c) { c->LateUpdate(); });
    RunHooks(LoopPhase::AfterLateUpdate);
    FlushDestroyed();
    RunHooks(LoopPhase::Render);
}

void Runtime::QueueDestroy(GameObject* o) { destroyObjects_.push_back(o); }

void Runtime::QueueDestroy(Component* c) {
    if (std::find(destroyComponents_.begin(), destroyComponents_.end(), c) == destroyComponents_.end())
        destroyComponents_.push_back(c);
}

void Runtime::DestroyObjectNow(GameObject* o) {
    // Children first, so a parent's OnDestroy still sees a consistent tree below it gone.
    const ChildSnapshot children(o->transform_.children());
    for (Transform* child : children) DestroyObjectNow(child->gameObject());
    for (auto& c : o->components_) {
        if (c->destroyed_) continue;
        if (c->onEnableCalled_) {
            c->onEnableCalled_ = false;
            routines_.StopAll(c.get());
            c->OnDisable();
        }
        routines_.StopAll(c.get());
        if (c->awoken_) c->OnDestroy();
        c->destroyed_ = true;
        c->runnable_ = false;
        componentsDirty_ = true;
    }
    o->pendingDestroy_ = true;
    if (o->transform_.parent()) {
        auto& siblings = o->transform_.parent()->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &o->transform_), siblings.end());
        o->transform_.parent_ = nullptr;
        o->ForgetActive();
        o->transform_.MarkReparented();
    }
    for (Transform* child : o->transform_.children_) {
        child->parent_ = nullptr;
        child->gameObject()->ForgetActive();
        child->MarkReparented();
    }
    o->transform_.children_.clear();
}

void Runtime::FlushDestroyed() {
    bool any = false;
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        any = true;
        std::vector<Component*> comps;
        comps.swap(destroyComponents_);
        for (Component* c : comps) {
            if (c->destroyed_) continue;
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                routines_.StopAll(c);
                c->OnDisable();
            }
            routines_.StopAll(c);
            if (c->awoken_) c->OnDestroy();
            c->destroyed_ = true;
            c->runnable_ = false;
            componentsDirty_ = true;
        }
        std::vector<GameObject*> objs;
        objs.swap(destroyObjects_);
        for (GameObject* o : objs) {
            // A child queued on its own may already be gone with its parent; look it up by id.
            bool live = false;
            for (const auto& own : objects_)
                if (own.get() == o) {
                    live = true;
                    break;
                }
            if (live) DestroyObjectNow(o);
        }
    }
    if (!any && !componentsDirty_) return;
    CompactComponents();
}

void Runtime::CompactComponents() {
    for (auto& list : hookLists_)
        list.erase(std::remove_if(list.begin(), list.end(), [](Component* c) { return c->destroyed_; }), list.end());
    newComponents_.erase(std::remove_if(newComponents_.begin(), newComponents_.end(),
                                        [](Component* c) { return c->destroyed_; }),
                         newComponents_.end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](Component* c) { return c->destroyed_; }),
                        pendingStart_.end());
    // Objects about to go must not wait for a park check.
    parkChecks_.erase(std::remove_if(parkChecks_.begin(), parkChecks_.end(),
                                     [](GameObject* o) {
                                         if (!o->pendingDestroy_) return false;
                                         o->parkCheckQueued_ = false;
                                         return true;
                                     }),
                      parkChecks_.end());
    // Free components removed on their own, then objects whose destruction ran.
    for (auto& obj : objects_) {
        auto& comps = obj->components_;
        if (obj->pendingDestroy_) continue;
        comps.erase(std::remove_if(comps.begin(), comps.end(), [](const auto& c) { return c->destroyed_; }),
                    comps.end());
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const auto& o) {
                                      if (!o->pendingDestroy_) return false;
                                      for (const auto& c : o->components_)
                                          if (!c->destroyed_) return false;
                                      return true;
                                  }),
                   objects_.end());
    componentsDirty_ = false;
}

void Runtime::DestroySceneObjects(Scene* scene) {
    for (auto& obj : objects_)
        if (obj->scene_ == scene && !obj->transform_.parent()) GameObject::Destroy(obj.get());
    FlushDestroyed();
}

}  // namespace engine
