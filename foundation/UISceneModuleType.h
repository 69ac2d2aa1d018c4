#pragma once
// The id of every screen module; a module's box is built from the template named after it.
#include <optional>
#include <string_view>

namespace zk {

enum class UISceneModuleType : int {
    MainInterface = 0,
    LevelSelect = 1,
    PropertyDisplay = 2,
    Activity = 3,
    CharacterDetail = 4,
    Strength = 6,
    LevelInfo = 7,
    Setting = 9,
    ZephonZhaohuan = 10,
    ExitGame = 11,
    LockTip = 12,
    Complain = 14,
    Turnplate = 15,
    SmashEgg = 16,
    ConvertCenter = 17,
    ExchangeActivity = 18,
    SignIn = 19,
    Achievement = 22,
    DayTask = 23,
    DailyMission = 24,
    PlayerLevel = 26,
    LuckyNumbers = 27,
    GamePlayingActivity = 28,
    ClearanceRedPaper = 29,
    HuaFeiDisplay = 30,
    HistoricHuaFeiDisplay = 31,
    PhoneNumberInput = 32,
    SignInReward = 34,
    TurnplateAward = 36,
    DailyMissionReward = 37,
    AwardItemBox = 38,
    GamePlayerUI = 51,
    GamePause = 52,
    GameRank = 53,
    GameReborn = 54,
    GameEndingScore = 55,
    HintInGame = 57,
    GameResume = 58,
    GameSkill = 59,
    UIGuide = 60,
};

// The member's name, which is also its box template's name; "" for a value that is no member.
std::string_view ModuleName(UISceneModuleType type);
std::optional<UISceneModuleType> ModuleFromName(std::string_view name);

}  // namespace zk
