#pragma once
// The level panel (module LevelInfo): the level's three star missions with what is already met,
// its three drop rewards, the hero to race with, and the start of the race for one stamina point.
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

class TaskItem;

class LevelInfoControllor : public engine::SingleInstance<LevelInfoControllor, UIBoxBase> {
public:
    // The heroes' icon flies from here to its place while the race loads.
    static inline const engine::Vec3 kIconFlightStart{-552.0f, 355.0f, 0.0f};
    static constexpr float kIconFlightSeconds = 1.5f;
    static constexpr float kDropHeight = 100.0f;
    static constexpr float kDropSeconds = 0.3f;
    static constexpr int kModelLayer = 16;
    // The second show animation plays again once, after [4, 7) seconds.
    static constexpr float kShowAgainMin = 4.0f;
    static constexpr float kShowAgainMax = 7.0f;

    int levelId = 0;
    // Written by the main menu and the loading page before the panel shows.
    int modelIndex = 0;
    int modelType = 0;
    int modelLevel = 0;
    std::string upgradeType;
    int upgradeCount = 0;
    HeroRoster roster;
    HeroCarousel carousel;
    engine::Vec2 downPos{0.0f}, upPos{0.0f};

    engine::Handle<engine::UILabel> LevelText;
    std::vector<engine::Handle<TaskItem>> TaskContainer;
    std::vector<engine::Handle<engine::UISprite>> DropContainer;
    engine::Handle<engine::GameObject> goStartButton, goZaohuanButton, coinCostGO, jewelCostGO;
    engine::Handle<engine::UILabel> coinCostText, jewelCostText, ZaohuanCountText, heroNameText;
    engine::Handle<engine::GameObject> modelContainer;
    engine::Handle<engine::GameObject> IconImageTran, EventMask;

    void Init() override;
    void RegisterHandlers(Handlers& handlers) override;
    void Show() override;
    void Hide() override;
    void Back() override;
    void BackOnClick();

    // Fills the panel for a level.
    void InitData(int level);
    void SetModelIndex(int index) { modelIndex = index; }
    void StartOnClick();
    void ZaohuanOnClick();
    void LeftOnClick();
    void RightOnClick();
    void SlideOnDown(engine::Vec2 at) { downPos = at; }
    void SlideOnUp(engine::Vec2 at);
    void UpgradeModel(int modelId);
    void SetUpgradeCount(int count);

    // The wording of a star mission with its target number in place of every "N", and each
    // "{one|many}" group read as its first word for a target of 1 and its second otherwise.
    static std::string MissionText(const std::string& desc, int target);
    // The hero lent for a race on a level the player keeps failing; 0 when none.
    static int TestDriveModel(int level);

    static void Register(engine::ComponentRegistry& r);

private:
    void BindWidgets();
    void SetButtonData();
    void ShowHero();
    void Turn(bool left);
    void ShowModelAnim();
    engine::Routine IEShowModelAnim(float again);
    void OnDestroy() override;
    int modelToken_ = 0;
    bool open_ = false;
    bool starting_ = false;
};

}  // namespace zk
