/*
 * Reads a bubble's position from its table cell, accepting exactly three finite numbers split by
 * stars, and logs a cell that does not fit.
 */
#include "ui/GuideTextData.h"

#include <cmath>

#include "engine/resources/Parse.h"

namespace zk {

std::optional<engine::Vec3> GuideTextData::ParsePosition(std::string_view cell) {
    engine::Vec3 out{0.0f};
    int count = 0;
    std::size_t start = 0;
    // The equals sign keeps the empty part after a trailing star in play, so "1*2*3*" counts as
    // four parts and is refused.
    while (start <= cell.size()) {
        const std::size_t star = cell.find('*', start);
        const std::string_view part = cell.substr(start, star == std::string_view::npos ? cell.size() - start : star - start);
        if (count == 3) return std::nullopt;
        const std::optional<float> v = engine::ParseFloat(part);
        if (!v || !std::isfinite(*v)) return std::nullopt;
        out[count++] = *v;
        if (star == std::string_view::npos) break;
        start = star + 1;
    }
    if (count != 3) return std::nullopt;
    return out;
}

std::optional<engine::Vec3> GuideTextData::GetPosition(int id) const {
    const std::string& cell = GetProperty("Position", id);
    // Compares addresses, not text, so a real cell that merely reads the same is still parsed.
    if (&cell == &MissingText()) return std::nullopt;  // GetProperty logged it
    std::optional<engine::Vec3> position = ParsePosition(cell);
    if (!position) LogMalformed("Position", id, cell, "position x*y*z");
    return position;
}

}  // namespace zk
