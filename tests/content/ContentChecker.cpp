/*
 * Cross-checks the shipped data tables against one another and against the sprites, item templates
 * and roads they name. The methods read the tables through their singletons and hand mismatches to
 * the problem list instead of stopping at the first, so one run can show many faults. Rows are
 * mostly walked as ids 1 to n through Ids, while hero ids are built as type times 100 plus level.
 * Small helpers answer the questions several checks share: which hero types are in use, whether a
 * reward row exists and whether a sprite exists. Where a getter logs a malformed cell, a check may
 * call it just for that log.
 */
#include "tests/content/ContentChecker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <filesystem>
#include <fstream>
#include "activities/ActivityTables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Templates.h"
#include "items/PickUps.h"
#include "race/NormalCarItem.h"
#include "engine/storage/AtomicFile.h"
#include "tests/content/ContentCheck.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/CleanWorld.h"
#include "engine/resources/Parse.h"
#include "foundation/IDTool.h"
#include "foundation/IJsonData.h"
#include "tables/AchievementData.h"
#include "player/ExchangeActivityData.h"
#include "tables/BuySkillData.h"
#include "tables/DailyMissionData.h"
#include "tables/GameLevelData.h"
#include "tables/GameLevelModel.h"
#include "tables/ItemGroupData.h"
#include "tables/ItemOtherInfo.h"
#include "tables/LevelData.h"
#include "tables/MissionData.h"
#include "tables/ModelAnimationData.h"
#include "tables/ModelData.h"
#include "tables/PlayerSkillData.h"
#include "tables/PropConfigData.h"
#include "tables/RewardData.h"
#include "tables/SignInData.h"
#include "tables/StrengthData.h"
#include "tables/RoadData.h"
#include "tables/WuJingConfigData.h"
#include "tables/WuJingScenepathData.h"

