// The reward activities' part of the content check.
#include "tests/content/ContentChecker.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "activities/ActivityTables.h"
#include "activities/LotteryWinnerDisplay.h"
#include "engine/resources/Parse.h"
#include "foundation/IJsonData.h"
#include "player/ExchangeActivityData.h"

namespace zk::content {

// Reads the activity tables one after another and hands each fault to Problem with its table, row,
// column and a message. A dash stands for a fault that belongs to no single row or column. No
// check returns early, so one run can list faults from several tables. Besides single values it
// checks what the tables expect of each other: item types must parse, reward ids must exist and
// sprite names must resolve.
void ContentChecker::ActivityTablesResolve() {
    using namespace zk;
    struct Entry { const char* name; bool loaded; };
    // The result of each load is stored first, so a table that does not load is reported by name,
    // apart from faults in its contents.
    const Entry tables[] = {
        {"TurnplateData", TurnplateData::TryInstance() != nullptr},
        {"TurnplateJsonData", TurnplateJsonData::TryInstance() != nullptr},
        {"SmashEggData", SmashEggData::TryInstance() != nullptr},
        {"LuckyNumbersData", LuckyNumbersData::TryInstance() != nullptr},
        {"ActivityData", ActivityData::TryInstance() != nullptr},
        {"GamePlayingActivityData", GamePlayingActivityData::TryInstance() != nullptr},
        {"ClearanceRedPaperData", ClearanceRedPaperData::TryInstance() != nullptr},
        {"ConvertCenterData", ConvertCenterData::TryInstance() != nullptr},
        {"OnlineActivity", OnlineActivityData::TryInstance() != nullptr},
    };
    for (const Entry& t : tables)
        if (!t.loaded) Problem(t.name, "-", "-", "does not load");

    const TurnplateData& wheel = TurnplateData::Instance();
    // The wheel's eight prizes belong with the eight weights demanded below; a change to one count
    // needs the same change to the other.
    if (wheel.GetDataRow() != 8) Problem("TurnplateData", "-", "-", "needs exactly eight prizes");
    for (int id = 1; id <= wheel.GetDataRow(); ++id) {
        const std::string& type = wheel.GetItemType(id);
        // kHuaFei is accepted as a prize type beside the names ParseItemType knows, so it is
        // compared first.
        if (type != TurnplateData::kHuaFei && !ParseItemType(type)) Problem("TurnplateData", id, "ItemType", type);
        if (wheel.GetAwardCount(id) <= 0) Problem("TurnplateData", id, "AwardCount", "not above 0");
        if (!SpriteExists(wheel.GetSpriteName(id))) Problem("TurnplateData", id, "SpriteName", "no sprite " + wheel.GetSpriteName(id));
    }
    const TurnplateJsonData& weights = TurnplateJsonData::Instance();
    // There are two weight lists, chosen by the money flag, and both must be complete.
    for (bool money : {false, true}) {
        const char* key = money ? "MoneyProbability" : "NoMoneyProbability";
        const std::vector<int> w = weights.GetProbability(money);
        int sum = 0;
        for (int v : w) {
            if (v < 0) Problem("TurnplateJsonData", "-", key, "a negative weight");
            // A negative weight counts as 0 here, so it cannot cancel a positive one: 5 and -5 sum
            // to 5. The list is then reported for the negative weight, not wrongly as being all
            // zero.
            sum += std::max(v, 0);
        }
        if (w.size() != 8) Problem("TurnplateJsonData", "-", key, "needs one weight per sector");
        if (sum <= 0) Problem("TurnplateJsonData", "-", key, "every weight is 0");
    }
    if (LotteryWinnerDisplay::WinnerNames().empty()) Problem(LotteryWinnerDisplay::kTable, "-", "Names", "no winner names");
    if (weights.GetTotalTime() <= 0) Problem("TurnplateJsonData", "-", "TotalTime", "not above 0");
    // Unlike the total time, the interval may be 0; only a negative value is a fault.
    if (weights.GetIntervalTime(0) < 0) Problem("TurnplateJsonData", "-", "IntervalTime", "negative");

    const SmashEggData& egg = SmashEggData::Instance();
    int eggWeight = 0;
    const auto prizes = egg.GetItemList();
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        eggWeight += prizes[i].weight;
        // The list is indexed from 0, but problems are reported with rows counted from 1, as for
        // the other tables.
        const int row = static_cast<int>(i) + 1;
        if (!RewardExists(prizes[i].rewardId)) Problem("SmashEggData", row, "rewardId", "reward " + std::to_string(prizes[i].rewardId));
        if (prizes[i].rewardCount <= 0) Problem("SmashEggData", row, "rewardCount", "not above 0");
    }
    if (eggWeight <= 0) Problem("SmashEggData", "-", "weight", "every weight is 0");
    if (egg.GetTotalTime() <= 0) Problem("SmashEggData", "-", "TotalTime", "not above 0");

