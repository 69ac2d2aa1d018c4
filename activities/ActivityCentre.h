#pragma once
// The activity centre and the three activities built from local data that hang from it: lucky
// numbers, the play-score activity and the level-clear red envelopes. Badges are counted afresh
// from the stored state, so they cannot drift from what can really be taken.
#include <optional>

#include "activities/ActivityBox.h"
#include "foundation/UISceneModuleType.h"

namespace zk {

// Each entry's badge count and the centre's total.
struct ActivityTips {
    int luckyNumbers = 0;
    int gamePlaying = 0;
    int clearanceRedPaper = 0;
    int exchange = 0;
    int Total() const { return luckyNumbers + gamePlaying + clearanceRedPaper; }
};
ActivityTips CountActivityTips();

class ActivityControllor : public ActivityBox {
public:
    static constexpr int kEntries = 4;
    static ActivityControllor* Instance();
    int TipCount() const { return tipCount_; }

    void Init() override;
    void Show() override;
    void InitData();
    // Recounts every badge of the centre and the main menu's activity badge.
    void RefreshTips();
    // Each entry's go or grey button by its switch now.
    void SetBtnState();
    // Whether entry i (1..4) is open, by its module's switch.
    static bool EntryOpen(std::optional<UISceneModuleType> module);

    static void Register(engine::ComponentRegistry& r);

private:
    int tipCount_ = 0;
};

class LuckyNumbersController : public ActivityBox {
public:
    static constexpr float ySpacing = 85.0f;
    void Init() override;
    void Show() override;
    void TakeOnClick(int id);
    static void Register(engine::ComponentRegistry& r);

private:
    void Refresh();
    int rows_ = 0;
};

class GamePlayingActivity : public ActivityBox {
public:
    static constexpr int awardStageCount = 4;
    static constexpr float startY = -267.0f;
    void Init() override;
    void Show() override;
    void GetBtn();
    void RegisterHandlers(Handlers& handlers) override;
    static void Register(engine::ComponentRegistry& r);

private:
    void SetGetBtn();
};

class ClearanceRedPaper : public ActivityBox {
public:
    static constexpr float ItemLength = 110.0f;
    static constexpr int itemCount = 5;
    void Init() override;
    void Show() override;
    void TakeOnClick(int id);
    static void Register(engine::ComponentRegistry& r);

private:
    void Refresh();
};

}  // namespace zk
