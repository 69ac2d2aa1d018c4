/*
 * Holds the compile-time table that ties each screen module to its canvas in the menu and race
 * scenes, its input layer and its mask. Small constexpr helpers build the cells, and check
 * functions walk the finished table inside static_asserts, so a bad row stops the build. At run
 * time the table is read-only and reached two ways: AllScreens hands out the rows in creation
 * order, and ScreenOf finds one module's row or falls back to a neutral one.
 */
#include "ui/Screens.h"

#include <array>

namespace zk {
namespace {

using M = UISceneModuleType;
using C = Canvas;
using L = EventLayer;

constexpr ScreenPlacement kNotHere{};
constexpr ScreenPlacement In(Canvas canvas) { return {canvas, false, false}; }
// The menu's PhoneNumberInput uses this to share a frame with HistoricHuaFeiDisplay, the row above
// it, so moving either row changes the pairing.
constexpr ScreenPlacement SameFrame(Canvas canvas) { return {canvas, true, false}; }
// Exactly one row per scene may use this: LevelInfo in the menu and GameSkill in the race. Boxes
// in later rows are created after the ready flags have risen, so ready does not mean that every
// box exists.
constexpr ScreenPlacement ThenReady(Canvas canvas) { return {canvas, false, true}; }

constexpr MaskSetting Image(int level) { return {MaskType::ImageBG, level}; }
constexpr MaskSetting Black(int level) { return {MaskType::BlackBG, level}; }
// Activates both mask layers, but the mask manager then fades and sorts only the black one.
constexpr MaskSetting Both(int level) { return {MaskType::Both, level}; }
// Level 0 still changes the mask: it fades the picture layer out and switches the black layer off,
// whereas kKeep leaves the stored setting alone.
constexpr MaskSetting kCleared = Image(0);
constexpr auto kKeep = std::nullopt;

constexpr ScreenInfo Mirrored(ScreenInfo row) {
    row.maskMirrored = true;
    return row;
}
constexpr ScreenInfo Overlay(ScreenInfo row) {
    row.overlay = true;
    return row;
}

// Both scenes create their boxes in this order, so a row's place decides its frame in each scene.
constexpr std::array kScreens = {
    //         module                    menu scene                 race scene              layer            mask
    ScreenInfo{M::MainInterface,         In(C::UICanvas),           kNotHere,               L::UI,           kCleared},
    ScreenInfo{M::LevelSelect,           In(C::UICanvas),           kNotHere,               L::UI,           kCleared},
    ScreenInfo{M::GamePlayerUI,          kNotHere,                  In(C::UICanvas),        L::UI,           kCleared},
    ScreenInfo{M::GameSkill,             kNotHere,                  ThenReady(C::UICanvas), L::Nothing,      kCleared},
    ScreenInfo{M::UIGuide,               In(C::ThirdCanvas),        In(C::ThirdCanvas),     L::Guide,        Both(4)},
    ScreenInfo{M::HintInGame,            kNotHere,                  In(C::UICanvas),        L::Nothing,      kKeep},
    ScreenInfo{M::GameResume,            kNotHere,                  In(C::UICanvas),        L::Nothing,      kCleared},
    Overlay({M::PropertyDisplay,         In(C::FirstCanvas),        In(C::FirstCanvas),     kKeep,           kKeep}),
    ScreenInfo{M::SignIn,                In(C::SecondCanvas),       kNotHere,               L::FirstDialog,  Image(1)},
    Mirrored({M::LevelInfo,              ThenReady(C::FirstCanvas), kNotHere,               L::FirstDialog,  Image(1)}),
    ScreenInfo{M::GamePause,             kNotHere,                  In(C::FirstCanvas),     L::FirstDialog,  Black(1)},
    ScreenInfo{M::GameRank,              kNotHere,                  In(C::FirstCanvas),     L::FirstDialog,  Black(1)},
    ScreenInfo{M::GameReborn,            kNotHere,                  In(C::FirstCanvas),     L::FirstDialog,  Black(1)},
    ScreenInfo{M::GameEndingScore,       kNotHere,                  In(C::FirstCanvas),     L::FirstDialog,  Image(1)},
    Mirrored({M::CharacterDetail,        In(C::FirstCanvas),        In(C::FirstCanvas),     L::SecondDialog, Image(2)}),
    ScreenInfo{M::Activity,              In(C::FirstCanvas),        kNotHere,               L::FirstDialog,  Image(1)},
    ScreenInfo{M::Strength,              In(C::FirstCanvas),        In(C::SecondCanvas),    L::ThirdDialog,  Image(3)},
    ScreenInfo{M::Setting,               In(C::SecondCanvas),       kNotHere,               L::FirstDialog,  Image(1)},
    ScreenInfo{M::ZephonZhaohuan,        In(C::SecondCanvas),       kNotHere,               L::ThirdDialog,  Image(3)},
    ScreenInfo{M::ExitGame,              In(C::SecondCanvas),       kNotHere,               L::FirstDialog,  Image(1)},
    ScreenInfo{M::Complain,              In(C::SecondCanvas),       kNotHere,               L::FirstDialog,  Image(1)},
    ScreenInfo{M::Turnplate,             In(C::SecondCanvas),       kNotHere,               L::SecondDialog, Image(2)},
    ScreenInfo{M::SmashEgg,              In(C::SecondCanvas),       kNotHere,               L::SecondDialog, Image(2)},
    ScreenInfo{M::ConvertCenter,         In(C::SecondCanvas),       kNotHere,               L::SecondDialog, Image(2)},
    ScreenInfo{M::ExchangeActivity,      In(C::SecondCanvas),       kNotHere,               L::SecondDialog, Image(2)},
    ScreenInfo{M::LuckyNumbers,          In(C::SecondCanvas),       kNotHere,               L::SecondDialog, Image(2)},
    ScreenInfo{M::GamePlayingActivity,   In(C::SecondCanvas),       kNotHere,               L::SecondDialog, Image(2)},
    ScreenInfo{M::ClearanceRedPaper,     In(C::SecondCanvas),       kNotHere,               L::SecondDialog, Image(2)},
    ScreenInfo{M::Achievement,           In(C::SecondCanvas),       kNotHere,               L::SecondDialog, Image(2)},
    ScreenInfo{M::DailyMission,          In(C::SecondCanvas),       kNotHere,               L::FirstDialog,  Image(1)},
    ScreenInfo{M::LockTip,               In(C::SecondCanvas),       kNotHere,               L::FirstDialog,  Image(1)},
    ScreenInfo{M::HuaFeiDisplay,         In(C::ThirdCanvas),        kNotHere,               L::ThirdDialog,  Image(3)},
    ScreenInfo{M::HistoricHuaFeiDisplay, In(C::ThirdCanvas),        kNotHere,               L::ThirdDialog,  Image(3)},
    ScreenInfo{M::PhoneNumberInput,      SameFrame(C::ThirdCanvas), kNotHere,               L::ThirdDialog,  Image(3)},
    ScreenInfo{M::SignInReward,          In(C::ThirdCanvas),        kNotHere,               L::SecondDialog, Both(2)},
    ScreenInfo{M::TurnplateAward,        In(C::ThirdCanvas),        kNotHere,               L::ThirdDialog,  Both(3)},
    ScreenInfo{M::AwardItemBox,          In(C::ThirdCanvas),        kNotHere,               L::ThirdDialog,  Both(3)},
    ScreenInfo{M::DailyMissionReward,    In(C::ThirdCanvas),        kNotHere,               L::ThirdDialog,  Both(3)},
    // No scene creates a box for these.
    ScreenInfo{M::DayTask,               kNotHere,                  kNotHere,               L::FirstDialog,  kKeep},
    ScreenInfo{M::PlayerLevel,           kNotHere,                  kNotHere,               L::FourthDialog, Image(4)},
};

// Counts through the whole table instead of stopping at the first match, because ScreenOf returns
// the first match and a second row would be silently ignored.
constexpr int RowsOf(UISceneModuleType module) {
    int rows = 0;
    for (const ScreenInfo& row : kScreens) rows += row.module == module ? 1 : 0;
    return rows;
}

constexpr bool EveryMemberHasOneRow() {
    for (const EnumName& entry : kUISceneModules)
        if (RowsOf(static_cast<UISceneModuleType>(entry.value)) != 1) return false;
    // The size test catches a row whose module is not in kUISceneModules, which the loop cannot
    // see: with 3 listed members and 4 rows, each member can have its one row while the fourth
    // goes unnoticed.
    return kScreens.size() == kUISceneModules.size();
}

constexpr bool PlacementsAreSound(ScreenPlacement ScreenInfo::*scene) {
    int readySteps = 0;
    for (const ScreenInfo& row : kScreens) {
        const ScreenPlacement& place = row.*scene;
        if (place.canvas == Canvas::None && (place.sameFrame || place.readyAfter)) return false;
        readySteps += place.readyAfter ? 1 : 0;
    }
    // Zero would leave the scene with no row that raises its ready flags, and two would make the
    // moment ambiguous.
    return readySteps == 1;
}

// Tests whether the optionals hold anything, so even kCleared on an overlay row fails: it is a
// real setting, not an absent one.
constexpr bool OverlaysLeaveLayerAndMask() {
    for (const ScreenInfo& row : kScreens)
        if (row.overlay && (row.layer || row.mask)) return false;
    return true;
}

// Rows with kKeep have no level and pass. The mask manager uses 10 + level as render layer and 20
// * level as sorting order, so levels 1 to 4 give layers 11 to 14 and orders 20 to 80; level 0 is
// handled apart.
constexpr bool MaskLevelsInRange() {
    for (const ScreenInfo& row : kScreens)
        if (row.mask && (row.mask->level < 0 || row.mask->level > 4)) return false;
    return true;
}

static_assert(EveryMemberHasOneRow(), "every UISceneModuleType member needs exactly one screen row");
static_assert(PlacementsAreSound(&ScreenInfo::menu), "menu scene: one ready step, and flags only on its own boxes");
static_assert(PlacementsAreSound(&ScreenInfo::race), "race scene: one ready step, and flags only on its own boxes");
static_assert(OverlaysLeaveLayerAndMask(), "an overlay never becomes current, so it sets no layer or mask");
static_assert(MaskLevelsInRange(), "mask levels run from 0 (cleared) to 4");

// What a value that is no member reads as.
constexpr ScreenInfo kNoScreen{};

}  // namespace

// The span points into the static table, so it stays valid for the whole run and copies no rows.
std::span<const ScreenInfo> AllScreens() { return kScreens; }

// Scans from the top and returns a reference to static data, so callers may keep it. The
// fallback's module field holds the default MainInterface, so it cannot be recognised by comparing
// module.
const ScreenInfo& ScreenOf(UISceneModuleType module) {
    for (const ScreenInfo& row : kScreens)
        if (row.module == module) return row;
    return kNoScreen;
}

}  // namespace zk
