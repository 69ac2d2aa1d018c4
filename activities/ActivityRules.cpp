/*
 * Decides what the local reward activities have earned, pays it into the player record, and
 * handles material conversion and the egg exchange with its server calls. The flags and counts
 * live in PlayerData, while thresholds and awards come from the tables, so the screens hold no
 * reward state of their own. Play score and envelopes follow one path: a state query first
 * promotes what has been earned and stores it, then the take function repeats that query before it
 * pays. True gifts and the server setup instead work through two chained requests, the second sent
 * from the reply to the first.
 */
#include "activities/ActivityRules.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "activities/ActivityServer.h"
#include "activities/ActivitySwitches.h"
#include "engine/core/Log.h"
#include "engine/resources/Parse.h"
#include "player/PlayerData.h"
#include "tables/RewardData.h"

namespace zk {
namespace {

PlayerData& Player() { return PlayerData::Instance(); }

// The reward id is translated to an item type through RewardData; an id without one adds nothing.
void AddReward(int rewardId, int count) {
    if (std::optional<ItemType> type = RewardData::Instance().GetItemType(rewardId)) Player().AddItemNum(*type, count);
}

}  // namespace

// The tests run in order and the first match wins. 168 also ends in 8, so its test must come
// before the plain 8: 1168 gives OneSixEight and 1178 gives Eight, while 170 gives nothing.
std::optional<LuckyNumbersType> LuckyNumberFor(int metres) {
    if (metres < 0) return std::nullopt;
    if (metres % 10 == 1) return LuckyNumbersType::One;
    if (metres % 10 == 6) return LuckyNumbersType::Six;
    if (metres % 1000 == 168) return LuckyNumbersType::OneSixEight;
    if (metres % 10 == 8) return LuckyNumbersType::Eight;
    return std::nullopt;
}

bool GetLuckyNumberState(LuckyNumbersType type) {
    switch (type) {
        case LuckyNumbersType::One: return Player().GetLuckyNumbersOneState();
        case LuckyNumbersType::Six: return Player().GetLuckyNumbersSixState();
        case LuckyNumbersType::Eight: return Player().GetLuckyNumbersEightState();
        case LuckyNumbersType::OneSixEight: return Player().GetLuckyNumbersOneSixEightState();
    }
    // Reached only for a value outside the four named types, which counts as not ready.
    return false;
}

void SetLuckyNumberState(LuckyNumbersType type, bool ready) {
    switch (type) {
        case LuckyNumbersType::One: Player().SetLuckyNumbersOneState(ready); break;
        case LuckyNumbersType::Six: Player().SetLuckyNumbersSixState(ready); break;
        case LuckyNumbersType::Eight: Player().SetLuckyNumbersEightState(ready); break;
        case LuckyNumbersType::OneSixEight: Player().SetLuckyNumbersOneSixEightState(ready); break;
    }
}

void UnlockLuckyNumber(float distance) {
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (!ActivitySwitches::IsOpenLuckyNumbersActivity() || !(distance >= 0.0f)) return;
    // The cap keeps the cast within the range of int, where a larger float would be undefined. The
    // fraction is dropped, so 168.9 counts as 168.
    const int metres = static_cast<int>(std::min(distance, 2.0e9f));
    if (std::optional<LuckyNumbersType> type = LuckyNumberFor(metres)) SetLuckyNumberState(*type, true);
}

// Walks the list adding up probabilities. With 0.2, 0.5, 0.3 and r = 0.6 the sums are 0.2, then
// 0.7, so index 1 is drawn.
std::optional<int> SmashDrawIndex(const std::vector<AwardItemStruct>& items, float r, int previous) {
    if (items.empty()) return std::nullopt;
    float running = 0.0f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        running += items[i].probability;
        // A prize with no weight cannot be drawn, but its probability still counts in the sum, so
        // a draw falling in its part goes to the next prize that has weight.
        if (items[i].weight > 0 && r <= running) return static_cast<int>(i);
    }
    // The previous index is checked against this list, since it may come from a longer one.
    if (previous >= 0 && previous < static_cast<int>(items.size())) return previous;
    return std::nullopt;
}

// Reports the current stage and stores the earned flag when the score has passed its threshold.
// TakePlayScore, the badge count and the screen all ask here, so they agree on what can be taken.
PlayScoreView RefreshPlayScore() {
    PlayScoreView view;
    PlayerData& p = Player();
    // The stored stage is held within 1 to kStages, so it is always a usable table row.
    view.stage = std::clamp(p.GetGamePlayingActivityStage(), 1, GamePlayingActivityData::kStages);
    view.allTaken = p.GetGamePlayingActivityAllAchievie();
    // When all is taken or the activity is off, canTake stays false and nothing is written.
    if (view.allTaken || !ActivitySwitches::IsOpenGamePlayingActivity()) return view;
    // The score must exceed the threshold; equalling it is not enough. Once the flag is stored,
    // the score is not compared again for this stage.
    if (!p.GetGamePlayingActivityAchievie() &&
        p.GetGamePlayingActivityScore() > GamePlayingActivityData::Instance().GetScore(view.stage))
        p.SetGamePlayingActivityAchievie(true);
    view.canTake = p.GetGamePlayingActivityAchievie();
    return view;
}

