#pragma once
// The race HUD: steering from the on-screen buttons and the keyboard; the speed, rank, lap, time
// and coin read-outs; the progress along the track; the chasing-opponent warning, read from the
// race director each frame; the held power-up's slot and its lock, read from the player's car each
// frame; and the three stored power-ups' buttons, which spend an owned one or buy one.
#include <limits>
#include <string>
#include <vector>

#include "engine/core/SingleInstance.h"
#include "engine/core/Object.h"
#include "foundation/ItemType.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace zk {

class AnimatorManager;
class GameUIManager;
class PropControl;
class PropState;
class UIBoxBase;
class UIItemData;

class GamePlayerUIControllor : public engine::SingleInstance<GamePlayerUIControllor> {
public:
    void Update() override;
    void OnDestroy() override;

    // Opens the HUD's box and lays it out for the race's mode and the player's level; the box
    // shown by anyone else is laid out on the next frame.
    void Show();

    // Each press clears the other side, so the last button pressed wins; the hero leans into the
    // turn unless the car is already at that edge of the road.
    void LeftDown();
    void LeftUp();
    void RightDown();
    void RightUp();

    // Fires the held power-up (the slot's button, Space, the gamepad's east button).
    void UsePropOnClick();
    // Shows the held power-up's icon; the empty name hides the slot's icon and its glow.
    void SetPropIcon(const std::string& iconName);
    void SetPropLock(bool lockFlag);

    // The stored power-ups' buttons (also 1, 2, 3 and the gamepad's shoulders and north button).
    void UseSpeedUpProp();
    void UseFlyBmobProp();
    void UseShieldProp();

    void ShowOpponentTips(int carId, float xPercent, float distance);
    void HideOpponentTips();

    void StartTimeDown();
    void StopTimeDown();

    // Minutes, then two-digit seconds and hundredths, joined by ':' (75.5 s reads 1:15:50).
    static std::string SecondsToTimeStr(float sec);
    static const char* RankSuffix(int rank);
    // Where a marker sits on the progress bar for a fraction of the race (clamped to [0, 1]).
    static float ProgressX(float fraction);

    bool isOpponentTipsShown = false;
    int tipsCarId = 0;
    float tipsXPercent = 0.0f;
    float tipsDistance = 0.0f;
    bool isLeft = false;
    bool isRight = false;
    bool isShowTime = false;
    bool isPropLock = false;
    // The use-the-power-up step waits for a held power-up to go unused this long on the first levels.
    bool isPreShowUsePropGuide = false;
    static constexpr float kUsePropGuideSeconds = 10.0f;
    static constexpr int kLastUsePropGuideLevel = 5;
    static constexpr int kUsePropGuideBubble = 15;
    // The coins shown: they count up to the race's coins over this long after each change.
    static constexpr float kCoinCountSeconds = 0.8f;
    int iCoinCount = 0;

    engine::Handle<engine::UISprite> propIconSprite;
    engine::Handle<engine::GameObject> propEffectGO;
    engine::Handle<engine::GameObject> lockGO;
    engine::Handle<engine::GameObject> inkGO;  // the cuttlefish's ink over the view
    engine::Handle<UIItemData> ShieldItemData;
    engine::Handle<UIItemData> SpeedUpItemData;
    engine::Handle<UIItemData> FlyBombItemData;
    engine::Handle<engine::GameObject> opponentTipsGO;
    engine::Handle<engine::UISprite> opponentIcon;
    engine::Handle<engine::UILabel> opponentDisText;
    engine::Handle<engine::UILabel> textTime;
    engine::Handle<engine::UILabel> timeDownText;
    engine::Handle<engine::GameObject> pathLenGO;
    engine::Handle<engine::UISprite> pathProgressFront;
    engine::Handle<engine::GameObject> imageCarProgerss;
    std::vector<engine::Handle<engine::GameObject>> carPointList;
    engine::Handle<engine::GameObject> leftBtnGO, rightBtnGO, pauseBtnGO, pickPropBtnGO;

    static constexpr const char* kTimeDownRoutine = "IETimeDown";
    static constexpr const char* kUsePropGuideRoutine = "UsePropPrompt";  // short enough to need no heap

private:
    void BindWidgets();
    void BindItems(engine::GameObject& root);
    void BindButtons(engine::GameObject& root);
    void Unsubscribe();
    void ApplyShowRules();
    void ShowHeldProp(int propId);
    void OnCoinChange(int coins);
    void CountCoins();
    // box: the HUD's box as Box() gives it this frame.
    void ReadKeys(engine::GameObject* box);
    void UpdateProgress();
    void UpdateTime();
    void UpdateOpponentTips();
    void EndTimeDown();
    void PulseTimeDown(int seconds);
    float TimeLeft() const;
    engine::Routine IETimeDown();
    void StartUsePropGuide();
    void StopUsePropGuide();
    engine::Routine IEShowUsePropGuide();
    // Takes one owned item of the type, or pays its price when buyable; false when neither.
    bool SpendItem(ItemType type, bool buyable);
    void UseItem(ItemType type);
    PropControl* PlayerProps() const;
    AnimatorManager* PlayerHero() const;
    engine::GameObject* Box() const;
    // The held power-up's controller, or null for another kind of prop state.
    const PropControl* AsPropControl(const PropState* props);

    bool bound_ = false;
    bool boxShown_ = false;
    int frame_ = 0;
    int shownPropId_ = -1;  // the prop the slot shows; -1 before the first frame
    int shownTipsCarId_ = -1;
    engine::Handle<engine::UILabel> speedText_, rankText_, lapText_, textCoinCount_;
    // What the speed and lap labels show now; none before the first frame.
    static constexpr int kNotShown = std::numeric_limits<int>::min();
    int shownSpeed_ = kNotShown, shownLap_ = kNotShown, shownLaps_ = kNotShown;
    engine::Handle<engine::GameObject> timePanel_;
    int speedUpToken_ = 0, flyBombToken_ = 0, shieldToken_ = 0, coinToken_ = 0;
    int coinFrom_ = 0, coinTo_ = 0;
    float coinElapsed_ = -1.0f;  // below 0 while the count stands
    // A module's box, once made, keeps its slot for the manager's life: found once per manager.
    mutable engine::ObjectId boxManager_;
    mutable engine::Handle<UIBoxBase> box_;
    // The last prop state looked at and what it is: an object's kind never changes.
    engine::ObjectId castFrom_;
    const PropControl* castTo_ = nullptr;
};

}  // namespace zk
