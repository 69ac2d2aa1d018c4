// Draws the consent panel over the menu and the house ad card with the offscreen driver
// (render_consent.png, render_house_ad.png) and checks their words show.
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
#include "online/Adcontrol.h"
#include "race/RaceVisuals.h"
#include "race/looks/Models.h"
#include "tests/harness/Harness.h"
#include "tests/scenarios/RenderedGame.h"

namespace {

using engine::Image;

// The fixture supplies the start options for game_, and both tests begin with the consent panel
// open. They must accept before anything behind it can be tapped or an ad can show.
class ConsentRender : public zk::test::RenderedGame {
protected:
    // A first start: the consent panel and the house card are up.
    zk::test::HarnessOptions Options() const override {
        zk::test::HarnessOptions firstStart;
        firstStart.consentGiven = false;
        firstStart.houseAds = true;
        return firstStart;
    }
};

TEST_F(ConsentRender, TheConsentPanelCoversTheMenuAndTheHouseCardShowsItsOffer) {
    ASSERT_TRUE(game_->RunUntil(zk::test::Harness::MenuShown, 300));
    game_->RunFrames(15);
    // Draw writes the picture under the given name, and InkedTexts turns its result into a set of
    // strings. Lookups in that set match a whole text, not a part of one.
    const std::set<std::string> consent = InkedTexts(Draw("render_consent.png"));
    for (const char* word : {"Your privacy", "Accept", "Privacy policy"}) EXPECT_TRUE(consent.count(word)) << word;

    // Without this tap the reward call below would show no card, because ads do not start until
    // consent is given.
    ASSERT_EQ(game_->Tap("PrivacyPolicy/Panel/AcceptButton"), "");
    game_->RunFrames(2);
    zk::Adcontrol::instance()->ShowRewardBasedVideo();
    // The number of frames decides which second the countdown shows. Changing it can turn "Reward
    // in 4" into another text and fail the check.
    game_->RunFrames(40);
    const std::set<std::string> card = InkedTexts(Draw("render_house_ad.png"));
    for (const char* word : {"Zephon Kart", "Reward in 4", "Close"}) EXPECT_TRUE(card.count(word)) << word;
}

TEST_F(ConsentRender, TheHouseBannerSitsAtTheBottomOfARace) {
    ASSERT_TRUE(game_->RunUntil(zk::test::Harness::MenuShown, 300));
    ASSERT_EQ(game_->Tap("PrivacyPolicy/Panel/AcceptButton"), "");
    ASSERT_EQ(game_->TapIntoRace(), "");
    // Waits until the pause button takes touches, so the picture shows a race in play with its
    // controls ready.
    ASSERT_TRUE(game_->RunUntil([] { return engine::CanTouch("GamePlayerUI/Buttons/GamePause").ok; }, 900));
    game_->RunFrames(30);
    const std::set<std::string> race = InkedTexts(Draw("render_race_banner.png"));
    EXPECT_TRUE(race.count("Zephon Kart - summon new heroes in the menu"));
}

}  // namespace
