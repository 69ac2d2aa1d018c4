#pragma once
// The race HUD's driving side: steering from the on-screen buttons and the keyboard, and the
// speed, rank, lap and time read-outs; plus the chasing-opponent warning, read from the race
// director each frame.
#include <string>

#include "engine/core/SingleInstance.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
}

namespace zk {

class GamePlayerUIControllor : public engine::SingleInstance<GamePlayerUIControllor> {
public:
    void Update() override;

    // Each press clears the other side, so the last button pressed wins.
    void LeftDown() { isLeft = true, isRight = false; }
    void LeftUp() { isLeft = false; }
    void RightDown() { isRight = true, isLeft = false; }
    void RightUp() { isRight = false; }

    // Minutes, then two-digit seconds and hundredths, joined by ':' (75.5 s reads 1:15:50).
    static std::string SecondsToTimeStr(float sec);
    static const char* RankSuffix(int rank);

    bool isOpponentTipsShown = false;
    int tipsCarId = 0;
    float tipsXPercent = 0.0f;
    float tipsDistance = 0.0f;
    bool isLeft = false;
    bool isRight = false;

private:
    void BindWidgets();

    bool bound_ = false;
    int frame_ = 0;
    engine::Handle<engine::UILabel> speedText_, rankText_, lapText_, timeText_;
};

}  // namespace zk
