// Draws every activity screen with the offscreen driver into the build folder
// (render_activity_<module>.png) and checks that the words a player reads are on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "activities/AwardBoxes.h"
#include "activities/HuaFeiRecords.h"
#include "activities/TurnplateControllor.h"
#include "ui/UIBoxBase.h"
#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiPass.h"
#include "tests/support/OffscreenRenderer.h"
#include "tests/activities/ActivityFixture.h"

namespace {

using zk::UISceneModuleType;

// Boots the whole game behind an offscreen renderer, so that each test can drive it by frames and
// then look at what it would draw. Tests check the texts in the render list, and the PNG files are
// left for a person to look at.
class ActivityRender : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // A skip here leaves game_ and scene_ empty and the test body does not run, but gtest
        // still calls TearDown, which therefore has to cope with null pointers.
        if (!offscreen_.OpenContext(&why)) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine: " << why;
        ASSERT_TRUE(offscreen_.OpenRenderer(&why)) << why;
        game_ = std::make_unique<zk::test::ActivityGame>();
        scene_ = std::make_unique<engine::SceneRenderer>(offscreen_.renderer());
        scene_->AddContributor(engine::AddUiWidgets);
    }
    void TearDown() override {
        // Teardown runs in the reverse order of SetUp: the scene renderer was built over the
        // offscreen renderer, so it goes before the context is closed.
        scene_.reset();
        game_.reset();
        offscreen_.Close();
    }
    // Returns the texts of the same list that went into the picture, so the word checks and the
    // PNG describe one frame.
    std::set<std::string> Draw(const std::string& file) {
        scene_->Build(game_->runtime(), list_);
        offscreen_.DrawToPng(list_, file);
        return zk::test::OffscreenRenderer::Texts(list_);
    }

    zk::test::OffscreenRenderer offscreen_;
    std::unique_ptr<zk::test::ActivityGame> game_;
    std::unique_ptr<engine::SceneRenderer> scene_;
    engine::RenderList list_;
};

TEST_F(ActivityRender, EveryActivityScreenShowsItsWords) {
    struct Case { UISceneModuleType module; const char* file; std::vector<std::string> words; };
    const Case cases[] = {
        {UISceneModuleType::Turnplate, "render_activity_turnplate.png", {"Lucky turntable", "Spin", "500 Coins", "Prize claims are offline"}},
        {UISceneModuleType::SmashEgg, "render_activity_smashegg.png", {"Smash the golden egg", "Smash!"}},
        {UISceneModuleType::Activity, "render_activity_centre.png", {"Activities", "Lucky Numbers", "Egg Exchange", "Race Score", "Red Envelopes"}},
        {UISceneModuleType::LuckyNumbers, "render_activity_luckynumbers.png", {"Lucky Numbers", "Not yet"}},
        {UISceneModuleType::GamePlayingActivity, "render_activity_playscore.png", {"Race Score", "Take"}},
        {UISceneModuleType::ClearanceRedPaper, "render_activity_redenvelopes.png", {"Red Envelopes", "Complete 2"}},
        {UISceneModuleType::ConvertCenter, "render_activity_convert.png", {"Conversion", "Speed-up", "0/10"}},
        {UISceneModuleType::ExchangeActivity, "render_activity_exchange.png", {"Egg Exchange", "500 Coins", "Exchange"}},
        {UISceneModuleType::PhoneNumberInput, "render_activity_phone.png", {"Your phone number", "Confirm"}},
    };
    ASSERT_TRUE(game_->RunUntil(zk::test::ActivityGame::MenuShown));
    // Each box is hidden again before the next one opens, with 20 frames each way for it to come
    // in or go out, so a word left over from the last screen cannot satisfy the next case.
    for (const Case& c : cases) {
        zk::UIManager::Instance()->ShowModule(c.module);
        game_->RunFrames(20);
        const std::set<std::string> texts = Draw(c.file);
        // The set is searched for whole texts: "Spin" has to be a text of its own, and a longer
        // text that merely contains it does not count.
        for (const std::string& word : c.words) EXPECT_TRUE(texts.count(word)) << c.file << ": " << word;
        zk::UIBoxBase* box = zk::UIManager::Instance()->GetBox(c.module);
        ASSERT_TRUE(box) << c.file;
        box->Hide();
        game_->RunFrames(20);
        EXPECT_FALSE(box->gameObject()->activeSelf()) << c.file;
    }
}

