// The lottery-winner ticker: its scrolling at any frame rate, its winner lines, and where the
// player meets it (the main menu while the activities are offered, and the prize wheel).
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "activities/ActivityTables.h"
#include "activities/LotteryWinnerDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Tween.h"
#include "engine/ui/UILabel.h"
#include "meta/MainInterfaceControllor.h"
#include "online/PlatformSetting.h"
#include "tests/activities/ActivityFixture.h"

namespace {

using zk::LotteryWinnerDisplay;
using zk::UISceneModuleType;
using zk::test::ActivityGame;

// Drives the ticker by hand through OnEnable and Scroll instead of through game frames, so a test
// chooses the length of every time step itself.
class TickerTest : public zk::test::ActivityTest {
protected:
    // A ticker of three lines, as the templates build it.
    LotteryWinnerDisplay& Make() {
        engine::GameObject* root = engine::GameObject::Create("Ticker");
        for (int i = 0; i < 3; ++i) {
            // The names have to match those in TextList below, because the ticker finds its lines
            // by name.
            engine::GameObject* line = engine::GameObject::Create("Text" + std::to_string(i));
            line->transform().SetParent(&root->transform(), false);
            // A height other than 0, so that a ticker which sets the whole position and not only x
            // is caught.
            line->transform().SetLocalPosition(engine::Vec3(0.0f, 7.0f, 0.0f));
            line->AddComponent<engine::UILabel>();
        }
        auto* ticker = root->AddComponent<LotteryWinnerDisplay>();
        ticker->TextList = {"Text0", "Text1", "Text2"};
        // TextList has to be filled before this call: it looks up the named lines, spaces them and
        // gives them their first texts.
        ticker->OnEnable();
        return *ticker;
    }
    static engine::UILabel& Line(LotteryWinnerDisplay& t, int i) {
        return *t.gameObject()->FindChild("Text" + std::to_string(i))->GetComponent<engine::UILabel>();
    }
    static float X(LotteryWinnerDisplay& t, int i) { return Line(t, i).gameObject()->transform().localPosition().x; }
    // A member of the fixture, so it exists before Make creates the first object and lasts until
    // the test body has ended.
    engine::Runtime runtime;
};

TEST_F(TickerTest, LinesStartSpacedAndScrollLeftAtTheSamePlaceAtAnyFrameRate) {
    for (int fps : {30, 60, 144}) {
        LotteryWinnerDisplay& ticker = Make();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(X(ticker, i), 450.0f + 320.0f * i) << fps;
            EXPECT_FLOAT_EQ(Line(ticker, i).gameObject()->transform().localPosition().y, 7.0f) << "y is kept";
            EXPECT_FALSE(Line(ticker, i).GetText().empty()) << fps << " line " << i;
        }
        const int frames = 25 * fps;   // 25 s: every line comes round at least once
        // The same 25 s are cut into 750, 1500 or 3600 steps. At 50 units a second each adds up to
        // 1250 units, so the end position may not depend on the size of the step.
        for (int f = 0; f < frames; ++f) ticker.Scroll(1.0f / static_cast<float>(fps));
        for (int i = 0; i < 3; ++i) {
            // Where a line is after 1250 units of scrolling on a 960-unit round.
            float expected = 450.0f + 320.0f * i - 1250.0f;
            while (expected <= 600.0f - 960.0f) expected += 960.0f;
            // Half a unit is allowed because thousands of small float steps leave a rounding error
            // behind.
            EXPECT_NEAR(X(ticker, i), expected, 0.5f) << fps << " fps, line " << i;
        }
        // The spacing survives the rounds: the lines stay 320 apart along the round.
        for (int i = 0; i < 3; ++i) {
            const float gap = std::fmod(X(ticker, (i + 1) % 3) - X(ticker, i) + 960.0f, 960.0f);
            EXPECT_NEAR(gap, 320.0f, 0.5f) << fps << " fps, after line " << i;
        }
    }
}

