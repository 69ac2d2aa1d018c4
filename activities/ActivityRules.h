#pragma once
// The rules of the local reward activities over the player record, apart from their screens.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "activities/ActivityTables.h"
#include "player/ExchangeActivityData.h"

namespace zk {

// Lucky numbers: which prize an endless run of d whole metres unlocks (the 168 test before the 8
// test, so both can be earned), and setting its flag.
std::optional<LuckyNumbersType> LuckyNumberFor(int metres);
bool GetLuckyNumberState(LuckyNumbersType type);
void SetLuckyNumberState(LuckyNumbersType type, bool ready);
// Called with the distance of a finished endless run; nothing when the activity is off.
void UnlockLuckyNumber(float distance);

// The smash egg's draw: the prize whose running probability first reaches r in [0, 1]; the
// previous index when rounding leaves none; nothing for an empty list.
std::optional<int> SmashDrawIndex(const std::vector<AwardItemStruct>& items, float r, int previous);

// Play-score activity: the stage's threshold, whether its reward can be taken, taking it.
struct PlayScoreView {
    int stage = 1;          // 1..4, the stage whose reward is next
    bool canTake = false;
    bool allTaken = false;
};
PlayScoreView RefreshPlayScore();
// Pays the current stage once; false when nothing can be taken.
bool TakePlayScore();
// Adds a finished race's score while the activity is on.
void AddPlayScore(int score);

// Level-clear red envelopes, looked up by the envelope's target level.
enum class EnvelopeState { Waiting, Ready, Taken };
void InitRedEnvelopes();
// The state of table row `id`; a target level missing from the stored list is logged and reads
// as Waiting.
EnvelopeState RedEnvelopeState(int id);
// Pays row `id` once; false when it is not ready.
bool TakeRedEnvelope(int id);

// Conversion centre: one material lot for one target item; refused for a row that needs 0.
bool ConvertRow(int id, const ConvertCenterData& table = ConvertCenterData::Instance());
bool CanConvertRow(int id, const ConvertCenterData& table = ConvertCenterData::Instance());
int ConvertibleRowCount();

// Colour-egg exchange.
// Whether the row can be exchanged now (the same test for the row and the badge).
bool OfferExchangeable(const ExchangeActivityData::DataStruct& offer, int eggs, const ExchangeActivityData& state);
int ExchangeBadgeCount();
// An ordinary offer: pays the reward, takes the eggs. Returns the reward id and count paid.
std::optional<std::pair<int, int>> ExchangeOrdinary(const ExchangeActivityData::DataStruct& offer);
// A true gift: sends the award and the phone number; on a saved reply to both the eggs are
// taken, the offer marked taken and the record saved. `done` gets whether it went through.
void ClaimTrueGift(const ExchangeActivityData::DataStruct& offer, std::function<void(bool)> done);
// Asks the server whether the activities are on and for the player's state and permissions.
void InitFromServer(ExchangeActivityData& state, std::function<void()> done = {});

}  // namespace zk
