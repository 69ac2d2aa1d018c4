#pragma once
// Lays its children out in cells, in sibling order, from the first cell at its own origin: along
// x (rows going down) or along y (columns going right), wrapping after maxPerLine cells.
#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry;

enum class UIGridArrangement { Horizontal = 0, Vertical = 1 };

class UIGridLayout : public Component {
public:
    UIGridArrangement arrangement = UIGridArrangement::Horizontal;
    float cellWidth = 100.0f;
    float cellHeight = 100.0f;
    int maxPerLine = 0;        // 0: one line
    bool hideInactive = true;  // inactive children take no cell
    bool centered = false;     // centre the laid-out block on the origin

    // Places the children now; also runs at Start.
    void Reposition();
    void Start() override { Reposition(); }

    static void Register(ComponentRegistry& r);
};

}  // namespace engine
