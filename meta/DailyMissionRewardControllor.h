#pragma once
// The box that tells what a collected daily mission paid: the mission's name, the coins or jewels
// with their amount, and a button to close it. The reward is credited by the collection itself.
#include <string>

#include "engine/core/SingleInstance.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace zk {

class DailyMissionRewardControllor : public engine::SingleInstance<DailyMissionRewardControllor, UIBoxBase> {
public:
    engine::Handle<engine::UILabel> missionNameText;
    engine::Handle<engine::UISprite> rewardIcon;
    engine::Handle<engine::UILabel> rewardCountText;
    int missionId = 0;

    void Init() override;
    void Hide() override;
    void Back() override { CloseOnClick(); }
    void RegisterHandlers(Handlers& handlers) override;

    // Fills the box from the mission's row; an id of no row leaves it as it was and says so.
    bool InitData(int id);
    void GetOnClick();
    void CloseOnClick();

    // Opens the box over the daily missions for a mission just collected.
    static void ShowFor(int id);

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
