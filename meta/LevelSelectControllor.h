#pragma once
// The level map (module LevelSelect): a horizontally scrolled row of level buttons showing which
// levels are passed (with their stars), which one is next and which are still locked.
#include <vector>

#include "engine/core/SingleInstance.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UIScrollView;
}

namespace zk {

class LevelSelectItem;

class LevelSelectControllor : public engine::SingleInstance<LevelSelectControllor, UIBoxBase> {
public:
    // The scrolled content and the view it shows: the centring keeps the content in this range.
    static constexpr float contentLength = 7900.0f;
    static constexpr float visibleAreaLength = 800.0f;
    static constexpr const char* kPoolName = "UIItemsPool";
    static constexpr const char* kItemTemplate = "UIItems/LevelItem";

    bool bMainInterfaceEnter = false;
    int CurChallengeLevel = 1;
    engine::Handle<engine::UIScrollView> scrollArea;
    engine::Handle<engine::GameObject> ItemContainer;
    engine::Handle<engine::GameObject> LevelItemContainer;
    engine::Handle<engine::GameObject> itemTran;
    engine::Handle<engine::GameObject> DianJiPS;

    void Init() override;
    void RegisterHandlers(Handlers& handlers) override;
    void Show() override;
    void Hide() override;
    void Back() override;
    void BackOnClick();
    // Opens the panel of the next level to play.
    void PlayOnClick();

    // Builds the map from the player's progress; once per menu scene.
    void InitData();
    // Scrolls so that the level's button (the current challenge level when none) is in view.
    void SetCenterPosition(const LevelSelectItem* item);
    // The content shift that brings a button at local x into view, kept within the content.
    static float CenterShift(float x);
    void PlayDianJiPS(const engine::Vec3& worldPosition);

    LevelSelectItem* ItemOfLevel(int level) const;
    const std::vector<engine::Handle<LevelSelectItem>>& items() const { return items_; }

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Routine DelayShowLevelInfo();
    void SetMainMenuShown(bool shown);
    std::vector<engine::Handle<LevelSelectItem>> items_;
    bool open_ = false;
};

}  // namespace zk
