#pragma once
// The road table: each row is one track's control points, "x*y*z" joined by '^'.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/IData.h"
#include "foundation/TableSingleton.h"

namespace zk {

class RoadData : public IData, public TableSingleton<RoadData> {
public:
    RoadData() { InitData("Data/RoadData"); }

    const std::string& GetNote(int id) const { return GetProperty("Note", id); }
    const std::string& GetType(int id) const { return GetProperty("Type", id); }
    const std::string& GetContent(int id) const { return GetProperty("Content", id); }

    // The control points in order, not closed (the first is not repeated). Numbers past the third
    // of a point are ignored. An empty or missing cell gives no points; a point with fewer than
    // three numbers or a number that does not parse fails the whole row (logged) with no points.
    std::vector<engine::Vec3> GetPointList(int id) const;

    // The same parse over a text; on failure `error` says why and nothing is returned.
    static std::optional<std::vector<engine::Vec3>> ParsePoints(std::string_view content, std::string* error);
};

}  // namespace zk
