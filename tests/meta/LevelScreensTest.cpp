/*
 * Checks the level map, the level panel, the hero roster and the upgrade badge that share the
 * player's record. The usual path is to write the record, open the menu scene, and then read what
 * the widgets show or call a click handler. The order matters for the map, whose buttons are
 * expected to reflect the record as it stood when the scene opened. Text and number helpers are
 * tested without a scene. Expected prices, targets and counts come mostly from the data tables.
 */
#include <gtest/gtest.h>

#include <functional>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "meta/HeroRoster.h"
#include "engine/ui/UITouch.h"
#include "meta/CharacterDetailControllor.h"
#include "meta/LevelInfoControllor.h"
#include "meta/LevelSelectControllor.h"
#include "meta/LevelSelectItem.h"
#include "meta/TaskItem.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "player/RaceSelection.h"
#include "tables/GameLevelData.h"
#include "tables/LevelData.h"
#include "tables/MissionData.h"
#include "tables/ModelData.h"
#include "tests/ui/UISceneFixture.h"
#include "ui/PagePoint.h"
#include "ui/RenderAdjusters.h"

namespace zk::test {
namespace {

using M = UISceneModuleType;

// Gives short access to the record, the map and the panel, and reads a level button's state from
// its nodes. Tests that need a certain progress call Passed before OpenMenuScene.
class LevelScreens : public UISceneTest {
protected:
    PlayerData& Player() { return PlayerData::Instance(); }
    LevelSelectControllor& Map() { return *LevelSelectControllor::Instance(); }
    LevelInfoControllor& Panel() { return *LevelInfoControllor::Instance(); }
    // The record of a player who has passed levels 1..stars.size() with these stars.
    void Passed(const std::vector<int>& stars) {
        Player().SetLevelStarState(stars);
        // Entry 0 belongs to level 1, so {3, 0, 2} means three levels passed and level 4 next to
        // play.
        Player().SetCurrentChallengeLevel(static_cast<int>(stars.size()) + 1);
    }
    LevelSelectItem& Item(int level) {
        LevelSelectItem* item = Map().ItemOfLevel(level);
        EXPECT_NE(item, nullptr) << level;
        return *item;
    }
    static std::string Face(LevelSelectItem& item) { return item.IconImage->spriteName; }
    // Shown within its button, whether or not the map itself is open.
    static bool Active(engine::GameObject* node) { return node && node->activeSelf(); }
    // Counts the active children Star0 to Star2 of the yellow row. A hidden star container gives 0
    // whatever its children say, and a child that is not found counts as unlit.
    static int LitStars(LevelSelectItem& item) {
        if (!Active(item.StarContainer.Get())) return 0;
        int lit = 0;
        for (int k = 0; k < 3; ++k) lit += Active(item.YellowStarTran->FindChild("Star" + std::to_string(k)));
        return lit;
    }
};

// Covers both sides of the change from one digit to two: 9 becomes "09" while 10 stays "10".
TEST(LevelNumber, OneDigitLevelsReadWithALeadingZero) {
    const struct {
        int level;
        const char* text;
    } cases[] = {{1, "01"}, {7, "07"}, {9, "09"}, {10, "10"}, {40, "40"}};
    for (const auto& c : cases) EXPECT_EQ(LevelSelectItem::LevelNumberText(c.level), c.text);
}

// The shift is the negated position, held between -7100 and 0. So 150 moves the content by -150,
// while -5 stays at 0 and 7365 stops at -7100.
TEST(LevelMap, CentringKeepsTheContentInsideItsLength) {
    const struct {
        float x, shift;
    } cases[] = {{-5.0f, 0.0f}, {0.0f, 0.0f}, {150.0f, -150.0f}, {7100.0f, -7100.0f}, {7365.0f, -7100.0f}};
    for (const auto& c : cases) EXPECT_EQ(LevelSelectControllor::CenterShift(c.x), c.shift) << c.x;
}

TEST_F(LevelScreens, ANewPlayerSeesLevelOneAsTheNextAndEveryOtherLevelLocked) {
    OpenMenuScene();
    // There must be one button for each level row before single buttons are looked up.
    ASSERT_EQ(Map().items().size(), static_cast<std::size_t>(LevelData::Instance().GetDataRow()));
    LevelSelectItem& first = Item(1);
    EXPECT_EQ(Face(first), "btn_level_yellow");
    EXPECT_FALSE(first.lockFlag);
    EXPECT_TRUE(Active(first.LevelPS.Get()));
    EXPECT_EQ(first.LevelText->text, "01");
    // The bound is written out, so the level table must have at least 40 rows.
    for (int level = 2; level <= 40; ++level) {
        LevelSelectItem& item = Item(level);
        EXPECT_TRUE(item.lockFlag) << level;
        EXPECT_EQ(Face(item), "btn_level_gray") << level;
        EXPECT_TRUE(Active(item.IconHeadGrayImage->gameObject()));
        // The button's own collider is off, so a touch does not reach it.
        EXPECT_FALSE(item.goLevelButton->gameObject()->GetComponent<engine::UIBoxCollider>()->enabled());
    }
    // A tap on a locked level opens nothing.
    Item(5).LevelOnClick();
    EXPECT_NE(UIManager::Instance()->curBoxType, M::LevelInfo);
}

// Three stars give the coloured face without the hero head, and no stars give the green face with
// it. Level 4 is the next to play, so it is yellow, and level 5 is locked.
TEST_F(LevelScreens, PassedLevelsShowTheirStarsAndFaceByHowManyWereEarned) {
    Passed({3, 0, 2});
    OpenMenuScene();
    EXPECT_EQ(Face(Item(1)), "btn_level_color");
    EXPECT_FALSE(Active(Item(1).IconHeadImage->gameObject()));
    EXPECT_EQ(LitStars(Item(1)), 3);
    EXPECT_EQ(Face(Item(2)), "btn_level_green");
    EXPECT_TRUE(Active(Item(2).IconHeadImage->gameObject()));
    EXPECT_EQ(LitStars(Item(2)), 0);
    EXPECT_EQ(LitStars(Item(3)), 2);
    EXPECT_EQ(Face(Item(4)), "btn_level_yellow");
    EXPECT_TRUE(Item(5).lockFlag);
}

// There is no level after the last, so the current level stays on it even when it has been passed.
// Its stored star entry must then win over the yellow face of the next level.
TEST_F(LevelScreens, AtTheLastLevelWithEveryStarStoredEveryButtonShowsPassed) {
    const int last = LevelData::Instance().GetDataRow();
    Player().SetLevelStarState(std::vector<int>(static_cast<std::size_t>(last), 1));
    Player().SetCurrentChallengeLevel(last);
    OpenMenuScene();
    for (int level = 1; level <= last; ++level) EXPECT_EQ(Face(Item(level)), "btn_level_green") << level;
}

TEST_F(LevelScreens, AMissingStarEntryIsLoggedAndLeavesTheTemplateLook) {
    // One entry with current level 3 leaves level 2 passed but without stars. Its button keeps the
    // grey face, and level 1 is still drawn normally.
    Player().SetLevelStarState(std::vector<int>{2});
    Player().SetCurrentChallengeLevel(3);
    // Capturing starts before the scene opens, because the message is written while the buttons
    // are being filled.
    engine::LogCapture log;
    OpenMenuScene();
    EXPECT_GE(log.Count("star State"), 1);
    EXPECT_EQ(Face(Item(2)), "btn_level_gray");
    EXPECT_EQ(Face(Item(1)), "btn_level_green");
}

TEST_F(LevelScreens, ALockedLevelsHeroHeadIsDrawnGreyAndEachButtonsStarsSitInARow) {
    Passed({3});
    OpenMenuScene();
    UIManager::Instance()->ShowModule(M::LevelSelect);  // the heads take their tint as the map comes up
    RunFrames(5);
    struct Case {
        int level;
        bool grey;
    };
    // With one level passed, level 1 is done, level 2 is next, and 3 and 40 are locked. Only the
    // locked ones show the grey head.
    for (auto [level, grey] : {Case{1, false}, Case{2, false}, Case{3, true}, Case{40, true}}) {
        SCOPED_TRACE(level);
        LevelSelectItem& item = Item(level);
        engine::UISprite* head = item.IconHeadGrayImage.Get();
        ASSERT_NE(head, nullptr);
        ASSERT_NE(head->GetComponent<ChangeToGrayMaterial>(), nullptr);
        EXPECT_EQ(head->gameObject()->activeSelf(), grey);
        if (grey) {
            // The expected tint is read from the component itself, so another grey can be chosen
            // without touching the test. Alpha is not compared.
            const engine::Color tint = head->GetComponent<ChangeToGrayMaterial>()->grayMaterial;
            EXPECT_FLOAT_EQ(head->color.r, tint.r);
            EXPECT_FLOAT_EQ(head->color.g, tint.g);
            EXPECT_FLOAT_EQ(head->color.b, tint.b);
        }
        for (const char* row : {"Stars/Back", "Stars/Yellow"})
            for (int k = 0; k < 3; ++k) {
                engine::GameObject* star = item.gameObject()->FindChild(std::string(row) + "/Star" + std::to_string(k));
                ASSERT_NE(star, nullptr);
                // The stars are 34 apart around the centre: k = 0, 1, 2 gives x = -34, 0, 34. Both
                // rows must match so that a lit star covers its back.
                EXPECT_FLOAT_EQ(star->transform().localPosition().x, -34.0f + 34.0f * static_cast<float>(k)) << row << k;
            }
    }
}

// The same checks run on two screens, each of which has its own hero index and page dots.
TEST_F(LevelScreens, ThePanelsAndTheHeroScreensPageDotsFollowTheirCarousel) {
    OpenMenuScene();
    // The two functions hide which controller is used, so the loop can read the index and turn
    // right without knowing the screen.
    struct Case {
        M module;
        const char* screen;
        std::function<int()> index;
        std::function<void()> right;
    };
    const Case cases[] = {
        {M::LevelInfo, "LevelInfo", [this] { return Panel().modelIndex; }, [this] { Panel().RightOnClick(); }},
        {M::CharacterDetail, "CharacterDetail", [] { return CharacterDetailControllor::Instance()->modelIndex; },
         [] { CharacterDetailControllor::Instance()->RightOnClick(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        UIManager::Instance()->ShowModule(c.module);
        RunFrames(10);
        engine::GameObject* node = engine::FindUIObject(std::string(c.screen) + "/Hero/Pages");
        ASSERT_NE(node, nullptr);
        PagePoint* pages = node->GetComponent<PagePoint>();
        ASSERT_NE(pages, nullptr);
        // A roster built separately gives the expected number of dots, independent of the one
        // inside the screen.
        HeroRoster roster;
        roster.Build();
        EXPECT_EQ(pages->PageNum(), roster.modelCount());
        // Runs one step more than there are heroes, so the wrap is covered: with five heroes, the
        // sixth check finds the index back where it began.
        for (int turn = 0; turn <= roster.modelCount(); ++turn) {
            EXPECT_EQ(pages->curPageIndex, c.index()) << turn;
            EXPECT_EQ(pages->tranCurPage->transform().localPosition(), pages->backPos[static_cast<std::size_t>(c.index())]);
            c.right();
        }
        // The screen is hidden and given frames to close before the next case opens its own.
        UIManager::Instance()->GetBox(c.module)->Hide();
        RunFrames(20);
    }
}

// No level is tapped here: showing the map is enough to bring up the panel of level 1 within ten
// frames.
TEST_F(LevelScreens, TheMapOpensThePanelOfTheNextLevelForANewPlayer) {
    OpenMenuScene();
    UIManager::Instance()->ShowModule(M::LevelSelect);
    RunFrames(10);
    EXPECT_EQ(UIManager::Instance()->curBoxType, M::LevelInfo);
    EXPECT_EQ(Panel().levelId, 1);
    EXPECT_EQ(Panel().LevelText->text, "Race 1");
}

TEST_F(LevelScreens, ThePanelWordsEachMissionWithItsTargetAndMarksThoseMet) {
    OpenMenuScene();
    const LevelData& levels = LevelData::Instance();
    const MissionData& missions = MissionData::Instance();
    for (int level = 1; level <= levels.GetDataRow(); ++level) {
        const std::vector<int> ids = levels.GetMissionIdList(level);
        const std::vector<int> targets = levels.GetMissionNumList(level);
        ASSERT_EQ(ids.size(), 3u) << level;
        // Only the second mission is stored as met, so of the three rows only j == 1 may show its
        // mark. The record is set before InitData, which fills the rows.
        Player().SetLevelMissionState(level, {ids[1]});
        Panel().InitData(level);
        for (std::size_t j = 0; j < 3; ++j) {
            TaskItem& row = *Panel().TaskContainer[j];
            const bool timed = missions.GetMissionType(ids[j]) == MissionType::LimitTime;
            // A timed mission shows the level's time from GameLevelData; the others show their
            // entry in the level's target list.
            const int number = timed ? GameLevelData::Instance().GetUseTime(level) : targets[j];
            EXPECT_EQ(row.ContentText->text, LevelInfoControllor::MissionText(missions.GetDesc(ids[j]), number));
            // Some descriptions carry no N, and then the number need not appear in the text.
            if (missions.GetDesc(ids[j]).find('N') != std::string::npos) {
                EXPECT_NE(row.ContentText->text.find(std::to_string(number)), std::string::npos) << level << " " << j;
            }
            EXPECT_EQ(row.GetImage->activeSelf(), j == 1) << level;
        }
        const std::vector<int> drops = levels.GetDropItemRewardIdList(level);
        // A level may list fewer than three drops, so just the slots that have one are checked.
        for (std::size_t j = 0; j < 3 && j < drops.size(); ++j)
            EXPECT_FALSE(Panel().DropContainer[j]->spriteName.empty());
    }
}

// Each capital N becomes the target. A {one|many} group takes its first word when the target is 1
// and its second otherwise, so 0 reads "power-ups". In "{a}|b}" the closing brace comes before the
// bar, which makes it no group at all.
TEST(MissionWording, EveryNIsTheTargetAndAGroupAgreesWithIt) {
    struct Case {
        const char* desc;
        int target;
        const char* shown;
    };
    for (const Case c : {Case{"Collect N coins", 50, "Collect 50 coins"}, Case{"N laps in N s", 3, "3 laps in 3 s"},
                         Case{"Win", 1, "Win"}, Case{"Use N {power-up|power-ups}", 1, "Use 1 power-up"},
                         Case{"Use N {power-up|power-ups}", 2, "Use 2 power-ups"},
                         Case{"Use N {power-up|power-ups}", 0, "Use 0 power-ups"},
                         Case{"Take N speed {boost|boosts} in N {lap|laps}", 1, "Take 1 speed boost in 1 lap"},
                         // Written wrongly, a group is shown as it stands rather than lost.
                         Case{"Use N {power-ups", 1, "Use 1 {power-ups"}, Case{"Use N {power-ups}", 1, "Use 1 {power-ups}"},
                         Case{"Use N {a}|b}", 1, "Use 1 {a}|b}"}})
        EXPECT_EQ(LevelInfoControllor::MissionText(c.desc, c.target), c.shown) << c.desc << " " << c.target;
}

// Covers an empty balance, the last point and a larger balance.
TEST_F(LevelScreens, StartingARaceTakesOneStaminaPointAndNothingWithoutOne) {
    OpenMenuScene();
    for (const int stamina : {0, 1, 5}) {
        Player().SetItemNum(ItemType::Strength, stamina);
        Panel().InitData(2);
        UIManager::Instance()->ShowModule(M::LevelInfo);
        RunFrames(2);
        // Remembered so that a refused start can be shown to leave the selected level alone.
        const int levelBefore = Player().GetSelectedLevel();
        Panel().StartOnClick();
        if (stamina == 0) {
            EXPECT_EQ(Player().GetItemNum(ItemType::Strength), 0);
            EXPECT_EQ(Player().GetSelectedLevel(), levelBefore);
            EXPECT_FALSE(Panel().EventMask->activeSelf());
        } else {
            EXPECT_EQ(Player().GetItemNum(ItemType::Strength), stamina - 1);
            EXPECT_EQ(Player().GetSelectedLevel(), 2);
            // The mask marks a start under way and is what the second press below runs into.
            EXPECT_TRUE(Panel().EventMask->activeSelf());
            // A second press during the flight takes nothing more.
            Panel().StartOnClick();
            EXPECT_EQ(Player().GetItemNum(ItemType::Strength), stamina - 1);
            // Opening the scene again gives the next stamina value a panel without the mask.
            OpenMenuScene();
        }
    }
}

// First checks for which levels a hero is lent after three fails, then starts level 4 to see who
// races and who stays selected.
TEST_F(LevelScreens, TheTestDriveLendsTheTopHeroForLevelsThreeToTenOnlyAndKeepsTheOwnHero) {
    OpenMenuScene();
    // The lent hero is number 5 at its highest level.
    const int top = ModelData::Instance().GetMaxLevel(501) + 500;
    for (int level = 1; level <= 12; ++level) {
        // Fails are counted for the selected level, so the level is chosen first and the list is
        // padded before the count is raised.
        Player().SetSelectedLevel(level);
        Player().PadEachLevelFailCount();
        // Each call adds its argument, so three calls with 1 make three fails.
        for (int i = 0; i < 3; ++i) Player().SetEachLevelFailCount(1);
        const int lent = LevelInfoControllor::TestDriveModel(level);
        // Levels 3 and 10 are both inside the range. A result of 0 means no hero is lent.
        EXPECT_EQ(lent, level >= 3 && level <= 10 ? top : 0) << level;
    }
    Player().SetSelectedModel(101);
    Player().SetItemNum(ItemType::Strength, 3);
    Player().SetCurrentChallengeLevel(4);
    Panel().modelIndex = 0;
    // Level 4 already has its three fails from the loop above, so the panel can offer the test
    // drive.
    Panel().InitData(4);
    UIManager::Instance()->ShowModule(M::LevelInfo);
    RunFrames(2);
    Panel().StartOnClick();
    EXPECT_EQ(Player().GetSelectedModel(), 101);
    // The lent hero reaches the race through the race selection alone; the player's stored choice
    // is still 101.
    EXPECT_EQ(RaceSelection::Current().modelId, top);
    // Clearing the static value ends the loan, and the race selection falls back to the player's
    // own hero. It also keeps the loan out of later tests.
    GlobalConst::TestDriveModel = 0;
    EXPECT_EQ(RaceSelection::Current().modelId, 101);
}

// Level 5 lies within the range that allows a test drive, so the number of fails alone decides
// here.
TEST_F(LevelScreens, TwoFailsAreNotEnoughForATestDrive) {
    OpenMenuScene();
    Player().SetSelectedLevel(5);
    Player().PadEachLevelFailCount();
    Player().SetEachLevelFailCount(2);
    EXPECT_EQ(LevelInfoControllor::TestDriveModel(5), 0);
}

// For tests that use HeroRoster directly, without a screen. Each opens the scene first and then
// builds its own roster from the tables and the record.
class Roster : public UISceneTest {
protected:
    PlayerData& Player() { return PlayerData::Instance(); }
};

TEST_F(Roster, TurningWrapsBothWaysAndAnyStoredIndexIsKeptInside) {
    OpenMenuScene();
    HeroRoster roster;
    roster.Build();
    const int count = roster.modelCount();
    ASSERT_GE(count, 2);
    // Starting from index 0, a left turn lands on the last hero, and the right turn after it comes
    // back to 0.
    roster.TurnLeft();
    EXPECT_EQ(roster.modelIndex, count - 1);
    roster.TurnRight();
    EXPECT_EQ(roster.modelIndex, 0);
    // Covers values below zero, the first one past the end and one far beyond it. The test asks
    // just for a valid index, not for a particular one.
    for (const int stored : {-1, -7, count, 99}) {
        roster.SetModelIndex(stored);
        EXPECT_GE(roster.modelIndex, 0);
        EXPECT_LT(roster.modelIndex, count);
    }
    // Dividing a state id by 100 gives its hero type, so entry 0 must hold hero 1, entry 1 hero 2,
    // and so on.
    for (int i = 0; i < count; ++i) EXPECT_EQ(roster.modelAllStateIds[static_cast<std::size_t>(i)] / 100, i + 1);
}

TEST_F(Roster, SummoningPaysTheLevelOneRowInItsCurrencyOnceAndNeverOnCredit) {
    OpenMenuScene();
    const ModelData& heroes = ModelData::Instance();
    HeroRoster roster;
    roster.Build();
    const int type = 2;
    roster.SetModelIndex(roster.IndexOfType(type));
    // If the hero were already owned, the call below would buy an upgrade and not a summon.
    ASSERT_FALSE(roster.CurrentOwned());
    const std::string currency = heroes.GetUpgradeCostType(type * 100 + 1);
    const int price = heroes.GetUpgradeCost(type * 100 + 1);
    const ItemType item = currency == "Coin" ? ItemType::Coin : ItemType::Jewel;
    Player().SetItemNum(item, price - 1);
    // A refused purchase returns false and must leave the balance as it was.
    EXPECT_FALSE(roster.UpgradeModelEvent());
    EXPECT_EQ(Player().GetItemNum(item), price - 1);
    EXPECT_EQ(ToolController::GetTipCounnt(roster.CurrentId()), 0);
    Player().SetItemNum(item, price);
    // With exactly the price in hand the badge counts one level, the summon itself, before
    // anything is bought.
    EXPECT_EQ(ToolController::GetTipCounnt(roster.CurrentId()), 1);
    EXPECT_TRUE(roster.UpgradeModelEvent());
    EXPECT_EQ(Player().GetItemNum(item), 0);
    // The roster moves to the new id by itself; it is not built again after the purchase.
    EXPECT_EQ(roster.CurrentId(), type * 100 + 1);
    bool stored = false;
    // The stored list is optional, so a record without one is read as empty and simply fails the
    // check.
    for (const int id : Player().GetModelState().value_or(std::vector<int>{})) stored = stored || id == type * 100 + 1;
    EXPECT_TRUE(stored);
}

TEST_F(Roster, TheBadgeCountsTheConsecutiveLevelsTheBalancesPayFor) {
    OpenMenuScene();
    const ModelData& heroes = ModelData::Instance();
    // Hero 101: the price of level L+1 sits on row L+1.
    int coins = 0, jewels = 0;
    // Adds up the price of every row from 102 to the top, each into the total of its own currency.
    // The balances then pay for all upgrades with nothing left over.
    for (int level = 2; level <= heroes.GetMaxLevel(101); ++level)
        (heroes.GetUpgradeCostType(100 + level) == "Coin" ? coins : jewels) += heroes.GetUpgradeCost(100 + level);
    Player().SetItemNum(ItemType::Coin, coins);
    Player().SetItemNum(ItemType::Jewel, jewels);
    // Level 1 is already held, so a top level of 5, for example, would give a badge of 4.
    EXPECT_EQ(ToolController::GetTipCounnt(101), heroes.GetMaxLevel(101) - 1);
    Player().SetItemNum(ItemType::Coin, 0);
    Player().SetItemNum(ItemType::Jewel, 0);
    EXPECT_EQ(ToolController::GetTipCounnt(101), 0);
    // At the top level there is no further row to pay for, so the badge is 0.
    EXPECT_EQ(ToolController::GetTipCounnt(100 + heroes.GetMaxLevel(101)), 0);
}

// An unknown currency gives a negative balance, which is below even a price of 0, so a comparison
// with the price fails without a special case. Asking twice must still leave a single log line.
TEST(Currency, APriceInACurrencyNoRecordHoldsIsUnaffordableAndSaidOnce) {
    engine::LogCapture log;
    EXPECT_LT(ToolController::Balance("ZephMuCard"), 0);
    EXPECT_LT(ToolController::Balance("ZephMuCard"), 0);
    EXPECT_EQ(log.Count("ZephMuCard"), 1);
}

}  // namespace
}  // namespace zk::test
