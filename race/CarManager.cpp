/*
 * Runs one race from setup to result. SetUp turns the selection into a hero id, an opponent list
 * and a mode, checks the numbers, then has CreateCars fill the slots and SetUpMode derive the
 * distance and time limits, in that order. From then on FixedUpdate advances the race clock,
 * applies the rule of the mode, and refreshes the chaser tip and the opponents' top speeds. The
 * rules compare the cars' moveLen, their distance along the track, and report through EndFor or
 * TimeUp. CreateCars puts the player at index 0 of carMoveList and propConList, which run in
 * parallel, so loops over opponents start at 1.
 */
#include "race/CarManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/PoolManager.h"
#include "foundation/IDTool.h"
#include "engine/anim/Animator.h"
#include "race/AnimatorManager.h"
#include "race/MechaAnimatorManager.h"
#include "race/ModelAnimatorController.h"
#include "race/PropState.h"
#include "race/RaceEvents.h"
#include "player/GameData.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/OpponenetCarControl.h"
#include "race/PlayerCarControl.h"
#include "player/RaceSelection.h"
#include "race/RoadPathManager.h"
#include "tables/GameLevelData.h"
#include "tables/LevelData.h"
#include "tables/ModelData.h"
#include "tables/SelfLocalGameLevelData.h"
#include "tables/WuJingScenepathData.h"