bool TakePlayScore() {
    const PlayScoreView view = RefreshPlayScore();
    if (!view.canTake) return false;
    PlayerData& p = Player();
    const GamePlayingActivityData& table = GamePlayingActivityData::Instance();
    p.AddItemNum(static_cast<ItemType>(table.GetAwardType(view.stage)), table.GetAwardCount(view.stage));
    // The last stage has no successor, so allTaken closes the activity. Earlier stages move on and
    // clear the flag: after stage 2 is paid, the next refresh compares against stage 3. The score
    // itself is not reduced, so a high one can make the next stage ready at once.
    if (view.stage >= GamePlayingActivityData::kStages) {
        p.SetGamePlayingActivityAchievie(true);
        p.SetGamePlayingActivityAllAchievie(true);
    } else {
        p.SetGamePlayingActivityStage(view.stage + 1);
        p.SetGamePlayingActivityAchievie(false);
    }
    return true;
}

void AddPlayScore(int score) {
    if (!ActivitySwitches::IsOpenGamePlayingActivity() || score <= 0) return;
    PlayerData& p = Player();
    // The sum is made in long long because two large ints could overflow. For example, 2147483600
    // + 100 is stored as 2147483647.
    const long long total = static_cast<long long>(p.GetGamePlayingActivityScore()) + score;
    p.SetGamePlayingActivityScore(static_cast<int>(std::min<long long>(total, 0x7fffffff)));
}

// Keeps three parallel lists in the player record: target level, ready state and taken flag,
// matched by index. RedEnvelopeState calls this before each lookup, so the lists exist by then and
// a run that finds nothing new writes nothing.
void InitRedEnvelopes() {
    PlayerData& p = Player();
    const ClearanceRedPaperData& table = ClearanceRedPaperData::Instance();
    // Lists never stored start out empty, so the first run adds a place for each distinct level.
    std::vector<int> ids = p.GetClearanceRedIds().value_or(std::vector<int>{});
    std::vector<int> state = p.GetClearanceRedState().value_or(std::vector<int>{});
    std::vector<int> taken = p.GetClearanceRedAlreadyIsGet().value_or(std::vector<int>{});
    // Rows added to the table after the first opening get their own place at the end, so an
    // edit of the table never moves a reward already taken onto another envelope.
    bool changed = !p.GetClearanceRedInit();
    for (int id = 1; id <= table.GetDataRow(); ++id) {
        const int level = engine::ParseInt(table.GetTargetLevel(id)).value_or(0);
        // A level already stored keeps its place, and rows with the same target level share one.
        if (std::find(ids.begin(), ids.end(), level) != ids.end()) continue;
        ids.push_back(level);
        changed = true;
    }
    // The new places start as not ready and not taken, which keeps all three lists the same
    // length.
    state.resize(ids.size(), 0);
    taken.resize(ids.size(), 0);
    if (!changed) return;
    p.SetClearanceRedIds(ids);
    p.SetClearanceRedState(state);
    p.SetClearanceRedAlreadyIsGet(taken);
    p.SetClearanceRedInit(true);
}

namespace {

// Turns a table id into a position in the stored lists by target level. With stored levels 5, 10,
// 20, a row that targets 10 gives index 1, whatever its id.
std::optional<int> EnvelopeIndex(int id) {
    const int level = engine::ParseInt(ClearanceRedPaperData::Instance().GetTargetLevel(id)).value_or(0);
    const std::vector<int> ids = Player().GetClearanceRedIds().value_or(std::vector<int>{});
    auto it = std::find(ids.begin(), ids.end(), level);
    if (it == ids.end()) {
        engine::Log::Error("ClearanceRedPaper: row " + std::to_string(id) + " targets level " + std::to_string(level) +
                           ", which the stored envelopes do not hold");
        return std::nullopt;
    }
    return static_cast<int>(it - ids.begin());
}

}  // namespace

// Taken is tested first, so a paid envelope can never read as ready again. Next comes the stored
// ready flag, and last the player's level.
EnvelopeState RedEnvelopeState(int id) {
    InitRedEnvelopes();
    const std::optional<int> index = EnvelopeIndex(id);
    if (!index) return EnvelopeState::Waiting;
    PlayerData& p = Player();
    if (p.GetClearanceRedAlreadyIsGet(*index) == 1) return EnvelopeState::Taken;
    const int level = engine::ParseInt(ClearanceRedPaperData::Instance().GetTargetLevel(id)).value_or(0);
    if (p.GetClearanceRedState(*index) != 0) return EnvelopeState::Ready;
    // The target level must be behind the player: a target of 10 becomes ready at current level
    // 11. The result is stored, so later queries return from the flag above.
    if (level < p.GetCurrentChallengeLevel()) {
        p.SetClearanceRedState(*index, 1);
        return EnvelopeState::Ready;
    }
    return EnvelopeState::Waiting;
}