    const LuckyNumbersData& lucky = LuckyNumbersData::Instance();
    // A set drops repeats: four rows that name one number twice leave a size of 3 and are reported
    // after the loop.
    std::set<int> luckyTypes;
    for (int id = 1; id <= lucky.GetDataRow(); ++id) {
        if (auto type = lucky.GetLuckyNumbersType(id)) luckyTypes.insert(static_cast<int>(*type));
        else Problem("LuckyNumbersData", id, "LuckyNumbersType", "no such lucky number");
        // The same number is used as an item type and as a reward id, so it must be valid as both.
        if (!IsItemTypeValue(lucky.GetAwardType(id)) || !RewardExists(lucky.GetAwardType(id)))
            Problem("LuckyNumbersData", id, "AwardType", "no item and reward " + std::to_string(lucky.GetAwardType(id)));
        if (lucky.GetAwardCount(id) <= 0) Problem("LuckyNumbersData", id, "AwardCount", "not above 0");
    }
    if (luckyTypes.size() != 4) Problem("LuckyNumbersData", "-", "LuckyNumbersType", "needs each of the four once");

    const ActivityData& centre = ActivityData::Instance();
    if (centre.GetDataRow() != 4) Problem("ActivityData", "-", "-", "needs exactly four entries");
    for (int id = 1; id <= centre.GetDataRow(); ++id) {
        // Only these four modules are accepted. An activity added to the centre has to be added to
        // this condition and to the row count above.
        const auto module = centre.GetUISceneModuleType(id);
        if (module != UISceneModuleType::LuckyNumbers && module != UISceneModuleType::ExchangeActivity &&
            module != UISceneModuleType::GamePlayingActivity && module != UISceneModuleType::ClearanceRedPaper)
            Problem("ActivityData", id, "SceneModuleType", "not an activity the centre opens");
        if (!SpriteExists(centre.GetIconName(id))) Problem("ActivityData", id, "IconName", "no sprite " + centre.GetIconName(id));
    }

    const GamePlayingActivityData& stages = GamePlayingActivityData::Instance();
    if (stages.GetDataRow() != 4) Problem("GamePlayingActivityData", "-", "-", "needs exactly four stages");
    for (int id = 1; id <= stages.GetDataRow(); ++id) {
        // Scores must rise strictly, and the first is compared with 0. With 100, 200, 200, 300 the
        // third stage is reported.
        if (stages.GetScore(id) <= (id > 1 ? stages.GetScore(id - 1) : 0))
            Problem("GamePlayingActivityData", id, "Score", "not above the stage before");
        if (!IsItemTypeValue(stages.GetAwardType(id))) Problem("GamePlayingActivityData", id, "AwardType", "no such item");
        if (stages.GetAwardCount(id) <= 0) Problem("GamePlayingActivityData", id, "AwardCount", "not above 0");
    }

