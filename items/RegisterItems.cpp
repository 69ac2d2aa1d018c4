#include "items/RegisterItems.h"

#include "engine/resources/ComponentRegistry.h"
#include "items/DropItemManage.h"
#include "items/GameSkillControl.h"
#include "items/HintInGameControllor.h"
#include "items/PropControl.h"
#include "items/PropTips.h"
#include "items/SkillItem.h"
#include "race/GameController.h"
#include "ui/GameUIManager.h"

namespace zk {

void RegisterItems(engine::ComponentRegistry& r) {
    r.Add<PropControl>("PropControl").Field("isPlayer", &PropControl::isPlayer);
    GameSkillControl::Register(r);
    HintInGameControllor::Register(r);
    PropTips::Register(r);
    SkillItem::Register(r);

    GameController::showEndBanner = [](bool isWin, std::function<void()> then) {
        HintInGameControllor* hint = HintInGameControllor::Instance();
        if (!hint)
            if (GameUIManager* ui = GameUIManager::Instance())
                if (ui->EnsureBox(UISceneModuleType::HintInGame)) hint = HintInGameControllor::Instance();
        if (!hint) return false;
        hint->InitData(isWin ? HintInGameControllor::HintType::Win : HintInGameControllor::HintType::Fail,
                       std::move(then));
        return true;
    };
}

void AddItemsToRaceManager(engine::GameObject& manager) { manager.AddComponent<DropItemManage>(); }

}  // namespace zk
