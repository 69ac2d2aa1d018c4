#include "ui/PagePoint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UISprite.h"
#include "ui/Grid.h"

namespace zk {
namespace {

// A dot like the template one, for one more page.
engine::GameObject* CopyDot(engine::GameObject& dot, int index) {
    engine::GameObject* copy = engine::GameObject::Create(dot.name() + " (" + std::to_string(index) + ")", dot.scene());
    copy->SetLayer(dot.layer());
    copy->transform().SetParent(dot.transform().parent(), false);
    copy->transform().SetLocalScale(dot.transform().localScale());
    if (const auto* sprite = dot.GetComponent<engine::UISprite>()) {
        auto* made = copy->AddComponent<engine::UISprite>();
        made->spriteName = sprite->spriteName;
        made->type = sprite->type;
        made->color = sprite->color;
        made->sortingOrder = sprite->sortingOrder;
        made->SetSize(sprite->size);
    }
    return copy;
}

}  // namespace

void PagePoint::Init(int pageNum, int pageIndex, bool firstInit) {
    if (firstInit) {
        for (const auto& copy : copies_)
            if (copy) engine::GameObject::Destroy(copy.Get());
        copies_.clear();
        backPos.clear();
        engine::GameObject* dot = goBackImage.Get();
        Grid* grid = gird.Get();
        // No pages: no dots, and nothing to highlight.
        if (pageNum < 1 || !dot || !grid) {
            if (dot) dot->SetActive(false);
            if (engine::GameObject* cur = tranCurPage.Get()) cur->SetActive(false);
            curPageIndex = 0;
            return;
        }
        dot->SetActive(true);
        for (int i = 1; i < pageNum; ++i) copies_.emplace_back(CopyDot(*dot, i));
        dot->transform().SetLocalPosition({-grid->cellWidth * (pageNum - 1) / 2.0f, 0, 0});
        grid->ResetOrigin();
        backPos = grid->ApplySortEffect();
    }
    if (backPos.empty()) return;
    curPageIndex = std::clamp(pageIndex, 0, PageNum() - 1);
    MoveHighlight();
}

void PagePoint::NextPage() {
    if (backPos.empty()) return;
    curPageIndex = (curPageIndex + 1) % PageNum();
    MoveHighlight();
}

void PagePoint::PrePage() {
    if (backPos.empty()) return;
    curPageIndex = (curPageIndex + PageNum() - 1) % PageNum();
    MoveHighlight();
}

void PagePoint::MoveHighlight() {
    engine::GameObject* cur = tranCurPage.Get();
    if (!cur) return;
    cur->SetActive(true);
    const engine::Vec3 at = backPos[static_cast<std::size_t>(curPageIndex)];
    // The dots' positions are local to the grid; the highlight usually sits beside it.
    Grid* grid = gird.Get();
    if (!grid || cur->transform().parent() == &grid->transform()) {
        cur->transform().SetLocalPosition(at);
    } else if (cur->transform().parent() == grid->transform().parent()) {
        // Beside the grid: its own place, turn and size carry the dot over. Not through the
        // world, which a screen growing in from zero size has no way back from.
        const engine::Transform& g = grid->transform();
        cur->transform().SetLocalPosition(g.localPosition() + g.localRotation() * (g.localScale() * at));
    } else {
        cur->transform().SetPosition(grid->transform().TransformPoint(at));
    }
}

void PagePoint::Register(engine::ComponentRegistry& r) {
    r.Add<PagePoint>("PagePoint")
        .Field("tranCurPage", &PagePoint::tranCurPage)
        .Field("goBackImage", &PagePoint::goBackImage)
        .Field("gird", &PagePoint::gird);
}

}  // namespace zk
