#pragma once
// The coarse grid that key navigation searches: the touchable screen cut into 30-pixel cells, each
// holding at most one button, and the cursor cell the next arrow key moves from.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"

namespace engine {
class GameObject;
class UIButton;
}  // namespace engine

namespace zk {

struct FocusCell {
    int x = 0;
    int y = 0;
    friend bool operator==(const FocusCell&, const FocusCell&) = default;
};

class FocusGrid {
public:
    static constexpr int xWidth = 30;
    static constexpr int yWidth = 30;
    // Sized from the UI design screen, in whose units button positions are given.
    FocusGrid();
    FocusGrid(int screenWidth, int screenHeight);

    int xCount() const { return xCount_; }
    int yCount() const { return yCount_; }

    void Clear();
    // The cell for a UI position (origin at the screen centre); nothing when it lies off the grid.
    std::optional<FocusCell> CellOf(float worldX, float worldY) const;
    engine::UIButton* At(FocusCell cell) const;
    // Puts the button in its cell, replacing what was there; returns the cell, or nothing when off grid.
    std::optional<FocusCell> Place(engine::UIButton& button);

    // From the cursor, the first focusable button in that direction, walking whole rows (for a
    // horizontal move) or columns (for a vertical one) and wrapping to the next; moves the cursor
    // to it. Nothing (cursor unchanged) when no cell holds one.
    engine::UIButton* SelectNext(FocusCell& cursor, int xInc, int yInc) const;

    // Whether navigation may land on the button: it has a click action and a touch could reach it.
    static bool IsFocusable(const engine::UIButton& button);

private:
    bool Inside(int cx, int cy) const { return cx >= 0 && cy >= 0 && cx < xCount_ && cy < yCount_; }
    engine::UIButton* FocusableAt(int cx, int cy) const;

    int screenWidth_, screenHeight_;
    int xCount_, yCount_;
    std::vector<engine::Handle<engine::UIButton>> cells_;  // column-major: x * yCount + y
};

// The buttons a screen wants focused first: confirm, start, buy, continue and the like.
bool IsFirstBtn(const engine::GameObject& node);

}  // namespace zk
