#pragma once
// The prize wheel ("Lucky turntable"): a free spin after each countdown, up to a daily number;
// the prize drawn by weight as the spin starts, the wheel spun up, kept turning at least three
// seconds and slowed onto the drawn sector, then the prize paid and shown.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "activities/ActivityBox.h"
#include "activities/ActivityServer.h"
#include "activities/TurnplateWheel.h"

namespace zk {

class TurnplateControllor : public ActivityBox {
public:
    static TurnplateControllor* Instance();

    float perAwardAngle = TurnplateMotion::kPerAwardAngle;
    int turnPrice = 20000;
    std::array<int, 12> AwardIdRandom{};
    std::array<int, 12> AwardIdRandomSum{};
    int AwardId = 0;
    int temp_id = 0;
    bool bCompleteGetProbability = false;
    bool bIsRolling = false;
    bool isCanTurnplate = false;
    int intervalSecond = 0, TotalTime = 0, leftUseTime = 0, leftSecond = 0;
    float ShowFlashPointTime = 0.6f;
    bool flashSpeedUp = false;
    bool flashDoubleNum = true;
    int flashPointCount = 30;
    float circleRadius = 182.0f;
    int iUserState = 0;
    std::vector<int> iArrServerProbability;
    bool bSaveAwardSuccessful = false, bSaveUserInfoSuccessful = false;
    std::string activityTypeData = R"({"ActivityType":"ZhuanPan"})";
    std::string awardInfoData = R"({"ActivityType":"ZhuanPan","AwardID":0})";
    std::string userInfoData = R"({"ActivityType":"ZhuanPan","AwardID":3,"UserName":"","PhoneNum":"","Address":""})";

    void Init() override;
    void Show() override;
    void Back() override;
    void Update() override;
    void RegisterHandlers(Handlers& handlers) override;

    void InitTimeRecover();
    void StartTurnplateBtOnClick();
    void StartTurnplate();
    // The badge the main menu shows for the wheel (1 when a spin is ready).
    int BadgeCount() const { return isCanTurnplate ? 1 : 0; }
    const TurnplateMotion& Motion() const { return motion_; }
    // Why the last spin was refused ("" when it was not).
    const std::string& RefusalText() const { return refusal_; }

    static std::string SecondsToTimeStr(int sec);
    static void Register(engine::ComponentRegistry& r);

private:
    void Refuse(const std::string& why);
    void InitProbabilityData(const ActivityReply& reply);
    void CreateAwardId(const TurnplateDraw::Weights& weights);
    // A spin whose draw never came back: the price, the count and the countdown are returned.
    void GiveSpinBack();
    void DealWithAwardData(int awardId);
    void CompleteShowAwardCall();
    void SendAwardInfo();
    void SetButtonEnable(bool on);
    void SetBadge();
    void BuildFlashPoints();
    void StepFlashPoints(float dt);
    void ShowWheelAngle();

    TurnplateMotion motion_;
    float payDelay_ = -1.0f;
    float hintLeft_ = 0.0f;
    float flashWait_ = 0.0f;
    std::string refusal_;
    // What a spin given back restores.
    int spinUsedBefore_ = 0;
    std::int64_t recoverBefore_ = 0;
    int spinToken_ = 0;
    int flashOffset_ = 0;
};

}  // namespace zk