bool TakeRedEnvelope(int id) {
    if (!ActivitySwitches::IsOpenClearanceRedPaper() || RedEnvelopeState(id) != EnvelopeState::Ready) return false;
    // Ready is returned only after the same lookup succeeded, so the index holds a value when it
    // is used below.
    const std::optional<int> index = EnvelopeIndex(id);
    const ClearanceRedPaperData& table = ClearanceRedPaperData::Instance();
    const std::vector<int> types = table.GetAwardType(id);
    const std::vector<int> counts = table.GetAwardCount(id);
    // Pays the pairs that have both a type and a count; extra entries in the longer list are
    // ignored.
    for (std::size_t k = 0; k < types.size() && k < counts.size(); ++k)
        Player().AddItemNum(static_cast<ItemType>(types[k]), counts[k]);
    Player().SetClearanceRedState(*index, 0);
    // The taken mark is what stops a second payment. The cleared ready flag alone would be set
    // again by the next state query, as the level is still passed.
    Player().SetClearanceRedAlreadyIsGet(*index, 1);
    return true;
}

// Needs a known material, a known target item, a need above 0 and enough in stock. ConvertRow
// relies on this when it reads both item types without testing them.
bool CanConvertRow(int id, const ConvertCenterData& table) {
    const std::optional<ItemType> material = table.GetFruitItemType(id);
    const int need = table.GetMaterialCount(id);
    return material && table.GetItemType(id) && need > 0 && Player().GetItemNum(*material) >= need;
}

bool ConvertRow(int id, const ConvertCenterData& table) {
    // Tested apart from CanConvertRow so that a faulty table row is logged, while a plain lack of
    // material is refused quietly.
    if (table.GetMaterialCount(id) <= 0) {
        engine::Log::Error(table.GetFileName() + ": row " + std::to_string(id) + " needs no material; refused");
        return false;
    }
    if (!CanConvertRow(id, table)) return false;
    Player().ReduceItemNum(*table.GetFruitItemType(id), table.GetMaterialCount(id));
    Player().AddItemNum(*table.GetItemType(id), 1);
    return true;
}

int ConvertibleRowCount() {
    int count = 0;
    for (int id = 1; id <= ConvertCenterData::Instance().GetDataRow(); ++id) count += CanConvertRow(id) ? 1 : 0;
    return count;
}

// An ordinary offer needs just the eggs. A true gift also needs the server's permission for its
// award, the activity enabled, a user state of -1, stock left, and not having been taken.
bool OfferExchangeable(const ExchangeActivityData::DataStruct& offer, int eggs, const ExchangeActivityData& state) {
    if (eggs < offer.price) return false;
    if (!offer.isTrueGift) return true;
    // Award ids count from 1 and the server's list from 0, so award 3 reads entry 2.
    const bool serverAllows = state.GetServerProbability(offer.awardId - 1) >= 1 && state.bActivityEnabled &&
                              state.iUserState == -1;
    return serverAllows && offer.rest >= 1 && !offer.isGet;
}

int ExchangeBadgeCount() {
    ExchangeActivityData& data = ExchangeActivityData::Instance();
    const int eggs = Player().GetItemNum(ItemType::ColorEgg);
    int count = 0;
    // The extra isGet test matters for ordinary offers, since OfferExchangeable does not look at
    // it for them.
    for (const auto& offer : data.GetItemList()) count += (OfferExchangeable(offer, eggs, data) && !offer.isGet) ? 1 : 0;
    return count;
}

namespace {

// Splits at the first star: "12*3" gives 12 and 3. Without a star, or when either side is not a
// number, there is no award.
std::optional<std::pair<int, int>> SplitAward(const std::string& award) {
    const auto star = award.find('*');
    if (star == std::string::npos) return std::nullopt;
    auto id = engine::ParseInt(award.substr(0, star));
    auto count = engine::ParseInt(award.substr(star + 1));
    if (!id || !count) return std::nullopt;
    return std::make_pair(*id, *count);
}

}  // namespace

