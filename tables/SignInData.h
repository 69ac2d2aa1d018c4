#pragma once
// The seven-day sign-in table: each day's rewards, their amounts and the day's caption.
#include <optional>
#include <string>
#include <vector>

#include "foundation/IData.h"
#include "foundation/TableSingleton.h"

namespace zk {

class SignInData : public IData, public TableSingleton<SignInData> {
public:
    static constexpr int kDays = 7;

    SignInData() { InitData("Data/SignInData"); }

    // The day's rewards: a reward id, or a hero's model state id and a reward id joined by '^'.
    std::vector<std::string> GetRewardIdArr(int day) const { return ReadList<std::string>("RewardId", day, '|'); }
    std::vector<int> GetRewardCountArr(int day) const { return ReadList<int>("RewardCount", day, '|'); }
    const std::string& GetTitle(int day) const { return GetProperty("Title", day); }
};

// One element of a day's rewards, read: a plain reward, or a hero with the reward given instead
// when a hero of that type is already owned.
struct SignInReward {
    int hero = 0;  // model state id; 0 for a plain reward
    int reward = 0;
};

// Nothing (and one log line naming the table and day) when the element is not one or two numbers.
std::optional<SignInReward> ParseSignInReward(const std::string& element, int day);

}  // namespace zk
