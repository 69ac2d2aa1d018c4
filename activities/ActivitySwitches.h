#pragma once
// Whether each reward activity is offered: the live host bridge's switches (its template, the
// host file, --host options and the host's later calls). The fields below stand in while no
// bridge is live, as in the rule tests; all on, as on the desktop.
#include "online/PlatformSetting.h"

namespace zk {

struct ActivitySwitches {
    static inline bool isOpenActivity = true;
    static inline bool isOpenExchangeActivity = true;
    static inline bool isOpenSmashEgg = true;
    static inline bool isOpenLuckyNumbersActivity = true;
    static inline bool isOpenGamePlayingActivity = true;
    static inline bool isOpenClearanceRedPaper = true;

    static bool IsOpenActivity() { return Read(&PlatformSetting::isOpenActivity, isOpenActivity); }
    static bool IsOpenExchangeActivity() { return Read(&PlatformSetting::isOpenExchangeActivity, isOpenExchangeActivity); }
    static bool IsOpenSmashEgg() { return Read(&PlatformSetting::isOpenSmashEgg, isOpenSmashEgg); }
    static bool IsOpenLuckyNumbersActivity() {
        return Read(&PlatformSetting::isOpenLuckyNumbersActivity, isOpenLuckyNumbersActivity);
    }
    static bool IsOpenGamePlayingActivity() {
        return Read(&PlatformSetting::isOpenGamePlayingActivity, isOpenGamePlayingActivity);
    }
    static bool IsOpenClearanceRedPaper() { return Read(&PlatformSetting::isOpenClearanceRedPaper, isOpenClearanceRedPaper); }

private:
    static bool Read(bool PlatformSetting::*field, bool fallback) {
        const PlatformSetting* live = PlatformSetting::Instance();
        return live ? live->*field : fallback;
    }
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
