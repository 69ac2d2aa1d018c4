// The race HUD's controls and read-outs in the real race scene: the stored power-ups' buttons and
// keys spend what the player owns or pay the price in its own currency, the fire button respects
// the lock, and the clock, the last-ten-seconds count and the progress bar follow the race.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouch.h"
#include "items/CreatePropManager.h"
#include "items/GuideItem.h"
#include "items/PropControl.h"
#include "player/PlayerData.h"
#include "race/AnimatorManager.h"
#include "race/RoadPathManager.h"
#include "race_screens/GamePlayerUIControllor.h"
#include "sound/AudioManger.h"
#include "tables/ModelData.h"
#include "tests/race/GameSceneFixture.h"
#include "ui/UIBoxBase.h"
#include "ui/UIItemData.h"

namespace {

using engine::GameObject;
using zk::ItemType;

// Each test drives the HUD in a live race scene: it sets up player data or race state, lets frames
// run where the HUD polls for changes, then reads the nodes the player would see. The helpers
// reach the HUD, the session and the player through singletons, so most of them work only after
// Open().
class HudControls : public race_test::GameSceneTest {
protected:
    // The level must be set before the race opens, since it decides which controls show. The
    // ASSERT at the end leaves only this helper, not the calling test.
    void Open(int challengeLevel = 3) {
        zk::PlayerData::Instance().SetCurrentChallengeLevel(challengeLevel);
        OpenRace();
        UI().ShowModule(zk::UISceneModuleType::GamePlayerUI);
        RunFrames(2);
        ASSERT_NE(zk::GamePlayerUIControllor::Instance(), nullptr);
    }
    // A race whose clock and cars stand still, so a test can set the time and the distances.
    void OpenStill(zk::RaceSelection race) {
        // The selection is stored before Open() so that the race is built from it. The pause comes
        // last, because it acts on the session that Open() has started.
        selection = race;
        Open();
        Session().SetIsPause(true);
    }
    GameObject& Box() { return *UI().GetBox(zk::UISceneModuleType::GamePlayerUI)->gameObject(); }
    // Paths are relative to the HUD's box, as in "Items/SpeedUpBtn". Inactive nodes are found too,
    // which the checks for hidden nodes depend on.
    GameObject& At(const char* path) {
        GameObject* node = Box().FindChild(path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    std::string Text(const char* path) { return At(path).GetComponent<engine::UILabel>()->text; }
    zk::GamePlayerUIControllor& Hud() { return *zk::GamePlayerUIControllor::Instance(); }
    // Casting to a reference makes a wrong controller type throw std::bad_cast at once instead of
    // giving a null to check.
    zk::PropControl& Props() { return dynamic_cast<zk::PropControl&>(*Director().playerCarMove->propCon); }
    // One frame sees the key down and the next sees it up, so a second Press of the same key
    // counts as a new press rather than a held key.
    void Press(engine::Key key) {
        runtime_->input().SetKey(key, true);
        RunFrames(1);
        runtime_->input().SetKey(key, false);
        RunFrames(1);
    }
    // The HUD shows the total minus the time used. With the used time at zero, the total is itself
    // the time left, and it stays so only while the race stands still.
    void SetTimeLeft(float seconds) {
        Director().playerUseTime = 0.0f;
        Director().totalUseTime = seconds;
    }
    zk::PlayerData& Player() { return zk::PlayerData::Instance(); }
};

// Each row gives the counts before and after one press. With no speed-up and 500 coins, the price
// of 300 leaves 200 coins and still none owned, as the bought one is used at once. With 299 coins
// the press fails, and the 999 jewels must stay untouched.
TEST_F(HudControls, AStoredPowerUpIsSpentOrBoughtInItsOwnCurrencyOrNothingHappens) {
    struct Case {
        const char* name;
        ItemType type;
        int owned, coins, jewels;
        bool used;
        int ownedAfter, coinsAfter, jewelsAfter;
    };
    // Today's prices: the speed-up 300 coins, the fly-bomb 3 jewels; the shield is never sold.
    const Case cases[] = {
        {"speed-up owned", ItemType::SpeedUp, 2, 500, 50, true, 1, 500, 50},
        {"speed-up bought with coins", ItemType::SpeedUp, 0, 500, 50, true, 0, 200, 50},
        {"speed-up too few coins, jewels aplenty", ItemType::SpeedUp, 0, 299, 999, false, 0, 299, 999},
        {"fly-bomb owned", ItemType::FlyBomb, 1, 10, 0, true, 0, 10, 0},
        {"fly-bomb bought with jewels", ItemType::FlyBomb, 0, 900, 5, true, 0, 900, 2},
        {"fly-bomb too few jewels", ItemType::FlyBomb, 0, 900, 2, false, 0, 900, 2},
        {"shield owned", ItemType::ProtectShield, 1, 900, 900, true, 0, 900, 900},
        {"shield not owned is never bought", ItemType::ProtectShield, 0, 900, 900, false, 0, 900, 900},
    };
    // The race is opened afresh for every row, so a cooldown or a running effect from the row
    // before cannot block this press.
    for (const Case& c : cases) {
        Player().SetItemNum(c.type, c.owned);
        Player().SetItemNum(ItemType::Coin, c.coins);
        Player().SetItemNum(ItemType::Jewel, c.jewels);
        Open();
        // Clearing after Open() leaves only what the press itself reports to be counted below.
        Report().Clear();
        zk::UIItemData* item = c.type == ItemType::SpeedUp   ? Hud().SpeedUpItemData.Get()
                               : c.type == ItemType::FlyBomb ? Hud().FlyBombItemData.Get()
                                                             : Hud().ShieldItemData.Get();
        ASSERT_NE(item, nullptr) << c.name;
        if (c.type == ItemType::SpeedUp) Hud().UseSpeedUpProp();
        if (c.type == ItemType::FlyBomb) Hud().UseFlyBmobProp();
        if (c.type == ItemType::ProtectShield) Hud().UseShieldProp();
        // A refused press must not start the cooldown either, or the player would wait for
        // something never received.
        EXPECT_EQ(item->coolFlag, c.used) << c.name;
        EXPECT_EQ(Report().uses.size(), c.used ? 1u : 0u) << c.name;
        EXPECT_EQ(Player().GetItemNum(c.type), c.ownedAfter) << c.name;
        EXPECT_EQ(Player().GetItemNum(ItemType::Coin), c.coinsAfter) << c.name;
        EXPECT_EQ(Player().GetItemNum(ItemType::Jewel), c.jewelsAfter) << c.name;
        if (c.type == ItemType::SpeedUp) {
            EXPECT_EQ(Props().isSpeedUp, c.used) << c.name;
        }
        if (c.type == ItemType::ProtectShield) {
            EXPECT_EQ(Props().isShield, c.used) << c.name;
        }
    }
}

// Two separate guards are tested in turn, first the button's cooldown, then the running effect.
// Both counts go from 3 to 2 on the first press and must stay at 2 through the four presses that
// follow.
TEST_F(HudControls, APressWhileCoolingDownOrWhileTheEffectRunsSpendsNothing) {
    Player().SetItemNum(ItemType::SpeedUp, 3);
    Player().SetItemNum(ItemType::ProtectShield, 3);
    Open();
    Hud().UseSpeedUpProp();
    Hud().UseShieldProp();
    ASSERT_EQ(Player().GetItemNum(ItemType::SpeedUp), 2);
    ASSERT_EQ(Player().GetItemNum(ItemType::ProtectShield), 2);
    // Cooling down.
    Hud().UseSpeedUpProp();
    Hud().UseShieldProp();
    EXPECT_EQ(Player().GetItemNum(ItemType::SpeedUp), 2);
    EXPECT_EQ(Player().GetItemNum(ItemType::ProtectShield), 2);
    // Cooled down, but the boost and the shield still run.
    Hud().SpeedUpItemData->HideClippedEffect();
    // Ending the cooldown by hand takes the first guard away, so only the running effect can
    // refuse the next presses.
    Hud().ShieldItemData->HideClippedEffect();
    // No frame has run since the first press, so both effects should still be on. Without this
    // check, the counts below could hold for the wrong reason.
    ASSERT_TRUE(Props().isSpeedUp);
    ASSERT_TRUE(Props().isShield);
    Hud().UseSpeedUpProp();
    Hud().UseShieldProp();
    EXPECT_EQ(Player().GetItemNum(ItemType::SpeedUp), 2);
    EXPECT_EQ(Player().GetItemNum(ItemType::ProtectShield), 2);
}

// Unlike the boost and the shield, a fly-bomb has no guard for a running effect. Once the cooldown
// is cleared, the second press spends the last of the two.
TEST_F(HudControls, AnotherFlyBombMayFlyWhileOneIsOut) {
    Player().SetItemNum(ItemType::FlyBomb, 2);
    Open();
    Hud().UseFlyBmobProp();
    Hud().FlyBombItemData->HideClippedEffect();
    Hud().UseFlyBmobProp();
    EXPECT_EQ(Player().GetItemNum(ItemType::FlyBomb), 0);
}

TEST_F(HudControls, TheSpeedUpLaysAnItemGroupAhead) {
    Player().SetItemNum(ItemType::SpeedUp, 1);
    Open();
    RunToStart();
    // The car needs to have covered some ground, since the test expects its distance to exceed the
    // length the placement last recorded.
    RunFrames(30);
    zk::CreatePropManager* placement = zk::CreatePropManager::Instance();
    ASSERT_NE(placement, nullptr);
    const float before = placement->preInsertGroupLen;
    // The exact comparison with the car's moveLen works because no frame runs between the press
    // and the check, so the car has not moved on.
    Hud().UseSpeedUpProp();
    EXPECT_GT(placement->preInsertGroupLen, before);
    EXPECT_FLOAT_EQ(placement->preInsertGroupLen, Director().playerCarMove->moveLen);
}

TEST_F(HudControls, AButtonWithNoneLeftShowsItsPriceInItsCurrencyAndTheShieldShowsNone) {
    for (ItemType type : {ItemType::SpeedUp, ItemType::FlyBomb, ItemType::ProtectShield}) Player().SetItemNum(type, 0);
    Open();
    struct Case { const char* path; const char* coin; const char* jewel; };
    // A null price means that the cost node must be hidden. The shield has null for both, so its
    // button shows neither a count nor a price.
    for (const Case& c : {Case{"Items/SpeedUpBtn", "300", nullptr}, Case{"Items/FlyBombBtn", nullptr, "3"},
                          Case{"Items/ShieldBtn", nullptr, nullptr}}) {
        GameObject& button = At(c.path);
        EXPECT_FALSE(button.FindChild("Count")->activeSelf()) << c.path;
        EXPECT_EQ(button.FindChild("CoinCost")->activeSelf(), c.coin != nullptr) << c.path;
        EXPECT_EQ(button.FindChild("JewelCost")->activeSelf(), c.jewel != nullptr) << c.path;
        if (c.coin) {
            EXPECT_EQ(button.FindChild("CoinCost/Text")->GetComponent<engine::UILabel>()->text, c.coin);
        }
        if (c.jewel) {
            EXPECT_EQ(button.FindChild("JewelCost/Text")->GetComponent<engine::UILabel>()->text, c.jewel);
        }
    }
    // Owning one again shows the count instead of any price.
    Player().SetItemNum(ItemType::ProtectShield, 2);
    // No frame runs after the count is set, so the label must follow the change in the player's
    // data directly.
    EXPECT_EQ(Text("Items/ShieldBtn/Count"), "X2");
    EXPECT_FALSE(At("Items/ShieldBtn/JewelCost").activeSelf());
    // Going back to zero refreshes the button a second time, a path on which a price could appear
    // even though the opening state was right.
    Player().SetItemNum(ItemType::ProtectShield, 0);
    EXPECT_FALSE(At("Items/ShieldBtn/JewelCost").activeSelf());
    EXPECT_FALSE(At("Items/ShieldBtn/CoinCost").activeSelf());
}

TEST_F(HudControls, KeysAndGamepadButtonsSpendTheStoredPowerUpsAndTappingTheButtonsToo) {
    struct Case { engine::Key key; ItemType type; };
    const Case cases[] = {
        {engine::Key::Num1, ItemType::SpeedUp},         {engine::Key::Num2, ItemType::FlyBomb},
        {engine::Key::Num3, ItemType::ProtectShield},   {engine::Key::PadLeftShoulder, ItemType::SpeedUp},
        {engine::Key::PadRightShoulder, ItemType::FlyBomb}, {engine::Key::PadNorth, ItemType::ProtectShield},
    };
    // All three counts start at 2 and only the pressed key's type may fall to 1, so a key wired to
    // the wrong power-up shows up as two failures.
    for (const Case& c : cases) {
        for (ItemType type : {ItemType::SpeedUp, ItemType::FlyBomb, ItemType::ProtectShield}) Player().SetItemNum(type, 2);
        Open();
        RunToStart();
        Press(c.key);
        for (ItemType type : {ItemType::SpeedUp, ItemType::FlyBomb, ItemType::ProtectShield})
            EXPECT_EQ(Player().GetItemNum(type), type == c.type ? 1 : 2) << static_cast<int>(c.key) << " " << static_cast<int>(type);
    }
    for (ItemType type : {ItemType::SpeedUp, ItemType::FlyBomb, ItemType::ProtectShield}) Player().SetItemNum(type, 2);
    Open();
    RunToStart();
    for (const char* path : {"GamePlayerUI/Items/SpeedUpBtn", "GamePlayerUI/Items/FlyBombBtn", "GamePlayerUI/Items/ShieldBtn"})
    {
        // Tap takes a path that starts at the module's own name, unlike At(), and gives a reason
        // when the tap does not land.
        const engine::TapResult tap = engine::Tap(path);
        EXPECT_TRUE(tap.ok) << path << ": " << tap.reason;
    }
    for (ItemType type : {ItemType::SpeedUp, ItemType::FlyBomb, ItemType::ProtectShield})
        EXPECT_EQ(Player().GetItemNum(type), 1) << static_cast<int>(type);
}

// The counts are set once and checked once at the end, so a spend in either half, at level 2 or in
// the paused race, breaks the final check.
TEST_F(HudControls, TheKeysSpendNothingWhereTheButtonsAreHiddenOrTheRaceIsPaused) {
    for (ItemType type : {ItemType::SpeedUp, ItemType::FlyBomb, ItemType::ProtectShield}) Player().SetItemNum(type, 2);
    Open(2);
    RunToStart();
    for (engine::Key key : {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3}) Press(key);
    Open(3);
    RunToStart();
    Session().SetIsPause(true);
    for (engine::Key key : {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3}) Press(key);
    for (ItemType type : {ItemType::SpeedUp, ItemType::FlyBomb, ItemType::ProtectShield})
        EXPECT_EQ(Player().GetItemNum(type), 2) << static_cast<int>(type);
}

// The lock exists twice: PropControl holds the real flag and the HUD keeps a copy that it
// refreshes each frame to drive the icon. The test covers them in agreement, then with the HUD's
// copy out of date.
TEST_F(HudControls, TheLockShowsWhileFiringIsLockedAndALockedPressNeitherFiresNorClearsTheIcon) {
    Open();
    RunToStart();
    GameObject& lock = At("PropSlot/Lock");
    GameObject& icon = At("PropSlot/PropIcon");
    EXPECT_FALSE(lock.activeSelf());
    Props().GetProp(15);
    Props().isPropLock = true;
    RunFrames(1);
    EXPECT_TRUE(lock.activeSelf());
    EXPECT_TRUE(Hud().isPropLock);
    Press(engine::Key::Space);
    // The click handler is called as well as the key, so both ways of firing are held to the lock.
    Hud().UsePropOnClick();
    EXPECT_EQ(Props().curHavePropId, 15);
    EXPECT_TRUE(icon.activeSelf());

    // A lock that came this very step is honoured before the HUD has seen it.
    Props().isPropLock = false;
    RunFrames(1);
    EXPECT_FALSE(lock.activeSelf());
    Props().isPropLock = true;
    // No frame has run since the lock was set, so the HUD's copy still says unlocked. The prop
    // survives only if the click asks PropControl itself.
    Hud().UsePropOnClick();
    EXPECT_EQ(Props().curHavePropId, 15);
    EXPECT_TRUE(icon.activeSelf());

    Props().isPropLock = false;
    RunFrames(1);
    Press(engine::Key::Space);
    // An id of 0 means that no prop is held. This proves the earlier presses were stopped by the
    // lock and not by some other condition.
    EXPECT_EQ(Props().curHavePropId, 0);
    EXPECT_FALSE(icon.activeSelf());
}

TEST_F(HudControls, TheClockShowsInEndlessAndKnockoutRacesOnlyAndTheBarEverywhereButKnockouts) {
    struct Case { const char* name; zk::RaceSelection race; bool clock, bar, points; };
    const Case cases[] = {
        {"rank", {101, 3, false}, false, true, true},
        {"time limit", {101, 6, false}, false, true, true},
        {"knockout", {101, 8, false}, true, false, false},
        {"endless", {101, 1, true}, true, true, false},
    };
    for (const Case& c : cases) {
        OpenStill(c.race);
        EXPECT_EQ(Hud().isShowTime, c.clock) << c.name;
        EXPECT_EQ(At("Hud/Time").activeSelf(), c.clock) << c.name;
        EXPECT_EQ(At("Hud/TimePanel").activeSelf(), c.clock) << c.name;
        // The whole hierarchy is asked here because the markers sit under the bar: in a knockout
        // they vanish with their parent, whatever their own flag says.
        EXPECT_EQ(At("Progress").activeInHierarchy(), c.bar) << c.name;
        EXPECT_EQ(At("Progress/Point").activeInHierarchy(), c.points) << c.name;
    }
}

// The clock reads minutes, seconds and hundredths, so 75.5 s gives "1:15:50". The count shows
// whole seconds rounded down, so 9.05 s gives "9". A knockout race is used because its clock is
// shown.
TEST_F(HudControls, TheClockReadsTheTimeLeftAndTheCountTakesOverBelowTenSeconds) {
    OpenStill({101, 8, false});
    SetTimeLeft(600.0f);
    RunFrames(1);
    EXPECT_EQ(Text("Hud/Time"), "10:00:00");
    SetTimeLeft(75.5f);
    RunFrames(1);
    EXPECT_EQ(Text("Hud/Time"), "1:15:50");
    EXPECT_FALSE(At("Hud/TimeDown").activeSelf());

    Report().Clear();
    SetTimeLeft(9.05f);
    RunFrames(1);
    // The clock's text is written once more in the frame that hides it, so it is hidden with the
    // current time and not an old one.
    EXPECT_EQ(Text("Hud/Time"), "0:09:05") << "the clock's last reading";
    EXPECT_FALSE(At("Hud/Time").activeSelf());
    EXPECT_TRUE(At("Hud/TimeDown").activeSelf());
    EXPECT_EQ(Text("Hud/TimeDown"), "9");
    // The first number of the count is silent. The sound comes when the number changes, here from
    // 9 to 8.
    EXPECT_EQ(Report().Count(zk::AudioManger::SoundName::Fuelout), 0);
    SetTimeLeft(8.5f);
    RunFrames(1);
    EXPECT_EQ(Text("Hud/TimeDown"), "8");
    EXPECT_EQ(Report().Count(zk::AudioManger::SoundName::Fuelout), 1);
    RunFrames(3);
    EXPECT_EQ(Report().Count(zk::AudioManger::SoundName::Fuelout), 1) << "one sound a second, not a frame";
    // Past the allowance the count stays at zero.
    Director().playerUseTime = Director().totalUseTime + 3.0f;
    // The time left is now -3 s, which must neither show as a negative number nor bring the clock
    // back.
    RunFrames(1);
    EXPECT_EQ(Text("Hud/TimeDown"), "0");

    // A revive that brings back 10.5 s keeps counting; one that brings back 22 s hands back to the clock.
    SetTimeLeft(10.5f);
    RunFrames(1);
    EXPECT_TRUE(At("Hud/TimeDown").activeSelf());
    // The count does not end as soon as the time passes ten seconds again: at 10.5 s it still
    // shows, rounded down to "10".
    EXPECT_EQ(Text("Hud/TimeDown"), "10");
    SetTimeLeft(22.0f);
    RunFrames(2);
    EXPECT_TRUE(Hud().isShowTime);
    EXPECT_FALSE(At("Hud/TimeDown").activeSelf());
    EXPECT_TRUE(At("Hud/Time").activeSelf());
    EXPECT_EQ(Text("Hud/Time"), "0:22:00");
    // And the count comes back when the time runs low again.
    SetTimeLeft(3.2f);
    RunFrames(1);
    EXPECT_TRUE(At("Hud/TimeDown").activeSelf());
    EXPECT_EQ(Text("Hud/TimeDown"), "3");
}

// The expected values lie on straight lines: the clip width is 0.2 + 0.8 × fraction and the car's
// x is -6 + 162 × fraction. Halfway that gives 0.6 and 75. Fractions of 1.7 and -0.3 are held to
// the ends of the bar.
TEST_F(HudControls, TheProgressBarFollowsThePlayerAndAMarkerFollowsEachOpponent) {
    OpenStill({101, 3, false});
    zk::CarManager& director = Director();
    ASSERT_GT(director.totalPathLen, 0.0f);
    // The player's car takes entry 0 of the list, so the opponents start at 1 and marker i belongs
    // to entry i + 1.
    const std::size_t opponents = director.carMoveList.size() - 1;
    struct Case { float fraction, clipWidth, x; };
    for (auto [fraction, width, x] : {Case{0.0f, 0.2f, -6.0f}, Case{0.5f, 0.6f, 75.0f}, Case{1.0f, 1.0f, 156.0f},
                                      Case{1.7f, 1.0f, 156.0f}, Case{-0.3f, 0.2f, -6.0f}}) {
        director.playerCarMove->moveLen = director.totalPathLen * fraction;
        // The opponents are spread a quarter of the path apart, so each marker has its own
        // expected place and a swapped pair would be noticed.
        for (std::size_t i = 1; i <= opponents; ++i)
            director.carMoveList[i]->moveLen = director.totalPathLen * 0.25f * static_cast<float>(i);
        RunFrames(1);
        EXPECT_NEAR(At("Progress/Front").GetComponent<engine::UISprite>()->clipRect.z, width, 1e-4f) << fraction;
        EXPECT_NEAR(At("Progress/Car").transform().localPosition().x, x, 1e-3f) << fraction;
    }
    GameObject& points = At("Progress/Point");
    // There must be at least one marker more than there are opponents, or the check that spare
    // markers are hidden would test nothing.
    ASSERT_GT(points.transform().childCount(), static_cast<int>(opponents));
    for (int i = 0; i < points.transform().childCount(); ++i) {
        GameObject* marker = points.transform().GetChild(i)->gameObject();
        const bool shown = i < static_cast<int>(opponents);
        EXPECT_EQ(marker->activeSelf(), shown) << i;
        if (shown) {
            const float expected = zk::GamePlayerUIControllor::ProgressX(0.25f * static_cast<float>(i + 1));
            EXPECT_NEAR(marker->transform().localPosition().x, expected, 1e-3f) << i;
        }
    }
}

// The car is a quarter of the way into its second lap. Measured against the two-lap total, the bar
// would stand at 0.625; measured within the lap it stands at 0.25, which gives a clip width of
// 0.4.
TEST_F(HudControls, TheEndlessBarShowsTheFractionOfTheCurrentLap) {
    OpenStill({101, 1, true});
    const float lap = zk::RoadPathManager::Instance()->pathLen;
    zk::CarMove& car = *Director().playerCarMove;
    Director().totalPathLen = 2.0f * lap;
    car.circleCount = 2;
    car.moveLen = 1.25f * lap;
    RunFrames(1);
    EXPECT_NEAR(At("Progress/Front").GetComponent<engine::UISprite>()->clipRect.z, 0.2f + 0.8f * 0.25f, 1e-3f);
    EXPECT_NEAR(At("Progress/Car").transform().localPosition().x, zk::GamePlayerUIControllor::ProgressX(0.25f), 1e-2f);
}

// Ranks 11 and 12 take "th" although they end in 1 and 2, so the last digit alone cannot choose
// the suffix.
TEST_F(HudControls, TheRankShowsItsSuffixAndTheChasingOpponentsWarningItsDistance) {
    struct Case { int rank; const char* suffix; };
    for (auto [rank, suffix] : {Case{1, "st"}, Case{2, "nd"}, Case{3, "rd"}, Case{4, "th"}, Case{11, "th"}, Case{12, "th"}})
        EXPECT_STREQ(zk::GamePlayerUIControllor::RankSuffix(rank), suffix) << rank;

    OpenStill({101, 3, false});
    GameObject& tips = At("OpponentTips");
    // The third value is a position across the view, where 0.25 maps to x = -60 and 1 to 120, so
    // 1.6 is held at 120. The distance loses its fraction: 42.9 reads "42 m".
    Director().opponentTip = {true, 301, 1.6f, 42.9f};
    RunFrames(1);
    EXPECT_TRUE(tips.activeSelf());
    EXPECT_EQ(Text("OpponentTips/Distance"), "42 m");
    EXPECT_FLOAT_EQ(tips.transform().localPosition().x, 120.0f) << "clamped to the right end";
    EXPECT_EQ(At("OpponentTips/Icon").GetComponent<engine::UISprite>()->spriteName,
              zk::ModelData::Instance().GetPlayerIcon(301));
    Director().opponentTip = {true, 301, 0.25f, 10.0f};
    RunFrames(1);
    EXPECT_FLOAT_EQ(tips.transform().localPosition().x, -60.0f);
    // Only the flag changes and the other values stay, so the flag alone must hide the warning.
    Director().opponentTip.shown = false;
    RunFrames(1);
    EXPECT_FALSE(tips.activeSelf());
}

TEST_F(HudControls, TheFirstRaceHidesFireSteeringAndPauseOnlyWhileTheTutorialCanTeachThem) {
    const char* buttons[] = {"PropSlot", "Steer/LeftBtn", "Steer/RightBtn", "Buttons/GamePause"};
    Open(1);
    for (const char* path : buttons) EXPECT_TRUE(At(path).activeSelf()) << path << ": no tutorial, nothing hidden";
    // The hook is static and would outlive the test, so the destructor empties it again on every
    // way out of the scope.
    struct Tutorial {
        Tutorial() { zk::GuideItem::ShowGuide() = [](zk::UIGuideType) { return true; }; }
        ~Tutorial() { zk::GuideItem::ShowGuide() = {}; }
    } tutorial;
    // The hook stays set for both levels, which shows that it hides the buttons only in
    // combination with level 1.
    for (int level : {1, 2}) {
        Open(level);
        for (const char* path : buttons) EXPECT_EQ(At(path).activeSelf(), level != 1) << level << " " << path;
    }
}

}  // namespace

namespace {

// Left is the side of the larger xOffset. A car 0.2 short of either limit already counts as at the
// edge: pressing towards it fires no lean, yet letting go still fires the trigger back to the
// middle.
TEST_F(HudControls, TheSteeringButtonsLeanTheHeroUnlessTheCarIsAtThatEdge) {
    Open();
    zk::CarMove& car = *Director().playerCarMove;
    ASSERT_TRUE(car.animManager && car.animManager->anim);
    const engine::Animator& anim = *car.animManager->anim;
    struct Case {
        const char* name;
        void (zk::GamePlayerUIControllor::*down)();
        void (zk::GamePlayerUIControllor::*up)();
        float xOffset;
        const char* lean;  // null: no lean at this edge
        const char* back;
    };
    const Case cases[] = {
        {"left", &zk::GamePlayerUIControllor::LeftDown, &zk::GamePlayerUIControllor::LeftUp, 0.0f, "LeftMoveTrigger", "LeftMoveBackTrigger"},
        {"left at the edge", &zk::GamePlayerUIControllor::LeftDown, &zk::GamePlayerUIControllor::LeftUp, car.maxXOffset - 0.2f,
         nullptr, "LeftMoveBackTrigger"},
        {"right", &zk::GamePlayerUIControllor::RightDown, &zk::GamePlayerUIControllor::RightUp, 0.0f, "RightMoveTrigger", "RightMoveBackTrigger"},
        {"right at the edge", &zk::GamePlayerUIControllor::RightDown, &zk::GamePlayerUIControllor::RightUp, car.minXOffset + 0.2f,
         nullptr, "RightMoveBackTrigger"},
    };
    for (const Case& c : cases) {
        car.xOffset = c.xOffset;
        // The animator's list of triggers keeps growing through the loop, so each case compares
        // with the length just before its own press.
        const std::size_t before = anim.firedTriggers().size();
        (Hud().*c.down)();
        if (c.lean) {
            ASSERT_EQ(anim.firedTriggers().size(), before + 1) << c.name;
            EXPECT_EQ(anim.firedTriggers().back(), c.lean) << c.name;
        } else {
            EXPECT_EQ(anim.firedTriggers().size(), before) << c.name;
        }
        (Hud().*c.up)();
        EXPECT_EQ(anim.firedTriggers().back(), c.back) << c.name;
    }
}

}  // namespace
