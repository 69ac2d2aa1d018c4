#pragma once
// One hidden 1280 x 720 GLES context for a whole suite; tests skip when the machine has none.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

namespace engine::test {

class RenderFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ContextOptions options;
        options.width = 1280;
        options.height = 720;
        context_ = RenderContext::Create(options, &noContext_);
        if (context_) {
            RendererOptions ro;
            ro.spritesFolder = std::filesystem::path(ZK_SOURCE_ASSETS) / "Sprites";
            renderer_ = Renderer::Create(*context_, ro, &rendererError_);
        }
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        context_.reset();
    }
    void SetUp() override {
        if (!context_) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine: " << noContext_;
        // A context without a working renderer is our fault, not the machine's.
        ASSERT_TRUE(renderer_) << rendererError_;
    }

    static Renderer& R() { return *renderer_; }
    static std::filesystem::path Output(const std::string& file) { return std::filesystem::path(ZK_BUILD_DIR) / file; }

    static inline std::unique_ptr<RenderContext> context_;
    static inline std::unique_ptr<Renderer> renderer_;
    static inline std::string noContext_;
    static inline std::string rendererError_;
};

inline int Brightness(const Pixel& p) { return p.r + p.g + p.b; }

}  // namespace engine::test
