#pragma once
// Scenes are built by named builders; loading one replaces the active scene over a few frames,
// keeping the objects marked to survive a switch.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Runtime;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    bool isLoaded() const { return loaded_; }

private:
    friend class SceneManager;
    friend class Runtime;
    std::string name_;
    bool loaded_ = false;
};

// Progress of an asynchronous scene load, polled by the caller each frame.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0.0f;
    bool isDone = false;
    bool failed = false;
    // While false the load stops at 0.9 and waits, as a loading screen may want.
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Builders are process-wide: the game registers them once at start.
    static void RegisterBuilder(const std::string& name, Builder builder);
    static bool HasBuilder(const std::string& name);

    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    Scene* ActiveScene() const { return active_.get(); }
    Scene* PersistentScene() const { return persistent_.get(); }
    // Loads over the next frames; the old scene's objects are destroyed when the new one activates.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads at once (tests and tools).
    bool LoadScene(const std::string& name);
    // Advances pending loads; called by the main loop at the start of a frame.
    void Update();
    // How many frames a load spends before activation (it gives the loading page frames to draw).
    void SetLoadFrames(int frames) { loadFrames_ = frames; }

private:
    static std::map<std::string, Builder>& Builders();
    bool Activate(const std::string& name);

    Runtime& runtime_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> retired_;
    std::shared_ptr<AsyncOperation> pending_;
    int pendingFrames_ = 0;
    int loadFrames_ = 3;
};

}  // namespace engine
