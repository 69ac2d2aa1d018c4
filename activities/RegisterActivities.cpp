/*
 * Registers the reward activities' components and connects the activity code to the player and
 * menu code through three replaceable function hooks. The hooks capture nothing and read shared
 * state when they are called, so they do not depend on a particular box being alive. Calling the
 * function again assigns the same hooks anew.
 */
#include "activities/RegisterActivities.h"

#include "activities/ActivityBox.h"
#include "activities/ActivityCentre.h"
#include "activities/ActivityRules.h"
#include "activities/ActivitySwitches.h"
#include "activities/AwardBoxes.h"
#include "activities/ConvertCenterControllor.h"
#include "activities/ExchangeActivityControllor.h"
#include "activities/HuaFeiScreens.h"
#include "activities/LotteryWinnerDisplay.h"
#include "activities/PhoneNumberInputControllor.h"
#include "activities/SmashEggControllor.h"
#include "activities/TurnplateControllor.h"
#include "engine/resources/ComponentRegistry.h"
#include "meta/MainInterfaceControllor.h"
#include "player/ProgressReport.h"

namespace zk {

void RegisterActivities(engine::ComponentRegistry& r) {
    ActivityBox::Register(r);
    ActivityControllor::Register(r);
    LuckyNumbersController::Register(r);
    GamePlayingActivity::Register(r);
    ClearanceRedPaper::Register(r);
    AwardItemBoxControllor::Register(r);
    TurnplateAwardControllor::Register(r);
    ConvertCenterControllor::Register(r);
    ExchangeActivityControllor::Register(r);
    PhoneNumberInputControllor::Register(r);
    LotteryWinnerDisplay::Register(r);
    HuaFeiManager::Register(r);
    HistoricRecordManager::Register(r);
    SmashEggControllor::Register(r);
    TurnplateControllor::Register(r);
    // A finished endless run adds its metres to the play score and may mark a lucky number.
    ProgressReport::EndlessRunSink() = [](int metres) {
        AddPlayScore(metres);
        UnlockLuckyNumber(static_cast<float>(metres));
    };
    // Copies the shared badge counts to the menu. The smash-egg and exchange counts are forced to
    // 0 while their switch is off, so a count left over from an open period does not show; the
    // other two have no such switch here.
    MainInterfaceControllor::moreBadges = [](MainInterfaceControllor& menu) {
        menu.SetTurnplateCount(ActivityBadges::turnplate);
        menu.SetSmashEggCount(ActivitySwitches::IsOpenSmashEgg() ? ActivityBadges::smashEgg : 0);
        menu.SetConvertCount(ActivityBadges::convertCenter);
        menu.SetExchangeActivityCount(ActivitySwitches::IsOpenExchangeActivity() ? ActivityBadges::exchangeActivity : 0);
    };
    // Lets ExchangeActivityData ask the server for its state without its own code naming
    // InitFromServer.
    ExchangeActivityData::ServerSync() = [](ExchangeActivityData& data) { InitFromServer(data); };
}

}  // namespace zk
