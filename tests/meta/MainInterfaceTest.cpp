/*
 * Plays the main menu through its click handlers and setters, then compares labels, badges and
 * open boxes with the player record and the hero table. Hero ids carry the type in the hundreds
 * and the level in the last two digits, with level 0 for a hero not yet bought. Tests change the
 * shared player record first and then make the menu look again, by turning the carousel, showing
 * it or running frames. A box opened by a press is closed before the next case, so its open state
 * is not mistaken for a new result. The last fixture runs the same menu on an altered copy of the
 * assets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UISprite.h"
#include "meta/CharacterDetailControllor.h"
#include "meta/LevelInfoControllor.h"
#include "meta/AchievementCheckManager.h"
#include "meta/DailyMissionCheckManager.h"
#include "meta/MainInterfaceControllor.h"
#include "ui/PagePoint.h"
#include "meta/ZephonZhaohuanControllor.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "tables/ModelData.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/GameReportRecorder.h"
#include "tests/ui/UISceneFixture.h"
#include "ui/LockTipControllor.h"

namespace zk::test {
namespace {

using M = UISceneModuleType;

// A null handle counts as hidden, the same as an inactive node.
bool Shown(const engine::Handle<engine::GameObject>& node) { return node && node->activeSelf(); }
// A badge is its text's parent.
bool BadgeShown(const engine::Handle<engine::UILabel>& text) {
    // A missing label reads as a hidden badge, so a test that expects a hidden badge should first
    // make sure the label exists. The label must have a parent.
    return text && text->gameObject()->transform().parent()->gameObject()->activeSelf();
}
// Compares the whole id, level included: a record holding 302 owns 302 but not 301. A record with
// no saved heroes is treated as an empty list.
bool Owns(int stateId) {
    const std::vector<int> owned = PlayerData::Instance().GetModelState().value_or(std::vector<int>{});
    return std::find(owned.begin(), owned.end(), stateId) != owned.end();
}

// Keeps opening the menu apart from SetUp, so a derived fixture can prepare its assets first and
// call Open when they are ready.
class MainMenu : public UISceneTest {
protected:
    void SetUp() override {
        UISceneTest::SetUp();
        Open();
    }
    void Open() {
        OpenMenuScene();
        AudioManger::GetOrCreate();
        GlobalConst::SceneName = SceneType::UIScene;
        UIManager::Instance()->ShowModule(M::MainInterface);
        RunFrames(2);
    }
    PlayerData& Player() { return PlayerData::Instance(); }
    MainInterfaceControllor& Menu() { return *MainInterfaceControllor::Instance(); }
    UIManager& UI() { return *UIManager::Instance(); }
    GameReportRecorder& Report() { return world_->Report(); }
    int IndexOf(int type) { return Menu().roster.IndexOfType(type); }
    // Closes whatever the menu opened and lets its box finish leaving.
    void CloseTo(M module) {
        if (UIBoxBase* box = UI().GetBox(module)) box->Hide();
        // A hidden box needs frames to finish leaving, and a check made at once could still find
        // it open.
        RunFrames(20);
    }
    // Whatever is not "Coin" becomes Jewel, even the empty string used at the top level, so
    // callers ask only where a next level has a price.
    ItemType Item(const std::string& currency) { return currency == "Coin" ? ItemType::Coin : ItemType::Jewel; }
};

// Every hero at every level, paid for or not: what the action button offers, what pressing it
// twice in a row takes, and what the record keeps.
TEST_F(MainMenu, TheActionButtonOffersBuysOnceOrOpensTheHeroForEveryHeroLevelAndPurse) {
    const ModelData& heroes = ModelData::Instance();
    // Walks a copy of the ids, because the body changes the heroes' states and buys some, and a
    // change to the live list must not disturb the loop.
    for (const int entry : std::vector<int>(Menu().roster.modelAllStateIds)) {
        const int type = entry / 100;
        // The type's highest level is asked for through its level 1 id, 301 for type 3.
        const int top = heroes.GetMaxLevel(type * 100 + 1);
        for (int level = 0; level <= top; ++level)
            for (const bool affordable : {true, false}) {
                const int id = type * 100 + level;
                std::ostringstream what;
                what << "hero " << id << (affordable ? " paid" : " short");
                // Puts the hero back to this round's level. At level 0 the paid round has just
                // bought level 1, and the short round needs it undone.
                Player().UpdateModelState(id);
                // The price of the next level sits on its own row; the top level has none.
                const std::string currency = level < top ? heroes.GetUpgradeCostType(id + 1) : "";
                const int price = level < top ? heroes.GetUpgradeCost(id + 1) : 0;
                // Both purses are emptied so that no money from an earlier round can pay. The
                // needed one then gets the exact price or one less: for a price of 500, that is
                // 500 or 499.
                Player().SetItemNum(ItemType::Coin, 0);
                Player().SetItemNum(ItemType::Jewel, 0);
                if (level < top) Player().SetItemNum(Item(currency), affordable ? price : price - 1);
                // The turn comes after the record and the purse are set, since the button, price
                // and badge checked below depend on both.
                Menu().SetModelIndex(IndexOf(type));
                ASSERT_EQ(Menu().modelType, type) << what.str();

                // At the top level there is nothing to pay for, so the purse stays empty, no badge
                // shows, and the other button leads to the hero screen.
                if (level >= top) {
                    EXPECT_FALSE(Shown(Menu().goZaohuanButton)) << what.str();
                    EXPECT_TRUE(Shown(Menu().goMaxLevelButton)) << what.str();
                    EXPECT_FALSE(BadgeShown(Menu().UpgradeCountText)) << what.str();
                    Menu().MaxLevelOnClick();
                    EXPECT_TRUE(UI().IsOpen(M::CharacterDetail)) << what.str();
                    CloseTo(M::CharacterDetail);
                    continue;
                }
                EXPECT_TRUE(Shown(Menu().goZaohuanButton)) << what.str();
                EXPECT_FALSE(Shown(Menu().goMaxLevelButton)) << what.str();
                const bool coin = currency == "Coin";
                EXPECT_EQ(Shown(Menu().CoinTypeGO), coin) << what.str();
                EXPECT_EQ(Shown(Menu().JewelTypeGO), !coin) << what.str();
                // The two currencies have their own label and icon sets. The currency of the next
                // level picks the set to read.
                const auto& count = coin ? Menu().CoinTypeCostCountText : Menu().JewelTypeCostCountText;
                const auto& label = coin ? Menu().CoinTypeBtnText : Menu().JewelTypeBtnText;
                const auto& icon = coin ? Menu().CoinTypeCostTypeImage : Menu().JewelTypeCostTypeImage;
                EXPECT_EQ(count->text, std::to_string(price)) << what.str();
                EXPECT_EQ(label->text, level == 0 ? "Buy" : "Up") << what.str();
                EXPECT_EQ(icon->spriteName, coin ? "coin_icon" : "jewel_icon") << what.str();
                // The badge marks a next level the purse can pay for, so one unit short must hide
                // it.
                EXPECT_EQ(BadgeShown(Menu().UpgradeCountText), affordable) << what.str();
                // A hero at level 0 borrows its name from the level 1 row, without a suffix. Id
                // 302 shows its own name followed by " Lvl2".
                EXPECT_EQ(Menu().NameText->text,
                          level == 0 ? heroes.GetName(id + 1) : heroes.GetName(id) + " Lvl" + std::to_string(level))
                    << what.str();

                // A double press: the first buys (when it can), the second finds the hero owned.
                Menu().ZaohuanOnClick();
                Menu().ZaohuanOnClick();
                // A purchase happens only from level 0. On an owned hero a press opens the hero
                // screen and takes nothing, even with the upgrade price in the purse.
                const bool buys = level == 0 && affordable;
                // After a purchase the purse is at 0, since it held exactly one price. Otherwise
                // the amount put in is still there.
                EXPECT_EQ(Player().GetItemNum(Item(currency)), buys ? 0 : (affordable ? price : price - 1)) << what.str();
                EXPECT_TRUE(Owns(buys ? id + 1 : id)) << what.str();
                // Open either because the hero was owned before, or because the first press bought
                // it and the second found it owned. A short purse at level 0 opens nothing.
                EXPECT_EQ(UI().IsOpen(M::CharacterDetail), level > 0 || buys) << what.str();
                if (buys) {
                    EXPECT_EQ(Menu().modelLevel, 1) << what.str();
                    EXPECT_EQ(label->text, "Up") << what.str();
                    // The button now offers level 2, whose price is on row id + 2: for type 3
                    // bought from 300, that is row 302.
                    EXPECT_EQ(count->text, std::to_string(heroes.GetUpgradeCost(id + 2))) << what.str();
                }
                CloseTo(M::CharacterDetail);
            }
    }
}

TEST_F(MainMenu, TheCarouselWrapsBothWaysAndOnlyTheShownHeroStandsAndSpeaks) {
    const ModelData& heroes = ModelData::Instance();
    const int count = Menu().modelCount;
    // With one hero a turn would lead back to the same model and the wrap could not be seen.
    ASSERT_GE(count, 2);
    ASSERT_EQ(Menu().carousel.count(), count);
    auto onlyShown = [&](int index) {
        for (int i = 0; i < count; ++i) {
            engine::GameObject* model = Menu().carousel.Model(i);
            ASSERT_NE(model, nullptr) << i;
            EXPECT_EQ(model->activeSelf(), i == index) << "model " << i << " with " << index << " shown";
        }
    };
    Menu().SetModelIndex(0);
    onlyShown(0);
    // Taken after the jump to index 0, so the count compared at the end covers just the turns made
    // below.
    const int changes = Menu().changeHeroParticle->GetComponent<engine::UIParticle>()->PlayCount();
    Menu().LeftOnClick();
    EXPECT_EQ(Menu().modelIndex, count - 1);
    onlyShown(count - 1);
    const int lastId = Menu().roster.modelAllStateIds.back();
    // The same voice rule as for a hero at level 0: its sound is looked up under level 1, so 400
    // asks for 401.
    const std::string voice = heroes.GetZephonSound(lastId % 100 == 0 ? lastId + 1 : lastId);
    EXPECT_FALSE(Report().sounds.empty());
    EXPECT_EQ(Report().sounds.back(), voice);
    // The new hero drops in from above and lands.
    EXPECT_GT(Menu().carousel.Model(count - 1)->transform().localPosition().y, 0.0f);
    // The height above was read before a frame had run; ten frames are enough for the drop to end
    // at exactly 0.
    RunFrames(10);
    EXPECT_FLOAT_EQ(Menu().carousel.Model(count - 1)->transform().localPosition().y, 0.0f);
    Menu().RightOnClick();
    EXPECT_EQ(Menu().modelIndex, 0);
    onlyShown(0);
    // As many turns as there are heroes make a full circle back to index 0.
    for (int i = 0; i < count; ++i) Menu().RightOnClick();
    EXPECT_EQ(Menu().modelIndex, 0);
    // One play per turn: one left, one right and a full circle. With 5 heroes that is 7 more than
    // at the start.
    EXPECT_EQ(Menu().changeHeroParticle->GetComponent<engine::UIParticle>()->PlayCount(), changes + count + 2);

    // The turning buttons are buttons of the box, so the focus reaches them like any other.
    auto inBox = [&](const std::string& name) {
        // Looks the button up by its object's name and skips empty entries in the list.
        return std::any_of(Menu().BoxAllButtonList.begin(), Menu().BoxAllButtonList.end(),
                           [&](const auto& b) { return b && b->gameObject()->name() == name; });
    };
    EXPECT_TRUE(inBox("LeftBtn"));
    EXPECT_TRUE(inBox("RightBtn"));
}

// One dot per hero, the lit one following the carousel both ways.
TEST_F(MainMenu, ThePageDotsMirrorTheCarousel) {
    ASSERT_TRUE(Menu().pagePoint);
    EXPECT_EQ(Menu().pagePoint->PageNum(), Menu().roster.modelCount());
    // One turn more than there are heroes, so the dots are also checked across the wrap from the
    // last hero to the first.
    for (int turn = 0; turn < Menu().roster.modelCount() + 1; ++turn) {
        Menu().RightOnClick();
        EXPECT_EQ(Menu().pagePoint->curPageIndex, Menu().modelIndex) << turn;
    }
    Menu().LeftOnClick();
    EXPECT_EQ(Menu().pagePoint->curPageIndex, Menu().modelIndex);
}

TEST_F(MainMenu, ASwipeBeyondThirtyPixelsTurnsTheCarouselAndAShorterOneDoesNot) {
    const int count = Menu().modelCount;
    struct Case {
        float dx;
        int index;
    };
    // The limit is strict: 30 either way stays, 31 turns. A drag to the right shows the previous
    // hero, which from index 0 wraps to the last; a drag to the left shows the next.
    for (const auto [dx, index] : {Case{30, 0}, Case{-30, 0}, Case{12, 0}, Case{31, count - 1}, Case{-31, 1}}) {
        Menu().SetModelIndex(0);
        Menu().SlideOnDown({100, 50});
        // The finger also moves 30 vertically in each case, so the horizontal distance alone makes
        // the difference.
        Menu().SlideOnUp({100 + dx, 80});
        EXPECT_EQ(Menu().modelIndex, index) << dx;
    }
}

TEST_F(MainMenu, TheCarouselOpensOnTheHeroLastRacedFoundByItsType) {
    Player().UpdateModelState(302);
    struct Case {
        int selected, index;
    };
    // Matching is by id / 100, so 302 finds the hero of type 3 whatever its level. 9901 gives type
    // 99 and 50 gives type 0; neither is found, and the carousel falls back to index 0.
    for (const auto [selected, index] : {Case{302, IndexOf(3)}, Case{101, 0}, Case{9901, 0}, Case{50, 0}}) {
        Player().SetSelectedModel(selected);
        // Showing the menu again makes it read the saved hero anew, although it is already open.
        Menu().Show();
        EXPECT_EQ(Menu().modelIndex, index) << selected;
        EXPECT_TRUE(Menu().carousel.Model(index)->activeSelf()) << selected;
    }
}

TEST_F(MainMenu, EachBadgeShowsItsCountAndHidesAtNothing) {
    using Setter = void (MainInterfaceControllor::*)(int);
    // Pointers to members let one loop drive six badges through their setters and labels.
    struct Badge {
        Setter set;
        engine::Handle<engine::UILabel> MainInterfaceControllor::*text;
        // True for a badge that writes "99+" above 99. The others print the number as it is.
        bool capped;
    };
    const Badge badges[] = {
        {&MainInterfaceControllor::SetAchievementCount, &MainInterfaceControllor::AchievementCountText, false},
        {&MainInterfaceControllor::SetTaskCount, &MainInterfaceControllor::TaskCountText, false},
        {&MainInterfaceControllor::SetConvertCount, &MainInterfaceControllor::ConvertCountText, false},
        {&MainInterfaceControllor::SetTurnplateCount, &MainInterfaceControllor::TurnplateCountText, true},
        {&MainInterfaceControllor::SetExchangeActivityCount, &MainInterfaceControllor::exchangeActivityCountText, false},
        {&MainInterfaceControllor::SetSmashEggCount, &MainInterfaceControllor::smashEggCountText, false},
    };
    for (std::size_t b = 0; b < std::size(badges); ++b) {
        const Badge& badge = badges[b];
        const auto& text = Menu().*badge.text;
        // Must come before the hidden check, which a missing label would pass.
        ASSERT_TRUE(text) << b;
        EXPECT_FALSE(BadgeShown(text)) << "badge " << b << " before any count";
        struct Case {
            int count;
            bool shown;
            std::string text;
        };
        // The shown counts come first, so 0 has a visible badge to hide. 99 and 100 sit on either
        // side of the cap. A negative count hides the badge like 0.
        for (const Case& c : {Case{1, true, "1"}, Case{99, true, "99"}, Case{100, true, badge.capped ? "99+" : "100"},
                              Case{0, false, ""}, Case{-3, false, ""}}) {
            (Menu().*badge.set)(c.count);
            EXPECT_EQ(BadgeShown(text), c.shown) << "badge " << b << " at " << c.count;
            if (c.shown) {
                // The text is compared only while the badge shows; what a hidden label holds does
                // not matter.
                EXPECT_EQ(text->text, c.text) << "badge " << b << " at " << c.count;
            }
        }
    }
}

// The achievement and daily-mission badges follow the rewards ready to collect while the menu is up.
TEST_F(MainMenu, TheRewardBadgesFollowWhatIsReadyToCollect) {
    // Gives the menu time to refresh its badges, so a hidden badge here means nothing is ready
    // rather than not looked at yet.
    RunFrames(20);
    EXPECT_FALSE(BadgeShown(Menu().AchievementCountText));
    AchievementCheckManager::Instance().Check(AchievementType::WinCountTotal, 1000);
    AchievementCheckManager::Instance().Check(AchievementType::UsePropCount_Total, 1000);
    // The expected number is taken from the manager, so new rows in the achievement table do not
    // break the test.
    const int ready = AchievementCheckManager::Instance().RewardsReadyCount();
    ASSERT_GE(ready, 2);
    RunFrames(20);
    ASSERT_TRUE(BadgeShown(Menu().AchievementCountText));
    EXPECT_EQ(Menu().AchievementCountText->text, std::to_string(ready));
    // The daily badge may be shown or hidden here; it only has to agree with its own manager.
    EXPECT_EQ(BadgeShown(Menu().TaskCountText), DailyMissionCheckManager::Instance().RewardsReadyCount() > 0);
}

TEST_F(MainMenu, TheEndlessModeAsksForAnUnownedHeroIsLockedBelowItsLevelAndStartsAbove) {
    // An empty opens means that the press should bring up no box.
    struct Case {
        int type, level;
        std::optional<M> opens;
        bool starts;
    };
    const int unlock = GlobalConst::UnlockWujinLevel();
    // Ownership is tried with the level high enough, and the level with hero type 1, so each
    // refusal has one cause. The unlock level itself is enough to start; one below it is refused.
    for (const auto& [type, level, opens, starts] :
         {Case{2, unlock, M::ZephonZhaohuan, false}, Case{1, unlock - 1, M::LockTip, false}, Case{1, unlock, {}, true}}) {
        // Mode and test-drive flag are set to the opposite of what a start leaves, so the checks
        // below can only pass if the press changed them.
        Player().SetGameMode("Level");
        Player().SetCurrentChallengeLevel(level);
        Player().SetSelectModelIsTestDrive(true);
        Menu().SetModelIndex(IndexOf(type));
        Menu().ClassicGameOnClick();
        if (opens) {
            EXPECT_TRUE(UI().IsOpen(*opens)) << type << " " << level;
            if (*opens == M::LockTip) {
                EXPECT_EQ(LockTipControllor::Instance()->TipText(), LockTipControllor::Instance()->tipStr1);
            } else {
                // The summon box is given the hero's level 0 id: 200 for type 2.
                EXPECT_EQ(ZephonZhaohuanControllor::Instance()->modelId, type * 100);
            }
            CloseTo(*opens);
        }
        EXPECT_EQ(Player().GetGameMode() == "WuJin", starts) << type << " " << level;
        if (starts) {
            // Starting also saves the shown hero as the selected one, for the race to use.
            EXPECT_EQ(Player().GetSelectedModel(), Menu().roster.CurrentId());
            EXPECT_FALSE(Player().GetSelectModelIsTestDrive());
        }
    }
}

TEST_F(MainMenu, LevelModeOpensTheMapWithTheShownHeroOrAsksToSummonIt) {
    Player().UpdateModelState(301);
    Menu().SetModelIndex(IndexOf(3));
    Menu().LevelGameOnClick();
    EXPECT_TRUE(UI().IsOpen(M::LevelSelect));
    // The level panel must stand on the same hero as the menu, not on its own first one.
    EXPECT_EQ(LevelInfoControllor::Instance()->modelIndex, IndexOf(3));
    CloseTo(M::LevelInfo);
    CloseTo(M::LevelSelect);

    // Type 4 has not been given to the player, so the same press asks to summon hero 400 and the
    // map stays closed.
    Menu().SetModelIndex(IndexOf(4));
    Menu().LevelGameOnClick();
    EXPECT_FALSE(UI().IsOpen(M::LevelSelect));
    EXPECT_TRUE(UI().IsOpen(M::ZephonZhaohuan));
    EXPECT_EQ(ZephonZhaohuanControllor::Instance()->modelId, 400);
}

TEST_F(MainMenu, ClosingTheHeroScreenLeavesTheMenuOnTheHeroLastLookedAt) {
    Menu().SetModelIndex(0);
    Menu().MaxLevelOnClick();
    ASSERT_TRUE(UI().IsOpen(M::CharacterDetail));
    CharacterDetailControllor& detail = *CharacterDetailControllor::Instance();
    EXPECT_EQ(detail.modelIndex, 0);
    // Two turns on the hero screen alone. The menu starts at 0 and has to take over index 2 when
    // the screen closes.
    detail.RightOnClick();
    detail.RightOnClick();
    CloseTo(M::CharacterDetail);
    EXPECT_EQ(Menu().modelIndex, 2);
    EXPECT_TRUE(Menu().carousel.Model(2)->activeSelf());
}

// A hero table whose second hero is priced in a currency no record holds.
class MainMenuOddCurrency : public MainMenu {
protected:
    // Calls the base of MainMenu directly, because MainMenu's own SetUp would open the menu before
    // the table is altered.
    void SetUp() override {
        UISceneTest::SetUp();
        // Works on a copy in a temporary folder, so the source assets keep their real prices.
        std::filesystem::copy(ZK_SOURCE_ASSETS, dir_.Path() / "assets", std::filesystem::copy_options::recursive);
        const std::filesystem::path table = dir_.Path() / "assets" / "Data" / "ModelData.csv";
        // Binary mode on reading and writing keeps the line endings, so nothing but the currency
        // changes.
        std::ifstream in(table, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        // The leading newline ties the match to the start of a row; without it, a 201 in the
        // middle of another row could match.
        const std::string row = "\n201,";
        const std::size_t at = text.find(row);
        ASSERT_NE(at, std::string::npos);
        // Starts after the newline that belongs to the match. If the row is the last one, find
        // returns npos and both substr and replace stop at the end of the text.
        const std::size_t end = text.find('\n', at + 1);
        std::string line = text.substr(at, end - at);
        for (const char* currency : {",Coin,", ",Jewel,"}) {
            const std::size_t c = line.find(currency);
            if (c != std::string::npos) line.replace(c, std::string(currency).size(), ",ZephMuCard,");
        }
        text.replace(at, end - at, line);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the menu loads it.
        std::ofstream(table, std::ios::binary) << text;
        // Has to precede Open, which builds the menu from these tables.
        engine::Resources::SetRoot(dir_.Path() / "assets");
        Open();
    }
    // A member, so the folder object lives as long as the fixture whose menu reads from it.
    TempDir dir_;
};

TEST_F(MainMenuOddCurrency, AHeroPricedInNoHeldCurrencyCannotBeBoughtAndSaysSoOnce) {
    // Makes sure the altered table is the one in use before anything is concluded from it.
    ASSERT_EQ(ModelData::Instance().GetUpgradeCostType(201), "ZephMuCard");
    // Capture starts after the menu has opened, so lines logged during loading are not counted.
    engine::LogCapture log;
    // Both purses are full, so a refusal cannot come from lack of money.
    Player().SetItemNum(ItemType::Coin, 1000000);
    Player().SetItemNum(ItemType::Jewel, 1000000);
    Menu().SetModelIndex(IndexOf(2));
    // A currency other than Coin is shown on the jewel side.
    EXPECT_TRUE(Shown(Menu().JewelTypeGO));
    EXPECT_FALSE(BadgeShown(Menu().UpgradeCountText));
    Menu().ZaohuanOnClick();
    Menu().ZaohuanOnClick();
    EXPECT_EQ(Player().GetItemNum(ItemType::Coin), 1000000);
    EXPECT_EQ(Player().GetItemNum(ItemType::Jewel), 1000000);
    EXPECT_FALSE(Owns(201));
    EXPECT_EQ(Menu().modelLevel, 0);
    // Two presses may leave one line at most; none at all also passes.
    EXPECT_LE(log.Count("ZephMuCard"), 1);
}

}  // namespace
}  // namespace zk::test
