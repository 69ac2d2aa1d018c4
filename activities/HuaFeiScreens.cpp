/*
 * Fills the phone-credit balance box and the box listing past wins, both from the player record.
 * Opening the balance box shows the stored figures at once, then asks the activity server whether
 * the credit has been paid; the reply may clear the balance and correct the total before the
 * figures are drawn again. Each box stores a handle to itself in Init, and Instance() reads that
 * handle, so Init has to run before other code can reach the box.
 */
#include "activities/HuaFeiScreens.h"

#include "activities/HuaFeiRecords.h"
#include "activities/PhoneNumberInputControllor.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "player/PlayerData.h"

namespace zk {
namespace {
engine::Handle<HuaFeiManager>& CreditBox() {
    static engine::Handle<HuaFeiManager> box;
    return box;
}
engine::Handle<HistoricRecordManager>& HistoryBox() {
    static engine::Handle<HistoricRecordManager> box;
    return box;
}
}  // namespace

HuaFeiManager* HuaFeiManager::Instance() { return CreditBox().Get(); }

void HuaFeiManager::Init() {
    CreditBox() = engine::Handle<HuaFeiManager>(this);
    OnClick("HistoryButton", [this] {
        Play(AudioManger::SoundName::ButtonClick);
        Open(UISceneModuleType::HistoricHuaFeiDisplay);
    });
    OnClick("PhoneButton", [this] {
        Play(AudioManger::SoundName::ButtonClick);
        ChangeNumber();
    });
    UIBoxBase::Init();
}

void HuaFeiManager::Show() {
    UIBoxBase::Show();
    RefreshData();
    if (!ActivityRequests::Get().IsAvailable()) {
        SetStatus("The prize office is offline; your credit is kept");
        return;
    }
    SetStatus("Asking the prize office...");
    engine::Handle<HuaFeiManager> self(this);
    // Each request takes a new token, and a reply is applied just when its token is still the
    // latest. Reopening the box while a request is under way therefore makes the earlier answer
    // count for nothing.
    const int token = ++requestToken_;
    engine::json::Value part{{"ActivityType", "ZhuanPan"}};
    ActivityRequests::Get().Send(UrlType::GetDataStateInfoUrl, part, [self, token](const ActivityReply& reply) {
        if (self && token == self->requestToken_) self->ApplyDataState(reply);
    });
}

// SmashEggControllor::Update makes the same call on the same shared ActivityRequests object, so
// whichever of these boxes is updating passes it the frame time.
void HuaFeiManager::Update() { ActivityRequests::Get().TickOncePerFrame(engine::Time::deltaTime()); }

// A failed reply leaves the stored amounts alone; the balance is zeroed solely on a "clean" of 1,
// and a reply without that field counts as 0, not paid.
void HuaFeiManager::ApplyDataState(const ActivityReply& reply) {
    if (!reply.ok()) {
        SetStatus("The prize office did not answer; your credit is kept");
        return;
    }
    PlayerData& player = PlayerData::Instance();
    if (engine::json::GetInt(reply.body, "clean", 0) == 1) {
        player.SetHuaFeiAmount(0.0f);
        // The server's sum replaces the local total instead of being added to it; without a
        // numeric sum the local total stays.
        if (const engine::json::Value* sum = engine::json::Find(reply.body, "sumPrice"); sum && sum->is_number())
            player.SetHistoricHuaFeiAmount(sum->get<float>());
        SetStatus("Your credit has been paid to your phone");
    } else {
        SetStatus(player.GetHuaFeiAmount() > 0.0f ? "Your credit is on its way to your phone" : "");
    }
    RefreshData();
}

void HuaFeiManager::RefreshData() {
    PlayerData& player = PlayerData::Instance();
    SetText("Balance", CreditText(player.GetHuaFeiAmount()));
    SetText("Total", "Won in all: " + CreditText(player.GetHistoricHuaFeiAmount()));
    const std::string masked = MaskPhoneNumber(player.GetPhoneNumber());
    SetText("Phone", masked.empty() ? "No phone number yet" : "Paid to " + masked);
    SetText("PhoneButton/Label", masked.empty() ? "Add number" : "Change number");
}

void HuaFeiManager::SetStatus(const std::string& text) {
    status_ = text;
    SetText("Status", text);
}

// Borrows the phone-number box's one callback slot, replacing a callback already waiting there.
// The number is stored before the callback runs, so RefreshData then shows the new one.
void HuaFeiManager::ChangeNumber() {
    PhoneNumberInputControllor* box = PhoneNumberInputControllor::Instance();
    if (!box) return;
    engine::Handle<HuaFeiManager> self(this);
    box->SetCommitPhoneNumCallBack([self] {
        if (self) self->RefreshData();
    });
    Open(UISceneModuleType::PhoneNumberInput);
}

void HuaFeiManager::Register(engine::ComponentRegistry& r) {
    r.Add<HuaFeiManager>("HuaFeiManager").Inherit<UIBoxBase>();
}

HistoricRecordManager* HistoricRecordManager::Instance() { return HistoryBox().Get(); }

void HistoricRecordManager::Init() {
    HistoryBox() = engine::Handle<HistoricRecordManager>(this);
    UIBoxBase::Init();
}

void HistoricRecordManager::Show() {
    UIBoxBase::Show();
    RefreshData();
}

// Shows the newest kRows wins of a history that can hold more. Rows beyond the list are hidden,
// because the box may be opened again with other data: with two wins, Row0 and Row1 are shown and
// Row2 to Row5 hidden.
void HistoricRecordManager::RefreshData() {
    SetText("Total", "Won in all: " + CreditText(PlayerData::Instance().GetHistoricHuaFeiAmount()));
    const std::vector<HuaFeiWin> wins = HuaFeiHistory();
    SetShown("Empty", wins.empty());
    for (int i = 0; i < kRows; ++i) {
        const std::string row = "Rows/Row" + std::to_string(i);
        const bool used = i < static_cast<int>(wins.size());
        SetShown(row, used);
        if (!used) continue;
        const HuaFeiWin& win = wins[static_cast<std::size_t>(i)];
        SetText(row + "/Date", win.date);
        SetText(row + "/Amount", "+" + std::to_string(win.amount) + " credit");
    }
}

void HistoricRecordManager::Register(engine::ComponentRegistry& r) {
    r.Add<HistoricRecordManager>("HistoricRecordManager").Inherit<UIBoxBase>();
}

}  // namespace zk
