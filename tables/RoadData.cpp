/*
 * Turns a road row's text into control points. GetPointList fetches the cell and owns the logging,
 * while ParsePoints does the splitting and only reports through its error string, so it can be run
 * on text that is in no table.
 */
#include "tables/RoadData.h"

#include "engine/resources/Parse.h"

namespace zk {

std::optional<std::vector<engine::Vec3>> RoadData::ParsePoints(std::string_view content, std::string* error) {
    std::vector<engine::Vec3> points;
    if (content.empty()) return points;
    size_t start = 0;
    // With "1*2*3^4*5*6" (11 characters) start goes 0, 6, 12 and the loop ends. The <= also visits
    // the empty piece after a trailing '^', so "1*2*3^" fails instead of passing as one point.
    while (start <= content.size()) {
        size_t end = content.find('^', start);
        if (end == std::string_view::npos) end = content.size();
        const std::string_view point = content.substr(start, end - start);
        std::optional<std::vector<float>> numbers = ConvertTool::StringToAnyTypeArray<float>(point, '*', error);
        if (!numbers || numbers->size() < 3) {
            // Three causes: too few numbers, a failed conversion that left no message (reported as
            // an empty point), and a failed conversion whose own message is kept. Points are
            // numbered from 1.
            if (error && numbers) {
                *error = "point " + std::to_string(points.size() + 1) + " \"" + std::string(point) +
                         "\" has fewer than three numbers";
            } else if (error && !numbers && error->empty()) {
                *error = "point " + std::to_string(points.size() + 1) + " is empty";
            }
            return std::nullopt;
        }
        points.emplace_back((*numbers)[0], (*numbers)[1], (*numbers)[2]);
        start = end + 1;
    }
    return points;
}

std::vector<engine::Vec3> RoadData::GetPointList(int id) const {
    const std::string& cell = GetProperty("Content", id);
    std::string error;
    std::optional<std::vector<engine::Vec3>> points = ParsePoints(cell, &error);
    if (!points) {
        LogMalformedText("Content", id, error);
        return {};
    }
    return std::move(*points);
}

}  // namespace zk
