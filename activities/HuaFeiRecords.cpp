/*
 * Adds phone-credit wins to the player record and turns the stored figures into display text. A
 * win raises the waiting balance and the all-time total, then heads a history list rebuilt from
 * the entries that HuaFeiHistory accepts. Since reading and rewriting share that one check, a
 * malformed entry disappears from the record at the next win.
 */
#include "activities/HuaFeiRecords.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "player/PlayerData.h"

namespace zk {

void RecordHuaFeiWin(int amount) {
    if (amount <= 0) return;
    PlayerData& player = PlayerData::Instance();
    player.SetHuaFeiAmount(player.GetHuaFeiAmount() + static_cast<float>(amount));
    player.SetHistoricHuaFeiAmount(player.GetHistoricHuaFeiAmount() + static_cast<float>(amount));
    const engine::DateTime now = engine::Clock::Now();
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", now.year, now.month, now.day);
    engine::json::Value list = engine::json::Value::array();
    list.push_back(engine::json::Value{{"Date", date}, {"Amount", amount}});
    // The new win already holds the first place, so at most 19 older ones follow it and the oldest
    // falls off.
    for (const HuaFeiWin& win : HuaFeiHistory()) {
        if (static_cast<int>(list.size()) >= kHuaFeiHistoryLength) break;
        list.push_back(engine::json::Value{{"Date", win.date}, {"Amount", win.amount}});
    }
    player.SetProperty(kHuaFeiHistoryKey, std::move(list));
}

std::vector<HuaFeiWin> HuaFeiHistory() {
    std::vector<HuaFeiWin> wins;
    const auto& record = PlayerData::Instance().LiveData();
    if (!record.is_object()) return wins;
    const auto it = record.find(kHuaFeiHistoryKey);
    if (it == record.end()) return wins;
    if (!it->is_array()) {
        engine::Log::Error(std::string("player record: \"") + kHuaFeiHistoryKey + "\" is not a list; no history shown");
        return wins;
    }
    for (const auto& entry : *it) {
        const engine::json::Value* date = entry.is_object() ? engine::json::Find(entry, "Date") : nullptr;
        const engine::json::Value* amount = entry.is_object() ? engine::json::Find(entry, "Amount") : nullptr;
        if (!date || !date->is_string() || !amount || !amount->is_number_integer() || amount->get<int>() <= 0) {
            engine::Log::Error(std::string("player record: an entry of \"") + kHuaFeiHistoryKey +
                               "\" is not {Date, Amount}; left out");
            continue;
        }
        wins.push_back({date->get<std::string>(), amount->get<int>()});
        // Counts accepted entries, so a malformed one does not use up a place.
        if (static_cast<int>(wins.size()) >= kHuaFeiHistoryLength) break;
    }
    return wins;
}

std::string CreditText(float amount) {
    if (!std::isfinite(amount)) return "0";
    char text[32];
    // The tolerance hides float residue: 12.004 reads "12", while 12.5 reads "12.50".
    if (std::fabs(amount - std::round(amount)) < 0.005f) std::snprintf(text, sizeof text, "%.0f", std::round(amount));
    else std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

std::string MaskPhoneNumber(const std::string& number) {
    if (number.empty()) return "";
    // Three leading and four trailing characters stay readable, so with seven or fewer nothing
    // would be hidden and the whole number is starred. Eight characters hide one, eleven hide
    // four.
    if (number.size() <= 7) return std::string(number.size(), '*');
    return number.substr(0, 3) + std::string(number.size() - 7, '*') + number.substr(number.size() - 4);
}

}  // namespace zk
