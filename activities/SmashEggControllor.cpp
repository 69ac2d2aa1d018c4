/*
 * Runs the egg-smashing box: a daily number of tries, a wait between them, a short animation and
 * the handing over of the prize. A click spends the try and draws the prize at once, while the
 * animation merely decides when the award box opens. Ordinary prizes go straight into the player's
 * items; a true gift goes on from the award box to the phone-number box and then to the activity
 * server. pendingAward_ links the draw to its display, and rewardIndex links the display to the
 * claim.
 */
#include "activities/SmashEggControllor.h"

#include "activities/ActivityRules.h"
#include "activities/ActivityServer.h"
#include "activities/ActivitySwitches.h"
#include "activities/AwardBoxes.h"
#include "activities/PhoneNumberInputControllor.h"
#include "activities/TurnplateControllor.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "player/ExchangeActivityData.h"
#include "player/PlayerData.h"
#include "tables/RewardData.h"

namespace zk {
namespace {
engine::Handle<SmashEggControllor>& Current() {
    static engine::Handle<SmashEggControllor> current;
    return current;
}
// One tick is 100 nanoseconds.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
}  // namespace

SmashEggControllor* SmashEggControllor::Instance() { return Current().Get(); }

void SmashEggControllor::Init() {
    Current() = engine::Handle<SmashEggControllor>(this);
    UIBoxBase::Init();
    SetCanSmash(false);
    SetData();
}

void SmashEggControllor::Show() {
    UIBoxBase::Show();
    SetText("ServerText", ActivityRequests::Get().IsAvailable() ? "" : "Prize claims are offline");
    SetData();
    // Opens the award of a swing that was cut short when the box was disabled.
    if (pendingAward_ && !isSmashing) ShowAward();
}

void SmashEggControllor::SetData() {
    const SmashEggData& table = SmashEggData::Instance();
    SetText("Title", table.GetTitle());
    SetText("Des", table.GetDes());
    itemList = table.GetItemList();
    probabiliryList.clear();
    for (const AwardItemStruct& item : itemList) probabiliryList.push_back(item.probability);
    InitTimeRecover();
}

void SmashEggControllor::SetCanSmash(bool can) {
    isCanSmash = can;
    SetShown("HitButton", can);
    SetShown("GrayHitButton", !can);
    ActivityBadges::smashEgg = BadgeCount();
}

// Works out from the player record whether a try is open, still waiting or used up for today. It
// is called again after each click and on each frame spent waiting, so it must give the same
// answer when nothing has changed.
void SmashEggControllor::InitTimeRecover() {
    PlayerData& p = PlayerData::Instance();
    const engine::DateTime now = engine::Clock::Now();
    const std::optional<engine::DateTime> last = p.GetLastSmashDate();
    // A first visit or a later day resets the used tries and starts the wait from now. A clock set
    // back to an earlier day resets nothing.
    if (!last || now.Date() > last->Date()) {
        p.SetUseSmashTime(0);
        p.SetLastSmashRecoverLT(now.Ticks());
        p.SetLastSmashDate();
    }
    const SmashEggData& table = SmashEggData::Instance();
    TotalTime = table.GetTotalTime();
    // Holds the tries already used, not those left; it also picks the waiting time from the table.
    leftUseTime = p.GetUseSmashTime();
    intervalSecond = table.GetIntervalTime(leftUseTime);
    if (leftUseTime >= TotalTime) {
        SetCanSmash(false);
        SetText("TimeText", "Come back tomorrow");
        return;
    }
    const std::int64_t elapsed = now.Ticks() / kTicksPerSecond - p.GetLastSmashRecoverLT() / kTicksPerSecond;
    // With a wait of 300 seconds, 120 elapsed leave 180 and the button stays grey; at 300 elapsed
    // the rest is 0 and the egg can be hit. The clamp keeps the 64-bit difference within int even
    // when the stored time is far from the present clock.
    leftSecond = static_cast<int>(std::clamp<std::int64_t>(intervalSecond - elapsed, -1, 1'000'000));
    if (leftSecond <= 0) {
        SetCanSmash(true);
        SetText("TimeText", "Smash Egg");
    } else {
        SetCanSmash(false);
        SetText("TimeText", TurnplateControllor::SecondsToTimeStr(leftSecond));
    }
}

void SmashEggControllor::SmashEggOnCick() {
    if (!isCanSmash || isSmashing) return;
    PlayerData& p = PlayerData::Instance();
    SetCanSmash(false);
    // The used count and the start time are stored before InitTimeRecover, which reads both back
    // to begin the next wait.
    p.SetUseSmashTime(p.GetUseSmashTime() + 1);
    p.SetLastSmashRecoverLT(engine::Clock::NowTicks());
    InitTimeRecover();
    // The prize is settled before the animation starts, so closing the box mid-swing does not
    // change what was won.
    GetReward();
    isSmashing = true;
    effectTime_ = 0.0f;
    SetShown("FullEgg", true);
    SetShown("HalfEgg", false);
    SetShown("Hammer", true);
}

// Passes the previous rewardIndex into the draw and replaces it just when a prize comes back. A
// true gift is not added to the items here, as it has to be claimed with a phone number.
void SmashEggControllor::GetReward() {
    const std::optional<int> index = SmashDrawIndex(itemList, engine::Random::Value(), rewardIndex);
    if (!index) {
        engine::Log::Error("Data/SmashEggData: no prize can be drawn");
        return;
    }
    rewardIndex = *index;
    const AwardItemStruct& item = itemList[rewardIndex];
    if (!item.isTrueGift)
        if (std::optional<ItemType> type = RewardData::Instance().GetItemType(item.rewardId))
            PlayerData::Instance().AddItemNum(*type, item.rewardCount);
    pendingAward_ = rewardIndex;
}

void SmashEggControllor::Update() {
    const float dt = engine::Time::deltaTime();
    ActivityRequests::Get().TickOncePerFrame(dt);
    if (isSmashing) {
        const float before = effectTime_;
        effectTime_ += dt;
        // True in exactly one frame of a swing, the one that crosses kHitToBreak, so the award
        // opens once even if the frame is long. A very long frame can pass the second mark below
        // as well and end the swing at the same time.
        if (before < kHitToBreak && effectTime_ >= kHitToBreak) {
            SetShown("Hammer", false);
            SetShown("FullEgg", false);
            SetShown("HalfEgg", true);
            ShowAward();
        }
        if (effectTime_ >= kHitToBreak + kBreakToWhole) {
            isSmashing = false;
            SetShown("FullEgg", true);
            SetShown("HalfEgg", false);
        }
    } else if (!isCanSmash) {
        // Keeps the countdown text running and turns the button on when the wait ends. It is
        // skipped once a try is open, since nothing is left to count.
        InitTimeRecover();
    }
}

// Ends a swing that is under way and puts the whole egg back. pendingAward_ is left alone, so Show
// can still present a prize whose egg had not yet broken.
void SmashEggControllor::OnDisable() {
    if (!isSmashing) return;
    isSmashing = false;
    effectTime_ = -1.0f;
    // Quietly: at scene teardown the children may already be gone.
    for (auto [path, shown] : {std::pair{"Hammer", false}, std::pair{"HalfEgg", false}, std::pair{"FullEgg", true}})
        if (engine::GameObject* node = gameObject()->FindChild(path)) node->SetActive(shown);
}

void SmashEggControllor::ShowAward() {
    // The list is read again by SetData on each Show, so the remembered index is checked against
    // its present size.
    if (!pendingAward_ || *pendingAward_ >= static_cast<int>(itemList.size())) return;
    const AwardItemStruct& item = itemList[*pendingAward_];
    // Cleared before the box opens, so the same prize is not presented again by the next Show.
    pendingAward_.reset();
    AwardItemBoxControllor* box = AwardItemBoxControllor::Instance();
    if (!box) return;
    engine::Handle<SmashEggControllor> self(this);
    box->InitData(item.rewardId, item.rewardCount, [self] {
        if (self) self->GetPhoneNumber();
    });
    Open(UISceneModuleType::AwardItemBox);
}

void SmashEggControllor::GetPhoneNumber() {
    if (rewardIndex >= static_cast<int>(itemList.size()) || !itemList[rewardIndex].isTrueGift) return;
    PhoneNumberInputControllor* box = PhoneNumberInputControllor::Instance();
    if (!box) return;
    engine::Handle<SmashEggControllor> self(this);
    // Copied by value, because another smash may change rewardIndex before the number is
    // committed.
    const int index = rewardIndex;
    box->SetCommitPhoneNumCallBack([self, index] {
        if (self) self->SendInfo(index);
    });
    Open(UISceneModuleType::PhoneNumberInput);
}

// Claims a true gift for the number just stored. The request goes out at once if claims are known
// to be open, otherwise after the server has been asked.
void SmashEggControllor::SendInfo(int index) {
    if (index >= static_cast<int>(itemList.size())) return;
    ExchangeActivityData& state = ExchangeActivityData::Instance();
    if (!ActivityRequests::Get().IsAvailable()) {
        SetText("ServerText", "Prize claims are offline");
        engine::Log::Warning("smash egg: the real gift cannot be claimed, the activity server is offline");
        return;
    }
    engine::Handle<SmashEggControllor> self(this);
    // The id is copied now, because SetData may refill itemList before the claim is sent.
    const int rewardId = itemList[index].rewardId;
    auto send = [self, rewardId] {
        SmashEggControllor* box = self.Get();
        if (!box) return;
        // Checked again inside, since the answer to InitFromServer may still leave claims closed.
        if (!ExchangeActivityData::Instance().bActivityEnabled) {
            box->SetText("ServerText", "Prize claims are closed just now");
            return;
        }
        engine::json::Value part = engine::json::Value::object();
        part["ActivityType"] = "SmashEgg";
        part["AwardID"] = rewardId;
        part["PhoneNum"] = PlayerData::Instance().GetPhoneNumber();
        box->SetText("ServerText", "Sending your claim...");
        ActivityRequests::Get().Send(UrlType::PostAwardInfoUrl, part, [self](const ActivityReply& reply) {
            const bool saved = ReplyFlag(reply, "SaveSuccessful");
            engine::Log::Info(std::string("smash egg claim ") + (saved ? "saved" : "not saved"));
            // The box is looked up again when the reply comes, as it may be gone by then; the
            // outcome is logged either way.
            if (SmashEggControllor* box = self.Get())
                box->SetText("ServerText", saved ? "Claim received: we will call you" : "The claim did not go through");
        });
    };
    // The server has not said yet whether claims are open: ask first.
    if (state.bActivityEnabled) send();
    else InitFromServer(state, send);
}

void SmashEggControllor::Back() {
    if (!isSmashing) Hide();   // the back key closes the box except mid-swing
}

void SmashEggControllor::RegisterHandlers(Handlers& handlers) {
    // The base handlers go in first, so the entry set below would win over a base entry of the
    // same name.
    ActivityBox::RegisterHandlers(handlers);
    engine::Handle<SmashEggControllor> self(this);
    handlers["SmashEggOnCick"] = [self] {
        if (self) self->SmashEggOnCick();
    };
}

void SmashEggControllor::Register(engine::ComponentRegistry& r) {
    r.Add<SmashEggControllor>("SmashEggControllor").Inherit<UIBoxBase>();
}

}  // namespace zk
