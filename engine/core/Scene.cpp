/*
 * Swaps the active scene by name, using a process-wide table of builders to fill the new one.
 * LoadScene goes straight to Activate, while LoadSceneAsync leaves a pending operation that Update
 * advances each frame until it can activate. Objects belong to the Runtime and point at their
 * scene, so a switch destroys the old scene's roots and spares those of the persistent scene.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& obj : Runtime::Current().objects())
        if (obj->scene() == this && !obj->transform().parent() && !obj->IsDestroyed()) roots.push_back(obj.get());
    return roots;
}

std::map<std::string, SceneManager::Builder>& SceneManager::Builders() {
    // Built on the first call, so builders can be registered from static initialisers in other
    // files.
    static std::map<std::string, Builder> builders;
    return builders;
}

void SceneManager::RegisterBuilder(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

bool SceneManager::HasBuilder(const std::string& name) { return Builders().count(name) > 0; }

SceneManager::SceneManager(Runtime& runtime)
    : runtime_(runtime),
      active_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    active_->loaded_ = true;
    persistent_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!HasBuilder(name)) {
        Log::Error("scene \"" + name + "\" has no builder; it cannot be loaded");
        op->failed = true;
        op->isDone = true;
        return op;
    }
    if (pending_) {
        Log::Warning("scene \"" + pending_->sceneName + "\" load replaced by \"" + name + "\"");
        // The replaced operation is ended too, so a caller polling isDone does not wait forever.
        pending_->failed = true;
        pending_->isDone = true;
    }
    pending_ = op;
    pendingFrames_ = 0;
    return op;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasBuilder(name)) {
        Log::Error("scene \"" + name + "\" has no builder; it cannot be loaded");
        return false;
    }
    return Activate(name);
}

void SceneManager::Update() {
    retired_.clear();
    if (!pending_) return;
    ++pendingFrames_;
    // With 3 load frames progress goes 0.3, 0.6, 0.9 and the third call activates; the max keeps a
    // count of 0 from dividing by zero.
    const float p = 0.9f * static_cast<float>(pendingFrames_) / static_cast<float>(std::max(1, loadFrames_));
    pending_->progress = std::min(0.9f, p);
    if (pendingFrames_ < loadFrames_ || !pending_->allowSceneActivation) return;
    // Taken out first: a builder or OnDestroy run by Activate may ask for another load, which must
    // not find this one pending.
    auto op = std::move(pending_);
    pending_.reset();
    op->failed = !Activate(op->sceneName);
    op->progress = 1.0f;
    op->isDone = true;
}

bool SceneManager::Activate(const std::string& name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) return false;
    Scene* old = active_.get();
    runtime_.DestroySceneObjects(old);
    old->loaded_ = false;
    // The old scene object is kept until the next frame: handles to it may still be compared.
    retired_.push_back(std::move(active_));
    // Active before the builder runs, as CreateObject puts objects given no scene into the active
    // one.
    active_ = std::make_unique<Scene>(name);
    active_->loaded_ = true;
    it->second(*active_);
    return true;
}

}  // namespace engine
