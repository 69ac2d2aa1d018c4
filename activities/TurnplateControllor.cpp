/*
 * Runs one turn of the prize wheel from the button press to the prize claim. StartTurnplate checks
 * the countdown, the points and the local weights, charges the spin and sets the wheel turning,
 * while the draw comes from the activity server or the local table. Update then carries the spin
 * through turning, a short pause and payment, and the award box's callback releases the buttons.
 * PlayerData holds the used count and the countdown stamp, so InitTimeRecover must run after
 * either changes. bIsRolling spans the whole spin, including the pause after the wheel stops.
 */
#include "activities/TurnplateControllor.h"

#include <cmath>

#include "activities/ActivityTables.h"
#include "activities/AwardBoxes.h"
#include "activities/PhoneNumberInputControllor.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "player/ExchangeActivityData.h"
#include "player/PlayerData.h"
#include "activities/ActivitySwitches.h"

namespace zk {
namespace {

engine::Handle<TurnplateControllor>& Current() {
    static engine::Handle<TurnplateControllor> current;
    return current;
}
// Clock ticks are 100 nanoseconds long, so the countdown divides by this to work in whole seconds.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr float kPayDelay = 0.5f;
constexpr float kHintSeconds = 1.0f;
// Switched off together for the length of a spin; the close button is among them, so a tap cannot
// close the box mid-spin.
const char* const kButtons[] = {"CloseButton", "StartButton", "HuaFeiCheckBt", "HistoricCheckBt"};

}  // namespace

TurnplateControllor* TurnplateControllor::Instance() { return Current().Get(); }

// Minutes are not folded into hours: 125 gives "2:05" and 3600 gives "60:00". Negative input shows
// as "0:00".
std::string TurnplateControllor::SecondsToTimeStr(int sec) {
    sec = std::max(sec, 0);
    const int s = sec % 60;
    return std::to_string(sec / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

void TurnplateControllor::Init() {
    Current() = engine::Handle<TurnplateControllor>(this);
    BuildFlashPoints();
    const TurnplateData& table = TurnplateData::Instance();
    // Sectors count from 0 but the table's rows from 1, so sector 0 shows row 1 and sector 7 shows
    // row 8.
    for (int i = 0; i < TurnplateDraw::kSectors; ++i) {
        const std::string sector = "Wheel/Sector" + std::to_string(i);
        SetText(sector + "/Label", table.GetAwardName(i + 1));
        SetSprite(sector + "/Icon", table.GetSpriteName(i + 1));
    }
    bIsRolling = false;
    InitTimeRecover();
    UIBoxBase::Init();
}

void TurnplateControllor::Show() {
    UIBoxBase::Show();
    InitTimeRecover();
    SetShown("CoinLessHint", false);
    SetText("Title", "Lucky turntable");
    SetText("BottomPart/Price", "Each spin costs " + std::to_string(turnPrice) + " points");
    SetSprite("Wheel", "turnplate_cycle");
    SetShown("DescText", true);
    SetShown("BottomPart", true);
    SetShown("LotteryWinnerDisplay", true);
    // Phone-credit prizes are claimed through the activity server.
    SetText("ServerText", ActivityRequests::Get().IsAvailable() ? "" : "Prize claims are offline");
    // The wheel reappears at the angle where the motion last left it, which is also where the next
    // spin starts.
    ShowWheelAngle();
}

void TurnplateControllor::Back() {
    if (bIsRolling) return;   // the back key is off while the wheel turns
    CloseOnClick();
}

// Copies the count out to the shared badge. InitTimeRecover calls this on both of its exits, so
// the badge follows every recalculation of isCanTurnplate.
void TurnplateControllor::SetBadge() { ActivityBadges::turnplate = BadgeCount(); }

// Rebuilds the spin state from the saved player data: day change first, then the daily limit, then
// the countdown. Once isCanTurnplate is true the countdown is no longer consulted, so a caller
// that wants a new wait must clear the flag first, as StartTurnplate does.
void TurnplateControllor::InitTimeRecover() {
    PlayerData& p = PlayerData::Instance();
    const engine::DateTime now = engine::Clock::Now();
    const std::optional<engine::DateTime> last = p.GetLastTurnplateDate();
    // A missing date counts as a new day. Only a later calendar date resets the count, so a clock
    // set back does not hand out another day's spins. The countdown stamp is moved to now along
    // with it.
    if (!last || now.Date() > last->Date()) {
        p.SetUseTurnplateTime(0);
        p.SetLastTurnplateRecoverLT(now.Ticks());
        p.SetLastTurnplateDate();
    }
    const TurnplateJsonData& table = TurnplateJsonData::Instance();
    TotalTime = table.GetTotalTime();
    leftUseTime = p.GetUseTurnplateTime();
    // The interval is looked up by the number of spins already used, so each spin of the day may
    // have its own wait.
    intervalSecond = table.GetIntervalTime(leftUseTime);
    if (leftUseTime >= TotalTime) {
        isCanTurnplate = false;
        SetText("CurCoinText", "No turn today");
        SetBadge();
        return;
    }
    if (!isCanTurnplate) {
        // Both stamps are cut to whole seconds before subtracting. With an interval of 90 and 25
        // seconds elapsed, leftSecond is 65 and the text reads "1:05". The clamp comes before the
        // cast, so a stamp far from the present clock cannot overflow the int.
        const std::int64_t elapsed = now.Ticks() / kTicksPerSecond - p.GetLastTurnplateRecoverLT() / kTicksPerSecond;
        leftSecond = static_cast<int>(std::clamp<std::int64_t>(intervalSecond - elapsed, -1, 1'000'000));
        if (leftSecond <= 0) isCanTurnplate = true;
    }
    SetText("CurCoinText", isCanTurnplate ? "Starting !" : SecondsToTimeStr(leftSecond));
    SetBadge();
}

void TurnplateControllor::StartTurnplateBtOnClick() {
    Play(AudioManger::SoundName::ButtonClick);
    StartTurnplate();
}

// Shows the reason for kHintSeconds, counted down in Update, while refusal_ keeps the text until
// the next attempt clears it.
void TurnplateControllor::Refuse(const std::string& why) {
    refusal_ = why;
    SetText("CoinLessHint", why);
    SetShown("CoinLessHint", true);
    hintLeft_ = kHintSeconds;
}

void TurnplateControllor::StartTurnplate() {
    if (bIsRolling) {
        engine::Log::Info("Rolling....");
        return;
    }
    refusal_.clear();
    // The saved state is read again at the press, so the checks below and the values kept for a
    // refund use today's count.
    InitTimeRecover();
    if (!isCanTurnplate) {
        engine::Log::Info("no spin available now");
        Refuse(leftUseTime >= TotalTime ? "No turn today" : "Wait for the countdown");
        return;
    }
    PlayerData& p = PlayerData::Instance();
    // Refused before it counts: the price must be there, and the local table must be able to draw.
    if (p.GetItemNum(ItemType::Score) < turnPrice) {
        engine::Log::Info("spin refused: not enough points");
        Refuse("Not enough points");
        return;
    }
    if (!TurnplateDraw::Usable(TurnplateJsonData::Instance().GetProbability(false))) {
        engine::Log::Error("Data/TurnplateJsonData: every wheel weight is 0; the wheel cannot spin");
        Refuse("The wheel is closed");
        return;
    }
    // Taken before the count and stamp are overwritten, because GiveSpinBack writes these two
    // values back.
    spinUsedBefore_ = leftUseTime;
    recoverBefore_ = p.GetLastTurnplateRecoverLT();
    // Cleared before the recalculation below, which would otherwise leave the flag true and skip
    // the new countdown. The count and stamp are saved first as well, so the interval is the one
    // for the spin after this one.
    isCanTurnplate = false;
    p.SetUseTurnplateTime(leftUseTime + 1);
    p.SetLastTurnplateRecoverLT(engine::Clock::NowTicks());
    InitTimeRecover();
    p.ReduceItemNum(ItemType::Score, turnPrice);

    bCompleteGetProbability = false;
    bIsRolling = true;
    SetButtonEnable(false);
    // The spin starts from the angle now shown, so the wheel does not jump. Start also drops the
    // previous target, and the wheel keeps turning until CreateAwardId sets a new one.
    motion_.Start(motion_.Angle());
    flashSpeedUp = true;
    // Numbers this spin so that a reply belonging to an earlier one can be told apart and ignored.
    const int token = ++spinToken_;
    if (!ExchangeActivityData::Instance().bActivityEnabled) {
        // The activity server is off: the draw is local and at once.
        iUserState = 1;
        InitProbabilityData(ActivityReply::Failure());
        return;
    }
    engine::Handle<TurnplateControllor> self(this);
    auto part = engine::json::Parse(activityTypeData).value_or(engine::json::Value::object());
    ActivityRequests::Get().Send(UrlType::GetUserStateUrl, part, [self, token](const ActivityReply& reply) {
        TurnplateControllor* wheel = self.Get();
        // A reply counts only if the wheel still exists, the spin is the same one and it is still
        // running. Without the token, a late answer could set the target of a later spin.
        if (!wheel || token != wheel->spinToken_ || !wheel->bIsRolling) return;
        // Only a timeout returns the spin. Any other failed reply goes on to InitProbabilityData,
        // which draws from the local table.
        if (reply.status == ActivityReply::Status::TimedOut) {
            wheel->GiveSpinBack();
            return;
        }
        wheel->InitProbabilityData(reply);
    });
}

// Turns a reply into weights. The server's list is read only when UserEnabled is -1; a failed
// reply or a missing field sets the state to 1, which means the local table. List entries that are
// not integers become 0, so the later weights keep their sector positions.
void TurnplateControllor::InitProbabilityData(const ActivityReply& reply) {
    if (reply.ok()) {
        iUserState = engine::json::GetInt(reply.body, "UserEnabled", 1);
        iArrServerProbability.clear();
        const engine::json::Value* list = engine::json::Find(reply.body, "Probability");
        if (iUserState == -1 && list && list->is_array())
            for (const auto& v : *list) iArrServerProbability.push_back(engine::json::AsInt(v).value_or(0));
        engine::Log::Info("iUserState: " + std::to_string(iUserState));
    } else {
        iUserState = 1;
    }
    const std::optional<TurnplateDraw::Weights> weights =
        TurnplateDraw::Choose(TurnplateJsonData::Instance().GetProbability(false), iUserState, iArrServerProbability);
    // Neither list can draw, and the price is already taken, so the spin is returned.
    if (!weights) {
        GiveSpinBack();
        return;
    }
    CreateAwardId(*weights);
}

// Draws the prize while the wheel is already turning. For weights 10, 0, 30 and zeros, the running
// sums are 10, 10, 40 and then 40 to the end: a draw of 10 gives sector 0 and 11 gives sector 2.
void TurnplateControllor::CreateAwardId(const TurnplateDraw::Weights& weights) {
    AwardIdRandom.fill(0);
    AwardIdRandomSum.fill(0);
    int running = 0;
    for (int i = 0; i < 12; ++i) {
        // The arrays have twelve slots but the wheel has eight sectors. The last four add 0, so
        // slot 11 holds the full total used as the draw's limit.
        AwardIdRandom[i] = i < TurnplateDraw::kSectors ? weights[i] : 0;
        running += AwardIdRandom[i];
        AwardIdRandomSum[i] = running;
    }
    temp_id = engine::Random::Range(1, AwardIdRandomSum[11] + 1);
    AwardId = TurnplateDraw::PrizeFor(weights, temp_id);
    bCompleteGetProbability = true;
    motion_.SetTarget(AwardId);
    engine::Log::Info("AwardId (0 - 7) : " + std::to_string(AwardId) + "  temp_id : " + std::to_string(temp_id) + "  " +
                      std::to_string(AwardIdRandomSum[AwardId]));
}

// Undoes what StartTurnplate charged, then stops the wheel where it stands. Clearing bIsRolling
// also makes a later reply for this spin go unheeded.
void TurnplateControllor::GiveSpinBack() {
    engine::Log::Warning("the wheel's draw did not come back; the spin is given back");
    PlayerData& p = PlayerData::Instance();
    p.AddItemNum(ItemType::Score, turnPrice);
    p.SetUseTurnplateTime(spinUsedBefore_);
    p.SetLastTurnplateRecoverLT(recoverBefore_);
    motion_.Abort();
    bIsRolling = false;
    flashSpeedUp = false;
    payDelay_ = -1.0f;
    SetButtonEnable(true);
    // Must follow the two restores above, since it judges readiness and the countdown from the
    // saved count and stamp. Refuse comes last to show the reason over the refreshed state.
    InitTimeRecover();
    Refuse("Spin returned, try again");
}

// Each frame takes one of three paths: the wheel moves, the pause before payment runs down, or an
// idle wheel waits for its countdown. The hint and the lights step in every case.
void TurnplateControllor::Update() {
    const float dt = engine::Time::deltaTime();
    ActivityRequests::Get().TickOncePerFrame(dt);
    if (motion_.IsTurning()) {
        // Step returns true only in the frame the wheel comes to rest, so the pause is armed once
        // per spin.
        if (motion_.Step(dt)) payDelay_ = kPayDelay;
        if (motion_.IsSlowingDown()) flashSpeedUp = false;
        ShowWheelAngle();
    } else if (payDelay_ >= 0.0f) {
        payDelay_ -= dt;
        // The delay goes below zero here and stays there, which closes this branch, so the prize
        // is paid once.
        if (payDelay_ < 0.0f) {
            bIsRolling = false;
            DealWithAwardData(AwardId);
        }
    } else if (!isCanTurnplate && !bIsRolling) {
        // Refreshes the countdown text while no spin is ready. After the daily limit is reached it
        // also notices the change of day.
        InitTimeRecover();
    }
    if (hintLeft_ > 0.0f) {
        hintLeft_ -= dt;
        if (hintLeft_ <= 0.0f) SetShown("CoinLessHint", false);
    }
    StepFlashPoints(dt);
}

void TurnplateControllor::ShowWheelAngle() {
    if (engine::GameObject* wheel = Node("Wheel")) wheel->transform().SetLocalEulerAngles(engine::Vec3(0, 0, motion_.Angle()));
}

// The prize is recorded before the award box opens, so payment does not depend on the player
// closing it. Without a box the follow-up runs directly, as the buttons would otherwise stay off.
void TurnplateControllor::DealWithAwardData(int awardId) {
    TurnplateData::Instance().AddAward(awardId);
    engine::Handle<TurnplateControllor> self(this);
    if (TurnplateAwardControllor* box = TurnplateAwardControllor::Instance()) {
        box->InitData(awardId, [self] {
            if (self) self->CompleteShowAwardCall();
        });
        Open(UISceneModuleType::TurnplateAward);
    } else {
        CompleteShowAwardCall();
    }
    if (ExchangeActivityData::Instance().bActivityEnabled) {
        // The stored text serves as a template whose AwardID is overwritten; if it does not parse,
        // an empty object takes its place.
        auto part = engine::json::Parse(awardInfoData).value_or(engine::json::Value::object());
        part["AwardID"] = awardId;
        ActivityRequests::Get().Send(UrlType::PostAwardInfoUrl, part, [self](const ActivityReply& reply) {
            if (self) self->bSaveAwardSuccessful = ReplyFlag(reply, "SaveSuccessful");
        });
    }
}

// Ends the spin for the player by releasing the buttons. Only a phone-credit prize goes further: a
// known number is sent at once, otherwise the input box is opened with SendAwardInfo as its
// callback.
void TurnplateControllor::CompleteShowAwardCall() {
    Play(AudioManger::SoundName::CashMachine);
    SetButtonEnable(true);
    // AwardId is a sector index from 0, so it is shifted to the table's rows as in Init: sector 3
    // is row 4.
    if (TurnplateData::Instance().GetItemType(AwardId + 1) != TurnplateData::kHuaFei) return;
    if (!PlayerData::Instance().GetPhoneNumber().empty()) {
        SendAwardInfo();
        return;
    }
    if (PhoneNumberInputControllor* box = PhoneNumberInputControllor::Instance()) {
        engine::Handle<TurnplateControllor> self(this);
        box->SetCommitPhoneNumCallBack([self] {
            if (self) self->SendAwardInfo();
        });
        Open(UISceneModuleType::PhoneNumberInput);
    }
}

void TurnplateControllor::SendAwardInfo() {
    if (!ExchangeActivityData::Instance().bActivityEnabled) return;
    auto part = engine::json::Parse(userInfoData).value_or(engine::json::Value::object());
    part["AwardID"] = AwardId;
    part["PhoneNum"] = PlayerData::Instance().GetPhoneNumber();
    engine::Handle<TurnplateControllor> self(this);
    ActivityRequests::Get().Send(UrlType::PostUserInfoUrl, part, [self](const ActivityReply& reply) {
        if (self) self->bSaveUserInfoSuccessful = ReplyFlag(reply, "Successful");
    });
}

void TurnplateControllor::SetButtonEnable(bool on) {
    for (const char* path : kButtons)
        if (auto* button = Widget<engine::UIButton>(path))
            if (engine::UIBoxCollider* collider = button->collider()) collider->SetEnabled(on);
}

void TurnplateControllor::BuildFlashPoints() {
    engine::GameObject* container = Node("FlashPoints");
    // The first light's presence shows that the ring was built, so a repeated Init adds no second
    // set.
    if (!container || container->FindChild("FlashPoint0")) return;
    for (int i = 0; i < flashPointCount; ++i) {
        engine::GameObject* light = engine::Templates::Instantiate("UIScene/FlashPoint", container);
        if (!light) return;
        light->SetName("FlashPoint" + std::to_string(i));
        if (auto* sprite = light->GetComponent<engine::UISprite>())
            sprite->SetSpriteName(i % 2 == 0 ? "turnplate_light_pink" : "turnplate_light_yellow");
    }
    flashWait_ = ShowFlashPointTime;
    // A step of zero only places the lights, because flashWait_ was just set above zero and the
    // pattern does not advance.
    StepFlashPoints(0.0f);
}

// Moves the ring on by one place whenever flashWait_ runs out, then places every light. With 30
// lights the places are 12 degrees apart, and at offset 1 light 29 wraps to place 0.
void TurnplateControllor::StepFlashPoints(float dt) {
    engine::GameObject* container = Node("FlashPoints");
    if (!container) return;
    flashWait_ -= dt;
    if (flashWait_ <= 0.0f) {
        ++flashOffset_;
        flashDoubleNum = !flashDoubleNum;
        // An idle wheel flashes every 0.6 seconds. During spin-up the wait shrinks by 0.065 a
        // flash, reaching about 0.08 after eight, and it grows by 0.035 a flash once the wheel
        // slows.
        if (!bIsRolling) ShowFlashPointTime = 0.6f;
        else if (flashSpeedUp && ShowFlashPointTime > 0.09f) ShowFlashPointTime -= 0.065f;
        else if (!flashSpeedUp && ShowFlashPointTime < 0.6f) ShowFlashPointTime += 0.035f;
        flashWait_ = ShowFlashPointTime;
    }
    constexpr float kTwoPi = 6.2831853f;
    for (int i = 0; i < flashPointCount; ++i) {
        engine::GameObject* light = container->FindChild("FlashPoint" + std::to_string(i));
        if (!light) return;
        const float theta = kTwoPi * static_cast<float>((i + flashOffset_) % flashPointCount) / flashPointCount;
        light->transform().SetLocalPosition(
            engine::Vec3(circleRadius * std::cos(theta), 5.0f + circleRadius * std::sin(theta), 0.0f));
    }
}

// The base handlers go in first. The lambdas hold a handle and test it when called, so one that
// outlives the box does nothing.
void TurnplateControllor::RegisterHandlers(Handlers& handlers) {
    ActivityBox::RegisterHandlers(handlers);
    engine::Handle<TurnplateControllor> self(this);
    handlers["StartTurnplateBtOnClick"] = [self] {
        if (self) self->StartTurnplateBtOnClick();
    };
    // The phone-credit prizes won, and their history.
    handlers["HuaFeiCheckBtOnClick"] = [self] {
        if (!self) return;
        Play(AudioManger::SoundName::ButtonClick);
        self->Open(UISceneModuleType::HuaFeiDisplay);
    };
    handlers["HistoricCheckBtOnClick"] = [self] {
        if (!self) return;
        Play(AudioManger::SoundName::ButtonClick);
        self->Open(UISceneModuleType::HistoricHuaFeiDisplay);
    };
}

void TurnplateControllor::Register(engine::ComponentRegistry& r) {
    // Of the members this class declares, only the price is registered; the others start from
    // their defaults in the class.
    r.Add<TurnplateControllor>("TurnplateControllor")
        .Inherit<UIBoxBase>()
        .Field("turnPrice", &TurnplateControllor::turnPrice);
}

}  // namespace zk
