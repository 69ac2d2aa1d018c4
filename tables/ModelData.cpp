#include "tables/ModelData.h"

#include <algorithm>

#include "foundation/IDTool.h"

namespace zk {

int ModelData::GetValidId(int id) { return IDTool::GetModelLevel(id) == 0 ? id + 1 : id; }

const std::string& ModelData::GetProperty(std::string_view name, int id) const {
    return IData::GetProperty(name, GetValidId(id));
}

int ModelData::NextLevelId(int id) const {
    const int type = IDTool::GetModelType(id);
    const int max = GetMaxLevel(id);
    const int level = IDTool::GetModelLevel(GetValidId(id));
    // An unowned hero shows as level 1, so its next is level 2 — but never beyond the maximum,
    // which a hero with a single level would otherwise overshoot.
    return type * 100 + std::min(level + 1, std::max(max, 1));
}

int ModelData::MaxLevelId(int id) const { return IDTool::GetModelType(id) * 100 + GetMaxLevel(id); }

int ModelData::GetUseModelDataCount() const {
    const int rows = GetDataRow();
    if (rows < 5) return 0;
    int count = 0;
    for (int k = 0; k < rows / 5; ++k) {
        if (GetIsUse(101 + 100 * k)) ++count;
    }
    return count;
}

}  // namespace zk
