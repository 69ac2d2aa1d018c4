#pragma once
// One level's button on the level map: its number, its lock, its stars and the hero head of the
// level; a tap on an open level opens the level panel.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ComponentRegistry;
class UIButton;
class UIBoxCollider;
class UILabel;
class UISprite;
}  // namespace engine

namespace zk {

class LevelSelectItem : public engine::Component {
public:
    int levelId = 0;
    bool lockFlag = false;
    engine::Handle<engine::UILabel> LevelText;
    engine::Handle<engine::UISprite> IconImage;
    engine::Handle<engine::UISprite> IconHeadImage;
    engine::Handle<engine::UISprite> IconHeadGrayImage;
    engine::Handle<engine::GameObject> StarContainer;
    engine::Handle<engine::GameObject> YellowStarTran;
    engine::Handle<engine::GameObject> LevelPS;
    engine::Handle<engine::GameObject> lockGO;
    engine::Handle<engine::UIButton> goLevelButton;

    void Awake() override;

    // Levels 1 to 9 read with a leading zero ("07"), the others in plain digits.
    void SetLevelText(int level);
    static std::string LevelNumberText(int level);
    void SetStarCount(int count);
    void ShowStar(bool show);
    void SetButtonEnable(bool enable);
    void SetLockFlag(bool locked);
    void SetIconImage(const std::string& sprite);
    void SetIconHeadImage(const std::string& sprite);
    void SetIconHeadGrayImage(const std::string& sprite);
    void HideHeads();
    void ShowLevelPS(bool show);
    void LevelOnClick();

    static void Register(engine::ComponentRegistry& r);

private:
    void Bind();
    bool bound_ = false;
};

}  // namespace zk
