#pragma once
// The achievement screen (module Achievement): one row per achievement at its active level,
// those ready to collect first, in a vertically scrolled list.
#include <vector>

#include "engine/core/SingleInstance.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UIButton;
class UIScrollView;
}  // namespace engine

namespace zk {

class AchievementItem;

class AchievementControllor : public engine::SingleInstance<AchievementControllor, UIBoxBase> {
public:
    static constexpr const char* kPoolName = "UIItemsPool";
    static constexpr const char* kItemTemplate = "UIItems/AchievementItem";
    static constexpr float ItemLength = 120.0f;
    static constexpr float kFirstRowY = 110.0f;

    engine::Handle<engine::UIScrollView> scrollArea;
    engine::Handle<engine::GameObject> itemContainer;
    // The rows in their shown order.
    std::vector<engine::Handle<AchievementItem>> items;
    // The number of achievements ready to collect, as last shown.
    int tipsCount = 0;

    void Init() override;
    void InitData();
    void RefreshData();
    void SortAchievementItem();
    void MoveItemPosAfterGet(AchievementItem* collected);
    // Scrolls a focused row's button into view.
    void SetCenterPosition(engine::UIButton* button);
    void Show() override;
    void Hide() override;
    void Back() override;
    void CloseOnClick();
    void RegisterHandlers(Handlers& handlers) override;

    static bool CompareAchievementItem(const AchievementItem& a, const AchievementItem& b);
    static void Register(engine::ComponentRegistry& r);

private:
    void LayOut();
    bool open_ = false;
};

}  // namespace zk