TEST_F(ActivityRender, TheWheelTurnsAndItsPrizeBoxShowsThePrize) {
    ASSERT_TRUE(game_->RunUntil(zk::test::ActivityGame::MenuShown));
    zk::PlayerData::Instance().SetItemNum(zk::ItemType::Score, 40000);
    zk::UIManager::Instance()->ShowModule(UISceneModuleType::Turnplate);
    game_->RunFrames(20);
    // The fixture fixed the clock at boot, so the wheel's waiting interval is passed by moving the
    // clock by hand, one second beyond it.
    engine::Clock::Advance(zk::TurnplateControllor::Instance()->intervalSecond + 1);
    game_->RunFrames(2);
    ASSERT_EQ(game_->Tap("Turnplate/StartButton"), "");
    // Sixty frames after the tap the wheel should still be turning, which is the moment this
    // picture is for; the prize box then gets up to 600 more frames to open by itself.
    game_->RunFrames(60);
    Draw("render_activity_turnplate_spinning.png");
    ASSERT_TRUE(game_->RunUntil([] { return zk::test::ActivityGame::IsOpen(UISceneModuleType::TurnplateAward); }, 600));
    game_->RunFrames(20);
    const std::set<std::string> texts = Draw("render_activity_turnplate_award.png");
    EXPECT_TRUE(texts.count("You won!"));
    EXPECT_TRUE(texts.count("Take"));
}

TEST_F(ActivityRender, ThePhoneCreditScreensAndTheWinnerTickersShowTheirWords) {
    ASSERT_TRUE(game_->RunUntil(zk::test::ActivityGame::MenuShown));
    // Ten seconds of the ticker: its first lines have come into view.
    game_->RunFrames(300);
    std::set<std::string> texts = Draw("render_activity_menu_ticker.png");
    int winners = 0;
    // The spaces on both sides matter: a ticker line with " won " inside it counts, while a text
    // such as "You won!" does not.
    for (const std::string& t : texts) winners += t.find(" won ") != std::string::npos ? 1 : 0;
    EXPECT_GE(winners, 1) << "the menu's ticker lines";

    zk::RecordHuaFeiWin(5);
    // One day between the two wins gives the history two dates: 5 on 2026-12-22 and 10 on
    // 2026-12-23, which add up to the 15 expected as the total.
    engine::Clock::Advance(24 * 3600);
    zk::RecordHuaFeiWin(10);
    // The phone credit screen is to show the first three and last four digits with four stars
    // between them.
    zk::PlayerData::Instance().SetPhoneNumber("13912345678");
    struct Case { UISceneModuleType module; const char* file; std::vector<std::string> words; };
    const Case cases[] = {
        {UISceneModuleType::Turnplate, "render_activity_turnplate_ticker.png", {"My Credit", "History"}},
        {UISceneModuleType::HuaFeiDisplay, "render_activity_huafei.png",
         {"Phone Credit", "15", "Won in all: 15", "Paid to 139****5678", "History", "Change number"}},
        {UISceneModuleType::HistoricHuaFeiDisplay, "render_activity_huafei_history.png",
         {"Credit History", "2026-12-23", "+10 credit", "2026-12-22", "+5 credit"}},
    };
    for (const Case& c : cases) {
        zk::UIManager::Instance()->ShowModule(c.module);
        game_->RunFrames(60);
        texts = Draw(c.file);
        for (const std::string& word : c.words) EXPECT_TRUE(texts.count(word)) << c.file << ": " << word;
        EXPECT_FALSE(texts.count("13912345678")) << c.file << ": the whole number is never shown";
    }
}

}  // namespace
