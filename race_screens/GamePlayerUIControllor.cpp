#include "race_screens/GamePlayerUIControllor.h"

#include <cmath>
#include <string>

#include "engine/core/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "player/GameData.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "ui/GameUIManager.h"
#include "ui/UIBoxBase.h"

namespace zk {
namespace {

engine::UILabel* LabelAt(engine::GameObject* root, const char* path) {
    engine::GameObject* node = root->FindChild(path);
    return node ? node->GetComponent<engine::UILabel>() : nullptr;
}

}  // namespace

std::string GamePlayerUIControllor::SecondsToTimeStr(float sec) {
    if (!(sec > 0.0f)) sec = 0.0f;
    const int s = static_cast<int>(sec);
    const int h = static_cast<int>((sec - static_cast<float>(s)) * 100.0f);
    // "m:ss:hh" put together by hand: the HUD shows it every frame, and snprintf alone cost more
    // than the rest of the HUD's frame.
    std::string text = std::to_string(s / 60);
    for (const int part : {s % 60, h}) {
        text += part < 10 ? ":0" : ":";
        text += std::to_string(part);
    }
    return text;
}

const char* GamePlayerUIControllor::RankSuffix(int rank) {
    switch (rank) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

void GamePlayerUIControllor::BindWidgets() {
    GameUIManager* ui = GameUIManager::Instance();
    UIBoxBase* box = ui ? ui->GetBox(UISceneModuleType::GamePlayerUI) : nullptr;
    if (!box) return;
    engine::GameObject* root = box->gameObject();
    bound_ = true;
    speedText_ = LabelAt(root, "Hud/Speed");
    rankText_ = LabelAt(root, "Hud/Rank");
    lapText_ = LabelAt(root, "Hud/Lap");
    timeText_ = LabelAt(root, "Hud/Time");
    engine::Handle<GamePlayerUIControllor> self(this);
    auto hold = [&](const char* path, void (GamePlayerUIControllor::*down)(), void (GamePlayerUIControllor::*up)()) {
        engine::GameObject* node = root->FindChild(path);
        auto* button = node ? node->GetComponent<engine::UIButton>() : nullptr;
        if (!button) return;
        button->onPress.Add([self, down](engine::Vec2) {
            if (self) (self.Get()->*down)();
        });
        button->onRelease.Add([self, up](engine::Vec2) {
            if (self) (self.Get()->*up)();
        });
    };
    hold("Steer/LeftBtn", &GamePlayerUIControllor::LeftDown, &GamePlayerUIControllor::LeftUp);
    hold("Steer/RightBtn", &GamePlayerUIControllor::RightDown, &GamePlayerUIControllor::RightUp);
}

void GamePlayerUIControllor::Update() {
    if (!bound_) BindWidgets();
    CarManager* director = CarManager::Instance();
    CarMove* car = director ? director->playerCarMove.Get() : nullptr;
    if (!car) return;
    isOpponentTipsShown = director->opponentTip.shown;
    tipsCarId = director->opponentTip.carId;
    tipsXPercent = director->opponentTip.xPercent;
    tipsDistance = director->opponentTip.distance;

    // Keyboard and gamepad steer like the buttons: left wins only while right is not held.
    const bool keyLeft = engine::Input::GetKey(engine::Key::Left) || engine::Input::GetKey(engine::Key::A);
    const bool keyRight = engine::Input::GetKey(engine::Key::Right) || engine::Input::GetKey(engine::Key::D);
    const bool left = isLeft || (keyLeft && !keyRight && !isRight);
    const bool right = !left && (isRight || keyRight);
    car->isTurnLeft = left;
    car->isTurnRight = right;

    if (speedText_) speedText_->SetText(std::to_string(static_cast<int>(car->speed * 2.0f)) + " km/h");
    if (++frame_ % 9 == 1 && rankText_) {
        const int rank = director->GetPlayerRank();
        rankText_->SetText(std::to_string(rank) + RankSuffix(rank));
    }
    if (lapText_)
        lapText_->SetText("Lap " + std::to_string(std::min(car->circleCount, director->circleCount)) + "/" +
                          std::to_string(director->circleCount));
    if (timeText_) {
        // Time-limited modes count down, the others show the race clock.
        const bool countdown = director->totalUseTime > 0.0f;
        const float t = countdown ? director->totalUseTime - director->playerUseTime : car->runningTime;
        timeText_->SetText(SecondsToTimeStr(t));
    }
}

}  // namespace zk
