/*
 * Reads and writes the exchange offers as properties of a saved record and reports claimed prizes
 * to the activity server. Numbers and flags may be stored as JSON values or as texts, so the small
 * readers accept both forms and fall back to a default. The server and the platform switch are
 * reached through static function slots that other code fills, and each has a defined result while
 * it is empty.
 */
#include "player/ExchangeActivityData.h"

#include "engine/core/Log.h"
#include "engine/resources/Parse.h"
#include "player/PlayerData.h"

namespace zk {
namespace {

// A value that is not a string gives an empty text here, instead of the exception get would throw.
std::string Text(const SavedRecord::Value& v) { return v.is_string() ? v.get<std::string>() : std::string(); }

// The offers store their numbers and flags as texts ("12", "True").
int TextInt(const SavedRecord::Value& v, const std::string& where) {
    // The JSON value is tried first and then its text, so 12 and "12" both give 12.
    if (auto n = engine::json::AsInt(v)) return *n;
    if (auto n = engine::ParseInt(Text(v))) return *n;
    engine::Log::Error("ExchangeActivityData: " + where + " is not an integer");
    return 0;
}

bool TextBool(const SavedRecord::Value& v, const std::string& where) {
    if (auto b = engine::json::AsBool(v)) return *b;
    if (auto b = engine::ParseBool(Text(v))) return *b;
    engine::Log::Error("ExchangeActivityData: " + where + " is not a boolean");
    return false;
}

}  // namespace

// The function-local static is built on first use, so the slot can be filled from any start-up
// code, whatever the initialisation order.
std::function<void(int, const std::string&)>& ExchangeActivityData::RequestSender() {
    static std::function<void(int, const std::string&)> sender;
    return sender;
}

ExchangeActivityData::ExchangeActivityData() { InitData("ExchangeActivityData"); }

std::function<bool()>& ExchangeActivityData::ActivityEnabledSource() {
    static std::function<bool()> source;
    return source;
}

// This switch is separate from bActivityEnabled, which gates the reports in SendAwardInfo.
bool ExchangeActivityData::GetActivityEnable() const {
    const auto& source = ActivityEnabledSource();
    return !source || source();
}

float ExchangeActivityData::GetProbability() {
    const Value& cell = GetProperty("EggChance");
    if (cell.is_null()) return kDefaultEggChance;
    std::optional<float> chance = engine::json::AsFloat(cell);
    if (!chance) chance = engine::ParseFloat(Text(cell));
    // The range test is negated as a whole so that NaN, which fails both comparisons, is refused
    // too. A chance of 0.25 passes; 1.5 falls back to 0.3.
    if (!chance || !(*chance >= 0.0f && *chance <= 1.0f)) {
        engine::Log::Error("ExchangeActivityData: EggChance is not a number from 0 to 1; using 0.3");
        return kDefaultEggChance;
    }
    return *chance;
}

std::vector<ExchangeActivityData::DataStruct> ExchangeActivityData::GetItemList() {
    std::vector<DataStruct> offers;
    // Keys count from 1, Item1 to Item4. A bad number or flag still yields an offer, with 0 or
    // false in that field, so the list keeps its full length.
    for (int i = 1; i <= kOfferCount; ++i) {
        const std::string key = "Item" + std::to_string(i);
        DataStruct offer;
        offer.isTrueGift = TextBool(GetProperty(key, "IsTrueGift"), key + "/IsTrueGift");
        offer.awardId = TextInt(GetProperty(key, "AwardId"), key + "/AwardId");
        offer.name = Text(GetProperty(key, "Name"));
        offer.price = TextInt(GetProperty(key, "Price"), key + "/Price");
        offer.rest = TextInt(GetProperty(key, "Rest"), key + "/Rest");
        offer.award = Text(GetProperty(key, "Award"));
        offer.isGet = TextBool(GetProperty(key, "IsGet"), key + "/IsGet");
        offers.push_back(std::move(offer));
    }
    return offers;
}

// In the record each offer's AwardId must equal its item number: the key is built from awardId
// here, but from the position in GetItemList.
void ExchangeActivityData::SetItemData(const DataStruct& data) {
    if (data.awardId < 1 || data.awardId > kOfferCount) {
        engine::Log::Error("ExchangeActivityData: no offer Item" + std::to_string(data.awardId));
        return;
    }
    SetProperty("Item" + std::to_string(data.awardId), "IsGet", data.isGet ? "True" : "False");
}

std::string ExchangeActivityData::GetTimeString() { return Text(GetProperty("DataTime")); }

// The index counts from 0, unlike the Item keys, and a list that is still empty gives 0 for every
// index.
int ExchangeActivityData::GetServerProbability(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= iArrServerProbability.size()) return 0;
    return iArrServerProbability[index];
}

void ExchangeActivityData::SendAwardInfo(const DataStruct& data) {
    // Both templates are parsed before anything is sent, so a broken one stops both reports. The
    // values go into the parsed copies and leave the templates unchanged.
    auto award = engine::json::Parse(awardInfoData);
    auto user = engine::json::Parse(userInfoData);
    if (!award || !user) {
        engine::Log::Error("ExchangeActivityData: request template is not JSON");
        return;
    }
    (*award)["AwardID"] = data.awardId;
    (*user)["AwardID"] = data.awardId;
    (*user)["PhoneNum"] = PlayerData::Instance().GetPhoneNumber();
    // Reports need the activity switched on; otherwise they complete at once with no reply.
    auto& send = RequestSender();
    if (!bActivityEnabled || !send) return;
    send(kPostAwardInfoUrl, engine::json::Write(*award));
    send(kPostUserInfoUrl, engine::json::Write(*user));
}

std::function<void(ExchangeActivityData&)>& ExchangeActivityData::ServerSync() {
    static std::function<void(ExchangeActivityData&)> sync;
    return sync;
}

void ExchangeActivityData::InitFromServer() {
    if (const auto& sync = ServerSync()) sync(*this);
    else engine::Log::Info("Disable InitFromServer");
}

}  // namespace zk
