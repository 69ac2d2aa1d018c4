#pragma once
// Finding a screen's widgets by path at Init: a missing one is one log line naming the screen, its
// template and the path, and the handle stays empty so the screen carries on without it.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"

namespace zk::widgets {

inline void Missing(std::string_view screen, const engine::GameObject& root, std::string_view what,
                    std::string_view path) {
    engine::Log::Warning(std::string(screen) + ": template " + root.name() + " has no " + std::string(what) +
                         " at \"" + std::string(path) + "\"");
}

template <typename T>
engine::Handle<T> Find(std::string_view screen, engine::GameObject& root, std::string_view path) {
    engine::GameObject* node = root.FindChild(path);
    T* widget = node ? node->template GetComponent<T>() : nullptr;
    if (!widget) Missing(screen, root, "widget", path);
    return engine::Handle<T>(widget);
}

inline engine::Handle<engine::GameObject> Node(std::string_view screen, engine::GameObject& root, std::string_view path) {
    engine::GameObject* node = root.FindChild(path);
    if (!node) Missing(screen, root, "node", path);
    return engine::Handle<engine::GameObject>(node);
}

inline void SetShown(const engine::Handle<engine::GameObject>& node, bool shown) {
    if (engine::GameObject* n = node.Get()) n->SetActive(shown);
}

inline void SetText(const engine::Handle<engine::UILabel>& label, const std::string& text) {
    if (engine::UILabel* l = label.Get()) l->SetText(text);
}

}  // namespace zk::widgets
