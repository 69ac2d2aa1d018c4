#pragma once
// The revive offer that opens when the race has run out of time: revive (free while the allowance
// lasts, at the first two levels and in the tutorial; else for a price), or give up into the final
// score; a badge counts the hero upgrades the player's coins would pay for.
#include <string>

#include "engine/core/SingleInstance.h"
#include "foundation/ItemType.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace zk {

class ModelData;

class GameRebornControllor : public engine::SingleInstance<GameRebornControllor, UIBoxBase> {
public:
    // The game's revive settings: free revives in total, and the price of one after that.
    int freeRebornAllowance = 1;
    ItemType rebornPriceType = ItemType::Ginseng;
    int rebornPriceCount = 1;
    std::string rebornPriceIcon = "ginseng_icon";

    engine::Handle<engine::GameObject> goCloseBtn, goRebornBtn, goUpgradeBtn, goCancelBtn;
    engine::Handle<engine::GameObject> goUpgradeDesc, goManjiDesc, goTips;
    engine::Handle<engine::UILabel> textTipsNum, textHint1, textHint2, textDesc1, textDesc2, textPayBt;
    engine::Handle<engine::UISprite> imageCloseBt, imageCostType;
    bool bIsFreeReborn = false;
    bool isGuideReborn = false;

    void Init() override;
    void RegisterHandlers(Handlers& handlers) override;
    void Show() override;
    void Hide() override;
    void Back() override;

    void RefreshTipsNum();
    void RebornBtnOnClick();
    void Reborn();
    void RebornCall(const std::string& result);
    void UpgradeBtnOnClick();
    void CloseBtnOnClick();

    // Consecutive upgrades from the hero's level that the coins pay for; the cost of reaching a
    // level sits on that level's row, and an upgrade priced in another currency ends the count.
    static int CountAffordableUpgrades(int heroId, int coins, const ModelData& heroes);
    // The first two levels outside endless mode revive free and uncounted.
    static bool IsBeginnerLevel();

    static void Register(engine::ComponentRegistry& r);

private:
    void FillWording();
    void GiveUp();

    bool open_ = false;
};

}  // namespace zk
