#pragma once
// The final score screen that ends every race: it credits the race to the player record and offers
// the ways out (restart, next level or level info, the menu). Level and endless layouts; the level
// layout slides in on a win, counts in its stars and shows the selected hero's model.
#include <string>
#include <vector>

#include "engine/core/SingleInstance.h"
#include "race_screens/RaceResultStore.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UIBoxCollider;
class UILabel;
class UIParticle;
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
    engine::Handle<engine::GameObject> LeftContent, RightContent;  // "LevelMode/LeftContent", "LevelMode/RightContent"
    // The star mark now counting in, its sparkle and the scale its tween drives.
    engine::Handle<engine::GameObject> tranFronStarTemp;
    engine::Handle<engine::UIParticle> FronStarParticle;
    engine::Vec3 FronStarTempScale{1.0f};
    // Where the hero's model stands, the pool it comes from and the model shown.
    engine::Handle<engine::GameObject> tranCharacterParent;
    std::string modelPool = "CharactersPool";
    engine::Handle<engine::GameObject> model;
    static constexpr float kModelScale = 45.0f;
    static constexpr int kModelLayer = 15;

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
    // After the stars: the results' tutorial step, when this race gained stars.
    void ShowResultsGuide();
    void ClassicModeRestartOnClick();
    void SetButtonEnable(bool enable);
    // The win's slide-in of both halves; ShowStartEffect runs when the right half arrives.
    void ShowLevelModeAni();
    // Both halves in place at once (a loss).
    void ShowLevelMode();
    // Hides every star mark and starts counting in the stars earned.
    void ShowStartEffect();
    void UpdateStarScale();

    static void Register(engine::ComponentRegistry& r);

private:
    void InitClassicMode();
    void InitLevelMode();
    void SetProps(const std::vector<std::pair<ItemType, int>>& shown);
    engine::Routine IEShowStars(bool isWin);
    void ShowModel();
    void HideModel();
    static void ToMenu(UISceneModuleType module);
    static FinishedRace ReadRace();

    bool isWin_ = false;
    std::vector<engine::Handle<engine::UIBoxCollider>> buttonAreas_;
};

}  // namespace zk
