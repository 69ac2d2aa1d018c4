/*
 * Checks an item button: whether it shows its count or its price, and how the cover of its
 * cool-down behaves. The fixture adds to the scene fixture's runtime a root with button and item
 * components, plus child nodes wired into the item's handles. A GameData component lives in the
 * same world because the countdown halts on its pause flag. The tests start the cool-down, step
 * frames and read the remaining time, the flag and the sprite's clip rectangle.
 */
#include <gtest/gtest.h>

#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "player/GameData.h"
#include "player/PlayerData.h"
#include "tests/ui/UISceneFixture.h"
#include "ui/UIItemData.h"

namespace zk::test {
namespace {

class ItemButton : public UISceneTest {
protected:
    void SetUp() override {
        // Has to come first: it makes the clean world and the runtime that the nodes below are
        // created in.
        UISceneTest::SetUp();
        race = engine::GameObject::Create("Race")->AddComponent<GameData>();
        engine::GameObject* root = engine::GameObject::Create("FlyBombButton");
        root->AddComponent<engine::UIBoxCollider>();
        button = root->AddComponent<engine::UIButton>();
        // Switched on so that the tests can see the cool-down turn it off and give it back.
        button->pressAnimation = true;
        item = root->AddComponent<UIItemData>();
        auto child = [root](const char* name) {
            engine::GameObject* node = engine::GameObject::Create(name);
            node->transform().SetParent(&root->transform(), false);
            return node;
        };
        item->ClippedSprite = engine::Handle<engine::UISprite>(child("Cool")->AddComponent<engine::UISprite>());
        item->UINumberText = engine::Handle<engine::UILabel>(child("Count")->AddComponent<engine::UILabel>());
        item->UIJewelCostObj = engine::Handle<engine::GameObject>(child("JewelCost"));
        item->UICoinCostObj = engine::Handle<engine::GameObject>(child("CoinCost"));
        item->UIJewelCostText = engine::Handle<engine::UILabel>(
            item->UIJewelCostObj->AddComponent<engine::UILabel>());
        item->UICoinCostText = engine::Handle<engine::UILabel>(item->UICoinCostObj->AddComponent<engine::UILabel>());
        RunFrames(1);
        // Cleared after the first frame, so the tests begin with a running race whatever that
        // frame left behind.
        race->SetIsPause(false);
    }
    // The moving edge of the cover, remaining / total - 1: 0 covers the whole button, -1 none of
    // it.
    float Edge() const { return item->ClippedSprite->clipRect.y; }

    GameData* race = nullptr;
    engine::UIButton* button = nullptr;
    UIItemData* item = nullptr;
};

TEST_F(ItemButton, ShowsTheCountWhileItemsAreLeftElseThePriceInItsCurrency) {
    PlayerData::Instance().SetItemNum(ItemType::FlyBomb, 3);
    item->Init(ItemType::FlyBomb);
    EXPECT_EQ(item->UINumberText->GetText(), "X3");
    EXPECT_TRUE(item->UINumberText->gameObject()->activeSelf());
    EXPECT_FALSE(item->UIJewelCostObj->activeSelf());
    EXPECT_FALSE(item->UICoinCostObj->activeSelf());
    EXPECT_FLOAT_EQ(item->skillTime, 8.0f);

    // The last item is used up: the same button must change from count to price without another
    // Init.
    item->SetNumberText(0);
    EXPECT_FALSE(item->UINumberText->gameObject()->activeSelf());
    EXPECT_TRUE(item->UIJewelCostObj->activeSelf());
    EXPECT_FALSE(item->UICoinCostObj->activeSelf());
    EXPECT_EQ(item->UIJewelCostText->GetText(), "3");

    PlayerData::Instance().SetItemNum(ItemType::SpeedUp, 0);
    item->Init(ItemType::SpeedUp);  // none owned, priced in coins
    EXPECT_TRUE(item->UICoinCostObj->activeSelf());
    EXPECT_FALSE(item->UIJewelCostObj->activeSelf());
    EXPECT_EQ(item->UICoinCostText->GetText(), "300");
    EXPECT_FLOAT_EQ(item->skillTime, 3.0f);
}

TEST_F(ItemButton, CoolDownSweepsDownAndFreezesWhileTheRaceIsPaused) {
    item->Init(ItemType::FlyBomb);
    item->ShowClippedEffect();
    EXPECT_TRUE(item->coolFlag);
    EXPECT_FALSE(button->IsPressAnimationEnabled());
    EXPECT_NEAR(Edge(), 0.0f, 0.01f);  // covering all of it
    EXPECT_TRUE(item->ClippedSprite->enabled());
    RunFrames(60);  // 2 of 8 s
    // 6 of 8 s are left, so the edge stands at 0.75 - 1 = -0.25.
    EXPECT_NEAR(Edge(), 6.0f / 8.0f - 1.0f, 0.01f);

    race->SetIsPause(true);
    const float frozen = item->coolTime;
    RunFrames(90);
    // Compared exactly, since even one counted frame out of the 90 would change the value.
    EXPECT_EQ(item->coolTime, frozen);
    race->SetIsPause(false);
    // The six seconds left, plus two frames for rounding.
    RunFrames(30 * 6 + 2);
    EXPECT_FALSE(item->coolFlag);
    EXPECT_TRUE(button->IsPressAnimationEnabled());
    EXPECT_FALSE(item->ClippedSprite->enabled());
}

TEST_F(ItemButton, StartingTheCoolDownAgainRestartsItInsteadOfRunningTwo) {
    item->Init(ItemType::FlyBomb);
    item->ShowClippedEffect();
    RunFrames(60);
    item->ShowClippedEffect();  // after a revive
    RunFrames(30);
    // One routine counting: 7 s left, not 8 - 1 - 1 from two at once.
    EXPECT_NEAR(item->coolTime, 7.0f, 0.05f);
}

TEST_F(ItemButton, HidingTheCoolDownUncoversTheButtonAtOnce) {
    item->Init(ItemType::ProtectShield);
    item->ShowClippedEffect();
    RunFrames(10);
    item->HideClippedEffect();
    const float left = item->coolTime;
    RunFrames(10);
    // The remaining time is kept, not cleared; its standing still over ten frames shows that the
    // countdown has stopped.
    EXPECT_EQ(item->coolTime, left);
    EXPECT_FALSE(item->coolFlag);
    EXPECT_EQ(item->ClippedSprite->clipRect, engine::Vec4(0, -1, 1, 1));
    EXPECT_TRUE(button->IsPressAnimationEnabled());
}

}  // namespace
}  // namespace zk::test
