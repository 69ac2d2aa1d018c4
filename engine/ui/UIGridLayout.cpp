/*
 * Places a grid's children by collecting those that take a cell, working out columns and rows, and
 * giving each a position from its index while keeping its local z.
 */
#include "engine/ui/UIGridLayout.h"

#include <algorithm>
#include <vector>

namespace engine {

void UIGridLayout::Reposition() {
    std::vector<Transform*> cells;
    for (Transform* child : transform().children())
        if (!child->gameObject()->IsDestroyed() && (!hideInactive || child->gameObject()->activeSelf()))
            cells.push_back(child);
    if (cells.empty()) return;
    const int n = static_cast<int>(cells.size());
    const int perLine = maxPerLine > 0 ? maxPerLine : n;
    const int along = std::min(perLine, n);
    // Rounds up, so a part-filled line counts: 7 cells at 3 per line give (7 + 2) / 3 = 3 lines.
    const int lines = (n + perLine - 1) / perLine;
    const int cols = arrangement == UIGridArrangement::Horizontal ? along : lines;
    const int rows = arrangement == UIGridArrangement::Horizontal ? lines : along;
    Vec2 origin(0.0f);
    // Moves the first cell left and up by half the span between cell centres: 3 columns of 100
    // start at -100 and lie at -100, 0 and 100.
    if (centered) origin = {-cellWidth * (cols - 1) * 0.5f, cellHeight * (rows - 1) * 0.5f};
    for (int i = 0; i < n; ++i) {
        const int col = arrangement == UIGridArrangement::Horizontal ? i % perLine : i / perLine;
        const int row = arrangement == UIGridArrangement::Horizontal ? i / perLine : i % perLine;
        const float z = cells[i]->localPosition().z;
        cells[i]->SetLocalPosition({origin.x + cellWidth * col, origin.y - cellHeight * row, z});
    }
}

}  // namespace engine