TEST_F(TickerTest, ALineThatComesRoundJumpsBackToTheRightWithANewWinner) {
    LotteryWinnerDisplay& ticker = Make();
    // Line 0 reaches the round's end (600 - 960) after 810 units, about 16.2 s.
    int frames = 0;
    // The cap of 600 frames ends the loop if the line never gets there, so a ticker that stands
    // still fails the next check instead of hanging the test.
    while (X(ticker, 0) > -360.0f && frames < 600) {
        ticker.Scroll(1.0f / 30.0f);
        ++frames;
    }
    // A step is 50 / 30 units, so 810 units take 486 frames. One frame either way is allowed,
    // since rounding decides on which side of the limit the line lands.
    EXPECT_NEAR(frames, 486, 1);
    ticker.Scroll(1.0f / 30.0f);
    // After the jump the line must lie within two steps of the right end, that is above 600 -
    // 3.33. This leaves room for the overshoot past the limit and for the step just made.
    EXPECT_GT(X(ticker, 0), 600.0f - 2.0f * 50.0f / 30.0f);
    EXPECT_LE(X(ticker, 0), 600.0f);
    EXPECT_FALSE(Line(ticker, 0).GetText().empty());
    // A long stall does not bunch the lines: the jump is by whole rounds.
    ticker.Scroll(30.0f);
    // The stall of 30 s moves the lines by 1500 units, more than one round of 960. Setting late
    // lines to a fixed place would bring them together; taking off whole rounds keeps the 320
    // between them.
    const float gap = std::fmod(X(ticker, 1) - X(ticker, 0) + 960.0f, 960.0f);
    EXPECT_NEAR(gap, 320.0f, 0.5f);
}

TEST_F(TickerTest, WinnerLinesNameSomeoneAndAPrizeOfTheWheel) {
    std::set<std::string> awards;
    // The prize names are taken from the wheel's own table, ids 1 to 8, so renaming a prize there
    // does not break the test.
    for (int id = 1; id <= 8; ++id) awards.insert(zk::TurnplateData::Instance().GetAwardName(id));
    std::set<std::string> lines;
    for (int i = 0; i < 200; ++i) {
        const std::string line = LotteryWinnerDisplay::GetRandomWinner();
        const auto won = line.find(" won ");
        ASSERT_NE(won, std::string::npos) << line;
        EXPECT_FALSE(line.substr(0, won).empty()) << line;
        // The 5 is the length of " won ", so what is left has to be exactly a prize name with
        // nothing after it.
        EXPECT_TRUE(awards.count(line.substr(won + 5))) << line;
        lines.insert(line);
    }
    // The draw is random, so the bound is loose on purpose: 200 lines need only hold more than 10
    // different ones.
    EXPECT_GT(lines.size(), 10u) << "the lines vary";
}

TEST_F(TickerTest, ALineThatIsNoLabelIsNamedAndTheOthersStillScroll) {
    engine::LogCapture log;
    engine::GameObject* root = engine::GameObject::Create("Ticker");
    engine::GameObject* line = engine::GameObject::Create("Text0");
    line->transform().SetParent(&root->transform(), false);
    line->AddComponent<engine::UILabel>();
    auto* ticker = root->AddComponent<LotteryWinnerDisplay>();
    // One name has an object with a label, the other has no object at all. The missing one is
    // reported by name and left out, and must not keep the first line from being placed and moved.
    ticker->TextList = {"Text0", "Missing"};
    ticker->OnEnable();
    EXPECT_TRUE(log.Contains("\"Missing\" is no text line"));
    ticker->Scroll(1.0f);
    // Starts at 450 and moves 50 units in the one second: 400.
    EXPECT_FLOAT_EQ(line->transform().localPosition().x, 400.0f);
}

// Re-shows the menu, as coming back from another screen does.
void ShowMenuAgain(ActivityGame& game) {
    zk::MainInterfaceControllor::Instance()->Show();
    game.RunFrames(2);
}

