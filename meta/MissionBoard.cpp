/*
 * Turns the race's counters into mission progress and stars. InitMission builds missionList from
 * the level tables and binds one handler per mission type to the session's change events; each
 * event runs through Feed to the mission's row, where a count to be reached can complete at once.
 * The time limit has no event and is read from the clock in Update, and CheckMission judges what
 * is still open when raceFinished fires. The panel waits for the HUD box, so missions and rows may
 * come in either order and BindRow joins them. Unbind has to run before the missions or the
 * session are replaced.
 */
#include "meta/MissionBoard.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/resources/Templates.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "player/GameData.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "player/RaceSelection.h"
#include "race/CarManager.h"
#include "race/RaceEvents.h"
#include "tables/GameLevelData.h"
#include "tables/LevelData.h"
#include "ui/GameUIManager.h"
#include "ui/UIBoxBase.h"

namespace zk {
namespace {

// Bind and Unbind both look the event up here, so a token is handed back to the event that issued
// it. The time limit yields nullptr because it is polled.
DataChangeHandle<int>* EventFor(GameData& session, MissionType type) {
    switch (type) {
        case MissionType::Coin: return &session.CoinChangeEvnet;
        case MissionType::Crash: return &session.CrashChangeEvent;
        case MissionType::Item: return &session.ItemUseChangeEvent;
        case MissionType::BeHitByItem: return &session.BeHitChangeEvent;
        case MissionType::SpeedUp: return &session.SpeedUpChangeEvent;
        case MissionType::CrashCar: return &session.CrashCarChangeEvent;
        case MissionType::Ranking: return &session.RankChangeEvent;
        case MissionType::LimitTime: return nullptr;
    }
    return nullptr;
}

// A widget every row of the panel must have; a missing one is one line naming the template and the path.
template <typename T>
T* RowWidget(const engine::GameObject& row, const char* path) {
    // A missing node and a node without the component end the same way, with a warning and
    // nullptr, so callers must test the result.
    engine::GameObject* node = row.FindChild(path);
    T* found = node ? node->GetComponent<T>() : nullptr;
    if (!found)
        engine::Log::Warning("MissionBoard: template " + std::string(MissionBoard::kPanelTemplate) +
                             " has no widget at \"" + row.name() + "/" + path + "\"");
    return found;
}

}  // namespace

// The event is static and not tied to this object's life, so the lambda holds a handle and looks
// the board up at each call. The event's bool is ignored: missions are judged whatever it says.
void MissionBoard::Awake() {
    engine::Handle<MissionBoard> self(this);
    finishToken_ = RaceEvents::raceFinished.Add([self](bool) {
        if (MissionBoard* board = self.Get()) board->CheckMission();
    });
}

// InitRankTarget may already have built the missions for an explicit level; building again here
// would replace them with those of the selected level.
void MissionBoard::Start() {
    if (!initialised_) InitMission();
}

void MissionBoard::Update() {
    if (!initialised_ || missionList.empty()) return;
    // TryBuildPanel raises panelTried_ once the HUD box is there, so this repeats each frame until
    // then and stops afterwards, even if the template failed.
    if (!panelTried_) TryBuildPanel();
    const GameData* session = session_.Get();
    if (isUpdateLimitTimeCheck && session && !session->IsPause()) UpdateLimitTimeCheck();
}

void MissionBoard::OnDestroy() {
    if (finishToken_ >= 0) RaceEvents::raceFinished.Remove(finishToken_);
    finishToken_ = -1;
    Unbind();
}

bool MissionBoard::IsEndless() { return RaceSelection::Current().endless || PlayerData::Instance().IsWuJinGameMode(); }

void MissionBoard::InitRankTarget(int level) {
    // minRank is settled by InitMission, so it can be copied to the director only afterwards.
    InitMission(level);
    if (CarManager* director = CarManager::Instance()) director->minRank = minRank;
}

void MissionBoard::InitMission() { InitMission(RaceSelection::Current().level); }

void MissionBoard::InitMission(int level) {
    // Must come first: the tokens belong to the session held in session_, which is replaced
    // further down. Without it a second build would leave the old handlers subscribed beside the
    // new ones.
    Unbind();
    initialised_ = true;
    isUpdateLimitTimeCheck = false;
    isFailMission = false;
    missionList.clear();
    met_.clear();
    iCurLevel = level;
    // Finishing first is the target until a ranking mission says otherwise. This and hiding the
    // panel come before the endless return, so nothing of an earlier level stays behind.
    minRank = 1;
    if (panel_) panel_->SetActive(false);
    if (IsEndless()) return;

    const std::vector<int> ids = LevelData::Instance().GetMissionIdList(level);
    const std::vector<int> targets = LevelData::Instance().GetMissionNumList(level);
    if (ids.size() != targets.size())
        engine::Log::Warning("MissionBoard: Data/LevelData row " + std::to_string(level) + " has " +
                             std::to_string(ids.size()) + " MissionIdList entries but " +
                             std::to_string(targets.size()) + " MissionNumList entries; the extra ones are left out");
    MissionData& table = MissionData::Instance();
    // Ids and targets pair up by position and the shorter list sets the number: three ids with two
    // targets give two missions.
    for (std::size_t i = 0; i < ids.size() && i < targets.size(); ++i) {
        MissionStruct mission;
        mission.id = ids[i];
        mission.maxNum = static_cast<float>(targets[i]);
        const std::optional<MissionType> type = table.GetMissionType(ids[i]);
        mission.known = type.has_value();
        // Coin is just a filler for an id without a type. With known false the mission is neither
        // bound nor found by type, so it can't be met and CheckMission counts it as failed.
        mission.type = type.value_or(MissionType::Coin);
        mission.icon = table.GetIcon(ids[i]);
        missionList.push_back(std::move(mission));
    }

    session_ = engine::Handle<GameData>(GameData::Instance());
    GameData* session = session_.Get();
    // A second pass, because the lookups below return pointers into missionList and compare
    // addresses; the list must have stopped growing by then.
    for (MissionStruct& mission : missionList) {
        if (!mission.known) continue;
        switch (mission.type) {
            case MissionType::LimitTime:
                isUpdateLimitTimeCheck = true;
                // Takes a first reading now, so the mission holds a time before the next Update.
                UpdateLimitTimeCheck();
                break;
            // A target of 3 makes minRank 3, so third place is enough; a target below 1 falls back
            // to 1.
            case MissionType::Ranking:
                // The first ranking mission is the one fed, so it is the one that decides the win.
                if (GetMissionByType(MissionType::Ranking) == &mission)
                    minRank = mission.maxNum >= 1.0f ? static_cast<int>(mission.maxNum) : 1;
                if (session) Bind(*session, mission.type);
                break;
            default:
                if (session) Bind(*session, mission.type);
                break;
        }
    }
    // A panel built for an earlier set of missions shows this one.
    if (engine::GameObject* panel = panel_.Get()) {
        panel->SetActive(!missionList.empty());
        for (std::size_t i = 0; i < tranMissionList.size(); ++i) {
            engine::GameObject* row = tranMissionList[i].Get();
            if (!row) continue;
            // The rebuilt missions have no row handles yet, so each needs binding again. With two
            // missions the third row is hidden.
            if (i < missionList.size()) BindRow(missionList[i], *row);
            else row->SetActive(false);
        }
    }
}

void MissionBoard::Bind(GameData& session, MissionType type) {
    DataChangeHandle<int>* event = EventFor(session, type);
    if (!event) return;
    // Two missions of one type share one feed: the first of them counts.
    for (MissionType bound : tokenTypes_)
        if (bound == type) return;
    engine::Handle<MissionBoard> self(this);
    using Handler = void (MissionBoard::*)(int);
    // The member pointer is captured by value below, so one lambda serves all the counters.
    Handler handler = nullptr;
    switch (type) {
        case MissionType::Coin: handler = &MissionBoard::CoinChange; break;
        case MissionType::Crash: handler = &MissionBoard::CrashChange; break;
        case MissionType::Item: handler = &MissionBoard::ItemUseChange; break;
        case MissionType::BeHitByItem: handler = &MissionBoard::BeHitChange; break;
        case MissionType::SpeedUp: handler = &MissionBoard::SpeedUpChange; break;
        case MissionType::CrashCar: handler = &MissionBoard::CrashCarChange; break;
        case MissionType::Ranking: handler = &MissionBoard::RankChange; break;
        case MissionType::LimitTime: return;
    }
    tokens_.push_back(event->Add([self, handler](int value) {
        if (MissionBoard* board = self.Get()) (board->*handler)(value);
    }));
    // Kept index for index with tokens_; Unbind needs the type to find the event a token came
    // from.
    tokenTypes_.push_back(type);
}

void MissionBoard::Unbind() {
    // If the session is gone its events went with it, and dropping the tokens is all that remains
    // to do.
    if (GameData* session = session_.Get())
        for (std::size_t i = 0; i < tokens_.size(); ++i)
            if (DataChangeHandle<int>* event = EventFor(*session, tokenTypes_[i])) event->Remove(tokens_[i]);
    tokens_.clear();
    tokenTypes_.clear();
}

void MissionBoard::Feed(MissionType type, int value, bool isWithComplete) {
    curMissionType = type;
    MissionStruct* mission = GetMissionByType(type);
    if (!mission) return;
    // The value replaces the count instead of adding to it, so the events must carry running
    // totals.
    mission->curNum = static_cast<float>(value);
    SetMissionItemData(*mission, isWithComplete);
}

// The flag separates goals from limits. Coins, items, speed-ups and crashed cars complete as soon
// as the target is reached; crashes, hits taken and rank can still turn before the finish, so they
// pass false and wait for CheckMission.
void MissionBoard::CoinChange(int value) { Feed(MissionType::Coin, value, true); }
void MissionBoard::CrashChange(int value) { Feed(MissionType::Crash, value, false); }
void MissionBoard::ItemUseChange(int value) { Feed(MissionType::Item, value, true); }
void MissionBoard::BeHitChange(int value) { Feed(MissionType::BeHitByItem, value, false); }
void MissionBoard::SpeedUpChange(int value) { Feed(MissionType::SpeedUp, value, true); }
void MissionBoard::CrashCarChange(int value) { Feed(MissionType::CrashCar, value, true); }
void MissionBoard::RankChange(int value) { Feed(MissionType::Ranking, value, false); }

// Seconds left, negative once overrun: 90 allowed and 95 used give -5, which CheckMission needs to
// see as a failure. Without a director nothing counts as used and the level's full time is
// returned.
float MissionBoard::TimeLeft() const {
    const CarManager* director = CarManager::Instance();
    float allowed = director ? director->totalUseTime : 0.0f;
    // Models other than the timed ones keep no clock of their own: the level's time holds.
    if (!(allowed > 0.0f)) allowed = static_cast<float>(GameLevelData::Instance().GetUseTime(iCurLevel));
    const float used = director ? director->playerUseTime : 0.0f;
    return allowed - used;
}

void MissionBoard::UpdateLimitTimeCheck() {
    MissionStruct* mission = GetMissionByType(MissionType::LimitTime);
    // A completed mission is left alone, so its row keeps the time it was judged with.
    if (!mission || mission->isComplete) return;
    mission->curNum = TimeLeft();
    SetMissionItemData(*mission, false);
}

// The pointer leads into missionList and is good only until the missions are built again. Later
// missions of the same type are not reached through it.
MissionBoard::MissionStruct* MissionBoard::GetMissionByType(MissionType type) {
    for (MissionStruct& mission : missionList)
        if (mission.known && mission.type == type) return &mission;
    return nullptr;
}

// The clock shows whole seconds and hundredths, not minutes: 75.5 gives "75:50". Other types drop
// the fraction, so 5 of 20 gives "5I20".
std::string MissionBoard::CountText(MissionType type, float curNum, float maxNum) {
    if (type == MissionType::LimitTime) {
        // Time run out shows as nothing left rather than a negative clock.
        const double left = curNum > 0.0f ? static_cast<double>(curNum) : 0.0;
        const double whole = std::floor(left);
        // A hair over, so 12.05 left after float arithmetic still reads 05, not 04.
        int hundredths = static_cast<int>(std::floor((left - whole) * 100.0 + 1e-3));
        // The small addition can tip the value to 100: 9.999995 left would read "9:100" without
        // this cap, and reads "9:99" with it.
        if (hundredths > 99) hundredths = 99;
        return std::to_string(static_cast<long long>(whole)) + (hundredths < 10 ? ":0" : ":") +
               std::to_string(hundredths);
    }
    return std::to_string(static_cast<long long>(curNum)) + "I" + std::to_string(static_cast<long long>(maxNum));
}

std::string MissionBoard::NumberFontText(const std::string& text) {
    std::string drawn = text;
    for (char& c : drawn)
        if (c == 'I') c = '/';
    return drawn;
}

// Without a panel the handles are empty and only the completion test has an effect, so missions
// still count in races that have no HUD.
void MissionBoard::SetMissionItemData(MissionStruct& mission, bool isWithComplete) {
    if (engine::GameObject* row = mission.showTrans.Get()) row->SetActive(true);
    if (engine::UILabel* count = mission.countText.Get())
        count->SetText(NumberFontText(CountText(mission.type, mission.curNum, mission.maxNum)));
    // The isComplete test keeps a count that goes on rising past its target from earning a second
    // star.
    if (isWithComplete && mission.known && !mission.isComplete && mission.curNum >= mission.maxNum) Complete(mission);
}

void MissionBoard::Complete(MissionStruct& mission) {
    // Set before ShowCompleteMark, which reads it to decide whether the mark is visible. Each call
    // adds a star, so callers check isComplete first.
    mission.isComplete = true;
    ShowCompleteMark(mission, true);
    if (GameData* session = GameData::Instance()) {
        session->completeMissionIds.push_back(mission.id);
        session->StarCount += 1;
    }
}

void MissionBoard::CheckMission() {
    // Cleared ahead of the early return, so missionsMet is empty after an endless race. A second
    // finish rebuilds it, while missions already complete are skipped and give no further star.
    met_.clear();
    if (!initialised_ || IsEndless()) return;
    GameData* session = GameData::Instance();
    const CarManager* director = CarManager::Instance();
    // The finishing order decides the ranking mission, as it decided the win.
    int rank = director && director->finalRank >= 1 ? director->finalRank : 0;
    // Without a finishing order the session's current rank stands in. If that is missing too, rank
    // stays 0 and the ranking mission fails.
    if (rank < 1 && session) rank = session->rank();
    isFailMission = false;
    for (MissionStruct& mission : missionList) {
        if (mission.known && !mission.isComplete) {
            bool done = false;
            switch (mission.type) {
                case MissionType::LimitTime:
                    mission.curNum = TimeLeft();
                    // Using exactly the allowed time still meets the mission.
                    done = mission.curNum >= 0.0f;
                    break;
                case MissionType::Ranking:
                    mission.curNum = static_cast<float>(rank);
                    done = rank >= 1 && mission.curNum <= mission.maxNum;
                    break;
                case MissionType::Crash:
                    if (session) mission.curNum = static_cast<float>(session->crashCount());
                    // The target itself is already too many: with a target of 3, two crashes pass
                    // and three fail. Hits taken follow the same rule.
                    done = mission.curNum < mission.maxNum;
                    break;
                case MissionType::BeHitByItem:
                    if (session) mission.curNum = static_cast<float>(session->beHitCount());
                    done = mission.curNum < mission.maxNum;
                    break;
                default: break;  // growing counts were met during the race or not at all
            }
            // Passes false because done has the verdict. With true, three crashes against a limit
            // of 3 would reach the target and count as met.
            SetMissionItemData(mission, false);
            if (done) Complete(mission);
        }
        met_.push_back(mission.isComplete);
        isFailMission = isFailMission || !mission.isComplete;
    }
}

void MissionBoard::TryBuildPanel() {
    GameUIManager* ui = GameUIManager::Instance();
    UIBoxBase* box = ui ? ui->GetBox(UISceneModuleType::GamePlayerUI) : nullptr;
    // Races without a HUD (the headless tools) only track the missions.
    if (!box) return;
    // Set before the template is instantiated, so a broken template is tried once and not again on
    // every frame.
    panelTried_ = true;
    engine::GameObject* panel = engine::Templates::Instantiate(kPanelTemplate, box->gameObject());
    if (!panel) return;  // Instantiate has said what is wrong with the template
    panel->SetName(kPanelName);
    panel_ = engine::Handle<engine::GameObject>(panel);
    tranMissionList.clear();
    for (int i = 0; i < kRowCount; ++i) {
        const std::string path = "Row" + std::to_string(i);
        engine::GameObject* row = panel->FindChild(path);
        if (!row) engine::Log::Warning("MissionBoard: template " + std::string(kPanelTemplate) + " has no row at \"" + path + "\"");
        // A missing row is stored as an empty handle, which keeps index i on the row named "Row"
        // plus i.
        tranMissionList.push_back(engine::Handle<engine::GameObject>(row));
        if (!row) continue;
        if (static_cast<std::size_t>(i) < missionList.size()) BindRow(missionList[i], *row);
        else row->SetActive(false);
    }
}

void MissionBoard::BindRow(MissionStruct& mission, engine::GameObject& row) {
    mission.showTrans = engine::Handle<engine::GameObject>(&row);
    mission.countText = engine::Handle<engine::UILabel>(RowWidget<engine::UILabel>(row, "Count"));
    mission.desText = engine::Handle<engine::UILabel>(RowWidget<engine::UILabel>(row, "Desc"));
    if (engine::UILabel* desc = mission.desText.Get()) desc->SetText(MissionData::Instance().GetGameDes(mission.id));
    if (engine::UISprite* icon = RowWidget<engine::UISprite>(row, "Icon")) icon->SetSpriteName(mission.icon);
    // Runs after the handles are set, since it writes through them. The row starts with whatever
    // was counted before the panel existed.
    SetMissionItemData(mission, false);
    ShowCompleteMark(mission, false);
}

void MissionBoard::ShowCompleteMark(const MissionStruct& mission, bool animate) {
    engine::GameObject* row = mission.showTrans.Get();
    engine::GameObject* mark = row ? row->FindChild("Complete") : nullptr;
    if (!mark) return;
    // An earlier tween left running would go on changing the scale after the lines below have set
    // it.
    engine::Tween::KillTarget(mark);
    mark->SetActive(mission.isComplete);
    if (!mission.isComplete || !animate) {
        mark->transform().SetLocalScale(engine::Vec3(1.0f));
        return;
    }
    // The mark starts at double size and shrinks to 1; OutBack carries it slightly past 1 before
    // it settles.
    mark->transform().SetLocalScale(engine::Vec3(2.0f));
    engine::Tween::Scale(mark, 1.0f, GlobalConst::PlayTime).SetEase(engine::Ease::OutBack);
}

}  // namespace zk
