#include "engine/ui/UISystem.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Runtime.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {

struct WidgetEntry {
    const UIWidget* widget;
    int order;
    float alpha;
    std::optional<UIRect> clip;
};

struct ColliderEntry {
    UIBoxCollider* collider;
    int sortingOrder;
    int order;
    float alpha;
    std::optional<UIRect> clip;
    bool clippedAway;
};

struct Scan {
    std::vector<UICamera*> cameras;
    std::vector<WidgetEntry> widgets;
    std::vector<ColliderEntry> colliders;
    int next = 0;

    void Walk(GameObject* o, float alpha, std::optional<UIRect> clip, bool clippedAway) {
        if (!o->activeSelf() || o->IsDestroyed()) return;
        const int order = next++;
        // Components already queued for destruction are left out.
        o->ForEachComponent<UIPanel>([&](const UIPanel& panel) {
            if (!panel.enabled()) return;
            alpha *= panel.alpha;
            if (panel.clipping) {
                const UIRect r = panel.ClipWorldRect();
                if (!clip) clip = r;
                else if (auto in = clip->Intersect(r)) clip = in;
                else clippedAway = true;
                if (r.Empty()) clippedAway = true;
            }
        });
        const UIWidget* first = nullptr;
        o->ForEachComponent<Component>([&](Component& comp) {
            if (!comp.enabled()) return;
            if (auto* cam = dynamic_cast<UICamera*>(&comp)) cameras.push_back(cam);
            if (auto* w = dynamic_cast<UIWidget*>(&comp)) {
                if (!first) first = w;
                if (!clippedAway) widgets.push_back({w, order, alpha * w->color.a, clip});
            }
        });
        o->ForEachComponent<UIBoxCollider>([&](UIBoxCollider& col) {
            if (col.enabled())
                colliders.push_back({&col, first ? first->sortingOrder : 0, order, first ? alpha * first->color.a : alpha,
                                     clip, clippedAway});
        });
        for (Transform* child : o->transform().children()) Walk(child->gameObject(), alpha, clip, clippedAway);
    }

    // The whole UI walked into one kept scan: hit tests run for every button a focus search
    // weighs, so the lists keep their room from one scan to the next. Nothing scans while a scan
    // is in use.
    static const Scan& Run() {
        static Scan s;
        s.cameras.clear();
        s.widgets.clear();
        s.colliders.clear();
        s.next = 0;
        for (const auto& obj : Runtime::Current().objects())
            if (!obj->transform().parent()) s.Walk(obj.get(), 1.0f, std::nullopt, false);
        // By depth, in scan order among equals; a handful of cameras, sorted in place.
        for (std::size_t i = 1; i < s.cameras.size(); ++i)
            for (std::size_t j = i; j > 0 && s.cameras[j]->depth < s.cameras[j - 1]->depth; --j)
                std::swap(s.cameras[j], s.cameras[j - 1]);
        return s;
    }

    int DrawingCamera(int layer) const {
        for (std::size_t i = 0; i < cameras.size(); ++i)
            if (cameras[i]->DrawsLayer(layer)) return static_cast<int>(i);
        return -1;
    }
    int TouchCamera(int layer) const {
        for (std::size_t i = 0; i < cameras.size(); ++i)
            if (cameras[i]->TouchesLayer(layer)) return static_cast<int>(i);
        return -1;
    }
    // The camera a collider belongs to for ordering: the one drawing it, else the first touching it.
    int ColliderCamera(int layer) const {
        const int d = DrawingCamera(layer);
        return d >= 0 ? d : TouchCamera(layer);
    }
};

// The cameras alone, walked as the scan walks them: a tap asks this and must neither list every
// widget nor allocate.
bool AnyCameraTouches(const GameObject& o, int layer) {
    if (!o.activeSelf() || o.IsDestroyed()) return false;
    bool touches = false;
    o.ForEachComponent<UICamera>([&](const UICamera& cam) { touches = touches || (cam.enabled() && cam.TouchesLayer(layer)); });
    if (touches) return true;
    for (Transform* child : o.transform().children())
        if (AnyCameraTouches(*child->gameObject(), layer)) return true;
    return false;
}

}  // namespace

std::vector<UICamera*> UISystem::Cameras() { return Scan::Run().cameras; }

const std::vector<UIDrawItem>& UISystem::CollectDrawList() {
    const Scan& s = Scan::Run();
    struct Keyed {
        int camera, sorting, order;
        std::size_t index;  // scan order: widgets of one node keep theirs
        UIDrawItem item;
    };
    // Kept from frame to frame, like the scan: the desktop draws the list every frame.
    static std::vector<Keyed> keyed;
    static std::vector<UIDrawItem> out;
    keyed.clear();
    for (const auto& w : s.widgets) {
        if (w.alpha <= 0.0f) continue;
        const int cam = s.DrawingCamera(w.widget->layer());
        if (cam < 0) continue;
        if (w.clip) {
            const UIRect r = w.widget->WorldRect();
            if (!r.Empty() && !r.Intersect(*w.clip)) continue;
        }
        Color c = w.widget->color;
        c.a = w.alpha;
        keyed.push_back({cam, w.widget->sortingOrder, w.order, keyed.size(), UIDrawItem{w.widget, s.cameras[cam], c, w.clip}});
    }
    // The scan index makes every key unique, so a plain sort gives the stable order and needs no buffer.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::tie(a.camera, a.sorting, a.order, a.index) < std::tie(b.camera, b.sorting, b.order, b.index);
    });
    out.clear();
    for (const Keyed& k : keyed) out.push_back(k.item);
    return out;
}

bool UISystem::LayerReceivesTouches(int layer) {
    for (const auto& obj : Runtime::Current().objects())
        if (!obj->transform().parent() && AnyCameraTouches(*obj, layer)) return true;
    return false;
}

UIBoxCollider* UISystem::HitTest(Vec2 p) {
    const Scan& s = Scan::Run();
    UIBoxCollider* best = nullptr;
    std::tuple<int, int, int> bestKey{-1, 0, 0};
    for (const auto& c : s.colliders) {
        if (c.clippedAway) continue;
        const int layer = c.collider->gameObject()->layer();
        if (s.TouchCamera(layer) < 0) continue;
        if (!c.collider->WorldRect().Contains(p)) continue;
        if (c.clip && !c.clip->Contains(p)) continue;
        const std::tuple<int, int, int> key{s.ColliderCamera(layer), c.sortingOrder, c.order};
        if (!best || key > bestKey) {
            best = c.collider;
            bestKey = key;
        }
    }
    return best;
}

std::optional<UIColliderInfo> UISystem::Inspect(const UIBoxCollider& collider) {
    const Scan& s = Scan::Run();
    for (const auto& c : s.colliders) {
        if (c.collider != &collider) continue;
        const int layer = collider.gameObject()->layer();
        UIColliderInfo info;
        const int cam = s.ColliderCamera(layer);
        info.camera = cam >= 0 ? s.cameras[cam] : nullptr;
        info.alpha = c.clippedAway ? 0.0f : c.alpha;
        info.clip = c.clip;
        info.receivesTouches = s.TouchCamera(layer) >= 0;
        return info;
    }
    return std::nullopt;
}

}  // namespace engine
