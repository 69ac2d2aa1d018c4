#pragma once
// The hero detail screen (module CharacterDetail): a hero's driving values against its top level,
// its level skill, and the one button that summons it or buys its next level. In the race scene it
// shows only the hero that is racing.
#include <string>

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

class CharacterDetailControllor : public engine::SingleInstance<CharacterDetailControllor, UIBoxBase> {
public:
    static constexpr float kDropHeight = 10.0f;
    static constexpr float kDropSeconds = 0.3f;
    static constexpr int kModelLayer = 16;
    // The second show animation plays again once, after [4, 7) seconds.
    static constexpr float kShowAgainMin = 4.0f;
    static constexpr float kShowAgainMax = 7.0f;

    int modelIndex = 0;
    int modelType = 0;
    int modelLevel = 0;
    int iCurModelId = 0;
    int maxLevel = 0;
    int skillLevel = 0;
    std::string upgradeType;
    int upgradeCount = 0;
    HeroRoster roster;
    HeroCarousel carousel;
    engine::Vec2 downPos{0.0f}, upPos{0.0f};

    engine::Handle<engine::UILabel> textTitle, textRunSpeedValue, textAccelerationValue, textShapeTimeValue;
    engine::Handle<engine::UISprite> imageRunSpeedCurLevel, imageRunSpeedNextLevel, imageAccelerationCurLevel,
        imageAccelerationNextLevel, imageShapeTimeCurLevel, imageShapeTimeNextLevel;
    engine::Handle<engine::UILabel> textBuff1Name, textBuff1Info, enableDesc1Text;
    engine::Handle<engine::UISprite> imageBuff1Icon;
    engine::Handle<engine::GameObject> goZaohuanButton, goMaxLevelButton, CoinTypeGO, JewelTypeGO;
    engine::Handle<engine::UILabel> coinCostText, jewelCostText, actionLabel, ZaohuanCountText;
    engine::Handle<engine::GameObject> SlideArea, goLeftButton, goRightButton, upgradeParticle, modelContainer;

    void Init() override;
    void RegisterHandlers(Handlers& handlers) override;
    void Show() override;
    void Hide() override;
    void Back() override;
    void BackOnClick();

    // Ignored when the index is past the carousel.
    void SetModelIndex(int index);
    void LeftOnClick();
    void RightOnClick();
    void SlideOnDown(engine::Vec2 at) { downPos = at; }
    void SlideOnUp(engine::Vec2 at);
    void ZaohuanOnClick();
    void UpgradeModel(int modelId);

    // "30" or "30->31.5": a value and, below the top level, the next level's.
    static std::string ValueText(float current, float next, bool atTop);

    static void Register(engine::ComponentRegistry& r);

private:
    void OnDestroy() override;
    void BindWidgets();
    void SetButtonData();
    void SetModelInfo(int id);
    void UpgradeModelEvent();
    bool InRace() const;
    void Turn(bool left);
    void ShowModelAnim();
    engine::Routine IEShowModelAnim(float again);
    int modelToken_ = 0;
    bool open_ = false;
};

}  // namespace zk
