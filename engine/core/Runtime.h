#pragma once
// The main loop and the objects it runs. One frame, in order: input; fixed steps (FixedUpdate,
// routines waiting for a fixed step, contact detection); Update; routines waiting for a frame or
// for time; LateUpdate; tweens and other late hooks; deferred destruction; render.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;
class Component;

enum class LoopPhase {
    FrameStart,      // after input, before the fixed steps
    AfterFixedStep,  // contact detection
    AfterLateUpdate, // tweens
    Render,
};

class Runtime {
public:
    static constexpr float kFixedDelta = 0.02f;
    static constexpr int kMaxFixedStepsPerFrame = 5;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Asked for on every time read and object made, so it is a plain read inline.
    static Runtime& Current() {
        if (!current_) [[unlikely]]
            NoCurrent();
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }

    // Runs one frame of the given length in seconds.
    void Step(float frameDelta);

    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }
    InputState& input() { return input_; }

    // A per-runtime service, created on first use and destroyed after every object.
    template <typename T>
    T& Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it == services_.end()) {
            auto holder = std::make_shared<ServiceHolder<T>>();
            T* raw = &holder->value;
            services_.emplace(std::type_index(typeid(T)), holder);
            serviceOrder_.push_back(holder);
            return *raw;
        }
        return static_cast<ServiceHolder<T>*>(it->second.get())->value;
    }
    template <typename T>
    T* FindService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : &static_cast<ServiceHolder<T>*>(it->second.get())->value;
    }

    int AddHook(LoopPhase phase, std::function<void()> hook, int order = 0);
    void RemoveHook(int id);

    // Time as seen by Time::.
    float deltaTime() const { return inFixedStep_ ? kFixedDelta : frameDelta_; }
    float frameDelta() const { return frameDelta_; }
    double timeSinceStart() const { return time_; }
    std::int64_t frameCount() const { return frame_; }
    std::int64_t fixedStepCount() const { return fixedSteps_; }
    // How far this frame is past its last fixed step, as a share of a step (0 to 1).
    float FixedStepBlend() const { return std::clamp(accumulator_ / kFixedDelta, 0.0f, 1.0f); }
    bool inFixedStep() const { return inFixedStep_; }

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Object bookkeeping used by GameObject and Component.
    GameObject* CreateObject(std::string name, Scene* scene);
    void RegisterComponent(Component* c);
    void QueueStart(Component* c) { pendingStart_.push_back(c); }
    void QueueDestroy(GameObject* o);
    void QueueDestroy(Component* c);
    // Destroys everything queued now (also used when a scene unloads).
    void FlushDestroyed();
    void DestroySceneObjects(Scene* scene);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    void MoveToScene(GameObject* root, Scene* scene);
    // The object's active state is no longer known: its parked components rejoin the hook lists
    // at once, and the loop looks later whether they can be parked again.
    void ActivityMayChange(GameObject* o);

private:
    struct ServiceBase {
        virtual ~ServiceBase() = default;
    };
    template <typename T>
    struct ServiceHolder : ServiceBase {
        T value;
    };
    struct HookEntry {
        int id;
        LoopPhase phase;
        int order;
        // On the heap, so a run can hold the hooks it calls by address.
        std::unique_ptr<const std::function<void()>> fn;
    };
    // A walk over a hook list in progress; a component rejoining the list moves its bounds.
    struct Walk {
        const std::vector<Component*>* list;
        std::size_t at, end;
        Walk* outer;
    };

    [[noreturn]] static void NoCurrent();
    void RunHooks(LoopPhase phase);
    void MergeNewComponents();
    void RunStarts();
    template <typename F>
    void ForEachActive(std::size_t hook, F&& call);
    static bool ListedBefore(const Component* a, const Component* b);
    void ParkInactive();
    void Park(Component* c);
    void Unpark(Component* c);
    void DestroyObjectNow(GameObject* o);
    void CompactComponents();

    std::unique_ptr<SceneManager> scenes_;
    RoutineScheduler routines_;
    InputState input_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Per hook (fixed update, update, late update), the components that override it, each list
    // sorted by (order, creation). Components of objects known to be inactive are parked out of
    // them, so the walks do not visit what they would skip.
    std::array<std::vector<Component*>, 3> hookLists_;
    std::vector<GameObject*> parkChecks_;
    Walk* walk_ = nullptr;
    std::vector<Component*> newComponents_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> mergeScratch_, startScratch_;  // kept for their capacity
    bool startsRunning_ = false;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::unordered_map<std::type_index, std::shared_ptr<ServiceBase>> services_;
    std::vector<std::shared_ptr<ServiceBase>> serviceOrder_;
    std::vector<HookEntry> hooks_;
    std::vector<const std::function<void()>*> hookRun_;  // kept for its capacity
    // Hooks removed while a run may still call them; freed when the outermost run ends.
    std::vector<std::unique_ptr<const std::function<void()>>> retiredHooks_;
    int hookRunDepth_ = 0;
    int nextHookId_ = 1;
    std::uint64_t nextSequence_ = 1;
    float frameDelta_ = 0.0f;
    float accumulator_ = 0.0f;
    double time_ = 0.0;
    std::int64_t frame_ = 0;
    std::int64_t fixedSteps_ = 0;
    bool inFixedStep_ = false;
    bool quitRequested_ = false;
    bool componentsDirty_ = false;
    Runtime* previous_ = nullptr;
    static inline Runtime* current_ = nullptr;
};

}  // namespace engine
