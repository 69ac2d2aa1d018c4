/*
 * Parses one element of a sign-in day's reward list into a SignInReward, logging elements it
 * rejects.
 */
#include "tables/SignInData.h"

#include "engine/core/Log.h"
#include "foundation/ConvertTool.h"

namespace zk {

std::optional<SignInReward> ParseSignInReward(const std::string& element, int day) {
    std::string error;
    const std::optional<std::vector<int>> parts = ConvertTool::StringToAnyTypeArray<int>(element, '^', &error);
    // "12" gives {hero 0, reward 12} and "101^5" gives {hero 101, reward 5}. Zero and negative
    // numbers are refused, which keeps hero 0 free to mean a plain reward.
    if (parts && parts->size() == 1 && (*parts)[0] > 0) return SignInReward{0, (*parts)[0]};
    if (parts && parts->size() == 2 && (*parts)[0] > 0 && (*parts)[1] > 0) return SignInReward{(*parts)[0], (*parts)[1]};
    engine::Log::Error("Data/SignInData row " + std::to_string(day) + ", column RewardId: \"" + element +
                       "\" is not a reward id or a hero^reward pair");
    return std::nullopt;
}

}  // namespace zk
