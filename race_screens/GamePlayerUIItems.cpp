// The HUD's three stored power-ups: a press spends one the player owns or, for the speed-up and the
// fly-bomb, buys one at its price in its own currency; with neither, nothing is used.
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Parse.h"
#include "foundation/ItemType.h"
#include "items/CreatePropManager.h"
#include "items/PropControl.h"
#include "player/PlayerData.h"
#include "race_screens/GamePlayerUIControllor.h"
#include "sound/AudioManger.h"
#include "tables/BuySkillData.h"
#include "ui/UIItemData.h"

namespace zk {
namespace {

std::optional<ItemType> Currency(const std::string& buyType) {
    if (buyType == "Coin") return ItemType::Coin;
    if (buyType == "Jewel") return ItemType::Jewel;
    return std::nullopt;
}

}  // namespace

bool GamePlayerUIControllor::SpendItem(ItemType type, bool buyable) {
    PlayerData& player = PlayerData::Instance();
    if (player.GetItemNum(type) >= 1) {
        player.ReduceItemNum(type, 1);
        return true;
    }
    if (!buyable) return false;
    const int id = static_cast<int>(type);
    const BuySkillData& prices = BuySkillData::Instance();
    const std::optional<ItemType> currency = Currency(prices.GetBuyType(id));
    const std::optional<int> cost = engine::ParseInt(prices.GetCost(id));
    if (!currency || !cost || *cost < 0) {
        // A broken price sells nothing rather than giving the item away.
        engine::Log::Warning("Data/BuySkillData: row " + std::to_string(id) + " has no usable BuyType and Cost (\"" +
                             prices.GetBuyType(id) + "\", \"" + prices.GetCost(id) + "\")");
        return false;
    }
    if (player.GetItemNum(*currency) < *cost) return false;
    player.ReduceItemNum(*currency, *cost);
    return true;
}

void GamePlayerUIControllor::UseItem(ItemType type) {
    const engine::Handle<UIItemData>& slot = type == ItemType::SpeedUp   ? SpeedUpItemData
                                             : type == ItemType::FlyBomb ? FlyBombItemData
                                                                         : ShieldItemData;
    UIItemData* item = slot.Get();
    if (!item || item->coolFlag) return;
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::ButtonClick);
    PropControl* props = PlayerProps();
    if (!props) return;
    switch (type) {
        case ItemType::SpeedUp:
            if (props->isSpeedUp || !SpendItem(type, true)) return;
            props->UsePropByType(PropType::SpeedUp);
            if (CreatePropManager* placement = CreatePropManager::Instance()) placement->InsertGruop();
            break;
        case ItemType::FlyBomb:
            // Another volley may be in the air.
            if (!SpendItem(type, true)) return;
            props->UsePropByType(PropType::FlyBmob);
            break;
        default:
            // The shield is never bought: without one the button does nothing.
            if (PlayerData::Instance().GetItemNum(type) < 1 || props->isShield || !SpendItem(type, false)) return;
            props->UsePropByType(PropType::Shield);
            break;
    }
    item->ShowClippedEffect();
}

void GamePlayerUIControllor::UseSpeedUpProp() { UseItem(ItemType::SpeedUp); }
void GamePlayerUIControllor::UseFlyBmobProp() { UseItem(ItemType::FlyBomb); }
void GamePlayerUIControllor::UseShieldProp() { UseItem(ItemType::ProtectShield); }

}  // namespace zk
