#pragma once
// A 1280 x 720 offscreen GLES context and a renderer with the shipped sprites, for the tests that
// draw real frames and look at the picture. Header only: just the tests that draw link the renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"

namespace zk::test {

class OffscreenRenderer {
public:
    // False when this machine has no GLES 3.0 context (the test skips, saying why).
    bool OpenContext(std::string* why) {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::ContextOptions options;
        options.width = 1280;
        options.height = 720;
        context_ = engine::RenderContext::Create(options, why);
        return context_ != nullptr;
    }
    // False when a context exists but the renderer cannot start on it: that is our fault.
    bool OpenRenderer(std::string* why) {
        engine::RendererOptions ro;
        ro.spritesFolder = std::filesystem::path(ZK_SOURCE_ASSETS) / "Sprites";
        renderer_ = engine::Renderer::Create(*context_, ro, why);
        return renderer_ != nullptr;
    }
    void Close() {
        renderer_.reset();
        context_.reset();
    }
    bool IsOpen() const { return context_ != nullptr; }
    engine::Renderer& renderer() const { return *renderer_; }

    // Draws the list, waits for it, writes the picture into the build folder and gives it back.
    engine::Image DrawToPng(const engine::RenderList& list, const std::string& file) {
        renderer_->Draw(list);
        renderer_->Finish();
        engine::Image image = renderer_->ReadPixels();
        std::string error;
        EXPECT_TRUE(engine::WritePng(image, std::filesystem::path(ZK_BUILD_DIR) / file, &error)) << error;
        return image;
    }

    // Every text the list draws.
    static std::set<std::string> Texts(const engine::RenderList& list) {
        std::set<std::string> texts;
        for (const engine::UiItem& item : list.ui)
            if (const auto* t = std::get_if<engine::UiText>(&item.content)) texts.insert(t->text);
        return texts;
    }

private:
    std::unique_ptr<engine::RenderContext> context_;
    std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace zk::test
