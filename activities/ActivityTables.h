/*
 * Gives typed access to the activities' configuration, with one singleton class per table whose
 * constructor names its data. Classes built on IData read a column at a row id, while those built
 * on IJsonData read a property by name. Integer cells that cannot be read become 0, and cells that
 * name an enum value come back as optionals, so a bad name stays distinguishable from a real
 * value. The wheel and the egg share the countdown helpers, which take the table as an argument.
 */
#pragma once
// The configuration tables of the reward activities, each loaded on first use.
#include <optional>
#include <string>
#include <vector>

#include "foundation/IData.h"
#include "foundation/IJsonData.h"
#include "foundation/ItemType.h"
#include "foundation/TableSingleton.h"
#include "foundation/UISceneModuleType.h"

namespace zk {

// The prize wheel's eight sectors: prize index i reads row i + 1.
class TurnplateData : public IData, public TableSingleton<TurnplateData> {
public:
    // The ItemType cell text that marks a sector as phone credit; both the payout and the wheel's
    // award box compare against it.
    static constexpr const char* kHuaFei = "HuaFei";
    TurnplateData() { InitData("Data/TurnplateData"); }
    // The id in these getters is a table row, not a prize index: prize 0 is row 1. AddAward takes
    // the prize index and does the shift itself.
    const std::string& GetItemType(int id) const { return GetProperty("ItemType", id); }
    int GetAwardCount(int id) const { return ReadInt("AwardCount", id).value_or(0); }
    const std::string& GetSpriteName(int id) const { return GetProperty("SpriteName", id); }
    const std::string& GetAwardName(int id) const { return GetProperty("AwardName", id); }
    // Pays prize index awardId: phone credit to the balance, anything else to the inventory.
    void AddAward(int awardId) const;
};

// The wheel's weights, daily allowance and countdown lengths.
class TurnplateJsonData : public IJsonData, public TableSingleton<TurnplateJsonData> {
public:
    TurnplateJsonData() { InitData("TurnplateJsonData"); }
    // The weights in list order, read from one of two lists depending on moneyActive; empty if
    // that property is not a list.
    std::vector<int> GetProbability(bool moneyActive) const;
    // The countdown after `used` spins today: entry min(used, count - 1) of "IntervalTime".
    int GetIntervalTime(int used) const;
    int GetTotalTime() const;
};

// Reads "IntervalTime" (integers joined by '|') and "TotalTime" (an integer as text) of a JSON
// table; shared by the wheel and the egg.
int IntervalEntry(const IJsonData& table, int used);
int TotalTimeOf(const IJsonData& table);

// The first five fields are read from one entry of the "AwardItem" list. The last is computed from
// the weights of the whole list, so changing one weight shifts the probability of the other
// entries too.
struct AwardItemStruct {
    std::string name;
    int rewardId = 0;
    int rewardCount = 0;
    int weight = 0;
    bool isTrueGift = false;
    float probability = 0.0f;
};

class SmashEggData : public IJsonData, public TableSingleton<SmashEggData> {
public:
    SmashEggData() { InitData("SmashEggData"); }
    std::string GetTitle() const;
    std::string GetDes() const;
    // Parses the list and recomputes the probabilities on each call, so a caller that needs it
    // repeatedly should keep the result.
    std::vector<AwardItemStruct> GetItemList() const;
    int GetIntervalTime(int used) const { return IntervalEntry(*this, used); }
    int GetTotalTime() const { return TotalTimeOf(*this); }
};

// The numeric values differ from the digits in the names: Six is 1 and Eight is 2. Convert from
// table text with ParseLuckyNumbersType, not by casting a number.
enum class LuckyNumbersType : int { One = 0, Six = 1, Eight = 2, OneSixEight = 3 };
std::optional<LuckyNumbersType> ParseLuckyNumbersType(const std::string& name);

class LuckyNumbersData : public IData, public TableSingleton<LuckyNumbersData> {
public:
    LuckyNumbersData() { InitData("Data/LuckyNumbersData"); }
    std::optional<LuckyNumbersType> GetLuckyNumbersType(int id) const;
    // A result of 0 may mean an unreadable cell as well as a written 0.
    int GetAwardType(int id) const { return ReadInt("AwardType", id).value_or(0); }
    int GetAwardCount(int id) const { return ReadInt("AwardCount", id).value_or(0); }
    const std::string& GetDesc(int id) const { return GetProperty("Desc", id); }
};

class ActivityData : public IData, public TableSingleton<ActivityData> {
public:
    ActivityData() { InitData("Data/ActivityData"); }
    const std::string& GetTitle(int id) const { return GetProperty("Title", id); }
    const std::string& GetIconName(int id) const { return GetProperty("IconName", id); }
    const std::string& GetDesc(int id) const { return GetProperty("Desc", id); }
    // Empty when the cell names no known module, so test it before opening a screen with it.
    std::optional<UISceneModuleType> GetUISceneModuleType(int id) const;
};

class GamePlayingActivityData : public IData, public TableSingleton<GamePlayingActivityData> {
public:
    static constexpr int kStages = 4;
    GamePlayingActivityData() { InitData("Data/GamePlayingActivityData"); }
    int GetScore(int id) const { return ReadInt("Score", id).value_or(0); }
    int GetAwardType(int id) const { return ReadInt("AwardType", id).value_or(0); }
    int GetAwardCount(int id) const { return ReadInt("AwardCount", id).value_or(0); }
};

class ClearanceRedPaperData : public IData, public TableSingleton<ClearanceRedPaperData> {
public:
    static constexpr int kEnvelopes = 5;
    ClearanceRedPaperData() { InitData("Data/ClearanceRedPaperData"); }
    const std::string& GetTargetLevel(int id) const { return GetProperty("TargetLevel", id); }
    // One envelope can hold several awards: a cell "1|2" lists two. Types and counts are separate
    // cells and their lengths are not compared here, so check both before pairing them by index.
    std::vector<int> GetAwardType(int id) const { return ReadList<int>("AwardType", id, '|'); }
    std::vector<int> GetAwardCount(int id) const { return ReadList<int>("AwardCount", id, '|'); }
};

// Each row describes one conversion: a material with the amount needed, and the target it turns
// into.
class ConvertCenterData : public IData, public TableSingleton<ConvertCenterData> {
public:
    ConvertCenterData() { InitData("Data/ConvertCenterData"); }
    // The plain "ItemType" column is the material that gets used up. GetItemType below reads
    // "TargetItemType", the item gained, so swapping the two getters would reverse the conversion.
    std::optional<ItemType> GetFruitItemType(int id) const { return ParseItemType(GetProperty("ItemType", id)); }
    const std::string& GetMaterialName(int id) const { return GetProperty("MaterialName", id); }
    const std::string& GetMaterialIcon(int id) const { return GetProperty("MaterialIcon", id); }
    int GetMaterialCount(int id) const { return ReadInt("MaterialCount", id).value_or(0); }
    std::optional<ItemType> GetItemType(int id) const { return ParseItemType(GetProperty("TargetItemType", id)); }
    const std::string& GetTargetName(int id) const { return GetProperty("TargetName", id); }
    const std::string& GetTargetIcon(int id) const { return GetProperty("TargetIcon", id); }
    const std::string& GetDescription(int id) const { return GetProperty("Description", id); }
};

// The activity server's addresses by request kind name; the real client reads them.
class OnlineActivityData : public IJsonData, public TableSingleton<OnlineActivityData> {
public:
    OnlineActivityData() { InitData("OnlineActivity"); }
    // kindName is the property name itself, such as "GetUserStateUrl", which is the form
    // UrlTypeName returns. An absent entry gives empty text.
    std::string GetUrl(const std::string& kindName) const;
};

}  // namespace zk
