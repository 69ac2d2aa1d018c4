/*
 * Computes a local position for each child according to the arrangement, then moves them all in
 * one pass. ApplySortEffect fixes the start point, sorts and centres a row or column if asked, and
 * returns the positions it set. The start point stays in origin_ between calls until ResetOrigin
 * clears it.
 */
#include "ui/Grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

namespace zk {

engine::Vec3 Grid::CalculateAngleToPoint(const engine::Vec3& center, float radius, float theta) {
    return {center.x + radius * std::cos(theta), center.y + radius * std::sin(theta), 0.0f};
}

std::vector<engine::Vec3> Grid::ApplySortEffect() {
    // A copy of the list, so sorting by name changes the layout order but not the node's own child
    // order.
    std::vector<engine::Transform*> children(transform().children().begin(), transform().children().end());
    if (children.empty()) return {};
    const int n = static_cast<int>(children.size());
    // The first layout remembers where the first child stood, so later ones start from there and
    // a centred row does not creep further left on every refresh.
    if (!origin_) origin_ = children.front()->localPosition();
    // Taken before the sort, so it is the place of the first child in the node's order, not of the
    // first by name.
    engine::Vec3 p0 = *origin_;
    const bool line = arrangement == Arrangement::Horizontal || arrangement == Arrangement::Vertical;
    if (line && sortedByName)
        std::stable_sort(children.begin(), children.end(), [](engine::Transform* a, engine::Transform* b) {
            // Compares as text, so "10" comes before "2"; equal names keep their child order.
            return a->gameObject()->name() < b->gameObject()->name();
        });
    if (line && IsMiddleInOrder) {
        // Three children 100 wide start 100 * 2 / 2 = 100 further left and stand at -100, 0 and
        // 100 around the origin.
        if (arrangement == Arrangement::Horizontal) p0.x -= cellWidth * (n - 1) / 2.0f;
        else p0.y += cellHeight * (n - 1) / 2.0f;
    }
    std::vector<engine::Vec3> out;
    out.reserve(children.size());
    // Only rows and columns use the sign; -1 makes them run left or up.
    const float sign = IsInOrder ? 1.0f : -1.0f;
    for (int i = 0; i < n; ++i) {
        engine::Vec3 p = p0;
        switch (arrangement) {
            case Arrangement::Horizontal: p.x = p0.x + sign * cellWidth * i; break;
            case Arrangement::Vertical: p.y = p0.y - sign * cellHeight * i; break;
            case Arrangement::Grid:
                // Guards the division below; leaving here moves no child, as positions are written
                // only after the loop.
                if (GridWidthNum <= 0) return {};
                // With three columns, child 4 lands in column 1, row 1.
                p = p0 + engine::Vec3{cellWidth * (i % GridWidthNum), -cellHeight * (i / GridWidthNum), 0};
                break;
            case Arrangement::Page: {
                if (EachPageItemNum <= 0 || EachPageItemWidthNum <= 0) return {};
                const int page = i / EachPageItemNum, inPage = i % EachPageItemNum;
                const int row = inPage / EachPageItemWidthNum, column = inPage % EachPageItemWidthNum;
                // With 6 items a page, 3 across and 100 wide, child 8 is on page 1, column 2, row
                // 0, so x grows by 200 + 300 = 500.
                p = p0 + engine::Vec3{cellWidth * column + cellWidth * EachPageItemWidthNum * page, -cellHeight * row, 0};
                // Pages only rise with i, so the last child leaves the total.
                PageCount = page + 1;
                break;
            }
            case Arrangement::Circle:
                if (radiu == 0.0f) return {};
                // Uses centerPos instead of the origin; four children stand a quarter turn apart,
                // the first at angle 0.
                p = CalculateAngleToPoint(centerPos, radiu, i * 2.0f * std::numbers::pi_v<float> / n);
                break;
        }
        out.push_back(p);
    }
    for (int i = 0; i < n; ++i) children[i]->SetLocalPosition(out[i]);
    return out;
}

void Grid::Register(engine::ComponentRegistry& r) {
    r.Add<Grid>("Grid")
        .Field("arrangement", &Grid::arrangement,
               {{"Horizontal", Arrangement::Horizontal}, {"Vertical", Arrangement::Vertical}, {"Grid", Arrangement::Grid},
                {"Page", Arrangement::Page}, {"Circle", Arrangement::Circle}})
        .Field("cellWidth", &Grid::cellWidth)
        .Field("cellHeight", &Grid::cellHeight)
        .Field("GridWidthNum", &Grid::GridWidthNum)
        .Field("radiu", &Grid::radiu)
        .Field("centerPos", &Grid::centerPos)
        .Field("EachPageItemWidthNum", &Grid::EachPageItemWidthNum)
        .Field("EachPageItemNum", &Grid::EachPageItemNum)
        .Field("sortedByName", &Grid::sortedByName)
        .Field("IsInOrder", &Grid::IsInOrder)
        .Field("IsMiddleInOrder", &Grid::IsMiddleInOrder);
}

}  // namespace zk