namespace zk::content {

// Hero rows come in blocks of five per type, so the row count divided by five gives the number of
// types, and the level 1 row answers for its whole type. With 15 rows k runs from 0 to 2, ids 101,
// 201 and 301 are asked, and types 1 to 3 can be returned. Integer division drops an incomplete
// last block.
std::vector<int> ContentChecker::HeroTypesInUse() {
    std::vector<int> types;
    const zk::ModelData& heroes = zk::ModelData::Instance();
    for (int k = 0; k < heroes.GetDataRow() / 5; ++k) {
        if (heroes.GetIsUse(101 + 100 * k)) types.push_back(k + 1);
    }
    return types;
}

// Proves that the row is there, not that its ItemType cell names a usable type. Callers that need
// the second as well also test GetItemType on the same id.
bool ContentChecker::RewardExists(int id) { return zk::RewardData::Instance().HasProperty("ItemType", std::to_string(id)); }

// Compares pointers from TryInstance with null rather than using Instance, so a table that fails
// becomes one reported problem and the remaining tables are still tried.
void ContentChecker::EveryTableLoads() {
    struct Entry { const char* name; bool loaded; };
    // The loading happens while this array is being built; the loop below just reports the stored
    // results.
    const Entry tables[] = {
        {"ModelData", zk::ModelData::TryInstance() != nullptr},
        {"BuySkillData", zk::BuySkillData::TryInstance() != nullptr},
        {"ModelAnimationData", zk::ModelAnimationData::TryInstance() != nullptr},
        {"PlayerSkillData", zk::PlayerSkillData::TryInstance() != nullptr},
        {"GameLevelData", zk::GameLevelData::TryInstance() != nullptr},
        {"LevelData", zk::LevelData::TryInstance() != nullptr},
        {"RoadData", zk::RoadData::TryInstance() != nullptr},
        {"WuJingScenepathData", zk::WuJingScenepathData::TryInstance() != nullptr},
        {"WuJingConfigData", zk::WuJingConfigData::TryInstance() != nullptr},
        {"PropConfigData", zk::PropConfigData::TryInstance() != nullptr},
        {"ItemGroupData", zk::ItemGroupData::TryInstance() != nullptr},
        {"RewardData", zk::RewardData::TryInstance() != nullptr},
        {"MissionData", zk::MissionData::TryInstance() != nullptr},
        {"SignInData", zk::SignInData::TryInstance() != nullptr},
        {"StrengthData", zk::StrengthData::TryInstance() != nullptr},
        {"DailyMissionData", zk::DailyMissionData::TryInstance() != nullptr},
        {"AchievementData", zk::AchievementData::TryInstance() != nullptr},
    };
    for (const Entry& t : tables) {
        if (!t.loaded) Problem(t.name, "-", "-", "does not load");
    }
    // This table is loaded by name into a local object, so the result of InitData takes the place
    // of the null test used above.
    zk::IJsonData levelButtons;
    if (!levelButtons.InitData("LevelItemJsonData")) Problem("LevelItemJsonData", "-", "-", "does not load");
}

// Walks the types in use from level 1 up to the maximum given in their level 1 row. Type 2 with a
// maximum of 5 covers ids 201 to 205. Types not in use are skipped, so their rows may be
// unfinished.
void ContentChecker::HeroesHaveEveryLevelUpToTheirMaximum() {
    const zk::ModelData& heroes = zk::ModelData::Instance();
    // HeroTypesInUse relies on blocks of five: 12 rows would count as two types and leave the last
    // two rows unexamined.
    if (heroes.GetDataRow() % 5 != 0) Problem("ModelData", "-", "-", "row count is not five per hero type");
    const std::vector<int> types = HeroTypesInUse();
    // An empty list would make the loop below do nothing and the check pass without having looked
    // at a single hero.
    if (types.empty()) Problem("ModelData", "-", "IsUse", "no hero type is in use");
    for (int type : types) {
        const int maxLevel = heroes.GetMaxLevel(type * 100 + 1);
        // Ids leave two digits for the level, so 99 is the ceiling: type 1 at level 100 would give
        // id 200, which falls in the number range of type 2. A maximum below 1 is reported here
        // because the level loop then never runs.
        if (maxLevel < 1 || maxLevel > 99) Problem("ModelData", type * 100 + 1, "MaxLevel", "out of range");
        for (int level = 1; level <= maxLevel; ++level) {
            const int id = type * 100 + level;
            // A missing row is reported once and skipped, otherwise its columns would add a string
            // of follow-up problems.
            if (!heroes.HasProperty("Name", std::to_string(id))) {
                Problem("ModelData", id, "Name", "row is missing");
                continue;
            }
            // The maximum is repeated in the rows of a type and has to agree with the level 1 row,
            // which set the range of this loop.
            if (heroes.GetMaxLevel(id) != maxLevel) Problem("ModelData", id, "MaxLevel", "differs within the type");
            for (const char* column : {"RunSpeed", "Acceleration", "OppRunSpeed", "OppAccleration", "ShapeTime"}) {
                const float value = heroes.ReadFloat(column, id).value_or(0.0f);
                // An unreadable cell became 0 above and fails here too. The comparison is written
                // as a negation because NaN is not greater than 0, so it is caught, while isfinite
                // catches infinity.
                if (!(value > 0.0f) || !std::isfinite(value)) Problem("ModelData", id, column, "not a positive finite number");
            }
            const std::string& currency = heroes.GetUpgradeCostType(id);
            // The rejected currency text itself serves as the message, so the report shows what
            // the cell holds.
            if (currency != "Coin" && currency != "Jewel") Problem("ModelData", id, "UpgradeCostType", currency);
            if (heroes.GetUpgradeCost(id) < 0) Problem("ModelData", id, "UpgradeCost", "negative");
            heroes.GetSkillLevel(id);  // logs a malformed cell
            for (const char* column : {"PrefabName", "MechaPrefabName", "PlayerIcon", "RoleIcon", "Name"}) {
                if (heroes.GetProperty(column, id).empty()) Problem("ModelData", id, column, "empty");
            }
        }
    }
}

// Follows the references out of a level row: its mode name, its road and its item groups. Row
// counts are compared first because GameLevelData and LevelData describe the same level under the
// same number.
void ContentChecker::LevelsResolveRoadsGroupsAndModes() {
    const zk::GameLevelData& levels = zk::GameLevelData::Instance();
    const zk::LevelData& extras = zk::LevelData::Instance();
    const zk::RoadData& roads = zk::RoadData::Instance();
    const zk::ItemGroupData& groups = zk::ItemGroupData::Instance();
    if (levels.GetDataRow() < 1) Problem("GameLevelData", "-", "-", "no levels");
    if (levels.GetDataRow() != extras.GetDataRow()) {
        Problem("LevelData", "-", "-", "has " + std::to_string(extras.GetDataRow()) + " rows, GameLevelData " +
                                           std::to_string(levels.GetDataRow()));
    }
    for (int level : Ids(levels.GetDataRow())) {
        if (!zk::ParseGameLevelModel(levels.GetGameLevelModel(level))) {
            Problem("GameLevelData", level, "GameLevelModel", "\"" + levels.GetGameLevelModel(level) + "\" is no mode");
        }
        if (levels.GetUseTime(level) <= 0) Problem("GameLevelData", level, "UseTime", "not positive");
        if (levels.GetCircleCount(level) < 1) Problem("GameLevelData", level, "CircleCount", "below 1");
        const std::optional<int> road = engine::ParseInt(levels.GetRoadPointID(level));
        // The road id is stored as text, so the parse result is tested before it is dereferenced.
        // A road that yields 0, 1 or 2 points is reported the same way as an id that is no number.
        if (!road || roads.GetPointList(*road).size() < 3) {
            Problem("GameLevelData", level, "RoadPointID", "road \"" + levels.GetRoadPointID(level) + "\" has no track");
        }
        for (const char* column : {"SceneType", "RoadModelName"}) {
            if (levels.GetProperty(column, level).empty()) Problem("GameLevelData", level, column, "empty");
        }
        // The raw cell: the getter leaves out the groups it cannot find.
        const std::vector<std::string> ids = zk::ConvertTool::StringToAnyTypeArray<std::string>(
            levels.GetContent(level), '|').value_or(std::vector<std::string>{});
        // A cell that cannot be split falls back to an empty list above, so it is reported here
        // along with a cell that names no groups.
        if (ids.empty()) Problem("GameLevelData", level, "Content", "no item groups");
        for (const std::string& group : ids) {
            // The row test comes first, so the content is asked for only when the group exists. A
            // group that exists but yields no entries is a problem as well.
            if (!groups.HasProperty("Content", group) || groups.GetContentList(group).empty())
                Problem("GameLevelData", level, "Content", "group " + group + " is empty or missing");
        }
    }
    // This group is reached through a constant rather than a level's Content cell, so the loop
    // above would not notice its loss.
    if (groups.GetContentList(zk::ItemGroupData::kSpeedUpGroupId).empty()) {
        Problem("ItemGroupData", zk::ItemGroupData::kSpeedUpGroupId, "Content", "the speed-up group is missing");
    }
}

// The player's own hero type does not race as an opponent, so the size of the field depends on who
// is chosen. A list is therefore tried against the hero types in use, and must leave between 1 and
// 4 opponents for them.
void ContentChecker::OpponentsFitTheFourSlotsForEveryHero() {
    const zk::GameLevelData& levels = zk::GameLevelData::Instance();
    const zk::ModelData& heroes = zk::ModelData::Instance();
    const std::vector<int> types = HeroTypesInUse();
    for (int level : Ids(levels.GetDataRow())) {
        const std::vector<int> opponents = levels.GetOpponentList(level);
        std::set<int> opponentTypes;
        for (int id : opponents) {
            const int type = zk::IDTool::GetModelType(id);
            // The order matters: whether the hero is in use is asked only once its row is known to
            // exist.
            if (zk::IDTool::GetModelLevel(id) < 1 || !heroes.HasProperty("Name", std::to_string(id)) ||
                !heroes.GetIsUse(id)) {
                Problem("GameLevelData", level, "OpponentList", "hero " + std::to_string(id) + " is not a hero in use");
            }
            // Inserting into the set fails when the type is already there. The repeat is reported,
            // and the field size below counts that type once because it is taken from the set.
            if (!opponentTypes.insert(type).second) {
                Problem("GameLevelData", level, "OpponentList", "hero type " + std::to_string(type) + " twice");
            }
        }
        for (int player : types) {
            // With opponent types 1 to 5, a player of type 3 meets 5 - 1 = 4 opponents, which
            // fits, but a player of type 6 meets 5, one more than the slots. With type 2 as the
            // sole opponent, a player of type 2 is left with 0.
            const int racing = static_cast<int>(opponentTypes.size()) - (opponentTypes.count(player) ? 1 : 0);
            const std::string who = "with hero type " + std::to_string(player) + ": ";
            if (racing > 4) Problem("GameLevelData", level, "OpponentList", who + std::to_string(racing) + " opponents, 4 slots");
            if (racing < 1) Problem("GameLevelData", level, "OpponentList", who + "no opponent left");
        }
    }
}

// Missions and targets are parallel lists, and so are dropped rewards and their counts. A
// difference in length is reported once, and the loops then guard the second list's index, so the
// entries that do pair up are still checked.
void ContentChecker::LevelMissionsDropsAndStarAwards() {
    const zk::LevelData& extras = zk::LevelData::Instance();
    const zk::MissionData& missions = zk::MissionData::Instance();
    for (int level : Ids(extras.GetDataRow())) {
        const std::vector<int> ids = extras.GetMissionIdList(level);
        const std::vector<int> targets = extras.GetMissionNumList(level);
        if (ids.size() != 3) Problem("LevelData", level, "MissionIdList", std::to_string(ids.size()) + " missions, 3 stars");
        if (targets.size() != ids.size()) Problem("LevelData", level, "MissionNumList", "not one target per mission");
        for (size_t i = 0; i < ids.size(); ++i) {
            if (!missions.GetMissionType(ids[i])) Problem("LevelData", level, "MissionIdList", "mission " + std::to_string(ids[i]) + " has no type");
            // The index test keeps a shorter target list from being read past its end; the length
            // mismatch itself was reported above.
            if (i < targets.size() && targets[i] < 1) Problem("LevelData", level, "MissionNumList", "target below 1");
        }

        // A rank race is decided by its ranking mission; without one it could never be won.
        if (zk::GameLevelData::Instance().GetGameLevelModel(level) == "Rank") {
            bool ranking = false;
            // A mission whose type cannot be read yields an empty optional, which never equals
            // Ranking, so it does not count as the deciding mission.
            for (int id : ids) ranking = ranking || missions.GetMissionType(id) == zk::MissionType::Ranking;
            if (!ranking) Problem("LevelData", level, "MissionIdList", "a rank level without a Ranking mission");
        }

        const std::vector<int> drops = extras.GetDropItemRewardIdList(level);
        const std::vector<int> counts = extras.GetDropItemRewardIdListCount(level);
        if (counts.size() != drops.size()) Problem("LevelData", level, "DropItemRewardIdListCount", "not one count per reward");
        for (size_t i = 0; i < drops.size(); ++i) {
            // Both halves are needed: the row has to exist and its type has to be readable. The
            // second is asked only when the first holds.
            if (!RewardExists(drops[i]) || !zk::RewardData::Instance().GetItemType(drops[i])) {
                Problem("LevelData", level, "DropItemRewardIdList", "reward " + std::to_string(drops[i]) + " is missing");
            }
            if (i < counts.size() && counts[i] < 1) Problem("LevelData", level, "DropItemRewardIdListCount", "count below 1");
        }

        for (int star = 1; star <= 3; ++star) {
            // Star 1 reads column LevelAward1Star, and so on up to LevelAward3Star. A cell holds
            // awards separated by bars, such as 4=20|7=1.
            const std::string column = "LevelAward" + std::to_string(star) + "Star";
            for (const std::string& award : zk::ConvertTool::StringToAnyTypeArray<std::string>(
                                                extras.GetProperty(column, level), '|').value_or(std::vector<std::string>{})) {
                // For the award 4=20 the sign is at index 1, so the id text is 4 and the count
                // text is 20. For a bare 4 the search finds nothing, and the id text is then the
                // whole string.
                const size_t equals = award.find('=');
                const std::optional<int> id = engine::ParseInt(award.substr(0, equals));
                // The test for a missing sign has to come before the substr: npos + 1 wraps round
                // to 0, so a bare 4 would be read as reward 4 with a count of 4 instead of being
                // reported.
                const std::optional<int> count =
                    equals == std::string::npos ? std::nullopt : engine::ParseInt(award.substr(equals + 1));
                if (!id || !count || *count < 1) {
                    Problem("LevelData", level, column, "award \"" + award + "\" is not <reward id>=<count>");
                } else if (!RewardExists(*id) || !zk::RewardData::Instance().GetItemType(*id)) {
                    Problem("LevelData", level, column, "reward " + std::to_string(*id) + " is missing");
                }
            }
            extras.GetLevelAwardStarStr(star, level);  // logs an empty cell
        }
        if (extras.GetAheadDis(level) <= 0) Problem("LevelData", level, "AheadDis", "not positive");
        if (extras.GetLastDis(level) <= 0) Problem("LevelData", level, "LastDis", "not positive");
        if (extras.GetLevelIcon(level).empty()) Problem("LevelData", level, "LevelIcon", "empty");
    }
}

// Endless mode takes its roads from several path rows but its groups, distances and jewels from a
// single configuration, which is why those problems are reported against row 1.
void ContentChecker::EndlessModeTracksGroupsAndJewels() {
    const zk::WuJingScenepathData& paths = zk::WuJingScenepathData::Instance();
    const zk::WuJingConfigData& config = zk::WuJingConfigData::Instance();
    // The endless track is drawn from rows 1 .. count - 1, so one row alone would never race.
    if (paths.GetDataRow() < 2) Problem("WuJingScenepathData", "-", "-", "needs two rows or more");
    for (int row : Ids(paths.GetDataRow())) {
        if (zk::RoadData::Instance().GetPointList(paths.GetPathID(row)).size() < 3) {
            Problem("WuJingScenepathData", row, "PathId", "road " + std::to_string(paths.GetPathID(row)) + " has no track");
        }
        // The start time may equal the minimum but not lie below it: 60 with a minimum of 20
        // passes, 10 with a minimum of 20 does not. A ReduceTime of 0 is accepted by the next
        // test.
        if (paths.GetMinTime(row) <= 0 || paths.GetInitTime(row) < paths.GetMinTime(row)) {
            Problem("WuJingScenepathData", row, "InitTime", "must be at least MinTime, which must be positive");
        }
        if (paths.GetReduceTime(row) < 0) Problem("WuJingScenepathData", row, "ReduceTime", "negative");
        for (const char* column : {"SceneName", "PathModelName"}) {
            if (paths.GetProperty(column, row).empty()) Problem("WuJingScenepathData", row, column, "empty");
        }
    }
    const std::vector<std::string> groups = config.GetIDList();
    if (groups.empty()) Problem("WuJingConfigData", 1, "IDList", "no item groups");
    for (const std::string& group : groups) {
        // An empty content list stands for both cases here, a group without entries and one that
        // cannot be found.
        if (zk::ItemGroupData::Instance().GetContentList(group).empty()) {
            Problem("WuJingConfigData", 1, "IDList", "group " + group + " is empty or missing");
        }
    }
    const std::vector<int> distances = config.GetRewardDis();
    const std::vector<int> jewels = config.GetRewardJewelCount();
    // Equal neighbours count as sorted, so 100, 100, 300 passes and 300, 100 fails. An empty list
    // is sorted too, which is why emptiness is tested separately below.
    if (!std::is_sorted(distances.begin(), distances.end())) Problem("WuJingConfigData", 1, "RewardDis", "not ascending");
    // Testing the jewels for emptiness covers the case where both lists are empty and their sizes
    // would agree.
    if (jewels.empty() || jewels.size() != distances.size()) {
        Problem("WuJingConfigData", 1, "RewardJewelCount", "not one count per distance");
    }
}

// Covers four tables in turn: props, shop prices, rewards, and the description text of missions.
void ContentChecker::PropsPricesRewardsAndMissionsAreWellFormed() {
    const zk::PropConfigData& props = zk::PropConfigData::Instance();
    float playerRates = 0, npcRates = 0;
    // The prop ids are a fixed range rather than a row count, so a missing row is noticed by its
    // id. Its cells are then skipped, and it adds nothing to the weight sums.
    for (int id = 11; id <= 25; ++id) {
        if (!props.HasProperty("SkillTime", std::to_string(id))) {
            Problem("PropConfigData", id, "SkillTime", "prop row is missing");
            continue;
        }
        for (const char* column : {"SkillTime", "VertigoTime", "PropRate", "NPCPropRate"}) {
            // An unreadable cell becomes -1 and fails, while a real 0 is allowed: a prop may have
            // no duration or never be drawn.
            if (props.ReadFloat(column, id).value_or(-1.0f) < 0) Problem("PropConfigData", id, column, "not a number ≥ 0");
        }
        if (props.GetIconName(id).empty()) Problem("PropConfigData", id, "IconName", "empty");
        // The random box weights start at this prop; earlier ids have their rates checked for sign
        // but stay out of the sums.
        if (id >= zk::kFirstRandomBoxProp) {
            playerRates += props.GetPropRate(id);
            npcRates += props.GetNPCPropRate(id);
        }
    }
    // The small margin absorbs float rounding, since adding 0.1 ten times comes out slightly above
    // 1. A sum below 1 is accepted.
    if (playerRates > 1.0001f) Problem("PropConfigData", "14-25", "PropRate", "weights sum above 1");
    if (npcRates > 1.0001f) Problem("PropConfigData", "14-25", "NPCPropRate", "weights sum above 1");

    const zk::BuySkillData& prices = zk::BuySkillData::Instance();
    // The numeric values of these item types double as the row ids of the price table.
    for (zk::ItemType item : {zk::ItemType::FlyBomb, zk::ItemType::ProtectShield, zk::ItemType::SpeedUp}) {
        const int id = static_cast<int>(item);
        if (prices.GetBuyType(id) != "Coin" && prices.GetBuyType(id) != "Jewel") Problem("BuySkillData", id, "BuyType", prices.GetBuyType(id));
        // The cost is stored as text; text that is no integer becomes 0 and fails together with
        // zero and negative prices.
        if (engine::ParseInt(prices.GetCost(id)).value_or(0) < 1) Problem("BuySkillData", id, "Cost", "not a positive integer");
    }

    const zk::RewardData& rewards = zk::RewardData::Instance();
    for (int id : Ids(rewards.GetDataRow())) {
        rewards.GetItemType(id);  // logs a bad name or a missing row
        if (rewards.GetName(id).empty() || rewards.GetIconName(id).empty()) Problem("RewardData", id, "Name", "name or icon empty");
    }
    const zk::MissionData& missions = zk::MissionData::Instance();
    for (int id : Ids(missions.GetDataRow())) {
        missions.GetMissionType(id);
        // Every "N" becomes the target number, so an N inside a word would be mangled.
        const std::string& desc = missions.GetDesc(id);
        // In "Pass N cars" the N stands between spaces and is accepted; in "No hits" a letter
        // follows it and the text is reported. The index tests protect an N at either end, and the
        // casts are needed because isalpha is undefined for negative char values.
        for (size_t i = desc.find('N'); i != std::string::npos; i = desc.find('N', i + 1)) {
            const bool letterBefore = i > 0 && std::isalpha(static_cast<unsigned char>(desc[i - 1]));
            const bool letterAfter = i + 1 < desc.size() && std::isalpha(static_cast<unsigned char>(desc[i + 1]));
            if (letterBefore || letterAfter) Problem("MissionData", id, "Desc", "\"" + desc + "\" has an N inside a word");
        }
        // A "{one|many}" group must close and hold one bar, or it shows as written.
        for (size_t open = desc.find('{'); open != std::string::npos; open = desc.find('{', open + 1)) {
            // "{car|cars}" yields car|cars with one bar and passes. An unclosed group becomes an
            // empty string with no bar and is reported. In "{a{b|c}" the text up to the first
            // closing brace still contains an opening one, so it is reported although it has a
            // single bar.
            const size_t close = desc.find('}', open);
            const std::string group = close == std::string::npos ? "" : desc.substr(open + 1, close - open - 1);
            if (std::count(group.begin(), group.end(), '|') != 1 || group.find('{') != std::string::npos)
                Problem("MissionData", id, "Desc", "\"" + desc + "\" has a {one|many} group that is not closed or has no single bar");
        }
    }
}

// An empty name is refused before the lookup, so an empty icon cell counts as a missing sprite
// instead of asking for the bare folder path.
bool ContentChecker::SpriteExists(const std::string& name) { return !name.empty() && engine::Resources::Exists("Sprites/" + name); }

// Follows the sign-in rewards through to their sprites, then checks the stamina offers. Both loops
// run over the fixed number of days or offers instead of the rows present, so a missing row is
// examined too, and surplus rows show up just in the count.
void ContentChecker::SignInDaysAndStaminaOffersAreWellFormed() {
    const zk::SignInData& days = zk::SignInData::Instance();
    if (days.GetDataRow() != zk::SignInData::kDays) Problem("SignInData", "-", "-", "not one row per day of the cycle");
    const zk::RewardData& rewards = zk::RewardData::Instance();
    const zk::ModelData& heroes = zk::ModelData::Instance();
    for (int day : Ids(zk::SignInData::kDays)) {
        if (days.GetTitle(day).empty()) Problem("SignInData", day, "Title", "empty");
        const std::vector<std::string> ids = days.GetRewardIdArr(day);
        const std::vector<int> counts = days.GetRewardCountArr(day);
        if (ids.empty()) Problem("SignInData", day, "RewardId", "no reward");
        if (ids.size() > 3) Problem("SignInData", day, "RewardId", "more rewards than a card shows");
        if (counts.size() != ids.size()) Problem("SignInData", day, "RewardCount", "not one amount per reward");
        for (size_t i = 0; i < ids.size(); ++i) {
            const std::optional<zk::SignInReward> element = zk::ParseSignInReward(ids[i], day);
            if (!element) continue;  // logged, and the log fails the check
            // The icon is looked up only after the reward has resolved, so a missing reward gives
            // one problem rather than two.
            if (!RewardExists(element->reward) || !rewards.GetItemType(element->reward))
                Problem("SignInData", day, "RewardId", "reward " + std::to_string(element->reward) + " is missing");
            else if (!SpriteExists(rewards.GetIconName(element->reward)))
                Problem("SignInData", day, "RewardId", "reward icon " + rewards.GetIconName(element->reward) + " has no sprite");
            // A hero of 0 means that the reward carries no hero. Otherwise the hero needs a row of
            // its own and an icon with a sprite, in addition to the reward checked above.
            if (element->hero != 0) {
                if (!heroes.HasProperty("Name", std::to_string(element->hero)))
                    Problem("SignInData", day, "RewardId", "hero " + std::to_string(element->hero) + " is missing");
                else if (!SpriteExists(heroes.GetPlayerIcon(element->hero)))
                    Problem("SignInData", day, "RewardId", "hero icon " + heroes.GetPlayerIcon(element->hero) + " has no sprite");
            }
            if (i < counts.size() && counts[i] < 1) Problem("SignInData", day, "RewardCount", "amount below 1");
        }
    }
    const zk::StrengthData& offers = zk::StrengthData::Instance();
    if (offers.GetDataRow() != zk::StrengthData::kOffers) Problem("StrengthData", "-", "-", "not three offers");
    for (int id : Ids(zk::StrengthData::kOffers)) {
        if (offers.GetCount(id) < 1) Problem("StrengthData", id, "Count", "below 1");
        if (offers.GetCostCount(id) < 1) Problem("StrengthData", id, "CostCount", "below 1");
        const std::optional<zk::ItemType> currency = offers.GetItemType(id);
        if (currency && currency != zk::ItemType::Coin && currency != zk::ItemType::Jewel)
            Problem("StrengthData", id, "ItemType", "not a currency");
        if (!SpriteExists(offers.GetTypeName(id))) Problem("StrengthData", id, "TypeName", "no sprite " + offers.GetTypeName(id));
    }
}

// Gathers the group ids used by the levels, by endless mode and by the speed-up constant, then
// checks the entries' positions and extra data. The set makes a group shared by several levels
// count once; groups that nothing refers to are not looked at.
void ContentChecker::ItemGroupEntriesStayOnTheRoad() {
    // Lateral offsets past the outer start slots would leave the road.
    constexpr float kMaxOffset = 18.0f;
    const zk::ItemGroupData& groups = zk::ItemGroupData::Instance();
    std::set<std::string> ids;
    const zk::GameLevelData& levels = zk::GameLevelData::Instance();
    for (int level : Ids(levels.GetDataRow())) {
        for (const std::string& id : levels.GetGroupIDList(level)) ids.insert(id);
    }
    for (const std::string& id : zk::WuJingConfigData::Instance().GetIDList()) ids.insert(id);
    ids.insert(std::to_string(zk::ItemGroupData::kSpeedUpGroupId));
    for (const std::string& id : ids) {
        // Starts afresh for each group, because the order along z is a rule within one group.
        float lastZ = 0;
        for (const zk::ItemContentStru& item : groups.GetContentList(id)) {
            const std::string where = item.prefabName + " at z " + std::to_string(item.pos.z);
            if (item.prefabName.empty()) Problem("ItemGroupData", id, "Content", "an entry has no template");
            // The limit holds on both sides: offsets of 18 and -18 pass, 18.5 does not.
            if (std::abs(item.pos.x) > kMaxOffset) Problem("ItemGroupData", id, "Content", where + " lies off the road");
            // Entries must lie ahead of 0 and not run backwards, but may share a z so that items
            // can sit side by side: 50, 50, 80 passes, and in 50, 80, 60 the last is reported.
            if (item.pos.z <= 0 || item.pos.z < lastZ) Problem("ItemGroupData", id, "Content", where + " is out of order");
            lastZ = item.pos.z;
            // The extra field is optional, so an empty one is accepted before any parsing.
            if (item.otherInfo.empty()) continue;
            const auto info = zk::ItemOtherInfo::Parse(item.otherInfo);
            if (!info) {
                Problem("ItemGroupData", id, "Content", where + ": extra \"" + item.otherInfo + "\" is not A&B");
            } else if (item.prefabName == "RandomBox" && info->second != 0 && !zk::IsPropType(info->second)) {
                Problem("ItemGroupData", id, "Content", where + ": prop " + std::to_string(info->second) + " does not exist");
            } else if (item.prefabName == "GuideTrigger" && (info->second < 0 || info->second > 4)) {
                Problem("ItemGroupData", id, "Content", where + ": tutorial step " + std::to_string(info->second));
            }
        }
    }
}

// Instantiates the templates that the groups name, to prove they are track items and to learn
// which of them are traffic. Levels and endless mode must each have at least one group that lays
// traffic.
void ContentChecker::ItemGroupEntriesNameItemTemplates() {
    const zk::ItemGroupData& groups = zk::ItemGroupData::Instance();
    const zk::PropConfigData& props = zk::PropConfigData::Instance();
    // Stays alive for the whole method, since the lambda below creates and destroys game objects
    // along the way.
    engine::Runtime scratch;
    std::map<std::string, std::optional<bool>> traffic;  // template name -> is traffic; none if broken
    // The result has three states: true for traffic, false for another track item, and empty when
    // no template exists or its root carries no track item.
    auto lays = [&](const std::string& name) -> std::optional<bool> {
        // Broken names are remembered as well. A template's own faults are therefore listed once,
        // while the places that use it are still reported by groupHasTraffic.
        if (auto it = traffic.find(name); it != traffic.end()) return it->second;
        std::optional<bool> isTraffic;
        // Items is searched before Cars, and the break at the end of the body makes the first
        // folder that has the template decide, even when that template turns out to be broken.
        for (const char* folder : {"Items/", "Cars/"}) {
            const std::string resource = folder + name;
            if (!engine::Templates::Exists(resource)) continue;
            for (const std::string& line : engine::Templates::Validate(resource)) problems.push_back(resource + ": " + line);
            engine::GameObject* object = engine::Templates::Instantiate(resource);
            const auto* item = object ? object->GetComponent<zk::ItemBase>() : nullptr;
            if (!item) {
                problems.push_back(resource + ": no track item on the template's root");
            } else {
                isTraffic = object->GetComponent<zk::NormalCarItem>() != nullptr;
                // Traffic and coins pay out on the track, so their AddCoin has to be above 0.
                // Other items may have 0 there.
                const bool paysCoins = *isTraffic || object->GetComponent<zk::CoinProp>();
                if (paysCoins && props.GetAddCoin(item->id) <= 0)
                    Problem("PropConfigData", item->id, "AddCoin", resource + " is worth no coins");
            }
            // Comes after the last use of item, which points at a component of this object.
            if (object) engine::GameObject::Destroy(object);
            break;
        }
        traffic.emplace(name, isTraffic);
        return isTraffic;
    };
    // Goes through the whole group even after traffic has been found, because the visit also
    // reports entries without a usable template.
    auto groupHasTraffic = [&](const std::string& id) {
        bool any = false;
        for (const zk::ItemContentStru& item : groups.GetContentList(id)) {
            const std::optional<bool> isTraffic = lays(item.prefabName);
            if (!isTraffic)
                Problem("ItemGroupData", id, "Content",
                        item.prefabName + " at z " + std::to_string(item.pos.z) + " is no item template");
            any = any || isTraffic.value_or(false);
        }
        return any;
    };
    const zk::GameLevelData& levels = zk::GameLevelData::Instance();
    for (int level : Ids(levels.GetDataRow())) {
        bool any = false;
        // The call stands to the left of the || on purpose. The other way round, short-circuiting
        // would skip the remaining groups after the first one with traffic, and their broken
        // entries would go unreported.
        for (const std::string& id : levels.GetGroupIDList(level)) any = groupHasTraffic(id) || any;
        if (!any) Problem("GameLevelData", level, "Content", "no group lays traffic");
    }
    bool endless = false;
    for (const std::string& id : zk::WuJingConfigData::Instance().GetIDList()) endless = groupHasTraffic(id) || endless;
    if (!endless) Problem("WuJingConfigData", 1, "IDList", "no group lays traffic");
    // The result is dropped: this group needs no traffic, and the call is made for the problems it
    // reports about its entries.
    groupHasTraffic(std::to_string(zk::ItemGroupData::kSpeedUpGroupId));
}

// A chain is a run of neighbouring rows with the same mission type and rising targets. Three
// chains are expected, starting at rows 1, 3 and 5 and counting three different types.
void ContentChecker::DailyMissionChainsAndRewards() {
    const zk::DailyMissionData& table = zk::DailyMissionData::Instance();
    const char* name = "DailyMissionData";
    // The empty first element shifts the list by one, so types[id] belongs to row id, which starts
    // at 1.
    std::vector<std::optional<zk::DailyMissionType>> types{std::nullopt};
    for (int id : Ids(table.GetDataRow())) {
        types.push_back(table.GetMissionType(id));
        if (!types.back()) Problem(name, id, "missionType", "no daily mission type");
        if (table.GetMissionTarget(id) < 1) Problem(name, id, "missonTarget", "below 1");
        const auto reward = table.GetMissionReward(id);
        if (!reward || reward->count < 1) Problem(name, id, "missionReward", "no \"type*count\" with a count of 1 or more");
        if (!SpriteExists(table.GetMissionIcon(id)))
            Problem(name, id, "missionIcon", "sprite \"" + table.GetMissionIcon(id) + "\" does not exist");
        // Two neighbouring rows of one type with targets 3 and 5 pass; 5 and 5 do not. The test on
        // id keeps row 1 from being compared with the placeholder and from asking for the target
        // of row 0.
        if (id > 1 && types[id] == types[id - 1] && table.GetMissionTarget(id) <= table.GetMissionTarget(id - 1))
            Problem(name, id, "missonTarget", "not above the chain's previous mission");
    }
    std::set<int> startTypes;
    for (int start : {1, 3, 5}) {
        // The list is one longer than the table. With 4 rows its size is 5, so start 5 is reported
        // here instead of being read past the end.
        if (start >= static_cast<int>(types.size()) || !types[start]) {
            Problem(name, start, "missionType", "no chain starts here");
            continue;
        }
        // A start row with the type of the row before it would merely lengthen that chain, and no
        // new one would begin.
        if (start > 1 && types[start] == types[start - 1]) Problem(name, start, "missionType", "continues the chain before it");
        startTypes.insert(static_cast<int>(*types[start]));
    }
    // The set drops repeats, so it holds fewer than three types if a start is missing or if, say,
    // rows 1 and 5 count the same thing.
    if (startTypes.size() != 3) Problem(name, "-", "missionType", "the chains at rows 1, 3 and 5 do not count three types");
}

// The table has a fixed layout of 12 types with 3 levels each, hence 36 rows. Type and level are
// worked out from the row id and compared with what the cells say.
void ContentChecker::AchievementLevelsAndRewards() {
    const zk::AchievementData& table = zk::AchievementData::Instance();
    const char* name = "AchievementData";
    if (table.GetDataRow() != 36) Problem(name, "-", "-", "has " + std::to_string(table.GetDataRow()) + " rows, not 36");
    for (int id : Ids(table.GetDataRow())) {
        // Row 8 gives 7 / 3 + 1 = 3 and 7 % 3 + 1 = 2, so it must be type 3 at level 2. Row 36
        // gives type 12 at level 3.
        const int type = (id - 1) / 3 + 1;
        const int level = (id - 1) % 3 + 1;
        const auto checkType = table.GetCheckType(id);
        if (!checkType || static_cast<int>(*checkType) != type) Problem(name, id, "CheckType", "not " + std::to_string(type));
        if (table.GetLevel(id) != level) Problem(name, id, "Level", "not " + std::to_string(level));
        // Types 4 to 7 must not be cumulative; the types on either side of them must be.
        const bool cumulative = type <= 3 || type >= 8;
        if (table.ReadBool("IsCumulative", id) != cumulative)
            Problem(name, id, "IsCumulative", cumulative ? "a count of events must be cumulative" : "a total must not be cumulative");
        if (table.GetTargetNum(id) < 1) Problem(name, id, "TargetNum", "below 1");
        // Above level 1 the previous row belongs to the same type, so the targets can be compared.
        // The first level of a type may start below the last level of the type before it.
        if (level > 1 && table.GetTargetNum(id) <= table.GetTargetNum(id - 1)) Problem(name, id, "TargetNum", "not above the level before");
        const std::vector<int> rewards = table.GetRewardId(id);
        const std::vector<int> counts = table.GetRewardCount(id);
        if (rewards.empty()) Problem(name, id, "RewardId", "no reward");
        if (counts.size() != rewards.size()) Problem(name, id, "RewardCount", "not one amount per reward id");
        for (int reward : rewards)
            if (!RewardExists(reward)) Problem(name, id, "RewardId", "reward " + std::to_string(reward) + " does not exist");
        for (int count : counts)
            if (count < 1) Problem(name, id, "RewardCount", "an amount below 1");
        if (!SpriteExists(table.GetIconName(id)))
            Problem(name, id, "IconName", "sprite \"" + table.GetIconName(id) + "\" does not exist");
    }
}

// Passes on the answer of zk::IsItemType, so the set of valid values stays defined in one place.
bool ContentChecker::IsItemTypeValue(int value) { return zk::IsItemType(value); }

}  // namespace zk::content
