/*
 * Works out from the recorded date and count whether today's sign-in is taken, and records a new
 * one. ReadNow takes the clock once and fills the members and the shared GlobalConst::IsSignIn
 * flag; the cards and buttons are then drawn from these, so it has to run before InitData and
 * ShowButtons. A click reads the clock again, picks the cycle day, prepares the reward box and
 * writes the record. SignInAvailable updates the same flag without needing a box.
 */
#include "meta/SignInControllor.h"

#include "meta/MenuGuideSteps.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "meta/SignInItem.h"
#include "meta/SignInRewardControllor.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "sound/AudioManger.h"
#include "tables/SignInData.h"
#include "ui/UIManagerBase.h"

namespace zk {
namespace {

// 86,400 seconds times 10,000,000 ticks per second.
constexpr double kTicksPerDay = 864'000'000'000.0;

}  // namespace

// With a count of 3, half a day later reads as taken with 3 kept; 1.5 days later it is open with 3
// kept, so day 4 is next; 2.5 days later the count falls to 0 and day 1 is next. A full cycle also
// falls to 0 once a day has passed.
SignInControllor::State SignInControllor::ReadState(PlayerData& player, const engine::DateTime& now) {
    State state;
    const std::optional<engine::DateTime> last = player.GetLastSignInDate();
    state.signInCount = player.GetSignInTimes();
    // Leaves deltaDay at 0, from which NextDay gives day 1.
    if (!last || state.signInCount <= 0) {
        state.signInCount = 0;
        return state;
    }
    state.deltaDay = static_cast<float>(static_cast<double>(now.Ticks() - last->Ticks()) / kTicksPerDay);
    if (state.deltaDay < 1) {
        state.isSignIn = true;
    } else if (state.deltaDay >= 2 || state.signInCount >= SignInData::kDays) {
        state.signInCount = 0;
    }
    return state;
}

// Asking also writes the shared flag, so a badge query refreshes what the box reads.
bool SignInControllor::SignInAvailable() {
    GlobalConst::IsSignIn = ReadState(PlayerData::Instance(), engine::Clock::Now()).isSignIn;
    return !GlobalConst::IsSignIn;
}

// nowTime is kept because SignInOnClick stores that same moment as the sign-in date.
void SignInControllor::ReadNow() {
    nowTime = engine::Clock::Now();
    const State state = ReadState(PlayerData::Instance(), nowTime);
    GlobalConst::IsSignIn = state.isSignIn;
    SignInCount = state.signInCount;
    DeltaDay = state.deltaDay;
}

void SignInControllor::Init() {
    BecomeInstance();
    ReadNow();
    InitData();
    ShowButtons();
    UIBoxBase::Init();
}

void SignInControllor::InitData() {
    // Taken today: the cards show the day already taken and the one after it.
    const int shown = GlobalConst::IsSignIn ? SignInCount - 1 : SignInCount;
    // Turns a zero-based count into a day from 1 to kDays; the added kDays keeps a negative count
    // in range. An open count of 3 gives day 4, and a taken count of 3 gives day 3.
    const int today = ((shown % SignInData::kDays) + SignInData::kDays) % SignInData::kDays + 1;
    if (SignInItem* card = toDaySignInItem.Get()) {
        card->Init(today);
        card->GetedReward(GlobalConst::IsSignIn);
    }
    if (SignInItem* card = nextDaySignInItem.Get()) {
        // Wraps round, so the last day is followed by day 1.
        card->Init(today % SignInData::kDays + 1);
        card->GetedReward(false);
    }
}

// The close button appears once the day is taken; until then the main button collects.
void SignInControllor::ShowButtons() {
    if (engine::GameObject* close = goCloseButton.Get()) close->SetActive(GlobalConst::IsSignIn);
    if (engine::UILabel* text = SignInBtnText.Get()) text->SetText(GlobalConst::IsSignIn ? "Received" : "Receive");
}

void SignInControllor::Show() {
    UIBoxBase::Show();
    // The box may have been built long before (a game left open overnight): read the clock again.
    ReadNow();
    InitData();
    ShowButtons();
}

// Every way of closing the box ends here, so the guide's next step starts after the box has gone.
void SignInControllor::Hide() {
    UIBoxBase::Hide();
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
    menu_guide::ShowAfterSignIn();
}

void SignInControllor::SignInOnClick() {
    AudioManger::GetOrCreate().PlaySound(AudioManger::SoundName::ButtonClick);
    // The box may have stood open across a limit, so an open day is checked again. Once the flag
    // is set, the button simply closes the box.
    if (!GlobalConst::IsSignIn) ReadNow();
    if (GlobalConst::IsSignIn) {
        Hide();
        return;
    }
    const int day = NextDay(State{false, SignInCount, DeltaDay});
    SignInCount = day;
    PlayerData& player = PlayerData::Instance();
    UIManagerBase* owner = Manager();
    // The reward box is ensured before its instance is asked for, and gets its day before it is
    // shown.
    if (owner) owner->EnsureBox(UISceneModuleType::SignInReward);
    if (SignInRewardControllor* reward = SignInRewardControllor::Instance()) {
        reward->InitData(day);
        if (owner) owner->ShowModule(UISceneModuleType::SignInReward);
    }
    // Count and date are written together, since ReadState needs both: a date with a count of 0
    // reads as no sign-in.
    player.SetSignInTimes(day);
    player.SetLastSignInDate(nowTime);
    GlobalConst::IsSignIn = true;
    ShowButtons();
}

// Touches today's card alone; the next day's card stays uncollected.
void SignInControllor::SetSignIn() {
    if (SignInItem* card = toDaySignInItem.Get()) card->GetedReward(true);
    ShowButtons();
}

void SignInControllor::CloseOnClick() {
    AudioManger::GetOrCreate().PlaySound(AudioManger::SoundName::CloseBtClick);
    Hide();
}

void SignInControllor::Back() { CloseOnClick(); }

// The handlers test the handle first, so they do nothing once it is empty.
void SignInControllor::RegisterHandlers(Handlers& handlers) {
    engine::Handle<SignInControllor> self(this);
    handlers["SignInOnClick"] = [self] {
        if (self) self->SignInOnClick();
    };
    handlers["CloseOnClick"] = [self] {
        if (self) self->CloseOnClick();
    };
}

void SignInControllor::Register(engine::ComponentRegistry& r) {
    r.Add<SignInControllor>("SignInControllor")
        .Inherit<UIBoxBase>()
        .Field("goSignInButton", &SignInControllor::goSignInButton)
        .Field("goCloseButton", &SignInControllor::goCloseButton)
        .Field("SignInBtnText", &SignInControllor::SignInBtnText)
        .Field("toDaySignInItem", &SignInControllor::toDaySignInItem)
        .Field("nextDaySignInItem", &SignInControllor::nextDaySignInItem);
}

}  // namespace zk
