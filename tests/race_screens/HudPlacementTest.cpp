// The race HUD as a player meets it in the real race scene: the held power-up's slot shows the
// icon of what the player's car holds and hides when it holds nothing; the three stored
// power-ups sit on their buttons with their counts or prices; the weapon tips wait in the HUD.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouch.h"
#include "items/PropTips.h"
#include "player/PlayerData.h"
#include "race/PropState.h"
#include "race_screens/GamePlayerUIBox.h"
#include "race_screens/GamePlayerUIControllor.h"
#include "tables/PropConfigData.h"
#include "tests/race/GameSceneFixture.h"
#include "ui/UIBoxBase.h"
#include "ui/UIItemData.h"

namespace {

using engine::GameObject;

// Every test calls Open itself instead of a SetUp, so it can first write counts or a level into
// PlayerData. The accessors below dereference without a check and therefore work only after Open
// has shown the HUD.
class Hud : public race_test::GameSceneTest {
protected:
    // A race on the level after the first two, where the stored power-ups have their buttons.
    void Open(int challengeLevel = 3) {
        // The level goes into the record before the race opens, because it decides whether the
        // stored power-ups' buttons show.
        zk::PlayerData::Instance().SetCurrentChallengeLevel(challengeLevel);
        OpenRace();
        UI().ShowModule(zk::UISceneModuleType::GamePlayerUI);
        RunFrames(2);
        ASSERT_NE(zk::GamePlayerUIControllor::Instance(), nullptr);
    }
    GameObject& Box() { return *UI().GetBox(zk::UISceneModuleType::GamePlayerUI)->gameObject(); }
    zk::GamePlayerUIControllor& Controllor() { return *zk::GamePlayerUIControllor::Instance(); }
    zk::PropState& PlayerProps() { return *Director().playerCarMove->propCon; }
    GameObject& Icon() { return *Box().FindChild("PropSlot/PropIcon"); }
    GameObject& Glow() { return *Box().FindChild("PropSlot/PropEffect"); }
};

TEST_F(Hud, TheHeldSlotShowsTheIconOfWhatTheCarHoldsAndHidesWhenItHoldsNothing) {
    Open();
    // The controller's handle and the node found by path must be the same sprite, otherwise the
    // checks through Icon would say nothing about what the controller drives.
    EXPECT_EQ(Controllor().propIconSprite.Get(), Icon().GetComponent<engine::UISprite>());
    EXPECT_FALSE(Icon().activeSelf());
    EXPECT_FALSE(Glow().activeSelf());
    zk::PropConfigData& props = zk::PropConfigData::Instance();
    // A box's draw replaces what was held; using it (or losing it) empties the slot.
    for (int held : {15, 22, 24, 0, 11, 0}) {
        // The ids 15, 22 and 24 follow each other without an empty step, so a new icon has to
        // replace the old one. The zeros then empty the slot, and 11 fills it again from empty.
        PlayerProps().GetProp(held);
        RunFrames(1);
        EXPECT_EQ(Icon().activeSelf(), held != 0) << held;
        EXPECT_EQ(Glow().activeSelf(), held != 0) << held;
        if (held != 0) {
            EXPECT_EQ(Icon().GetComponent<engine::UISprite>()->spriteName, props.GetIconName(held)) << held;
        }
    }
}

TEST_F(Hud, AnIdThePropTableLacksLeavesTheSlotEmptyWithOneLine) {
    Open();
    // The capture starts after Open, so lines logged while the race loads do not count.
    engine::LogCapture log;
    PlayerProps().GetProp(99);
    // The unknown id stays held for five frames. A HUD that logged at each refresh would give more
    // than one line here.
    RunFrames(5);
    EXPECT_FALSE(Icon().activeSelf());
    EXPECT_EQ(log.Count("99"), 1) << "one line, not one a frame";
}

TEST_F(Hud, EveryPropTheSlotCanShowHasASpriteOfItsIconName) {
    zk::PropConfigData& props = zk::PropConfigData::Instance();
    // The range includes both ends, 11 and 25. No race is opened, since the table and the sprite
    // files are enough.
    for (int id = 11; id <= 25; ++id) {
        const std::string& icon = props.GetIconName(id);
        EXPECT_TRUE(engine::Resources::Exists("Sprites/" + icon)) << id << " " << icon;
    }
}

TEST_F(Hud, TheThreeStoredPowerUpsSitOnTheirButtonsWithCountOrPrice) {
    zk::PlayerData& player = zk::PlayerData::Instance();
    // The three counts are set before Open, so the first look at the buttons already tests them:
    // zero must show a price, while 4 and 1 must show "X4" and "X1".
    player.SetItemNum(zk::ItemType::SpeedUp, 0);
    player.SetItemNum(zk::ItemType::FlyBomb, 4);
    player.SetItemNum(zk::ItemType::ProtectShield, 1);
    Open();
    // A null count means the Count label must be hidden, and a null price means both price labels
    // must be hidden. In each case one of the two is set.
    struct Case { const char* path; zk::ItemType type; engine::Handle<zk::UIItemData> bound; const char* count; const char* price; };
    const Case cases[] = {
        {"Items/SpeedUpBtn", zk::ItemType::SpeedUp, Controllor().SpeedUpItemData, nullptr, "CoinCost"},
        {"Items/FlyBombBtn", zk::ItemType::FlyBomb, Controllor().FlyBombItemData, "X4", nullptr},
        {"Items/ShieldBtn", zk::ItemType::ProtectShield, Controllor().ShieldItemData, "X1", nullptr},
    };
    for (const Case& c : cases) {
        GameObject* button = Box().FindChild(c.path);
        ASSERT_NE(button, nullptr) << c.path;
        EXPECT_TRUE(button->activeInHierarchy()) << c.path;
        zk::UIItemData* item = button->GetComponent<zk::UIItemData>();
        ASSERT_NE(item, nullptr) << c.path;
        // The handle the controller holds must be the component on this very button, or a count
        // change would be drawn on another one.
        EXPECT_EQ(c.bound.Get(), item) << c.path;
        EXPECT_EQ(item->SkillType, c.type) << c.path;
        EXPECT_GT(item->skillTime, 0.0f) << c.path;
        GameObject* count = button->FindChild("Count");
        EXPECT_EQ(count->activeSelf(), c.count != nullptr) << c.path;
        if (c.count) {
            EXPECT_EQ(count->GetComponent<engine::UILabel>()->text, c.count) << c.path;
        }
        for (const char* price : {"CoinCost", "JewelCost"})
            EXPECT_EQ(button->FindChild(price)->activeSelf(), c.price && std::string(c.price) == price) << c.path << price;
        // The cool-down sweep runs over the button and ends by itself.
        item->ShowClippedEffect();
        // The sweep is started by a direct call, so no item is spent and the counts checked later
        // stay as they were set.
        EXPECT_TRUE(item->coolFlag) << c.path;
        EXPECT_TRUE(item->ClippedSprite->enabled()) << c.path;
        item->HideClippedEffect();
        EXPECT_FALSE(item->ClippedSprite->enabled()) << c.path;
    }
    // A count change on the record reaches its button.
    player.SetItemNum(zk::ItemType::SpeedUp, 3);
    // SpeedUp went from 0 to 3 and no frame has run since. The label therefore has to change
    // within SetItemNum itself, turning the coin price into "X3".
    GameObject* speedUp = Box().FindChild("Items/SpeedUpBtn");
    EXPECT_TRUE(speedUp->FindChild("Count")->activeSelf());
    EXPECT_EQ(speedUp->FindChild("Count")->GetComponent<engine::UILabel>()->text, "X3");
    EXPECT_FALSE(speedUp->FindChild("CoinCost")->activeSelf());
}

TEST_F(Hud, TheFirstTwoRacesHideTheStoredPowerUps) {
    struct Case { int level; bool shown; };
    // Levels 2 and 3 stand on either side of the limit, and 12 shows that the buttons stay for
    // later levels.
    for (auto [level, shown] : {Case{1, false}, Case{2, false}, Case{3, true}, Case{12, true}}) {
        Open(level);
        for (const char* path : {"Items/SpeedUpBtn", "Items/FlyBombBtn", "Items/ShieldBtn"})
            EXPECT_EQ(Box().FindChild(path)->activeSelf(), shown) << level << " " << path;
    }
}

TEST_F(Hud, TheWeaponTipsWaitHiddenInTheHudAndShowTheIconOfTheHit) {
    Open();
    zk::PropTips* tips = zk::PropTips::Instance();
    ASSERT_NE(tips, nullptr);
    // The tips node is a direct child of the HUD box, so it is hidden whenever the box is.
    EXPECT_EQ(tips->gameObject()->transform().parent(), &Box().transform());
    ASSERT_TRUE(tips->typeHit);
    ASSERT_TRUE(tips->typeBeHit);
    ASSERT_TRUE(tips->hitSprite);
    ASSERT_TRUE(tips->beText);
    EXPECT_FALSE(tips->typeHit->activeSelf());
    EXPECT_FALSE(tips->typeBeHit->activeSelf());
    EXPECT_FALSE(tips->beText->text.empty());

    tips->ShowHit(zk::PropType::Missile);
    EXPECT_TRUE(tips->typeHit->activeInHierarchy());
    EXPECT_EQ(tips->hitSprite->spriteName, zk::PropConfigData::Instance().GetIconName(zk::PropType::Missile));
    // The hit tip is still up, so this second request is dropped; it neither replaces the first
    // tip nor shows beside it.
    tips->ShowBeHit(zk::PropType::Mine);  // one tip at a time
    EXPECT_FALSE(tips->typeBeHit->activeSelf());
    // After 70 frames the tip must still be up and after 80 it must be gone. A second and a half
    // is 75 frames at 50 a second, which lies between the two.
    RunFrames(70);  // a tip lasts a second and a half
    EXPECT_TRUE(tips->isShowing);
    RunFrames(10);
    EXPECT_FALSE(tips->typeHit->activeSelf());
    EXPECT_FALSE(tips->isShowing);
}

}  // namespace

namespace {

TEST_F(Hud, TheHudsOwnBoxOpensThePauseFromItsButtonAndFromTheBackKey) {
    Open();
    zk::UIBoxBase* box = UI().GetBox(zk::UISceneModuleType::GamePlayerUI);
    ASSERT_NE(dynamic_cast<zk::GamePlayerUIBox*>(box), nullptr);
    // The two ways to ask for a pause need different calls, so each is wrapped in a function and
    // both go through the same checks.
    struct Case {
        const char* name;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"pause button", [] { ASSERT_TRUE(engine::Tap("GamePlayerUI/Buttons/GamePause")); }},
        {"back key", [this] { UI().AndroidBackOnClick(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second round relies on the first having closed the pause box and made the HUD the
        // current box again.
        ASSERT_EQ(UI().curBoxType, zk::UISceneModuleType::GamePlayerUI);
        c.ask();
        RunFrames(2);
        EXPECT_EQ(UI().curBoxType, zk::UISceneModuleType::GamePause);
        EXPECT_TRUE(box->gameObject()->activeSelf()) << "the HUD stays under the pause box";
        UI().HideModule(zk::UISceneModuleType::GamePause);
        RunFrames(2);
    }
}

}  // namespace
