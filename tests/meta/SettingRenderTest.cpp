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
#include "tests/meta/SettingGame.h"

namespace {

class SettingRender : public ::testing::Test {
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
        game_ = std::make_unique<zk::test::Game>();
        scene_ = std::make_unique<engine::SceneRenderer>(*renderer_);
        scene_->AddContributor(engine::AddUiWidgets);
    }
    void TearDown() override {
        scene_.reset();
        game_.reset();
        renderer_.reset();
        context_.reset();
    }

    // The texts of the frame drawn, and the picture written.
    std::set<std::string> Draw(const std::string& file) {
        scene_->Build(game_->runtime(), list_);
        renderer_->Draw(list_);
        renderer_->Finish();
        engine::Image image = renderer_->ReadPixels();
        std::string error;
        EXPECT_TRUE(engine::WritePng(image, std::filesystem::path(ZK_BUILD_DIR) / file, &error)) << error;
        std::set<std::string> texts;
        for (const engine::UiItem& item : list_.ui)
            if (const auto* t = std::get_if<engine::UiText>(&item.content)) texts.insert(t->text);
        return texts;
    }

    std::unique_ptr<engine::RenderContext> context_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<zk::test::Game> game_;
    std::unique_ptr<engine::SceneRenderer> scene_;
    engine::RenderList list_;
};

TEST_F(SettingRender, TheScreenShowsBothBarsAndItsButtonsAndAboutShowsTheGame) {
    game_->OpenSettings();
    ASSERT_EQ(game_->Drag("Setting/MusicValueBar", 0.9f, 0.3f), "");
    const std::set<std::string> texts = Draw("render_settings.png");
    for (const char* text : {"Settings", "Music", "Sound", "About", "Back"}) EXPECT_TRUE(texts.count(text)) << text;
    EXPECT_FALSE(texts.count("More Games")) << "hidden on the desktop";
    ASSERT_EQ(game_->Tap("Setting/ButtonRow/About"), "");
    const std::set<std::string> about = Draw("render_settings_about.png");
    EXPECT_TRUE(about.count("Zephon Kart"));
}

}  // namespace
