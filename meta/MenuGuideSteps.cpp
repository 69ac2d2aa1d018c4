#include "meta/MenuGuideSteps.h"

#include "meta/CharacterDetailControllor.h"
#include "meta/LevelInfoControllor.h"
#include "meta/MainInterfaceControllor.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "ui/TranslucentUIMaskManager.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIManager.h"

namespace zk::menu_guide {
namespace {

using G = UIGuideType;

constexpr int kUpgradeLevel = 3;
constexpr int kLeftRoleLevel = 4;
constexpr int kBeginnerLevel = 2;

// The first hero (the one the new player owns) still at its first level.
bool FirstHeroAtLevelOne() {
    HeroRoster roster;
    roster.Build();
    return !roster.modelAllStateIds.empty() && roster.modelAllStateIds.front() % 100 == 1;
}

void MaskOnLayer(int layer) {
    if (TranslucentUIMaskManager* mask = TranslucentUIMaskManager::Instance()) mask->SetLayer(layer);
}

void ShowBubble(int id) {
    if (UIGuideControllor* guide = UIGuideControllor::Instance()) guide->ShowBubbleTipByID(id);
}

// The level button of the menu; at the fourth level the panel of that level opens at once.
void StartGameAction() {
    if (MainInterfaceControllor* menu = MainInterfaceControllor::Instance()) menu->LevelGameOnClick();
    if (!GlobalConst::LeftRoleGuideEnabled()) return;
    if (LevelInfoControllor* panel = LevelInfoControllor::Instance())
        panel->InitData(PlayerData::Instance().GetCurrentChallengeLevel());
    if (UIManager* ui = UIManager::Instance()) ui->ShowModule(UISceneModuleType::LevelInfo);
}

bool ShowStartGame() { return UIGuideControllor::ShowStep(G::MainInterfaceStartGameGuide, StartGameAction); }

bool ShowUpgrade() {
    const bool shown = UIGuideControllor::ShowStep(G::MainInterfaceUpgradeGuide, [] {
        MainInterfaceControllor* menu = MainInterfaceControllor::Instance();
        if (!menu) return;
        // The copy offers the first hero's upgrade, whichever hero the carousel turned to since.
        if (menu->modelIndex != 0) menu->SetModelIndex(0);
        menu->ZaohuanOnClick();
    });
    if (shown) ShowBubble(2);
    return shown;
}

// The arrow to the hero on the left, then straight on to the level button.
bool ShowLeftRole() {
    const bool shown = UIGuideControllor::ShowStep(G::LeftRoleGuide, [] {
        if (MainInterfaceControllor* menu = MainInterfaceControllor::Instance()) menu->LeftOnClick();
        if (ShowStartGame()) ShowBubble(3);
        MaskOnLayer(kLeftRoleMaskLayer);
    });
    if (shown) MaskOnLayer(kLeftRoleMaskLayer);
    return shown;
}

bool UpgradeDue() {
    PlayerData& player = PlayerData::Instance();
    return GlobalConst::IsSignIn && player.GetCurrentChallengeLevel() == kUpgradeLevel &&
           player.GetUIGuideState(G::CharaterDetailGuide);
}

bool LeftRoleDue() { return GlobalConst::IsSignIn && GlobalConst::LeftRoleGuideEnabled(); }

}  // namespace

bool ShowOnMainInterface(const MainInterfaceControllor& menu) {
    if (GlobalConst::StartGameGuideEnabled()) return ShowStartGame();
    if (UpgradeDue() && menu.modelIndex == 0 && FirstHeroAtLevelOne()) return ShowUpgrade();
    if (LeftRoleDue()) return ShowLeftRole();
    return false;
}

bool ShowOnLevelInfo() {
    PlayerData& player = PlayerData::Instance();
    if (!player.GetUIGuideState(G::LevelInfoGuide)) return false;
    const int level = player.GetCurrentChallengeLevel();
    if (level != kBeginnerLevel && level != kLeftRoleLevel) return false;
    const bool shown = UIGuideControllor::ShowStep(G::LevelInfoGuide, [] {
        LevelInfoControllor* panel = LevelInfoControllor::Instance();
        if (!panel) return;
        // The hero on the left that the fourth level's walk turned to is not the player's yet:
        // the race goes with the hero last raced rather than not at all.
        panel->roster.SetModelIndex(panel->modelIndex);
        if (!panel->roster.CurrentOwned()) {
            const int last = panel->roster.IndexOfType(PlayerData::Instance().GetSelectedModel() / 100);
            panel->SetModelIndex(last >= 0 ? last : 0);
        }
        panel->StartOnClick();
    });
    if (shown && level == kLeftRoleLevel) {
        ShowBubble(1);
        MaskOnLayer(kLevelInfoMaskLayer);
    }
    return shown;
}

bool ShowOnCharacterDetail(const CharacterDetailControllor& detail) {
    if (!GlobalConst::CharaterDetailGuideEnabled() || detail.modelIndex != 0) return false;
    if (detail.roster.modelAllStateIds.empty() || detail.roster.modelAllStateIds.front() % 100 != 1) return false;
    const bool shown = UIGuideControllor::ShowStep(G::CharaterDetailGuide, [] {
        if (CharacterDetailControllor* screen = CharacterDetailControllor::Instance()) screen->ZaohuanOnClick();
    });
    if (shown) ShowBubble(4);
    return shown;
}

bool ShowAfterSignIn() {
    PlayerData& player = PlayerData::Instance();
    const int level = player.GetCurrentChallengeLevel();
    if (level == kUpgradeLevel && player.GetUIGuideState(G::CharaterDetailGuide) && FirstHeroAtLevelOne())
        return ShowUpgrade();
    if (level == kLeftRoleLevel && player.GetUIGuideState(G::LeftRoleGuide)) return ShowLeftRole();
    return false;
}

}  // namespace zk::menu_guide
