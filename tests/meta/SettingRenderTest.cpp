// Draws the settings screen, and its About box, with the offscreen driver into the build folder
// (render_settings.png, render_settings_about.png) and checks what the player sees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiPass.h"
#include "tests/support/OffscreenRenderer.h"
#include "tests/meta/SettingGame.h"

namespace {

// Runs the whole game against an offscreen renderer. The context comes first, then the game, then
// the scene renderer that turns the game's widgets into a draw list.
class SettingRender : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // A machine without a context skips the test, while a renderer that fails on a working
        // context is an error. TearDown runs after a skip too, when the game and scene pointers
        // are still null; resetting those is harmless.
        if (!offscreen_.OpenContext(&why)) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine: " << why;
        ASSERT_TRUE(offscreen_.OpenRenderer(&why)) << why;
        game_ = std::make_unique<zk::test::Game>();
        scene_ = std::make_unique<engine::SceneRenderer>(offscreen_.renderer());
        scene_->AddContributor(engine::AddUiWidgets);
    }
    void TearDown() override {
        // Taken down in reverse order, because the scene renderer was built on the offscreen
        // renderer.
        scene_.reset();
        game_.reset();
        offscreen_.Close();
    }

    // The texts of the frame drawn, and the picture written.
    std::set<std::string> Draw(const std::string& file) {
        // The picture and the returned texts come from the same list, so the checks describe the
        // very frame that was written.
        scene_->Build(game_->runtime(), list_);
        offscreen_.DrawToPng(list_, file);
        return zk::test::OffscreenRenderer::Texts(list_);
    }

    zk::test::OffscreenRenderer offscreen_;
    std::unique_ptr<zk::test::Game> game_;
    std::unique_ptr<engine::SceneRenderer> scene_;
    engine::RenderList list_;
};

TEST_F(SettingRender, TheScreenShowsBothBarsAndItsButtonsAndAboutShowsTheGame) {
    game_->OpenSettings();
    // Moves one bar away from the other, so the picture shows two different values.
    ASSERT_EQ(game_->Drag("Setting/MusicValueBar", 0.9f, 0.3f), "");
    const std::set<std::string> texts = Draw("render_settings.png");
    for (const char* text : {"Settings", "Music", "Sound", "About", "Back"}) EXPECT_TRUE(texts.count(text)) << text;
    EXPECT_FALSE(texts.count("More Games")) << "hidden on the desktop";
    ASSERT_EQ(game_->Tap("Setting/ButtonRow/About"), "");
    const std::set<std::string> about = Draw("render_settings_about.png");
    EXPECT_TRUE(about.count("Zephon Kart"));
}

}  // namespace
