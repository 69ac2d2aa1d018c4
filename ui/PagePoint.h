#pragma once
// The page dots under a carousel: one dot per page laid out by a Grid, and a highlight on the
// current page's dot that NextPage and PrePage move, wrapping at the ends.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace zk {

class Grid;

class PagePoint : public engine::Component {
public:
    engine::Handle<engine::GameObject> tranCurPage;  // the highlighted dot
    engine::Handle<engine::GameObject> goBackImage;  // the template dot, first child of the grid
    engine::Handle<Grid> gird;
    std::vector<engine::Vec3> backPos;
    int curPageIndex = 0;

    // With firstInit the dots are made and laid out. A page count below 1 shows no dots; an index
    // outside the pages is clamped into them.
    void Init(int pageNum, int pageIndex, bool firstInit);
    void NextPage();
    void PrePage();
    int PageNum() const { return static_cast<int>(backPos.size()); }

    static void Register(engine::ComponentRegistry& r);

private:
    void MoveHighlight();
    std::vector<engine::Handle<engine::GameObject>> copies_;
};

}  // namespace zk
