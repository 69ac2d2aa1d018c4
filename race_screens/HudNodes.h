#pragma once
// Small node helpers the HUD's files share: widgets that may be missing from the template are
// shown, hidden and moved only when they are there.
#include "engine/core/GameObject.h"

namespace zk::hud {

inline void SetShown(const engine::Handle<engine::GameObject>& node, bool shown) {
    if (engine::GameObject* go = node.Get()) go->SetActive(shown);
}

template <typename T>
void SetShown(const engine::Handle<T>& widget, bool shown) {
    if (T* w = widget.Get()) w->gameObject()->SetActive(shown);
}

inline void SetLocalX(engine::GameObject* node, float x) {
    if (!node) return;
    engine::Vec3 p = node->transform().localPosition();
    p.x = x;
    node->transform().SetLocalPosition(p);
}

}  // namespace zk::hud
