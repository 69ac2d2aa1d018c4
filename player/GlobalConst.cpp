/*
 * Decides whether a tutorial may run now by combining session flags with the player record, and
 * resets those flags for tests. Each guide is tied to one challenge level: 1, 3 or 4.
 */
#include "player/GlobalConst.h"

#include "player/PlayerData.h"
#include "tables/LevelData.h"

namespace zk {

// Comes from the level table, so the limit follows the table and not a constant like
// UnlockWujinLevel.
int GlobalConst::MaxLevel() { return LevelData::Instance().GetDataRow(); }

bool GlobalConst::StartGameGuideEnabled() {
    PlayerData& p = PlayerData::Instance();
    return p.GetNewPlayerState() && p.GetCurrentChallengeLevel() == 1;
}

bool GlobalConst::CharaterDetailGuideEnabled() {
    PlayerData& p = PlayerData::Instance();
    return IsSignIn && p.GetCurrentChallengeLevel() == 3 && p.GetUIGuideState(UIGuideType::CharaterDetailGuide);
}

bool GlobalConst::LeftRoleGuideEnabled() {
    PlayerData& p = PlayerData::Instance();
    return p.GetUIGuideState(UIGuideType::LeftRoleGuide) && p.GetCurrentChallengeLevel() == 4;
}

void GlobalConst::ResetForTests() {
    FirstIn = true;
    IsSignIn = false;
    ShowModuleType = UISceneModuleType::MainInterface;
    SceneName = SceneType::UIScene;
    IsReady = false;
    IsUIReady = false;
    TestDriveModel = 0;
}

}  // namespace zk
