#pragma once
// The phone-credit prizes the player has won: the balance waiting to be paid, the all-time total,
// and a short dated history kept in the player record.
#include <string>
#include <vector>

namespace zk {

struct HuaFeiWin {
    std::string date;   // yyyy-mm-dd, local
    int amount = 0;
};

// Where the history lives in the player record, newest first, at most kHuaFeiHistoryLength.
inline constexpr const char* kHuaFeiHistoryKey = "HuaFeiHistory";
inline constexpr int kHuaFeiHistoryLength = 20;

// Adds a win of `amount` to the balance, the total and the history (dated today).
void RecordHuaFeiWin(int amount);
// The history, newest first; a malformed entry is logged and left out.
std::vector<HuaFeiWin> HuaFeiHistory();
// A credit amount as the screens show it: whole numbers plainly, otherwise two decimals.
std::string CreditText(float amount);
// The stored number with its middle hidden ("138****8000"); "" when there is none.
std::string MaskPhoneNumber(const std::string& number);

}  // namespace zk