    const ClearanceRedPaperData& envelopes = ClearanceRedPaperData::Instance();
    if (envelopes.GetDataRow() != 5) Problem("ClearanceRedPaperData", "-", "-", "needs exactly five envelopes");
    std::set<int> levels;
    for (int id = 1; id <= envelopes.GetDataRow(); ++id) {
        // The target level is stored as text. Only a number of at least 1 enters the set, so an
        // unreadable value is reported once as such and not also as a duplicate.
        const auto level = engine::ParseInt(envelopes.GetTargetLevel(id));
        if (!level || *level < 1) Problem("ClearanceRedPaperData", id, "TargetLevel", "not a level number");
        else if (!levels.insert(*level).second) Problem("ClearanceRedPaperData", id, "TargetLevel", "twice");
        const auto types = envelopes.GetAwardType(id);
        const auto counts = envelopes.GetAwardCount(id);
        // Types and counts are parallel lists matched by position, so their lengths must agree:
        // three types with two counts would leave one award without an amount.
        if (types.empty() || types.size() != counts.size() || types.size() > 3)
            Problem("ClearanceRedPaperData", id, "AwardCount", "one to three counts, one per AwardType");
        for (int t : types)
            if (!IsItemTypeValue(t)) Problem("ClearanceRedPaperData", id, "AwardType", "no item " + std::to_string(t));
        for (int n : counts)
            if (n <= 0) Problem("ClearanceRedPaperData", id, "AwardCount", "not above 0");
    }

    const ConvertCenterData& convert = ConvertCenterData::Instance();
    for (int id = 1; id <= convert.GetDataRow(); ++id) {
        if (!convert.GetFruitItemType(id)) Problem("ConvertCenterData", id, "ItemType", "no such item");
        if (!convert.GetItemType(id)) Problem("ConvertCenterData", id, "TargetItemType", "no such item");
        if (convert.GetMaterialCount(id) <= 0) Problem("ConvertCenterData", id, "MaterialCount", "not above 0");
        // Both icon columns are read by name through GetProperty, so the column in the message is
        // the one that was looked up.
        for (const char* column : {"MaterialIcon", "TargetIcon"})
            if (!SpriteExists(convert.GetProperty(column, id))) Problem("ConvertCenterData", id, column, "no sprite");
    }

    const OnlineActivityData& addresses = OnlineActivityData::Instance();
    for (const char* kind : {"PostPhoneInfoUrl", "GetDataStateInfoUrl", "GetUserStateUrl", "PostAwardInfoUrl", "PostUserInfoUrl"}) {
        const std::string url = addresses.GetUrl(kind);
        // Paths only: the client joins them to its own server address.
        if (url.empty() || url[0] != '/' || url.find("..") != std::string::npos) Problem("OnlineActivity", "-", kind, "not a plain path");
    }

    // The shipped default of the exchange record, read as the table it is.
    IJsonData shipped;
    // Read through the plain table class, so the check sees the shipped default and not a player's
    // saved record.
    if (!shipped.InitData("ExchangeActivityData")) Problem("ExchangeActivityData", "-", "-", "does not load");
    // The IsLoaded condition skips the offers after a failed load, so a missing file gives one
    // problem and not one for each offer.
    for (int i = 1; i <= ExchangeActivityData::kOfferCount && shipped.IsLoaded(); ++i) {
        const std::string key = "Item" + std::to_string(i);
        // Returns empty text when the entry is absent or not a string, so the checks below need no
        // null test of their own.
        const auto text = [&](const char* inner) {
            const engine::json::Value* v = shipped.GetProperty(key, inner);
            return v && v->is_string() ? v->get<std::string>() : std::string();
        };
        if (engine::ParseInt(text("Price")).value_or(0) <= 0) Problem("ExchangeActivityData", key, "Price", "not above 0");
        // A true gift needs no Award, so its checks end here; the price has already been checked.
        if (text("IsTrueGift") == "True") continue;
        const std::string award = text("Award");
        // The award is split at the first star: "12*3" gives reward 12 and count 3. Without a star
        // both stay empty and the entry is reported.
        const auto star = award.find('*');
        const auto reward = star == std::string::npos ? std::nullopt : engine::ParseInt(award.substr(0, star));
        const auto count = star == std::string::npos ? std::nullopt : engine::ParseInt(award.substr(star + 1));
        // Both values are tested for presence before they are dereferenced, so the order of these
        // conditions matters.
        if (!reward || !count || !RewardExists(*reward) || *count <= 0)
            Problem("ExchangeActivityData", key, "Award", "not \"reward id*count\" of a known reward");
    }
}

}  // namespace zk::content
