#pragma once
// The tutorial's bubble texts: per id the text, the bubble's local position ("x*y*z") and its
// horizontal scale (-1 mirrors it).
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "foundation/IData.h"
#include "foundation/TableSingleton.h"

namespace zk {

class GuideTextData : public IData, public TableSingleton<GuideTextData> {
public:
    GuideTextData() { InitData("Data/GuideTextData"); }

    const std::string& GetText(int id) const { return GetProperty("Text", id); }
    // Nothing (logged, naming the table, row and cell) when the cell is not three numbers.
    std::optional<engine::Vec3> GetPosition(int id) const;
    float GetXScale(int id) const { return ReadFloat("XScale", id).value_or(1.0f); }

    // "x*y*z" as a vector; nothing for any other text.
    static std::optional<engine::Vec3> ParsePosition(std::string_view cell);
};

}  // namespace zk
