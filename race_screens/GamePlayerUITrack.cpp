// Where the race stands on the HUD: the progress bar with the player's and the opponents' markers,
// and the warning of an opponent close behind.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/RoadPathManager.h"
#include "race_screens/GamePlayerUIControllor.h"
#include "race_screens/HudNodes.h"
#include "tables/ModelData.h"

namespace zk {
namespace {

using hud::SetLocalX;
using hud::SetShown;

// The progress bar's length in HUD units, and where the markers' zero sits on it.
constexpr float kBarLength = 162.0f;
constexpr float kBarStart = -6.0f;

}  // namespace

float GamePlayerUIControllor::ProgressX(float fraction) {
    const float p = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
    return kBarLength * p + kBarStart;
}

void GamePlayerUIControllor::ShowOpponentTips(int carId, float xPercent, float distance) {
    engine::GameObject* tips = opponentTipsGO.Get();
    if (!tips) return;
    tips->SetActive(true);
    if (carId != shownTipsCarId_) {
        shownTipsCarId_ = carId;
        if (engine::UISprite* icon = opponentIcon.Get()) icon->SetSpriteName(ModelData::Instance().GetPlayerIcon(carId));
    }
    if (engine::UILabel* text = opponentDisText.Get()) {
        const int metres = std::isfinite(distance) ? static_cast<int>(std::max(distance, 0.0f)) : 0;
        text->SetText(std::to_string(metres) + " m");
    }
    const float x = std::isfinite(xPercent) ? std::clamp(xPercent, 0.0f, 1.0f) : 0.5f;
    SetLocalX(tips, x * 240.0f - 120.0f);
}

void GamePlayerUIControllor::HideOpponentTips() { SetShown(opponentTipsGO, false); }

void GamePlayerUIControllor::UpdateOpponentTips() {
    const CarManager::OpponentTip& tip = CarManager::Instance()->opponentTip;
    const bool changed = tip.shown != isOpponentTipsShown;
    isOpponentTipsShown = tip.shown;
    tipsCarId = tip.carId;
    tipsXPercent = tip.xPercent;
    tipsDistance = tip.distance;
    if (tip.shown)
        ShowOpponentTips(tip.carId, tip.xPercent, tip.distance);
    else if (changed)
        HideOpponentTips();
}

void GamePlayerUIControllor::UpdateProgress() {
    CarManager& director = *CarManager::Instance();
    const CarMove& car = *director.playerCarMove;
    float p = -1.0f;
    switch (director.gameLevelModel) {
        case GameLevelModel::Weedout: return;
        case GameLevelModel::WuJing: {
            // The fraction of the current lap: endless laps have no end to measure against.
            RoadPathManager* road = RoadPathManager::Instance();
            const float lap = road ? road->pathLen : 0.0f;
            const float done = lap * static_cast<float>(car.circleCount - 1);
            const float span = director.totalPathLen - done;
            p = span > 0.0f ? (car.moveLen - done) / span : 0.0f;
            break;
        }
        default: p = director.totalPathLen > 0.0f ? car.moveLen / director.totalPathLen : 0.0f; break;
    }
    if (!std::isfinite(p)) p = 0.0f;
    p = std::clamp(p, 0.0f, 1.0f);
    if (engine::UISprite* front = pathProgressFront.Get()) front->SetClipRect({0.0f, 0.0f, 0.2f + 0.8f * p, 1.0f});
    SetLocalX(imageCarProgerss.Get(), ProgressX(p));
    if (director.gameLevelModel == GameLevelModel::WuJing) return;
    // One marker per opponent still racing; the player's own is the car marker above.
    std::size_t marker = 0;
    for (const engine::Handle<CarMove>& handle : director.carMoveList) {
        // Every marker taken: the cars left would find none.
        if (marker >= carPointList.size()) break;
        const CarMove* other = handle.Get();
        if (!other || other == &car || !IsInRace(*other)) continue;
        engine::GameObject* point = carPointList[marker++].Get();
        if (!point) continue;
        point->SetActive(true);
        SetLocalX(point, ProgressX(director.totalPathLen > 0.0f ? other->moveLen / director.totalPathLen : 0.0f));
    }
    for (; marker < carPointList.size(); ++marker) SetShown(carPointList[marker], false);
}

}  // namespace zk
