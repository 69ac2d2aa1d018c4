#pragma once
// Whether each reward activity is offered. The host may change them at run time; the lead binds
// them to the platform settings. All on by default, as on the desktop.
namespace zk {

struct ActivitySwitches {
    static inline bool isOpenActivity = true;
    static inline bool isOpenExchangeActivity = true;
    static inline bool isOpenLuckyNumbersActivity = true;
    static inline bool isOpenGamePlayingActivity = true;
    static inline bool isOpenClearanceRedPaper = true;
};

// The counts behind the main menu's badges, kept by the activity screens.
struct ActivityBadges {
    static inline int turnplate = 0;
    static inline int smashEgg = 0;
    static inline int convertCenter = 0;
    static inline int exchangeActivity = 0;
    static inline int activity = 0;   // the activity centre's TipCount
};

}  // namespace zk
