/*
 * Turns raw table cells and JSON properties into the numbers, lists and enum values the activities
 * use. JSON values pass mostly through TextOf, which lets a number be written either as a number
 * or as text. Malformed content is logged and replaced by 0, an empty result or nullopt, so
 * callers have to cope with those values. AddAward is the one function here that changes player
 * state.
 */
#include "activities/ActivityTables.h"

#include <algorithm>

#include "activities/HuaFeiRecords.h"
#include "engine/core/Log.h"
#include "engine/resources/Parse.h"
#include "player/PlayerData.h"

namespace zk {
namespace {

// The integer 30 and the text "30" both give "30"; a missing property, a fraction, a boolean or a
// list gives empty text.
std::string TextOf(const engine::json::Value* v) {
    if (!v) return {};
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number_integer()) return std::to_string(v->get<int>());
    return {};
}

}  // namespace

void TurnplateData::AddAward(int awardId) const {
    const int id = awardId + 1;
    const std::string& type = GetItemType(id);
    const int count = GetAwardCount(id);
    PlayerData& player = PlayerData::Instance();
    // Phone credit returns here and does not reach the inventory call below.
    if (type == kHuaFei) {
        RecordHuaFeiWin(count);
        return;
    }
    player.AddItemNum(type, count);
}

std::vector<int> TurnplateJsonData::GetProbability(bool moneyActive) const {
    const char* key = moneyActive ? "MoneyProbability" : "NoMoneyProbability";
    std::vector<int> weights;
    const engine::json::Value* list = GetProperty(key);
    if (!list || !list->is_array()) {
        engine::Log::Error(GetDataFileName() + ": " + key + " is not a list");
        return weights;
    }
    for (const auto& v : *list) {
        std::optional<int> n = engine::json::AsInt(v);
        if (!n) n = engine::ParseInt(TextOf(&v));
        if (!n) engine::Log::Error(GetDataFileName() + ": " + key + " holds a weight that is not an integer");
        // A bad weight is kept as 0 instead of being skipped, so later weights keep their index:
        // 5, "x", 7 gives 5, 0, 7.
        weights.push_back(n.value_or(0));
    }
    return weights;
}

int IntervalEntry(const IJsonData& table, int used) {
    const std::string text = TextOf(table.GetProperty("IntervalTime"));
    std::string error;
    auto list = ConvertTool::StringToAnyTypeArray<int>(text, '|', &error);
    if (!list || list->empty()) {
        engine::Log::Error(table.GetDataFileName() + ": IntervalTime is not a list of integers");
        return 0;
    }
    const int last = static_cast<int>(list->size()) - 1;
    // With "30|60|120", used 0 gives 30, used 2 and anything above give 120, and a negative count
    // gives 30. The list is known not to be empty here, which clamp needs for a valid range.
    return (*list)[std::clamp(used, 0, last)];
}

int TotalTimeOf(const IJsonData& table) {
    const std::optional<int> n = engine::ParseInt(TextOf(table.GetProperty("TotalTime")));
    if (!n) engine::Log::Error(table.GetDataFileName() + ": TotalTime is not an integer");
    return n.value_or(0);
}

int TurnplateJsonData::GetIntervalTime(int used) const { return IntervalEntry(*this, used); }
int TurnplateJsonData::GetTotalTime() const { return TotalTimeOf(*this); }

std::string SmashEggData::GetTitle() const { return TextOf(GetProperty("title")); }
std::string SmashEggData::GetDes() const { return TextOf(GetProperty("Des")); }

std::vector<AwardItemStruct> SmashEggData::GetItemList() const {
    std::vector<AwardItemStruct> items;
    const engine::json::Value* list = GetProperty("AwardItem");
    if (!list || !list->is_array()) {
        engine::Log::Error(GetDataFileName() + ": AwardItem is not a list");
        return items;
    }
    int total = 0;
    for (const auto& v : *list) {
        AwardItemStruct item;
        item.name = engine::json::GetString(v, "name");
        item.rewardId = engine::json::GetInt(v, "rewardId");
        item.rewardCount = engine::json::GetInt(v, "rewardCount");
        // A negative weight counts as 0, so it can neither shrink the total nor yield a negative
        // probability.
        item.weight = std::max(0, engine::json::GetInt(v, "weight"));
        item.isTrueGift = engine::json::GetBool(v, "isTrueGift");
        total += item.weight;
        items.push_back(item);
    }
    // Needs the complete total, hence the second pass: weights 1 and 3 give 0.25 and 0.75. If the
    // weights add up to 0, each probability is 0 and the division is skipped.
    for (AwardItemStruct& item : items)
        item.probability = total > 0 ? static_cast<float>(item.weight) / static_cast<float>(total) : 0.0f;
    return items;
}

// The match is exact and case-sensitive: "six" gives nullopt.
std::optional<LuckyNumbersType> ParseLuckyNumbersType(const std::string& name) {
    if (name == "One") return LuckyNumbersType::One;
    if (name == "Six") return LuckyNumbersType::Six;
    if (name == "Eight") return LuckyNumbersType::Eight;
    if (name == "OneSixEight") return LuckyNumbersType::OneSixEight;
    return std::nullopt;
}

// The bad cell is logged here and the caller still gets nullopt, so the result has to be tested
// before use.
std::optional<LuckyNumbersType> LuckyNumbersData::GetLuckyNumbersType(int id) const {
    const std::string& cell = GetProperty("LuckyNumbersType", id);
    auto type = ParseLuckyNumbersType(cell);
    if (!type) LogMalformed("LuckyNumbersType", id, cell, "LuckyNumbersType");
    return type;
}

std::optional<UISceneModuleType> ActivityData::GetUISceneModuleType(int id) const {
    const std::string& cell = GetProperty("SceneModuleType", id);
    auto module = ModuleFromName(cell);
    if (!module) LogMalformed("SceneModuleType", id, cell, "UISceneModuleType");
    return module;
}

std::string OnlineActivityData::GetUrl(const std::string& kindName) const { return TextOf(GetProperty(kindName)); }

}  // namespace zk