namespace zk {

using CarHandle = engine::Handle<CarMove>;

// A car under a hidden parent counts as out too, since the whole chain above it must be active.
// Having crossed the finish line does not take a car out.
bool IsInRace(const CarMove& car) {
    const engine::GameObject* owner = car.gameObject();
    return owner && !owner->IsDestroyed() && owner->activeInHierarchy();
}

// Returns false so that a setup step can log, store the reason and leave in one statement.
bool CarManager::Fail(std::string message) {
    lastError_ = std::move(message);
    engine::Log::Error(lastError_);
    return false;
}

// The flag is raised on entry to SetUp, so a setup that was called earlier and failed is not tried
// again here.
void CarManager::Start() {
    if (!setUpTried_) SetUp();
}

void CarManager::OnDestroy() {
    LeaveInstance();
}

// An early return leaves isStart unset, and FixedUpdate then does nothing, so a half-built race
// never reaches the mode rules.
bool CarManager::SetUp() {
    setUpTried_ = true;
    // Checked before anything else because the race distance is a multiple of the track length;
    // with a length of 0 every car at or past 0 would count as finished on the first step.
    RoadPathManager* road = RoadPathManager::Instance();
    if (!road || !road->IsValid())
        return Fail("CarManager: the race has no usable track" +
                    (road && !road->lastError().empty() ? ": " + road->lastError() : std::string()));
    // A test race skips this block and runs with the hero, opponents, mode and level already set
    // in the fields.
    if (!isTest) {
        const RaceSelection selection = RaceSelection::Current();
        playerCarID = selection.modelId;
        if (selection.endless) {
            gameLevelModel = GameLevelModel::WuJing;
            const int level = IDTool::GetModelLevel(playerCarID);
            opponnetCarIDList.clear();
            // Builds five ids of the player's own level, one per hundred: level 3 gives 103, 203,
            // 303, 403 and 503. CreateCars later drops those whose model type equals the player's.
            for (int type = 1; type <= 5; ++type) opponnetCarIDList.push_back(level + 100 * type);
        } else {
            curLevel = selection.level;
            GameLevelData& levels = GameLevelData::Instance();
            const std::string id = std::to_string(curLevel);
            if (!levels.HasProperty("GameLevelModel", id))
                return Fail("CarManager: no level " + id + " in " + levels.GetFileName());
            const std::string& modeName = levels.GetGameLevelModel(curLevel);
            const std::optional<GameLevelModel> mode = ParseGameLevelModel(modeName);
            // The endless mode is refused from a level row because it is chosen by the selection's
            // endless flag alone, and SetUpMode reads no laps for it.
            if (!mode || *mode == GameLevelModel::WuJing)
                return Fail("CarManager: level " + id + " has an unknown game mode \"" + modeName + "\"");
            gameLevelModel = *mode;
            opponnetCarIDList = levels.GetOpponentList(curLevel);
            // These two distances steer BalanceSpeeds. Endless and test races keep the values the
            // fields already hold.
            aheadSpeedDownDis = LevelData::Instance().GetAheadDis(curLevel);
            lastSpeedUpDis = LevelData::Instance().GetLastDis(curLevel);
        }
    }
    if (!playerCarTrans) return Fail("CarManager: the scene has no player car slot (template Cars/PlayerCar)");
    // Runs before CreateCars so that a bad table row stops the setup before any model is spawned.
    if (!CheckNumbers()) return false;
    CreateCars();
    SetUpMode();
    isStart = true;
    return true;
}

// CheckNumbers and SetUpMode both ask here, so the lap count that was checked is the one that is
// raced, whichever table the test flag selects.
int CarManager::LapsOfLevel() const {
    if (isTestSelfLocalLevelData) return SelfLocalGameLevelData::Instance().GetCircleCount(curLevel);
    return GameLevelData::Instance().GetCircleCount(curLevel);
}

// A lap count below 1 would end the race at once as a win, and a speed that is not a positive
// finite number would leave a car standing until the time cap.
bool CarManager::CheckNumbers() {
    if (gameLevelModel != GameLevelModel::WuJing && LapsOfLevel() < 1)
        return Fail("CarManager: level " + std::to_string(curLevel) + " has a lap count below 1 (column CircleCount)");
    ModelData& models = ModelData::Instance();
    // The finite test is needed for infinity, which would pass the comparison with 0; NaN fails
    // that comparison anyway.
    auto usable = [](float speed) { return std::isfinite(speed) && speed > 0.0f; };
    if (!usable(models.GetRunSpeed(playerCarID)))
        return Fail("CarManager: hero " + std::to_string(playerCarID) +
                    " has no positive finite speed (Data/ModelData column RunSpeed)");
    const int playerType = IDTool::GetModelType(playerCarID);
    // Opponents of the player's type are not checked because CreateCars skips them, so a bad speed
    // there does no harm to this race.
    for (int id : opponnetCarIDList)
        if (IDTool::GetModelType(id) != playerType && !usable(models.GetOppRunSpeed(id)))
            return Fail("CarManager: opponent hero " + std::to_string(id) +
                        " has no positive finite speed (Data/ModelData column OppRunSpeed)");
    return true;
}

// The hero and mecha models come from the characters pool by the hero table's names; a model
// whose template cannot be built (logged by the template) is an empty node of that name, so the
// car keeps its structure and the race still runs.
engine::GameObject* CarManager::SpawnModel(const std::string& name, engine::GameObject& slot) {
    engine::GameObject* model = nullptr;
    if (name.empty())
        engine::Log::Warning("CarManager: a hero without a model name in " + ModelData::Instance().GetFileName());
    else
        model = engine::Pools().Get(characterPool).Spawn("Characters/" + name, &slot);
    // Catches both an empty name and a spawn that returned nothing, so callers can use the result
    // without a null check.
    if (!model) {
        model = engine::GameObject::Create(name.empty() ? "Model" : name);
        model->transform().SetParent(&slot.transform(), false);
    }
    // Position and rotation are set on each spawn because a pooled model may still carry those of
    // an earlier use; a slip, for one, turns the hero model. The quaternion is the identity, w
    // first.
    model->transform().SetLocalPosition(carBackOffset);
    model->transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    return model;
}

// Hangs both bodies of a hero under one slot, the hero shown and the mecha hidden, and gives
// PropState a handle to each. The slot's own transform stays with CarMove, so these models can be
// turned or swapped without disturbing the car's path. props may be null.
void CarManager::PlaceModels(engine::GameObject& slot, int heroId, CarMove& car, PropState* props) {
    ModelData& models = ModelData::Instance();
    engine::GameObject* hero = SpawnModel(models.GetPrefabName(heroId), slot);
    hero->transform().SetLocalScale(carScale);
    engine::GameObject* mecha = SpawnModel(models.GetMechaPrefabName(heroId), slot);
    mecha->transform().SetLocalScale(engine::Vec3(1.0f));
    mecha->SetActive(false);
    AnimatorManager* heroAnim = hero->GetComponent<AnimatorManager>();
    if (heroAnim) {
        heroAnim->Init();
        heroAnim->Setting();
    }
    car.animManager = engine::Handle<AnimatorManager>(heroAnim);
    car.mechaAnimManager = engine::Handle<MechaAnimatorManager>(mecha->GetComponent<MechaAnimatorManager>());
    // Bound now rather than at the first change into the mecha, in the middle of the race.
    if (MechaAnimatorManager* mechaAnim = car.mechaAnimManager.Get())
        if (mecha->GetComponentInChildren<engine::Animator>(true)) mechaAnim->Init();
    // The mecha was hidden above, so the child lookups pass true to take in inactive objects.
    if (ModelAnimatorController* clips = mecha->GetComponentInChildren<ModelAnimatorController>(true))
        if (clips->GetComponent<engine::Animator>()) clips->PrepareClips();
    if (props) {
        props->carTrans = engine::Handle<engine::GameObject>(hero);
        props->shapeShiftTrans = engine::Handle<engine::GameObject>(mecha);
    }
}

// Fills the player's slot first, then one slot per accepted opponent. Each push to carMoveList is
// matched by one to propConList, with an empty handle where a slot has no PropState, so an index
// means the same car in both.
void CarManager::CreateCars() {
    carMoveList.clear();
    propConList.clear();

    engine::GameObject* playerSlot = playerCarTrans.Get();
    playerSlot->transform().SetLocalScale(engine::Vec3(1.0f));
    CarMove* player = playerSlot->GetComponent<CarMove>();
    if (!player) player = playerSlot->AddComponent<CarMove>();
    PropState* playerProps = playerSlot->GetComponent<PropState>();
    PlaceModels(*playerSlot, playerCarID, *player, playerProps);
    // Must come before SetDataById, which picks the player's or the opponents' speed columns by
    // this flag.
    player->isPlayer = true;
    player->SetDataById(playerCarID);
    carMoveList.emplace_back(player);
    propConList.emplace_back(playerProps);
    if (PlayerCarControl* control = playerSlot->GetComponent<PlayerCarControl>())
        control->Init();
    else
        player->StartRun();

    // All slots are hidden first, and only those that receive an opponent are shown again, so an
    // unused one does not stand on the grid.
    for (auto& slot : opponentCarTrans)
        if (slot) slot->SetActive(false);
    const int playerType = IDTool::GetModelType(playerCarID);
    const bool duel = gameLevelModel == GameLevelModel::DualMeet;
    // Capped at 4 because kSlotOffsets has four entries; further slots in the scene are not used.
    const int slotCount = std::min<int>(static_cast<int>(opponentCarTrans.size()), 4);
    int nextSlot = 0;
    for (int id : opponnetCarIDList) {
        if (IDTool::GetModelType(id) == playerType) continue;
        // A duel uses the third slot, at offset 9. Otherwise the slots fill in order, at -18, -9,
        // 9 and 18, and a skipped opponent leaves no gap because nextSlot moves only after a car
        // is placed.
        const int slotIndex = duel ? 2 : nextSlot;
        // A list longer than the slots stops at the last one.
        if (slotIndex >= slotCount) {
            engine::Log::Warning("CarManager: more opponents than start slots; opponent " + std::to_string(id) +
                                 " and later ones do not race");
            break;
        }
        engine::GameObject* slot = opponentCarTrans[slotIndex].Get();
        if (!slot) break;
        slot->SetActive(true);
        slot->transform().SetLocalScale(engine::Vec3(1.0f));
        CarMove* car = slot->GetComponent<CarMove>();
        if (!car) car = slot->AddComponent<CarMove>();
        PropState* props = slot->GetComponent<PropState>();
        PlaceModels(*slot, id, *car, props);
        car->isPlayer = false;
        // Set before the car is started, since StartRun places it on the track at this offset.
        car->xOffset = kSlotOffsets[slotIndex];
        car->SetDataById(id);
        carMoveList.emplace_back(car);
        propConList.emplace_back(props);
        if (OpponenetCarControl* driver = slot->GetComponent<OpponenetCarControl>())
            driver->Init();
        else
            car->StartRun();
        // A duel has one opponent: the first in the list whose type differs from the player's.
        if (duel) break;
        nextSlot = slotIndex + 1;
    }
}

// Needs the filled carMoveList, because the mode lists are copies of it and the player's handle is
// its first entry.
void CarManager::SetUpMode() {
    // Room for every car in the lists a rank question fills mid-race.
    sortCarList.reserve(carMoveList.size());
    targetCarList.reserve(carMoveList.size());
    playerCarMove = carMoveList.empty() ? CarHandle() : carMoveList.front();
    RoadPathManager* road = RoadPathManager::Instance();
    const float pathLen = road ? road->pathLen : 0.0f;
    int useTime = 0;
    // The endless route sets no level, so it has no level row to read the laps from.
    if (gameLevelModel != GameLevelModel::WuJing) {
        circleCount = LapsOfLevel();
        useTime = isTestSelfLocalLevelData ? SelfLocalGameLevelData::Instance().GetUseTime(curLevel)
                                           : GameLevelData::Instance().GetUseTime(curLevel);
    }
    switch (gameLevelModel) {
        case GameLevelModel::Rank:
        case GameLevelModel::DualMeet:
            // The finish lies at all laps laid end to end: a 1200 unit track with 3 laps gives
            // 3600, compared with a moveLen that does not wrap at the lap line.
            totalPathLen = pathLen * static_cast<float>(circleCount);
            rankTempList = carMoveList;
            rankFinalList.clear();
            // Cars move across as they finish, mid-race: the room is made now.
            rankFinalList.reserve(carMoveList.size());
            break;
        case GameLevelModel::Weedout:
            // Here the level's time is the length of one round, and totalUseTime is the deadline
            // of the current round, not of the race.
            weedoutTime = static_cast<float>(useTime);
            weedoutCircleCount = 1.0f;
            totalUseTime = weedoutTime;
            weedoutCarList = carMoveList;
            break;
        case GameLevelModel::LimitTime:
            totalUseTime = static_cast<float>(useTime);
            totalPathLen = pathLen * static_cast<float>(circleCount);
            break;
        case GameLevelModel::WuJing:
            totalUseTime = WuJingScenepathData::Instance().GetInitTime(road ? road->wujinPathId : 1);
            // In the endless mode this is the next checkpoint, which WuJingRule moves on by one
            // route length at each crossing.
            totalPathLen = pathLen;
            break;
    }
}

// The clock advances before the rule runs, so the rule judges the time with this step included. A
// pause or isFinish stops the clock together with everything else; on the step that sets isFinish,
// the tip and the balancing still run once.
void CarManager::FixedUpdate() {
    if (CarMove::RacePaused() || !isStart || isFinish) return;
    playerUseTime += engine::Time::deltaTime();
    switch (gameLevelModel) {
        case GameLevelModel::Rank: RankRule(false); break;
        case GameLevelModel::DualMeet: RankRule(true); break;
        case GameLevelModel::Weedout: WeedoutRule(); break;
        case GameLevelModel::LimitTime: LimitTimeRule(); break;
        case GameLevelModel::WuJing: WuJingRule(); break;
    }
    UpdateOpponentTips();
    BalanceSpeeds();
}

// Without a GameController the rank is stored directly, so a race can end without one. Setting
// isFinish is left to the calling rule.
void CarManager::EndFor(bool isWin) {
    if (GameController* controller = GameController::Instance())
        controller->FinishGame(isWin);
    else
        SetFinalRank();
}

void CarManager::TimeUp() {
    if (GameController* controller = GameController::Instance()) controller->Dead();
}

// Moves cars into the finishing order as they reach the race distance, and judges the player by
// his place in it. With minRank 3, a player who is second across gets position 2 and wins; in a
// duel only position 1 does. Cars crossing on the same step are placed in list order, and the
// player stands first in that list.
void CarManager::RankRule(bool duel) {
    // Finished cars leave the list; walking by index keeps the walk valid as they go.
    for (std::size_t i = 0; i < rankTempList.size();) {
        CarMove* car = rankTempList[i].Get();
        if (!car || car->moveLen < totalPathLen) {
            ++i;
            continue;
        }
        rankFinalList.push_back(rankTempList[i]);
        rankTempList.erase(rankTempList.begin() + static_cast<std::ptrdiff_t>(i));
        if (car == playerCarMove.Get()) {
            const int position = static_cast<int>(rankFinalList.size());
            // First place wins even when the level's missions set no rank (a missing mission row).
            EndFor(duel ? position == 1 : position <= std::max(minRank, 1));
        }
    }
    // The player's own finish does not set the flag here, so the other cars go on being placed
    // until the list is empty.
    if (rankTempList.empty()) isFinish = true;
}

void CarManager::LimitTimeRule() {
    CarMove* player = playerCarMove.Get();
    if (!player) return;
    // Distance is tested before time, so reaching the line on the very step the time runs out is a
    // win.
    if (player->moveLen >= totalPathLen) {
        isFinish = true;
        EndFor(true);
    } else if (playerUseTime > totalUseTime) {
        // Set before TimeUp, so that a Reborn called from within Dead would not have its cleared
        // flag overwritten.
        isFinish = true;
        TimeUp();
    }
}

// Removes the rearmost car at each deadline. With a round of 30 seconds cars go at 30, 60, 90 and
// so on, because the deadline moves by a fixed step and not from the current time.
void CarManager::WeedoutRule() {
    if (playerUseTime < totalUseTime) return;
    totalUseTime += weedoutTime;
    weedoutCircleCount += 1.0f;
    // The list size stands for "none found yet". After that the index refers to a live car, which
    // is why the comparison below follows it without a check. The comparison is strict, so of two
    // cars level at the back the earlier in the list goes.
    std::size_t lastIndex = weedoutCarList.size();
    for (std::size_t i = 0; i < weedoutCarList.size(); ++i) {
        const CarMove* car = weedoutCarList[i].Get();
        if (!car) continue;
        if (lastIndex == weedoutCarList.size() || car->moveLen < weedoutCarList[lastIndex]->moveLen) lastIndex = i;
    }
    if (lastIndex == weedoutCarList.size()) return;
    CarMove* last = weedoutCarList[lastIndex].Get();
    if (last == playerCarMove.Get()) {
        // The count still includes the player, so going out among the last three is a win: of five
        // cars, the first two rounds lose the race and the third wins it.
        EndFor(weedoutCarList.size() <= 3);
        isFinish = true;
        return;
    }
    // Only hidden and dropped from weedoutCarList. It stays in carMoveList, where IsInRace filters
    // it out, so the indices shared with propConList do not shift.
    last->gameObject()->SetActive(false);
    RaceEvents::carWeededOut.Invoke(last->carId);
    weedoutCarList.erase(weedoutCarList.begin() + static_cast<std::ptrdiff_t>(lastIndex));
    // The player's own elimination returned above, so the one car left is the player's.
    if (weedoutCarList.size() <= 1) {
        EndFor(true);
        isFinish = true;
    }
}

// Each crossing of the checkpoint sets a new deadline, counted from the current time, so time left
// over is not carried on. With a start allowance of 60, a reduction of 5 and a minimum of 30, the
// crossings grant 55, 50 and so on down to 30, and stay there. A crossing at 48 seconds with 55
// granted moves the deadline to 103.
void CarManager::WuJingRule() {
    CarMove* player = playerCarMove.Get();
    RoadPathManager* road = RoadPathManager::Instance();
    if (!player || !road) return;
    if (player->moveLen >= totalPathLen) {
        totalPathLen += road->pathLen;
        WuJingScenepathData& paths = WuJingScenepathData::Instance();
        const int id = road->wujinPathId;
        const float allowance = std::max(paths.GetInitTime(id) - paths.GetReduceTime(id) * wujinCircleCount,
                                         paths.GetMinTime(id));
        totalUseTime = playerUseTime + allowance;
        ++wujinCircleCount;
    } else if (playerUseTime > totalUseTime) {
        isFinish = true;
        TimeUp();
    }
}

// Cleared on each step and filled again only while a car in the race is strictly behind the
// player, so a tip does not outlast its chaser.
void CarManager::UpdateOpponentTips() {
    const CarMove* player = playerCarMove.Get();
    opponentTip.shown = false;
    if (!player) return;
    const CarMove* chaser = nullptr;
    float gap = 0.0f;
    for (std::size_t i = 1; i < carMoveList.size(); ++i) {
        const CarMove* car = carMoveList[i].Get();
        if (!car || !IsInRace(*car) || !(car->moveLen < player->moveLen)) continue;
        const float d = player->moveLen - car->moveLen;
        if (!chaser || d < gap) {
            chaser = car;
            gap = d;
        }
    }
    // The gap must lie strictly between 5 and tipsMinDistance. Offsets grow to the left, so with a
    // maxXOffset of 20 a chaser 5 units to the player's left gives -5 / 20 + 0.5 = 0.25, left of
    // the middle.
    if (chaser && gap > 5.0f && gap < tipsMinDistance)
        opponentTip = {true, chaser->carId, (player->xOffset - chaser->xOffset) / chaser->maxXOffset + 0.5f, gap};
}

// Runs on every 40th step and keeps opponents near the player. With the default values and a
// player at 1000 doing 60, a car beyond 1150 is capped at 40 and one short of 850 may do 130;
// those between return to their own top speed.
void CarManager::BalanceSpeeds() {
    if (++changeSpeedCal < 40) return;
    changeSpeedCal = 0;
    const CarMove* player = playerCarMove.Get();
    if (!player) return;
    for (std::size_t i = 1; i < carMoveList.size(); ++i) {
        CarMove* car = carMoveList[i].Get();
        if (!car) continue;
        if (car->moveLen > player->moveLen + aheadSpeedDownDis) {
            // A stopped player must not give a car ahead a negative top speed.
            car->maxSpeed = std::max(player->speed - speedUpChangeValue, 0.0f);
        } else if (car->moveLen < player->moveLen - lastSpeedUpDis) {
            car->maxSpeed = player->speed + speedDownChangeValue;
        } else {
            // A car under a boost keeps its raised maxSpeed; resetting it here would end the
            // boost's effect early.
            const PropState* props = car->propCon.Get();
            const bool boosted =
                props && (props->isSpeedUp || props->isMushroom || props->isShapeShift || props->isSpeedAdd);
            if (!boosted) car->maxSpeed = car->origMaxSpeed;
        }
    }
}

// One more than the number of cars strictly ahead, so a car level with the player does not lower
// the rank. Without a player the answer is 1.
int CarManager::GetPlayerRank() const {
    const CarMove* player = playerCarMove.Get();
    if (!player) return 1;
    int rank = 1;
    for (const CarHandle& handle : carMoveList)
        if (const CarMove* car = handle.Get(); car && car->moveLen > player->moveLen) ++rank;
    return rank;
}

void CarManager::SetFinalRank() {
    // The live rank is the answer for a player who has not crossed the line, or for a mode that
    // keeps no finishing order.
    finalRank = GetPlayerRank();
    // A car that crossed the line has its place in the finishing order, the same order that
    // decided the win; a car that finished just after it may already be further down the road.
    for (std::size_t i = 0; i < rankFinalList.size(); ++i)
        if (rankFinalList[i].Get() == playerCarMove.Get() && playerCarMove) finalRank = static_cast<int>(i) + 1;
    if (GameData* session = GameData::Instance()) session->Setrank(finalRank);
}

int CarManager::CompareList(const CarMove& x, const CarMove& y) {
    if (x.moveLen < y.moveLen) return -1;
    if (x.moveLen > y.moveLen) return 1;
    return 0;
}

// Runs from the rearmost car to the leader. Empty handles are left out first because the
// comparison dereferences both sides; hidden cars stay in, unlike in GetPreCarList.
std::vector<CarHandle> CarManager::GetCarMoveSortList() const {
    std::vector<CarHandle> sorted;
    for (const CarHandle& h : carMoveList)
        if (h) sorted.push_back(h);
    std::sort(sorted.begin(), sorted.end(),
              [](const CarHandle& a, const CarHandle& b) { return CompareList(*a, *b) < 0; });
    return sorted;
}

// Returns up to preCount cars ahead, nearest first: from 100, with cars at 120, 150 and 300 and a
// count of 2, it gives 120 and 150. The result is a reference to a member that the next call
// refills, so a caller who needs it longer must copy it.
const std::vector<CarHandle>& CarManager::GetPreCarList(const CarMove& playerCar, int preCount) {
    sortCarList.clear();
    for (const CarHandle& h : carMoveList)
        if (CarMove* car = h.Get(); car && car != &playerCar && IsInRace(*car)) sortCarList.push_back(h);
    std::sort(sortCarList.begin(), sortCarList.end(),
              [](const CarHandle& a, const CarHandle& b) { return CompareList(*a, *b) < 0; });
    targetCarList.clear();
    for (const CarHandle& h : sortCarList) {
        if (static_cast<int>(targetCarList.size()) >= preCount) break;
        if (h->moveLen > playerCar.moveLen) targetCarList.push_back(h);
    }
    return targetCarList;
}

// Looks both ahead and behind, and returns null when no other car is in the race. At equal
// distances the earlier car in the list is kept.
CarMove* CarManager::GetNearestCar(const CarMove& playerCar) {
    CarMove* nearest = nullptr;
    float best = 0.0f;
    for (const CarHandle& h : carMoveList) {
        CarMove* car = h.Get();
        if (!car || car == &playerCar || !IsInRace(*car)) continue;
        const float d = std::abs(car->moveLen - playerCar.moveLen);
        if (!nearest || d < best) {
            nearest = car;
            best = d;
        }
    }
    return nearest;
}

// The clock stood still while isFinish was set, so after a timeout the 20 extra seconds are almost
// wholly available: stopped just past 90, the player now has until 110.
void CarManager::Reborn() {
    isFinish = false;
    totalUseTime += 20.0f;
    if (!propConList.empty())
        if (PropState* props = propConList.front().Get()) props->UsePropByType(PropType::SpeedUp);
}

}  // namespace zk
