/*
 * Shows the offers bought with colour eggs and carries out the exchange. Ordinary offers are paid
 * at once and shown in the award box; true gifts first ask for a phone number and then send a
 * claim to the server. InitData redraws the rows from ExchangeActivityData and the egg count, so
 * it is called again after each change, mostly followed by SetTipsCount for the menu badge. The
 * claiming_ flag spans a claim from sending to answer and blocks further exchanges meanwhile.
 */
#include "activities/ExchangeActivityControllor.h"

#include "activities/ActivityRules.h"
#include "activities/ActivityServer.h"
#include "activities/ActivitySwitches.h"
#include "activities/AwardBoxes.h"
#include "activities/PhoneNumberInputControllor.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "player/PlayerData.h"

namespace zk {
namespace {
engine::Handle<ExchangeActivityControllor>& Current() {
    static engine::Handle<ExchangeActivityControllor> current;
    return current;
}
}  // namespace

ExchangeActivityControllor* ExchangeActivityControllor::Instance() { return Current().Get(); }

void ExchangeActivityControllor::Init() {
    Current() = engine::Handle<ExchangeActivityControllor>(this);
    // Offer rows are numbered from 1, in the widget names as well as in ExchangeOnClick.
    for (int row = 1; row <= ExchangeActivityData::kOfferCount; ++row)
        OnClick("Offers/Item" + std::to_string(row) + "/GetBtn", [this, row] { ExchangeOnClick(row); });
    SetTipsCount();
    UIBoxBase::Init();
}

void ExchangeActivityControllor::Show() {
    UIBoxBase::Show();
    // The rows are drawn from the data at hand before the server is asked, so the box is filled
    // even when offline or while the reply is on its way.
    InitData();
    SetTipsCount();
    if (!ActivityRequests::Get().IsAvailable()) {
        SetText("ServerText", "Prize claims are offline");
        return;
    }
    SetText("ServerText", "");
    // The reply can arrive after the box is gone, so the callback holds a handle and tests it
    // instead of using this.
    engine::Handle<ExchangeActivityControllor> self(this);
    InitFromServer(ExchangeActivityData::Instance(), [self] {
        if (!self) return;
        self->InitData();
        self->SetTipsCount();
    });
}

void ExchangeActivityControllor::Update() {
    // Drives the request timeouts while this box updates; without it a claim the server does not
    // answer could leave claiming_ set.
    ActivityRequests::Get().TickOncePerFrame(engine::Time::deltaTime());
    // The eggs can change while the box is open (a claim answered, an award taken).
    const int eggs = PlayerData::Instance().GetItemNum(ItemType::ColorEgg);
    if (eggs != eggsShown_) UpdateEggCount(eggs);
}

void ExchangeActivityControllor::InitData() {
    ExchangeActivityData& data = ExchangeActivityData::Instance();
    SetText("DataTime", data.GetTimeString());
    // Remembered so that Update redraws only when the count differs from what is on screen.
    eggsShown_ = PlayerData::Instance().GetItemNum(ItemType::ColorEgg);
    SetText("EggCount", std::to_string(eggsShown_));
    const auto offers = data.GetItemList();
    for (std::size_t i = 0; i < offers.size(); ++i) SetRow(static_cast<int>(i) + 1, offers[i]);
}

void ExchangeActivityControllor::SetRow(int row, const ExchangeActivityData::DataStruct& offer) {
    ExchangeActivityData& data = ExchangeActivityData::Instance();
    engine::GameObject* node = Node("Offers/Item" + std::to_string(row));
    if (!node) return;
    const int eggs = PlayerData::Instance().GetItemNum(ItemType::ColorEgg);
    int rest = offer.rest;
    // A true gift shows its remaining number only while the server reports at least 1 for it, the
    // activity is enabled and iUserState is -1; otherwise it shows 0. Award ids start at 1 and the
    // server's entries at 0, so awardId 3 reads entry 2.
    if (offer.isTrueGift && !(data.GetServerProbability(offer.awardId - 1) >= 1 && data.bActivityEnabled && data.iUserState == -1))
        rest = 0;
    // During a claim the buttons of all offers turn grey, ordinary ones included.
    const bool can = OfferExchangeable(offer, eggs, data) && !claiming_;
    SetShown("GetBtn", can, node);
    SetShown("GrayBtn", !can, node);
    if (offer.isTrueGift && !can) SetText("GrayBtn/Label", offer.isGet ? "已领取" : "未能领取", node);
    SetText("Title", offer.name, node);
    SetText("Price", std::to_string(offer.price), node);
    SetText("Rest", std::to_string(rest), node);
}

void ExchangeActivityControllor::SetTipsCount() { ActivityBadges::exchangeActivity = ExchangeBadgeCount(); }

void ExchangeActivityControllor::UpdateEggCount(int count) {
    eggsShown_ = count;
    SetText("EggCount", std::to_string(count));
    InitData();
    SetTipsCount();
}

void ExchangeActivityControllor::ExchangeOnClick(int row) {
    ExchangeActivityData& data = ExchangeActivityData::Instance();
    const auto offers = data.GetItemList();
    // Row 1 is offers[0], so the range is checked before the subtraction below. A click during a
    // claim is ignored.
    if (row < 1 || row > static_cast<int>(offers.size()) || claiming_) return;
    const ExchangeActivityData::DataStruct offer = offers[row - 1];
    // Checked again at the click, since eggs or server state may have changed after the button was
    // drawn.
    if (!OfferExchangeable(offer, PlayerData::Instance().GetItemNum(ItemType::ColorEgg), data)) return;
    if (offer.isTrueGift) {
        PhoneNumberInputControllor* box = PhoneNumberInputControllor::Instance();
        if (!box) return;
        engine::Handle<ExchangeActivityControllor> self(this);
        // The offer is captured by value because the number is entered long after this function
        // and its local list are gone.
        box->SetCommitPhoneNumCallBack([self, offer] {
            if (self) self->InPutCallBack(offer);
        });
        Open(UISceneModuleType::PhoneNumberInput);
        return;
    }
    const auto paid = ExchangeOrdinary(offer);
    // An empty result means no exchange took place, so neither the award box nor a redraw follows.
    if (!paid) return;
    if (AwardItemBoxControllor* box = AwardItemBoxControllor::Instance()) {
        // The pair holds the award id and the count. No callback is needed, as the rows are
        // redrawn below without waiting for the take button.
        box->InitData(paid->first, paid->second, nullptr);
        Open(UISceneModuleType::AwardItemBox);
    }
    InitData();
    SetTipsCount();
}

void ExchangeActivityControllor::InPutCallBack(ExchangeActivityData::DataStruct offer) {
    // Set before the redraw, which greys the buttons, and before the claim is sent: an answer that
    // comes at once clears the flag, and setting it afterwards would leave the box locked.
    claiming_ = true;
    SetClaimText("Sending your claim...");
    InitData();
    engine::Handle<ExchangeActivityControllor> self(this);
    ClaimTrueGift(offer, [self](bool ok) {
        ExchangeActivityControllor* box = self.Get();
        if (!box) return;
        // Cleared first because SetRow reads it; redrawing earlier would keep the buttons grey.
        box->claiming_ = false;
        box->SetClaimText(ok ? "Claim received: we will call you" : "The claim did not go through; nothing was taken");
        box->InitData();
        box->SetTipsCount();
    });
}

void ExchangeActivityControllor::SetClaimText(const std::string& text) {
    claimText_ = text;
    SetText("ServerText", text);
}

void ExchangeActivityControllor::Register(engine::ComponentRegistry& r) {
    r.Add<ExchangeActivityControllor>("ExchangeActivityControllor").Inherit<UIBoxBase>();
}

}  // namespace zk
