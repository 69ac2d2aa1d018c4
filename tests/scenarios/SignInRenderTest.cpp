// Draws the currency bar, the sign-in box before and after signing in, its reward box, the stamina
// shop, the quit box and the complaint box over the menu with the offscreen driver
// (render_currency_bar.png, render_signin.png, render_signin_reward.png, render_signin_taken.png,
// render_strength.png, render_exit.png, render_complain.png) and checks their words show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiPass.h"
#include "engine/ui/UITouch.h"
#include "player/PlayerData.h"
#include "race/RaceVisuals.h"
#include "race/looks/Models.h"
#include "tests/harness/Harness.h"
#include "tests/scenarios/RenderedGame.h"
#include "ui/UIManager.h"

namespace {

using engine::Image;

// Walks one booted game through seven pictures in a single test, checking that the expected words
// of each are inked in the drawn image. The usual step is a tap or key press, 15 frames for the
// screen to settle, then a draw. Boxes are closed again before the menu is used for the next one,
// so the steps depend on their order. Draw refills the shared list_ that InkedTexts compares with
// the image, so a picture has to be checked before the next one is drawn.
class SignInRender : public zk::test::RenderedGame {};

TEST_F(SignInRender, TheSignInShopQuitAndComplaintBoxesShowTheirWords) {
    ASSERT_TRUE(game_->RunUntil(zk::test::Harness::MenuShown, 300));
    // Seven is below the limit of 10, so the bar also shows the wait for the next point, the 5:00
    // looked for below.
    zk::PlayerData::Instance().SetItemNum(zk::ItemType::Strength, 7);
    game_->RunFrames(30);
    const std::set<std::string> bar = InkedTexts(Draw("render_currency_bar.png"));
    for (const char* word : {"7", "5:00"}) EXPECT_TRUE(bar.count(word)) << word;
    ASSERT_EQ(game_->Tap("MainInterface/Buttons/SignIn"), "");
    game_->RunFrames(15);
    const std::set<std::string> signIn = InkedTexts(Draw("render_signin.png"));
    // The lookup matches whole texts, so "+500" does not stand in for the shop's "500". One inked
    // label with the text is enough, wherever it is.
    for (const char* word : {"Daily Sign-in", "Day 1", "Day 2", "Receive", "+500", "Today", "Tomorrow"})
        EXPECT_TRUE(signIn.count(word)) << word;

    ASSERT_EQ(game_->Tap("SignIn/SignInButton"), "");
    game_->RunFrames(15);
    const std::set<std::string> reward = InkedTexts(Draw("render_signin_reward.png"));
    for (const char* word : {"Sign-in Reward", "+500", "Collect"}) EXPECT_TRUE(reward.count(word)) << word;
    ASSERT_EQ(game_->Tap("SignInReward/GetButton"), "");
    game_->RunFrames(15);
    // "Received" replaces "Receive" on the button only after the sign-in, and the close button
    // tapped next is not shown before that either.
    EXPECT_TRUE(InkedTexts(Draw("render_signin_taken.png")).count("Received"));
    ASSERT_EQ(game_->Tap("SignIn/CloseButton"), "");
    game_->RunFrames(15);

    ASSERT_EQ(game_->Tap("PropertyDisplay/Stamina/AddButton"), "");
    game_->RunFrames(15);
    const std::set<std::string> shop = InkedTexts(Draw("render_strength.png"));
    for (const char* word : {"Buy Stamina", "x5", "x12", "x30", "500", "1000", "20"}) EXPECT_TRUE(shop.count(word)) << word;
    ASSERT_EQ(game_->Tap("Strength/CloseButton"), "");
    game_->RunFrames(15);

    // Escape brings up the quit box only because the shop was closed first and the menu is on top
    // again.
    game_->PressKey(engine::Key::Escape);
    game_->RunFrames(15);
    const std::set<std::string> quit = InkedTexts(Draw("render_exit.png"));
    for (const char* word : {"Quit", "Cancel"}) EXPECT_TRUE(quit.count(word)) << word;
    ASSERT_EQ(game_->Tap("ExitGame/Cancel"), "");
    game_->RunFrames(15);

    ASSERT_EQ(game_->Tap("MainInterface/Buttons/Complain"), "");
    game_->RunFrames(15);
    const std::set<std::string> complain = InkedTexts(Draw("render_complain.png"));
    for (const char* word : {"Customer Service", "Complain"}) EXPECT_TRUE(complain.count(word)) << word;
}

}  // namespace
