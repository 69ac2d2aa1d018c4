#pragma once
// One row of the daily mission screen: the mission's description, progress, reward and state,
// and the collect button.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class ComponentRegistry;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace zk {

class DailyMissionItem : public engine::Component {
public:
    int missionId = 0;
    engine::Handle<engine::UISprite> iconSprite;
    engine::Handle<engine::UILabel> desText;
    engine::Handle<engine::UISprite> progressBar;
    engine::Handle<engine::UILabel> countText;
    engine::Handle<engine::UISprite> rewardIcon;
    engine::Handle<engine::UISprite> rewardEffect;
    engine::Handle<engine::UILabel> rewardText;
    engine::Handle<engine::UIButton> getButton;
    engine::Handle<engine::GameObject> notYetGO;
    engine::Handle<engine::GameObject> hasGotGO;

    void Awake() override;
    void SetData(int id);
    void GetOnClick();

    static void Register(engine::ComponentRegistry& r);

private:
    void Bind();
    engine::Routine IEChangeMission();
    engine::Routine IEPlayReward();
    bool bound_ = false;
};

}  // namespace zk