// The ticker, the button and its shake hang on one switch, and the test takes it from on to off
// and back on. After each change the menu is shown again before the result is read.
TEST(TickerPlaced, TheMenuShowsTheTickerAndTheShakingActivityButtonExactlyWhileActivitiesAreOffered) {
    ActivityGame game;
    ASSERT_TRUE(game.RunUntil(ActivityGame::MenuShown));
    zk::PlatformSetting* bridge = zk::PlatformSetting::Instance();
    ASSERT_NE(bridge, nullptr);
    ASSERT_TRUE(bridge->isOpenActivity) << "the desktop offers the activities";
    game.RunFrames(30);
    EXPECT_TRUE(ActivityGame::Shown("MainInterface/LotteryWinnerDisplay"));
    EXPECT_TRUE(ActivityGame::Shown("MainInterface/Buttons/Activity"));
    EXPECT_FALSE(ActivityGame::Text("MainInterface/LotteryWinnerDisplay/Lines/Text0").empty());
    EXPECT_TRUE(engine::Tween::IsTweening(zk::MainInterfaceControllor::kShakeId));
    // Thirty frames are one second, so 50 units. The line starts at 450 and has to travel 810
    // units before it jumps, so no jump falls into the measured second.
    const float before = ActivityGame::Node("MainInterface/LotteryWinnerDisplay/Lines/Text0")->transform().localPosition().x;
    game.RunFrames(30);
    EXPECT_NEAR(ActivityGame::Node("MainInterface/LotteryWinnerDisplay/Lines/Text0")->transform().localPosition().x,
                before - 50.0f, 1.0f) << "a second of scrolling";

    ASSERT_TRUE(bridge->CallByName("SetOpenActivity", "false"));
    ShowMenuAgain(game);
    EXPECT_FALSE(ActivityGame::Shown("MainInterface/LotteryWinnerDisplay"));
    EXPECT_FALSE(ActivityGame::Shown("MainInterface/Buttons/Activity"));
    // Hiding the button is not enough: the shake itself has to be stopped, or it would go on
    // moving a button nobody sees.
    EXPECT_FALSE(engine::Tween::IsTweening(zk::MainInterfaceControllor::kShakeId));

    ASSERT_TRUE(bridge->CallByName("SetOpenActivity", "true"));
    ShowMenuAgain(game);
    EXPECT_TRUE(ActivityGame::Shown("MainInterface/LotteryWinnerDisplay"));
    EXPECT_TRUE(engine::Tween::IsTweening(zk::MainInterfaceControllor::kShakeId));
    // The button is tapped while its shake is running, so the movement must not keep it from being
    // hit.
    EXPECT_EQ(game.Tap("MainInterface/Buttons/Activity"), "");
    EXPECT_TRUE(ActivityGame::IsOpen(UISceneModuleType::Activity));
}

// A shake that is cut off leaves the button out of place. If the next one took that as its
// starting place, the button would wander a little further with every showing.
TEST(TickerPlaced, TheShakeComesBackToTheButtonsPlaceHoweverOftenTheMenuShows) {
    ActivityGame game;
    ASSERT_TRUE(game.RunUntil(ActivityGame::MenuShown));
    engine::GameObject* button = ActivityGame::Node("MainInterface/Buttons/Activity");
    ASSERT_NE(button, nullptr);
    const engine::Vec3 home = button->transform().localPosition();
    // Shown again in the middle of a shake, over and over.
    for (int i = 0; i < 12; ++i) {
        // Waits of 61, 62 and 63 frames in turn, so the showings cut in at different moments; with
        // one fixed wait they might all fall where the button happens to be at rest. Twelve rounds
        // let a small drift add up.
        game.RunFrames(61 + i % 3);
        ShowMenuAgain(game);
    }
    game.RunFrames(5);
    const engine::Vec3 now = button->transform().localPosition();
    EXPECT_NEAR(now.x, home.x, 0.01f);
    EXPECT_NEAR(now.y, home.y, 0.01f);
    EXPECT_FLOAT_EQ(now.z, home.z);
}

TEST(TickerPlaced, ThePrizeWheelShowsTheTicker) {
    ActivityGame game;
    game.OpenFromMenu("Turnplate", UISceneModuleType::Turnplate);
    EXPECT_TRUE(ActivityGame::Shown("Turnplate/LotteryWinnerDisplay"));
    // Shown only proves that an object of that name is visible, so the component is asked for too,
    // and the filled line below proves that it has been at work.
    EXPECT_NE(ActivityGame::Node("Turnplate/LotteryWinnerDisplay")->GetComponent<LotteryWinnerDisplay>(), nullptr);
    EXPECT_FALSE(ActivityGame::Text("Turnplate/LotteryWinnerDisplay/Lines/Text1").empty());
}

}  // namespace
