#include "ui/FocusGrid.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISpace.h"
#include "engine/ui/UITouch.h"

namespace zk {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Words of a primary button's own name; the first eight also count in its parent's name.
constexpr std::array<std::string_view, 11> kFirstWords{"sure",     "enter",  "start",     "buy",
                                                       "yellow",   "reborn", "classic",   "zaohuan",
                                                       "levelgame", "continue", "pause"};
constexpr std::size_t kParentWords = 8;

bool ContainsAny(const std::string& name, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (name.find(kFirstWords[i]) != std::string::npos) return true;
    return false;
}

// Steps i by inc, wrapping in [0, count).
int Wrap(int i, int inc, int count) { return ((i + inc) % count + count) % count; }

}  // namespace

bool IsFirstBtn(const engine::GameObject& node) {
    if (ContainsAny(Lower(node.name()), kFirstWords.size())) return true;
    const engine::Transform* parent = node.transform().parent();
    return parent && ContainsAny(Lower(parent->gameObject()->name()), kParentWords);
}

FocusGrid::FocusGrid()
    : FocusGrid(static_cast<int>(engine::kUIDesignWidth), static_cast<int>(engine::kUIDesignHeight)) {}

FocusGrid::FocusGrid(int screenWidth, int screenHeight)
    : screenWidth_(screenWidth),
      screenHeight_(screenHeight),
      xCount_(std::max(1, screenWidth / xWidth + 1)),
      yCount_(std::max(1, screenHeight / yWidth + 1)),
      cells_(static_cast<std::size_t>(xCount_ * yCount_)) {}

void FocusGrid::Clear() { std::fill(cells_.begin(), cells_.end(), engine::Handle<engine::UIButton>()); }

std::optional<FocusCell> FocusGrid::CellOf(float worldX, float worldY) const {
    if (!std::isfinite(worldX) || !std::isfinite(worldY)) return std::nullopt;
    // Whole pixels from the left and bottom edges; a point left of or below the screen is off the
    // grid (dividing a small negative number would otherwise truncate it into cell 0).
    const double px = std::trunc(static_cast<double>(worldX)) + screenWidth_ / 2;
    const double py = std::trunc(static_cast<double>(worldY)) + screenHeight_ / 2;
    if (px < 0 || py < 0) return std::nullopt;
    const double cx = px / xWidth, cy = py / yWidth;
    if (cx >= xCount_ || cy >= yCount_) return std::nullopt;
    return FocusCell{static_cast<int>(cx), static_cast<int>(cy)};
}

engine::UIButton* FocusGrid::At(FocusCell cell) const {
    if (!Inside(cell.x, cell.y)) return nullptr;
    return cells_[static_cast<std::size_t>(cell.x * yCount_ + cell.y)].Get();
}

std::optional<FocusCell> FocusGrid::Place(engine::UIButton& button) {
    const engine::Vec3 p = button.transform().position();
    std::optional<FocusCell> cell = CellOf(p.x, p.y);
    if (cell) cells_[static_cast<std::size_t>(cell->x * yCount_ + cell->y)] = engine::Handle<engine::UIButton>(&button);
    return cell;
}

bool FocusGrid::IsFocusable(const engine::UIButton& button) {
    // A touch must reach it: collider on, layer touchable, on screen and not under another widget.
    return button.HasClickHandler() && button.CanBeTouched() && engine::CanTouch(*button.gameObject()).ok;
}

engine::UIButton* FocusGrid::FocusableAt(int cx, int cy) const {
    engine::UIButton* button = At({cx, cy});
    return button && IsFocusable(*button) ? button : nullptr;
}

engine::UIButton* FocusGrid::SelectNext(FocusCell& cursor, int xInc, int yInc) const {
    if (!Inside(cursor.x, cursor.y)) return nullptr;
    if (xInc != 0) {
        // Along the row, then on to the row below (moving right) or above (moving left), each
        // searched again from beside the cursor's column.
        int row = cursor.y;
        for (int tries = 0; tries < yCount_; ++tries) {
            // Only cells strictly in the direction of the move, in every row.
            for (int cx = cursor.x + xInc; cx >= 0 && cx < xCount_; cx += xInc)
                if (engine::UIButton* b = FocusableAt(cx, row)) {
                    cursor = {cx, row};
                    return b;
                }
            row = Wrap(row, -xInc, yCount_);
        }
    } else if (yInc != 0) {
        // Along the column, then on to the column right (moving up) or left (moving down).
        int column = cursor.x;
        for (int tries = 0; tries < xCount_; ++tries) {
            for (int cy = cursor.y + yInc; cy >= 0 && cy < yCount_; cy += yInc)
                if (engine::UIButton* b = FocusableAt(column, cy)) {
                    cursor = {column, cy};
                    return b;
                }
            column = Wrap(column, yInc, xCount_);
        }
    }
    return nullptr;
}

}  // namespace zk
