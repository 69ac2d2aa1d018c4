#pragma once
// One row of the achievement list: an achievement at its active level, with its progress, its
// coin and jewel reward and the collect button.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ComponentRegistry;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace zk {

class AchievementItem : public engine::Component {
public:
    int id = 0;      // the table row of the active level
    int index = 0;   // the entry in the record
    int level = 1;
    bool isCumulative = false;
    int state = 2;   // AchievementCheckManager::ItemState

    engine::Handle<engine::UISprite> iconSprite;
    engine::Handle<engine::UILabel> titleText;
    engine::Handle<engine::UILabel> descText;
    engine::Handle<engine::UILabel> levelText;
    engine::Handle<engine::UISprite> progressBar;
    engine::Handle<engine::UILabel> progressText;
    engine::Handle<engine::UILabel> coinText;
    engine::Handle<engine::UILabel> jewelText;
    engine::Handle<engine::UIButton> getButton;
    engine::Handle<engine::GameObject> beforeGetGO;
    engine::Handle<engine::GameObject> afterGetGO;
    engine::Handle<engine::GameObject> getEffect;

    void Awake() override;
    void Init(int id, int index);
    void InitData();
    void GetOnClick();

    static void Register(engine::ComponentRegistry& r);

private:
    void Bind();
    bool bound_ = false;
};

}  // namespace zk
