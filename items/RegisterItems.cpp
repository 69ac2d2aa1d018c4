/*
 * Connects the items code to the rest of the game in two steps. RegisterItems hands each component
 * type to the registry and installs the callback that GameController uses for the end banner.
 * AddItemsToRaceManager then builds the live objects: the drop service sits on the manager itself,
 * while the item templates and the track placement each get a child node of their own.
 */
#include "items/RegisterItems.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "items/CreatePropManager.h"
#include "items/DropCoinItem.h"
#include "items/DropItemManage.h"
#include "items/GuideItem.h"
#include "items/ItemPrefabsCollection.h"
#include "items/ItemSpin.h"
#include "items/PickUpEffect.h"
#include "items/PickUps.h"
#include "items/GameSkillControl.h"
#include "items/HintInGameControllor.h"
#include "items/PropControl.h"
#include "items/PropTips.h"
#include "items/SkillItem.h"
#include "items/weapons/Droppers.h"
#include "items/weapons/Projectiles.h"
#include "items/weapons/Wearables.h"
#include "race/GameController.h"
#include "ui/GameUIManager.h"

namespace zk {

void RegisterItems(engine::ComponentRegistry& r) {
    PropControl::Register(r);
    MissileBehaviour::Register(r);
    TurtleShellBehaviour::Register(r);
    MineBehaviour::Register(r);
    BananaBehaviour::Register(r);
    FlyBmobBehaviour::Register(r);
    FireBallBehaviour::Register(r);
    GlovesBehaviour::Register(r);
    MushroomBehaviour::Register(r);
    LightingBehaviour::Register(r);
    ShieldAnim::Register(r);
    CreatePropManager::Register(r);
    ItemPrefabsCollection::Register(r);
    CoinProp::Register(r);
    RandomProp::Register(r);
    CommonProp::Register(r);
    SpeedUpProp::Register(r);
    ColorEggProp::Register(r);
    GuideItem::Register(r);
    ItemSpin::Register(r);
    PickUpEffect::Register(r);
    DropItemManage::Register(r);
    DropCoinItem::Register(r);
    GameSkillControl::Register(r);
    HintInGameControllor::Register(r);
    PropTips::Register(r);
    SkillItem::Register(r);

    // The callback captures nothing, so it can outlive this call. Its result tells the caller
    // whether a banner took over; on false, the continuation has been neither run nor stored.
    GameController::showEndBanner = [](bool isWin, std::function<void()> then) {
        HintInGameControllor* hint = HintInGameControllor::Instance();
        // The hint box may not exist yet, so the UI manager is asked to provide it and the
        // instance is then looked up a second time.
        if (!hint)
            if (GameUIManager* ui = GameUIManager::Instance())
                if (ui->EnsureBox(UISceneModuleType::HintInGame)) hint = HintInGameControllor::Instance();
        if (!hint) return false;
        hint->InitData(isWin ? HintInGameControllor::HintType::Win : HintInGameControllor::HintType::Fail,
                       std::move(then));
        return true;
    };
}

void AddItemsToRaceManager(engine::GameObject& manager) {
    manager.AddComponent<DropItemManage>();
    // Creates a named child; parenting with false keeps its local pose relative to the manager.
    // The lambda holds manager by reference and is used only within this function.
    auto child = [&manager](const char* name) {
        engine::GameObject* node = engine::GameObject::Create(name);
        node->transform().SetParent(&manager.transform(), false);
        return node;
    };
    child("ItemPool")->AddComponent<ItemPrefabsCollection>();
    child("CreatePropManager")->AddComponent<CreatePropManager>();
}

}  // namespace zk
