#pragma once
// The common ground of the activity boxes: widgets found by path with one clear line for a
// missing one, texts, sprites and switches set by path, sounds, and closing through the manager.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sound/AudioManger.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UIButton;
}

namespace zk {

class ActivityBox : public UIBoxBase {
public:
    void Hide() override;
    void Back() override { CloseOnClick(); }
    virtual void CloseOnClick();
    void RegisterHandlers(Handlers& handlers) override;

    // The node at `path` under `root` (this box when null); logs when it is missing.
    engine::GameObject* Node(const std::string& path, engine::GameObject* root = nullptr) const;
    template <typename T>
    T* Widget(const std::string& path, engine::GameObject* root = nullptr) const {
        engine::GameObject* node = Node(path, root);
        T* widget = node ? node->GetComponent<T>() : nullptr;
        if (node && !widget) engine::Log::Error("template " + gameObject()->name() + ": \"" + path + "\" lacks its widget");
        return widget;
    }
    void SetText(const std::string& path, const std::string& text, engine::GameObject* root = nullptr) const;
    void SetSprite(const std::string& path, const std::string& sprite, engine::GameObject* root = nullptr) const;
    void SetShown(const std::string& path, bool shown, engine::GameObject* root = nullptr) const;
    // Runs `action` when the button at `path` is clicked (the box held by handle).
    void OnClick(const std::string& path, std::function<void()> action, engine::GameObject* root = nullptr);
    // Opens another module through this box's manager.
    void Open(UISceneModuleType module) const;

    static void Play(AudioManger::SoundName sound);

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
