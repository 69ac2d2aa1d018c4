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

// Built in one piece rather than copied and patched: a patched copy goes out through the stack,
// and reading it back whole stalls on the narrower write.
inline void SetLocalX(engine::GameObject* node, float x) {
    if (!node) return;
    engine::Transform& t = node->transform();
    const engine::Vec3& at = t.localPosition();
    t.SetLocalPosition(engine::Vec3(x, at.y, at.z));
}

}  // namespace zk::hud
