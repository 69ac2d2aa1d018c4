#pragma once
// The final score screen that ends every race: it credits the race to the player record and offers
// the ways out (restart, next level or level info, the menu). Level and endless layouts.
#include <vector>

#include "engine/core/SingleInstance.h"
#include "race_screens/RaceResultStore.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace zk {

class GameEndingScoreControllor : public engine::SingleInstance<GameEndingScoreControllor, UIBoxBase> {
public:
    engine::Handle<engine::GameObject> goLevelMode, goClassicMode, goLevelColorEgg, goClassColorEgg, WinPS;
    engine::Handle<engine::GameObject> starBGLight, starBGGray, barLight, barGray;
    engine::Handle<engine::UILabel> textNextLevelBtn, textLevelScoreCount, textLevelCoinCount;
    engine::Handle<engine::UILabel> textClassicJewelCount, textClassicCoinCount, textClassDistance,
        textClassicColorEggCount;
    engine::Handle<engine::UISprite> titleSprite;
    std::vector<engine::Handle<engine::GameObject>> transArrStarsFront;  // "LevelMode/Stars/*"
    std::vector<engine::Handle<engine::GameObject>> tranArrProps;        // "LevelMode/Props/*"
    std::vector<engine::Handle<engine::UISprite>> imageArrPropsIcon;
    std::vector<engine::Handle<engine::UILabel>> textPropsCount;

    int iOldChallengeLevel = 0;
    int iCurLevel = 0;
    int iStarCount = 0;
    int iOldStarCount = 0;
    bool showLockTip = false;
    bool isButtonEnable = true;

    void Init() override;
    void RegisterHandlers(Handlers& handlers) override;
    void Show() override;
    void Hide() override;
    void Back() override;

    void CloseOnClick();
    void LevelModeRestartOnClick();
    void NextLevelOnClick();
    void ClassicModeRestartOnClick();
    void SetButtonEnable(bool enable);

    static void Register(engine::ComponentRegistry& r);

private:
    void InitClassicMode();
    void InitLevelMode();
    void SetProps(const std::vector<std::pair<ItemType, int>>& shown);
    engine::Routine ShowStars();
    static void ToMenu(UISceneModuleType module);
    static FinishedRace ReadRace();
};

}  // namespace zk
