#pragma once
// The whole game booted headless with a real renderer on the offscreen driver: a scenario drives
// it like the harness does, draws the frame to a PNG in the build folder and asks which texts
// show in their own colour where the screen put them.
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
#include "race/RaceVisuals.h"
#include "race/looks/Models.h"
#include "tests/support/OffscreenRenderer.h"
#include "tests/harness/Harness.h"

namespace zk::test {

class RenderedGame : public ::testing::Test {
protected:
    // The harness options of the game booted; the default is a returning player's start.
    virtual HarnessOptions Options() const { return {}; }

    void SetUp() override {
        std::string why;
        if (!offscreen_.OpenContext(&why)) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine: " << why;
        ASSERT_TRUE(offscreen_.OpenRenderer(&why)) << why;
        renderer_ = &offscreen_.renderer();
        game_ = std::make_unique<Harness>(Options());
        RegisterRaceModels();
        scene_ = std::make_unique<engine::SceneRenderer>(*renderer_);
        scene_->AddContributor(AddRaceBillboards);
        scene_->AddContributor(engine::AddUiWidgets);
    }
    void TearDown() override {
        scene_.reset();
        game_.reset();
        renderer_ = nullptr;
        offscreen_.Close();
    }

    engine::Image Draw(const std::string& file) {
        scene_->Build(game_->runtime(), list_);
        return offscreen_.DrawToPng(list_, file);
    }

    // The texts the frame drew whose own colour shows where they are placed.
    std::set<std::string> InkedTexts(const engine::Image& image) const {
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

    OffscreenRenderer offscreen_;
    engine::Renderer* renderer_ = nullptr;
    std::unique_ptr<Harness> game_;
    std::unique_ptr<engine::SceneRenderer> scene_;
    engine::RenderList list_;
};

}  // namespace zk::test
