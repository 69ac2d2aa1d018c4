#pragma once
// The race HUD's driving side: steering from the on-screen buttons and the keyboard, and the
// speed, rank, lap, time and coin read-outs; the chasing-opponent warning, read from the race director
// each frame; the held power-up's slot, read from the player's car each frame; and the counts of
// the three stored power-ups on their buttons.
#include <string>

#include "engine/core/SingleInstance.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace zk {

class UIItemData;

class GamePlayerUIControllor : public engine::SingleInstance<GamePlayerUIControllor> {
public:
    void Update() override;
    void OnDestroy() override;

    // Each press clears the other side, so the last button pressed wins.
    void LeftDown() { isLeft = true, isRight = false; }
    void LeftUp() { isLeft = false; }
    void RightDown() { isRight = true, isLeft = false; }
    void RightUp() { isRight = false; }

    // Fires the held power-up (the slot's button, Space, the gamepad's east button).
    void UsePropOnClick();
    // Shows the held power-up's icon; the empty name hides the slot's icon and its glow.
    void SetPropIcon(const std::string& iconName);

    // Minutes, then two-digit seconds and hundredths, joined by ':' (75.5 s reads 1:15:50).
    static std::string SecondsToTimeStr(float sec);
    static const char* RankSuffix(int rank);

    bool isOpponentTipsShown = false;
    int tipsCarId = 0;
    float tipsXPercent = 0.0f;
    float tipsDistance = 0.0f;
    bool isLeft = false;
    bool isRight = false;
    // The coins shown: they count up to the race's coins over this long after each change.
    static constexpr float kCoinCountSeconds = 0.8f;
    int iCoinCount = 0;

    engine::Handle<engine::UISprite> propIconSprite;
    engine::Handle<engine::GameObject> propEffectGO;
    engine::Handle<engine::GameObject> inkGO;  // the cuttlefish's ink over the view
    engine::Handle<UIItemData> ShieldItemData;
    engine::Handle<UIItemData> SpeedUpItemData;
    engine::Handle<UIItemData> FlyBombItemData;

private:
    void BindWidgets();
    void BindItems(engine::GameObject& root);
    void Unsubscribe();
    void ShowHeldProp(int propId);
    void OnCoinChange(int coins);
    void CountCoins();

    bool bound_ = false;
    int frame_ = 0;
    int shownPropId_ = -1;  // the prop the slot shows; -1 before the first frame
    engine::Handle<engine::UILabel> speedText_, rankText_, lapText_, timeText_, textCoinCount_;
    int speedUpToken_ = 0, flyBombToken_ = 0, shieldToken_ = 0, coinToken_ = 0;
    int coinFrom_ = 0, coinTo_ = 0;
    float coinElapsed_ = -1.0f;  // below 0 while the count stands
};

}  // namespace zk
