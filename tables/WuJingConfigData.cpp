/*
 * Picks the jewel reward for an endless run by matching two parallel lists from the settings row,
 * distance thresholds and jewel counts.
 */
#include "tables/WuJingConfigData.h"

#include <algorithm>

namespace zk {

int WuJingConfigData::GetJewelCountByDistance(float distance) const {
    const std::vector<int> thresholds = GetRewardDis();
    const std::vector<int> counts = GetRewardJewelCount();
    if (counts.empty()) return 0;
    size_t index = 0;
    // Scans from the back, so the thresholds must be in ascending order for the first hit to be
    // the highest. With 100|300|500, a distance of 300 stops at index 0 and 301 at index 1.
    for (size_t i = thresholds.size(); i-- > 0;) {
        if (static_cast<float>(thresholds[i]) < distance) {
            index = i;
            break;
        }
    }
    // The clamp covers a counts list shorter than the thresholds: index 4 with three counts reads
    // the last one.
    return counts[std::min(index, counts.size() - 1)];
}

}  // namespace zk
