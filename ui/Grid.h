#pragma once
// Lays out the children of its node in a row, a column, a grid, pages or a circle, relative to the
// first child's local position.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class Grid : public engine::Component {
public:
    enum class Arrangement : int { Horizontal = 0, Vertical = 1, Grid = 2, Page = 3, Circle = 4 };

    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 100, cellHeight = 100;
    int GridWidthNum = 0;
    float radiu = 0;
    engine::Vec3 centerPos{0.0f};
    int EachPageItemWidthNum = 0, EachPageItemNum = 0;
    int PageCount = 0;  // written by a Page layout
    bool sortedByName = false;
    bool IsInOrder = true;
    bool IsMiddleInOrder = false;

    // Places the children and returns their new local positions (none for a node without any).
    std::vector<engine::Vec3> ApplySortEffect();
    static engine::Vec3 CalculateAngleToPoint(const engine::Vec3& center, float radius, float theta);
    // The next layout starts again from the first child's position as it is then.
    void ResetOrigin() { origin_.reset(); }

    static void Register(engine::ComponentRegistry& r);

private:
    std::optional<engine::Vec3> origin_;
};

}  // namespace zk
