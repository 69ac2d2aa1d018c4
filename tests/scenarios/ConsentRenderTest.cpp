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

namespace {

using engine::Image;

class ConsentRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::ContextOptions options;
        options.width = 1280;
        options.height = 720;
        std::string why;
        context_ = engine::RenderContext::Create(options, &why);
        if (!context_) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine: " << why;
        engine::RendererOptions ro;
        ro.spritesFolder = std::filesystem::path(ZK_SOURCE_ASSETS) / "Sprites";
        renderer_ = engine::Renderer::Create(*context_, ro, &why);
        ASSERT_TRUE(renderer_) << why;
        zk::test::HarnessOptions firstStart;
        firstStart.consentGiven = false;
        firstStart.houseAds = true;
        game_ = std::make_unique<zk::test::Harness>(firstStart);
        zk::RegisterRaceModels();
        scene_ = std::make_unique<engine::SceneRenderer>(*renderer_);
        scene_->AddContributor(zk::AddRaceBillboards);
        scene_->AddContributor(engine::AddUiWidgets);
    }
    void TearDown() override {
        scene_.reset();
        game_.reset();
        renderer_.reset();
        context_.reset();
    }

    Image Draw(const std::string& file) {
        scene_->Build(game_->runtime(), list_);
        renderer_->Draw(list_);
        renderer_->Finish();
        Image image = renderer_->ReadPixels();
        std::string error;
        EXPECT_TRUE(engine::WritePng(image, std::filesystem::path(ZK_BUILD_DIR) / file, &error)) << error;
        return image;
    }

    // The texts the frame drew whose own colour shows where they are placed.
    std::set<std::string> InkedTexts(const Image& image) const {
        std::set<std::string> inked;
        const float scale = renderer_->UiScale();
        for (const engine::UiItem& item : list_.ui) {
            const auto* t = std::get_if<engine::UiText>(&item.content);
            if (!t || t->text.empty() || t->colour.a < 0.5f) continue;
            const float cx = 640.0f + t->position.x * scale, cy = 360.0f - t->position.y * scale;
            const float half = t->size * 0.6f * scale;
            const int x0 = static_cast<int>(cx - half * 2), x1 = static_cast<int>(cx + half * 2);
            const int y0 = static_cast<int>(cy - half), y1 = static_cast<int>(cy + half);
            if (x0 < 0 || y0 < 0 || x1 > image.width || y1 > image.height) continue;
            int hits = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const engine::Pixel p = image.At(x, y);
                    hits += std::abs(p.r - t->colour.r * 255.0) + std::abs(p.g - t->colour.g * 255.0) +
                                std::abs(p.b - t->colour.b * 255.0) < 60;
                }
            if (hits >= 8) inked.insert(t->text);
        }
        return inked;
    }

    std::unique_ptr<engine::RenderContext> context_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<zk::test::Harness> game_;
    std::unique_ptr<engine::SceneRenderer> scene_;
    engine::RenderList list_;
};

TEST_F(ConsentRender, TheConsentPanelCoversTheMenuAndTheHouseCardShowsItsOffer) {
    ASSERT_TRUE(game_->RunUntil(zk::test::Harness::MenuShown, 300));
    game_->RunFrames(15);
    const std::set<std::string> consent = InkedTexts(Draw("render_consent.png"));
    for (const char* word : {"Your privacy", "Accept", "Privacy policy"}) EXPECT_TRUE(consent.count(word)) << word;

    ASSERT_EQ(game_->Tap("PrivacyPolicy/Panel/AcceptButton"), "");
    game_->RunFrames(2);
    zk::Adcontrol::instance()->ShowRewardBasedVideo();
    game_->RunFrames(40);
    const std::set<std::string> card = InkedTexts(Draw("render_house_ad.png"));
    for (const char* word : {"Zephon Kart", "Reward in 4", "Close"}) EXPECT_TRUE(card.count(word)) << word;
}

TEST_F(ConsentRender, TheHouseBannerSitsAtTheBottomOfARace) {
    ASSERT_TRUE(game_->RunUntil(zk::test::Harness::MenuShown, 300));
    ASSERT_EQ(game_->Tap("PrivacyPolicy/Panel/AcceptButton"), "");
    ASSERT_EQ(game_->Tap("MainInterface/Buttons/LevelSelect"), "");
    ASSERT_EQ(game_->Tap("LevelSelect/Buttons/LevelInfo"), "");
    game_->RunFrames(15);
    ASSERT_EQ(game_->Tap("LevelInfo/Buttons/ToRace"), "");
    ASSERT_TRUE(game_->RunUntil([] { return engine::CanTouch("GamePlayerUI/Buttons/GamePause").ok; }, 900));
    game_->RunFrames(30);
    const std::set<std::string> race = InkedTexts(Draw("render_race_banner.png"));
    EXPECT_TRUE(race.count("Zephon Kart - summon new heroes in the menu"));
}

}  // namespace
