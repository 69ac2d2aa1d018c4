#pragma once
// The race director: puts the heroes into the car slots, fixes the race distance and time
// allowances, applies the game mode's rule each physics step, warns of a chasing opponent,
// balances the opponents' speeds, and answers the ranking questions.
#include <string>
#include <vector>

#include "engine/core/SingleInstance.h"
#include "engine/core/Math.h"
#include "tables/GameLevelModel.h"

namespace zk {

class CarMove;
class PropState;

class CarManager : public engine::SingleInstance<CarManager> {
public:
    bool isTest = false;
    bool isTestSelfLocalLevelData = false;
    int playerCarID = 0;
    engine::Handle<engine::GameObject> playerCarTrans;
    std::vector<engine::Handle<engine::GameObject>> opponentCarTrans;
    std::vector<int> opponnetCarIDList;
    std::vector<engine::Handle<CarMove>> carMoveList;
    std::vector<engine::Handle<PropState>> propConList;
    // The pool the hero and mecha models come from (by name: pools belong to the runtime).
    std::string characterPool = "CharactersPool";
    engine::Vec3 carScale{1.0f, 1.0f, 1.0f};
    engine::Vec3 carBackOffset{0.0f, 0.0f, -1.8f};
    float aheadSpeedDownDis = 150.0f;
    float lastSpeedUpDis = 150.0f;
    float speedUpChangeValue = 20.0f;
    float speedDownChangeValue = 70.0f;
    int changeSpeedCal = 0;
    float tipsMinDistance = 100.0f;
    std::vector<engine::Handle<CarMove>> sortCarList;
    std::vector<engine::Handle<CarMove>> targetCarList;
    std::vector<engine::Handle<CarMove>> nearCarList;
    GameLevelModel gameLevelModel = GameLevelModel::Rank;
    int curLevel = 0;
    engine::Handle<CarMove> playerCarMove;
    int finalRank = 0;
    float playerUseTime = 0.0f;
    float totalUseTime = 0.0f;
    float totalPathLen = 0.0f;
    int circleCount = 1;
    bool isFinish = false;
    bool isStart = false;
    std::vector<engine::Handle<CarMove>> rankTempList;
    std::vector<engine::Handle<CarMove>> rankFinalList;
    float weedoutTime = 0.0f;
    float weedoutCircleCount = 1.0f;
    std::vector<engine::Handle<CarMove>> weedoutCarList;
    int wujinCircleCount = 1;
    // The rank that still wins a rank race: the level's star missions set it (0: none wins).
    int minRank = 0;

    // The nearest opponent close behind the player, for the HUD's warning; read each frame.
    struct OpponentTip {
        bool shown = false;
        int carId = 0;
        float xPercent = 0.0f;  // across the road, 0 left to 1 right, relative to the player
        float distance = 0.0f;
    };
    OpponentTip opponentTip;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Builds the cars and the mode. False, with lastError logged, when the race cannot be set up
    // (no level row, an unknown mode name, no track, no player car, a lap count below 1, a speed
    // that is not a positive finite number). Runs once; Start calls it if nobody did.
    bool SetUp();
    const std::string& lastError() const { return lastError_; }

    int GetPlayerRank() const;
    void SetFinalRank();
    std::vector<engine::Handle<CarMove>> GetCarMoveSortList() const;
    static int CompareList(const CarMove& x, const CarMove& y);
    const std::vector<engine::Handle<CarMove>>& GetPreCarList(const CarMove& playerCar, int preCount);
    CarMove* GetNearestCar(const CarMove& playerCar);
    void Reborn();

    // The slot offsets of the four opponents, in slot order.
    static constexpr float kSlotOffsets[4] = {-18.0f, -9.0f, 9.0f, 18.0f};

private:
    bool Fail(std::string message);
    int LapsOfLevel() const;
    bool CheckNumbers();
    void CreateCars();
    engine::GameObject* SpawnModel(const std::string& name, engine::GameObject& slot);
    void PlaceModels(engine::GameObject& slot, int heroId, CarMove& car, PropState* props);
    void SetUpMode();
    void RankRule(bool duel);
    void LimitTimeRule();
    void WeedoutRule();
    void WuJingRule();
    void UpdateOpponentTips();
    void BalanceSpeeds();
    void EndFor(bool isWin);
    void TimeUp();

    std::string lastError_;
    bool setUpTried_ = false;
};

// Whether a car still takes part in the race (an eliminated car is hidden).
bool IsInRace(const CarMove& car);

}  // namespace zk
