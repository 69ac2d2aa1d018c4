/*
 * Checks the hero detail screen and the summon prompt against the hero table, the player's record
 * and the sounds reported. Most expected texts and prices are read from ModelData instead of being
 * written out, so a change of table values need not change the tests. A hero state is one number,
 * type * 100 + level, so 301 is hero 3 at level 1. Each screen test first sets the record or scene
 * it needs, then opens the screen and calls the click handlers directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "meta/CharacterDetailControllor.h"
#include "meta/ZephonZhaohuanControllor.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "tables/ModelData.h"
#include "tests/support/game/GameReportRecorder.h"
#include "tests/ui/UISceneFixture.h"

namespace zk::test {
namespace {

using M = UISceneModuleType;
using S = AudioManger::SoundName;

// The last argument says whether the hero is at the top level. When true, the second number is
// dropped, and whole numbers lose their decimals: 30.0 and 31.5 give "30->31.5".
TEST(HeroValues, BelowTheTopLevelTheNextValueFollowsTheArrow) {
    EXPECT_EQ(CharacterDetailControllor::ValueText(30.0f, 31.5f, false), "30->31.5");
    EXPECT_EQ(CharacterDetailControllor::ValueText(0.305f, 0.32f, false), "0.305->0.32");
    EXPECT_EQ(CharacterDetailControllor::ValueText(36.0f, 36.0f, true), "36");
}

// Brings up the menu scene with audio in place before each test, because the tests count reported
// sounds. The helpers work on singletons, so a change made through them is seen by the open screen
// as well.
class HeroScreens : public UISceneTest {
protected:
    void SetUp() override {
        UISceneTest::SetUp();
        OpenMenuScene();
        AudioManger::GetOrCreate();
        // The scene name is static and one test below changes it, so each test starts by setting
        // it to the menu.
        GlobalConst::SceneName = SceneType::UIScene;
    }
    PlayerData& Player() { return PlayerData::Instance(); }
    CharacterDetailControllor& Detail() { return *CharacterDetailControllor::Instance(); }
    // The detail screen open on the hero of this type.
    void OpenOn(int type) {
        // The roster must be built before a type can be looked up in it, and the index must be set
        // before the module is shown so that the screen opens on that hero.
        Detail().roster.Build();
        Detail().SetModelIndex(Detail().roster.IndexOfType(type));
        UIManager::Instance()->ShowModule(M::CharacterDetail);
        RunFrames(2);
    }
    GameReportRecorder& Report() { return world_->Report(); }
    void Own(int stateId) { Player().UpdateModelState(stateId); }
};

// Without a call to Own, hero 3 is not in the record, yet the screen shows row 301 against row 302
// as a preview.
TEST_F(HeroScreens, AnUnownedHeroShowsLevelOneAgainstLevelTwoAndItsSummonPrice) {
    const ModelData& heroes = ModelData::Instance();
    OpenOn(3);
    EXPECT_EQ(Detail().textTitle->text, heroes.GetName(301));
    EXPECT_EQ(Detail().textRunSpeedValue->text,
              CharacterDetailControllor::ValueText(heroes.GetRunSpeed(301), heroes.GetRunSpeed(302), false));
    EXPECT_TRUE(Detail().goZaohuanButton->activeSelf());
    EXPECT_FALSE(Detail().goMaxLevelButton->activeSelf());
    // Row 301 itself holds the summon price. Its currency decides which of the two cost labels is
    // compared.
    const bool coin = heroes.GetUpgradeCostType(301) == "Coin";
    EXPECT_EQ(Detail().CoinTypeGO->activeSelf(), coin);
    EXPECT_EQ((coin ? Detail().coinCostText : Detail().jewelCostText)->text, std::to_string(heroes.GetUpgradeCost(301)));
    EXPECT_EQ(Report().Count(S::UpgredeUi), 1);
}

TEST_F(HeroScreens, AtTheTopLevelTheValuesStandAloneTheBarsAreFullAndTheButtonGoes) {
    const ModelData& heroes = ModelData::Instance();
    const int top = 100 + heroes.GetMaxLevel(101);
    // The level goes into the record before OpenOn builds the roster. With a maximum of 5, for
    // example, the id would be 105.
    Own(top);
    OpenOn(1);
    EXPECT_EQ(Detail().textTitle->text, heroes.GetName(top) + " Lvl." + std::to_string(heroes.GetMaxLevel(101)));
    // At the top there is no next row to read, so 0 stands in for the next value and ValueText
    // leaves it out.
    EXPECT_EQ(Detail().textRunSpeedValue->text, CharacterDetailControllor::ValueText(heroes.GetRunSpeed(top), 0, true));
    EXPECT_FLOAT_EQ(Detail().imageRunSpeedCurLevel->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(Detail().imageShapeTimeNextLevel->fillAmount, 1.0f);
    EXPECT_FALSE(Detail().goZaohuanButton->activeSelf());
    EXPECT_TRUE(Detail().goMaxLevelButton->activeSelf());
}

// Walks hero 1 from level 2 to the top, trying each level one unit short and then with the exact
// price. The price of a level sits on the row being bought: going from 1 to 2 costs what row 102
// says.
TEST_F(HeroScreens, EachUpgradePaysTheNextRowAndThePlayerHearsTheSkillAndTopLevels) {
    const ModelData& heroes = ModelData::Instance();
    const int maxLevel = heroes.GetMaxLevel(101), skillLevel = heroes.GetSkillLevel(101);
    OpenOn(1);
    for (int level = 2; level <= maxLevel; ++level) {
        const std::string currency = heroes.GetUpgradeCostType(100 + level);
        const ItemType item = currency == "Coin" ? ItemType::Coin : ItemType::Jewel;
        const int price = heroes.GetUpgradeCost(100 + level);
        Player().SetItemNum(item, price - 1);
        // Clearing here makes the sound counts below cover this level's two presses, so the
        // refused one must not play a level sound either.
        Report().Clear();
        Detail().ZaohuanOnClick();
        EXPECT_EQ(Detail().roster.CurrentLevel(), level - 1) << "bought on credit at " << level;
        Player().SetItemNum(item, price);
        Detail().ZaohuanOnClick();
        // An assert, because every later pass expects this level to have been bought.
        ASSERT_EQ(Detail().roster.CurrentLevel(), level);
        EXPECT_EQ(Player().GetItemNum(item), 0);
        EXPECT_EQ(Player().GetSelectedModel(), 100 + level);
        EXPECT_EQ(Report().Count(S::UpgredeMidLevel), level == skillLevel ? 1 : 0) << level;
        // When the skill level is also the top level, the skill sound is expected alone.
        EXPECT_EQ(Report().Count(S::UpgredeMaxLevel), level == maxLevel && level != skillLevel ? 1 : 0) << level;
    }
    // At the top the button is gone and a press buys nothing.
    Player().SetItemNum(ItemType::Coin, 1000000);
    // The handler is called directly, so a hidden button does not stop it; it has to refuse by
    // itself.
    Detail().ZaohuanOnClick();
    EXPECT_EQ(Detail().roster.CurrentLevel(), maxLevel);
    EXPECT_EQ(Player().GetItemNum(ItemType::Coin), 1000000);
}

TEST_F(HeroScreens, InARaceOnlyTheRacingHeroIsShownAndTurningIsOff) {
    Own(201);
    Player().SetSelectedModel(201);
    GlobalConst::SceneName = SceneType::GameScene;
    // Hero 1 is asked for on purpose: the race must still show hero 2, the selected one.
    OpenOn(1);
    EXPECT_EQ(Detail().roster.CurrentType(), 2);
    Detail().LeftOnClick();
    Detail().RightOnClick();
    EXPECT_EQ(Detail().roster.CurrentType(), 2);
    EXPECT_FALSE(Detail().SlideArea->activeSelf());
    EXPECT_FALSE(Detail().goLeftButton->GetComponent<engine::UIBoxCollider>()->enabled());
    // Static state outlives the test, so it is put back. The checks above are EXPECTs, so a failed
    // one still lets this line run.
    GlobalConst::SceneName = SceneType::UIScene;
}

TEST_F(HeroScreens, TheSummonPromptGrantsLevelOneAndSelectsTheHeroOnlyWhenPaid) {
    const ModelData& heroes = ModelData::Instance();
    ZephonZhaohuanControllor& prompt = *ZephonZhaohuanControllor::Instance();
    // 400 is hero 4 at level 0, not yet summoned. Name and price come from the row above it, 401.
    prompt.InitData(400);
    EXPECT_EQ(prompt.textInfo->text, "Call " + heroes.GetName(401));
    EXPECT_EQ(prompt.iCostPrice, heroes.GetUpgradeCost(401));
    UIManager::Instance()->ShowModule(M::ZephonZhaohuan);
    RunFrames(2);
    const ItemType item = prompt.sCostType == "Coin" ? ItemType::Coin : ItemType::Jewel;
    // One unit short: the press must leave hero 4 unselected.
    Player().SetItemNum(item, prompt.iCostPrice - 1);
    prompt.ZhaohuanButtonOnClick();
    EXPECT_NE(Player().GetSelectedModel(), 401);
    Player().SetItemNum(item, prompt.iCostPrice);
    prompt.ZhaohuanButtonOnClick();
    EXPECT_EQ(Player().GetSelectedModel(), 401);
    EXPECT_EQ(Player().GetItemNum(item), 0);
    // Closed now: a second press takes nothing and grants no second level.
    Player().SetItemNum(item, prompt.iCostPrice);
    // The full price is in hand again, so a lack of money cannot be what stops this press.
    prompt.ZhaohuanButtonOnClick();
    EXPECT_EQ(Player().GetItemNum(item), prompt.iCostPrice);
    EXPECT_EQ(Player().GetSelectedModel(), 401);
}

}  // namespace
}  // namespace zk::test
