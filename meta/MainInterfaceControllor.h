#pragma once
// The main menu (module MainInterface): a carousel of the heroes as 3D models with the shown hero's
// name, description and its summon or upgrade button, the endless and level mode buttons, and the
// entry buttons of the other screens with their number badges, which those screens set.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"
#include "meta/HeroCarousel.h"
#include "meta/HeroRoster.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace zk {

class PagePoint;

class MainInterfaceControllor : public engine::SingleInstance<MainInterfaceControllor, UIBoxBase> {
public:
    static constexpr float kDropHeight = 50.0f;
    static constexpr float kDropSeconds = 0.1f;
    static constexpr int kModelLayer = 15;
    // The show animation repeats every [3.5, 5) seconds, drawn once per arming.
    static constexpr float kShowRepeatMin = 3.5f;
    static constexpr float kShowRepeatMax = 5.0f;

    // Off keeps the carousel on the hero last raced.
    bool bIsRandomModel = false;

    int modelIndex = 0;
    int modelCount = 0;
    int modelType = 0;
    int modelLevel = 0;
    int maxLevel = 0;
    std::string upgradeType;
    int upgradeCount = 0;
    std::vector<int> playerModelStateIds;
    HeroRoster roster;  // its modelAllStateIds: one state id per hero type
    HeroCarousel carousel;
    std::vector<int> DisableModelIndexList;
    engine::Vec2 downPos{0.0f}, upPos{0.0f};

    engine::Handle<engine::UILabel> NameText, DescText;
    engine::Handle<engine::GameObject> CoinTypeGO, JewelTypeGO, goZaohuanButton, goMaxLevelButton;
    engine::Handle<engine::UISprite> CoinTypeCostTypeImage, JewelTypeCostTypeImage;
    engine::Handle<engine::UILabel> CoinTypeCostCountText, CoinTypeBtnText, JewelTypeCostCountText, JewelTypeBtnText;
    engine::Handle<engine::UILabel> AchievementCountText, TaskCountText, ConvertCountText, TurnplateCountText,
        UpgradeCountText, exchangeActivityCountText, smashEggCountText;
    engine::Handle<PagePoint> pagePoint;
    engine::Handle<engine::GameObject> modelContainer, changeHeroParticle, upgradeParticle, goClassicLock;
    engine::Handle<engine::GameObject> goActivityButton, goWinnerDisplay, goSmashEggButton, goExchangeActivityButton;
    static constexpr const char* kShakeId = "shakeExActivity";

    void Init() override;
    void RegisterHandlers(Handlers& handlers) override;
    void Show() override;
    void Hide() override;
    void Update() override;
    // The reward badges from the daily missions and achievements ready to collect, and from the
    // layers above (the reward activities fill their own in).
    void RefreshBadges();
    // Lays the page dots out again (build) or moves the lit one to the shown hero.
    void SetPages(bool build);
    static inline std::function<void(MainInterfaceControllor&)> moreBadges;
    void Back() override;

    void SetModelIndex(int index);
    void UpgradeModel(int modelId);

    // Badges: shown with the count from 1 up, hidden at 0 and below.
    void SetAchievementCount(int count);
    void SetTaskCount(int count);
    void SetConvertCount(int count);
    // Above 99 it reads "99+".
    void SetTurnplateCount(int count);
    void SetExchangeActivityCount(int count);
    void SetSmashEggCount(int count);
    // The levels (or the summon) the player can pay for now on the shown hero.
    void SetUpgradeCount();
    // The entries the host's switches offer: the activity button with its attention shake and the
    // winner ticker, the smash egg and the egg exchange.
    void SetBtnOnlineControl();

    void LeftOnClick();
    void RightOnClick();
    void TurnToLeft();
    void TurnToRight();
    void SlideOnDown(engine::Vec2 at) { downPos = at; }
    void SlideOnUp(engine::Vec2 at);
    void ZaohuanOnClick();
    void MaxLevelOnClick();
    void ClassicGameOnClick();
    void LevelGameOnClick();

    // The text of a badge for a count ("" when hidden).
    static std::string BadgeText(int count, bool capped);

    static void Register(engine::ComponentRegistry& r);

private:
    static constexpr int kBadgeRefreshFrames = 15;
    int badgeFrames_ = 0;
    // The level map switches the menu off and on again, which ends its routines.
    void OnEnable() override;
    void OnDestroy() override;
    void BindWidgets();
    void InitData();
    void InitAnim();
    void SetButtonData();
    void ShowBeforeAnim();
    void ShowModel(bool dropIn);
    void UpgradeModelEvent();
    void OpenDetail();
    void OpenSummonPrompt();
    void OpenModule(UISceneModuleType module);
    engine::Routine IEPlayModelAnim(float every);
    int modelToken_ = 0;
    engine::Vec3 activityButtonHome_{0.0f};
};

}  // namespace zk