std::optional<std::pair<int, int>> ExchangeOrdinary(const ExchangeActivityData::DataStruct& offer) {
    if (offer.isTrueGift || Player().GetItemNum(ItemType::ColorEgg) < offer.price) return std::nullopt;
    // The award text is read before anything changes hands, so a malformed one costs no eggs.
    const auto award = SplitAward(offer.award);
    if (!award) {
        engine::Log::Error("ExchangeActivityData: Item" + std::to_string(offer.awardId) +
                           "/Award is not \"reward id*count\"");
        return std::nullopt;
    }
    AddReward(award->first, award->second);
    Player().ReduceItemNum(ItemType::ColorEgg, offer.price);
    ExchangeActivityData::Instance().SetItemData(offer);
    return award;
}

// Checks locally, posts the award, then posts the user's details. Eggs are taken in the second
// reply, so a failure at either step leaves them alone. Each path ends in finish, and a local
// failure calls it before this function returns.
void ClaimTrueGift(const ExchangeActivityData::DataStruct& offer, std::function<void(bool)> done) {
    ExchangeActivityData& data = ExchangeActivityData::Instance();
    // Lets callers pass an empty done, and is copied into both replies so that it lasts as long as
    // they do.
    auto finish = [done](bool ok) {
        if (done) done(ok);
    };
    if (!offer.isTrueGift || offer.isGet || Player().GetItemNum(ItemType::ColorEgg) < offer.price ||
        !data.bActivityEnabled) {
        finish(false);
        return;
    }
    auto award = engine::json::Parse(data.awardInfoData);
    auto user = engine::json::Parse(data.userInfoData);
    if (!award || !user) {
        engine::Log::Error("ExchangeActivityData: request template is not JSON");
        finish(false);
        return;
    }
    (*award)["AwardID"] = offer.awardId;
    (*user)["AwardID"] = offer.awardId;
    (*user)["PhoneNum"] = Player().GetPhoneNumber();
    // The replies can arrive after the caller's offer is gone, so they work from copies of the id
    // and price.
    const int awardId = offer.awardId;
    const int price = offer.price;
    const engine::json::Value userBody = *user;
    ActivityRequests::Get().Send(UrlType::PostAwardInfoUrl, *award, [awardId, price, userBody, finish](const ActivityReply& reply) {
        ExchangeActivityData& data = ExchangeActivityData::Instance();
        data.bSaveAwardSuccessful = ReplyFlag(reply, "SaveSuccessful");
        if (!data.bSaveAwardSuccessful) {
            finish(false);
            return;
        }
        // Sent only when the award was saved, so a refused award sends no phone number.
        ActivityRequests::Get().Send(UrlType::PostUserInfoUrl, userBody, [awardId, price, finish](const ActivityReply& reply) {
            ExchangeActivityData& data = ExchangeActivityData::Instance();
            data.bSaveUserInfoSuccessful = ReplyFlag(reply, "Successful");
            if (!data.bSaveUserInfoSuccessful) {
                finish(false);
                return;
            }
            ExchangeActivityData::DataStruct taken;
            taken.awardId = awardId;
            taken.isGet = true;
            data.SetItemData(taken);
            PlayerData::Instance().ReduceItemNum(ItemType::ColorEgg, price);
            // The offer is marked and the eggs are taken before saving, so the stored record holds
            // both.
            data.SaveData();
            finish(true);
        });
    });
}

// Asks first whether the activities are on, then for the user's state. The replies hold state by
// reference, so it must outlive both; done runs after whichever reply comes last.
void InitFromServer(ExchangeActivityData& state, std::function<void()> done) {
    ActivityRequests::Get().Send(UrlType::PostPhoneInfoUrl, engine::json::Value::object(), [&state, done](const ActivityReply& reply) {
        state.bActivityEnabled = ReplyFlag(reply, "ActivityEnabled");
        if (!state.bActivityEnabled) {
            // With the activities off the second request is not made, so the user state is set to
            // 1 here, which OfferExchangeable rejects.
            state.iUserState = 1;
            if (done) done();
            return;
        }
        // A template that does not parse is replaced by an empty object, and the request still
        // goes out.
        auto part = engine::json::Parse(state.activityTypeData).value_or(engine::json::Value::object());
        ActivityRequests::Get().Send(UrlType::GetUserStateUrl, part, [&state, done](const ActivityReply& reply) {
            // A reply without the field reads as 1, so a failed answer does not open the true
            // gifts.
            state.iUserState = engine::json::GetInt(reply.body, "UserEnabled", 1);
            const engine::json::Value* list = engine::json::Find(reply.body, "Probability");
            // The list is replaced only for state -1 with an array in the reply; otherwise the
            // earlier values stay. An entry that is not a number becomes 0, which refuses that
            // gift and keeps later entries at their positions.
            if (state.iUserState == -1 && list && list->is_array()) {
                state.iArrServerProbability.clear();
                for (const auto& v : *list) state.iArrServerProbability.push_back(engine::json::AsInt(v).value_or(0));
            }
            engine::Log::Info("iUserState: " + std::to_string(state.iUserState));
            if (done) done();
        });
    });
}

}  // namespace zk
