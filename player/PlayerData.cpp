/*
 * Gives typed access to the stored player record and builds the item, hero and stamina operations
 * on top of it. Getters go through the Read helpers, which turn a value of the wrong kind into a
 * neutral value plus a logged error. Setters write the record first and then raise the change
 * event or report to the achievement callbacks. Lists are kept as joined text, so changing one
 * element means reading, editing and rewriting the whole list. The list helpers near the end also
 * serve the progress records.
 */
#include "player/PlayerData.h"

#include "engine/core/Log.h"
#include "foundation/IDTool.h"
#include "player/PlayerDataLists.h"

#include <charconv>
#include <limits>
#include <type_traits>

namespace zk {
namespace {

// Sums in 64 bits and clamps to the int range: 2147483600 + 100 gives 2147483647 instead of
// overflowing. The second operand is long long so that ReduceItemNum can pass the negation of the
// smallest int, which does not fit an int.
int SaturatingAdd(int a, long long b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// Names a value in log lines: key Achievement with inner Ids gives "Achievement/Ids", and without
// an inner key the slash is left out.
std::string Where(std::string_view key, std::string_view inner) {
    return "\"" + std::string(key) + (inner.empty() ? "" : "/" + std::string(inner)) + "\"";
}

}  // namespace

// A function-local static, built on first use and held apart from the record, so callbacks can be
// filled in without constructing PlayerData first.
PlayerData::AchievementChecks& PlayerData::Achievements() {
    static AchievementChecks checks;
    return checks;
}

PlayerData::PlayerData() { InitData("PlayerData"); }

void PlayerData::ClearPlayerDataChangeEvent() {
    CoinChangeEvent.Clear();
    JewelChangeEvent.Clear();
    StrengthChangeEvent.Clear();
    UpdateModelChangeEvent.Clear();
    ShieldChangeEvent.Clear();
    FlyBombChangeEvent.Clear();
    SpeedUpChangeEvent.Clear();
}

void PlayerData::ReportAchievement(AchievementType type, int num) {
    // With no callback installed the std::function is empty and the report is dropped; calling it
    // anyway would throw.
    if (auto& check = Achievements().Check) check(type, num);
}

// ---- typed reads ----

template <typename T>
std::optional<T> PlayerData::ReadAs(std::string_view key, std::string_view inner, const char* kind) {
    // An empty inner key means that the value sits directly under key.
    const Value& v = inner.empty() ? GetProperty(key) : GetProperty(key, inner);
    std::optional<T> value;
    // The choice is made at compile time because each branch yields a different type; with a plain
    // if, every branch would have to compile for every T.
    if constexpr (std::is_same_v<T, int>) value = engine::json::AsInt(v);
    else if constexpr (std::is_same_v<T, float>) value = engine::json::AsFloat(v);
    else if constexpr (std::is_same_v<T, bool>) value = engine::json::AsBool(v);
    else if (v.is_string()) value = v.get<std::string>();
    // A null value gives nothing without a log line, so only a value of the wrong kind is
    // reported.
    if (!value && !v.is_null()) engine::Log::Error(DataFileName() + ": " + Where(key, inner) + " is not " + kind);
    return value;
}

int PlayerData::ReadInt(std::string_view key, std::string_view inner) {
    return ReadAs<int>(key, inner, "an integer").value_or(0);
}

float PlayerData::ReadFloat(std::string_view key, std::string_view inner) {
    return ReadAs<float>(key, inner, "a number").value_or(0.0f);
}

bool PlayerData::ReadBool(std::string_view key, std::string_view inner) {
    return ReadAs<bool>(key, inner, "a boolean").value_or(false);
}

std::string PlayerData::ReadString(std::string_view key, std::string_view inner) {
    return ReadAs<std::string>(key, inner, "a text").value_or(std::string());
}

std::int64_t PlayerData::ReadTicks(std::string_view key) {
    const Value& v = GetProperty(key);
    // Tick counts are written as decimal text, but a plain JSON integer is accepted too.
    if (auto n = engine::json::AsInt(v)) return *n;
    if (v.is_string()) {
        const std::string& text = v.get_ref<const std::string&>();
        if (text.empty()) return 0;
        std::int64_t ticks = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
        // The whole text has to be consumed: "123" is read as 123, while "123x" stops early, is
        // logged and reads as 0. A number too large for 64 bits fails through ec in the same way.
        if (ec == std::errc() && end == text.data() + text.size()) return ticks;
    }
    if (!v.is_null()) engine::Log::Error(DataFileName() + ": " + Where(key, {}) + " is not a tick count");
    return 0;
}

std::optional<engine::DateTime> PlayerData::ReadDate(std::string_view key, std::string_view inner) {
    const std::string text = ReadString(key, inner);
    // Empty text means no date was stored and gives no warning; ReadString has already logged a
    // value that is not text.
    if (text.empty()) return std::nullopt;
    auto date = engine::DateTime::ParseIso(text);
    if (!date) engine::Log::Warning(DataFileName() + ": " + Where(key, inner) + " holds no readable date; read as none");
    return date;
}

PlayerData::IntList PlayerData::ReadIntList(std::string_view key) { return record::ReadList<int>(*this, key); }

PlayerData::IntList PlayerData::ReadIntList(std::string_view key, std::string_view inner) {
    return record::ReadList<int>(*this, key, inner);
}

void PlayerData::WriteIntList(std::string_view key, const IntList& list) { record::WriteList(*this, key, {}, list); }

void PlayerData::WriteIntList(std::string_view key, std::string_view inner, const IntList& list) {
    record::WriteList(*this, key, inner, list);
}

// ---- items ----

PlayerData::PlayerDataChangeHandler<int>* PlayerData::EventOf(ItemType type) {
    switch (type) {
    case ItemType::Coin: return &CoinChangeEvent;
    case ItemType::Jewel: return &JewelChangeEvent;
    case ItemType::Strength: return &StrengthChangeEvent;
    case ItemType::FlyBomb: return &FlyBombChangeEvent;
    case ItemType::ProtectShield: return &ShieldChangeEvent;
    case ItemType::SpeedUp: return &SpeedUpChangeEvent;
    case ItemType::Magnet: return &MagnetChangeEvent;
    case ItemType::ColorEgg: return &EggChangeEvent;
    // Kinds without an event are still stored by SetItemNum, just without a notification.
    default: return nullptr;
    }
}

int PlayerData::GetItemNum(ItemType type) {
    const std::string_view name = ItemTypeName(type);
    if (name.empty()) {
        engine::Log::Error("Error Type : " + std::to_string(static_cast<int>(type)));
        return 0;
    }
    return ReadInt("Item", name);
}

void PlayerData::SetItemNum(ItemType type, int num) {
    const std::string_view name = ItemTypeName(type);
    if (name.empty()) {
        engine::Log::Error("Error Type : " + std::to_string(static_cast<int>(type)));
        return;
    }
    SetProperty("Item", name, num);
    // Raised after the store, with the new total and not the difference. It is raised even when
    // the total did not change.
    if (auto* event = EventOf(type); event && event->Count() > 0) event->Invoke(num);
}

void PlayerData::AddItemNum(ItemType type, int num) {
    // Checked up front so that an unknown kind is logged once, not by the read and again by the
    // write below.
    if (ItemTypeName(type).empty()) {
        engine::Log::Error("Error Type : " + std::to_string(static_cast<int>(type)));
        return;
    }
    SetItemNum(type, SaturatingAdd(GetItemNum(type), num));
    // Reports the amount added, not the balance: adding 100 to 2147483600 coins stores 2147483647
    // but reports 100.
    if (type == ItemType::Coin) ReportAchievement(AchievementType::CollectCoin_Total, num);
    if (type == ItemType::Jewel) ReportAchievement(AchievementType::CollectJewel_Total, num);
}

void PlayerData::ReduceItemNum(ItemType type, int num) {
    if (ItemTypeName(type).empty()) {
        engine::Log::Error("Error Type : " + std::to_string(static_cast<int>(type)));
        return;
    }
    // Widened before negation, since negating the smallest int would overflow. Unlike AddItemNum,
    // this reports nothing to the achievements.
    SetItemNum(type, SaturatingAdd(GetItemNum(type), -static_cast<long long>(num)));
}

namespace {

std::optional<ItemType> ParseOrLog(std::string_view name) {
    auto type = ParseItemType(name);
    if (!type) engine::Log::Error("Error Type : " + std::string(name));
    return type;
}

}  // namespace

int PlayerData::GetItemNum(std::string_view itemTypeStr) {
    auto type = ParseOrLog(itemTypeStr);
    return type ? GetItemNum(*type) : 0;
}

void PlayerData::SetItemNum(std::string_view itemTypeStr, int num) {
    if (auto type = ParseOrLog(itemTypeStr)) SetItemNum(*type, num);
}

void PlayerData::AddItemNum(std::string_view itemTypeStr, int num) {
    if (auto type = ParseOrLog(itemTypeStr)) AddItemNum(*type, num);
}

void PlayerData::ReduceItemNum(std::string_view itemTypeStr, int num) {
    if (auto type = ParseOrLog(itemTypeStr)) ReduceItemNum(*type, num);
}

// ---- heroes ----

int PlayerData::GetSelectedModel() { return ReadInt("SelectedModel"); }
void PlayerData::SetSelectedModel(int modelId) { SetProperty("SelectedModel", modelId); }

PlayerData::IntList PlayerData::GetModelState() { return ReadIntList("ModelState"); }

void PlayerData::SetModelState(const IntList& modelState) {
    WriteIntList("ModelState", modelState);
    // The achievement gets the number of owned heroes. Passing no list stores the empty text and
    // reports nothing.
    if (modelState) ReportAchievement(AchievementType::Role_Count_Total, static_cast<int>(modelState->size()));
}

// Keeps one entry per model type: an owned hero of the same type has its id replaced in place,
// otherwise the id is appended. SetModelState then stores the list and reports its size, and after
// that the event and the level report go out, so subscribers run once the record is up to date.
void PlayerData::UpdateModelState(int modelId) {
    std::vector<int> owned = GetModelState().value_or(std::vector<int>{});
    bool replaced = false;
    for (int& id : owned) {
        if (IDTool::GetModelType(id) == IDTool::GetModelType(modelId)) {
            id = modelId;
            replaced = true;
            break;
        }
    }
    if (!replaced) owned.push_back(modelId);
    SetModelState(owned);
    if (UpdateModelChangeEvent.Count() > 0) UpdateModelChangeEvent.Invoke(modelId);
    ReportAchievement(AchievementType::AnyRole_Level, IDTool::GetModelLevel(modelId));
}

bool PlayerData::GetSelectModelIsTestDrive() { return ReadBool("SelectModelIsTestDrive"); }
void PlayerData::SetSelectModelIsTestDrive(bool testDrive) { SetProperty("SelectModelIsTestDrive", testDrive); }

// ---- stamina and revives ----

std::int64_t PlayerData::GetStrengthRecoverLT() { return ReadTicks("StrengthRecoverLT"); }
// Stored as decimal text, which ReadTicks parses back at the full 64 bits.
void PlayerData::SetStrengthRecoverLT(std::int64_t time) { SetProperty("StrengthRecoverLT", std::to_string(time)); }
int PlayerData::GetFreeRebornTimes() { return ReadInt("FreeRebornTimes"); }
void PlayerData::SetFreeRebornTimes(int times) { SetProperty("FreeRebornTimes", times); }
void PlayerData::AddFreeRebornTimes() { SetFreeRebornTimes(SaturatingAdd(GetFreeRebornTimes(), 1)); }

// ---- per-level list helper, shared with the progress records ----

void PlayerData::AddToLevelList(std::string_view key, int level, int delta) {
    if (level < 1) {
        engine::Log::Error(DataFileName() + ": " + Where(key, {}) + " has no level " + std::to_string(level));
        return;
    }
    // With "3|1" stored and delta 1, level 2 gives "3|2" and level 3 gives "3|1|1". The append
    // matches the level when the list already holds level - 1 entries; PadEachLevelFailCount sees
    // to that for the failure counts.
    std::vector<int> list = ReadIntList(key).value_or(std::vector<int>{});
    if (list.size() < static_cast<std::size_t>(level)) {
        list.push_back(delta);
    } else {
        list[level - 1] = SaturatingAdd(list[level - 1], delta);
    }
    WriteIntList(key, list);
}

std::optional<int> PlayerData::ElementOf(std::string_view key, std::string_view inner, int index,
                                         std::string_view error) {
    IntList list = ReadIntList(key, inner);
    // A missing or unreadable list counts as out of range, so it logs the error as well.
    if (!record::InRange(list, index)) {
        engine::Log::Error(std::string(error));
        return std::nullopt;
    }
    return (*list)[index];
}

PlayerData::IntList PlayerData::WithElement(std::string_view key, std::string_view inner, int index, int value,
                                            std::string_view error) {
    // Edits a copy and writes nothing. The caller hands the result to the setter for the whole
    // list, so that setter's event or callback runs for single-element changes too; a bad index
    // leaves the stored list untouched.
    IntList list = ReadIntList(key, inner);
    if (!record::InRange(list, index)) {
        engine::Log::Error(std::string(error));
        return std::nullopt;
    }
    (*list)[index] = value;
    return list;
}

}  // namespace zk
