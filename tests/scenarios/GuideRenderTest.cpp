#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiPass.h"
#include "player/GameData.h"
#include "race/GameController.h"
#include "race/PlayerCarControl.h"
#include "race/RaceAutopilot.h"
#include "race/RaceVisuals.h"
#include "race/looks/Models.h"
#include "tests/harness/Harness.h"
#include "ui/UIGuideControllor.h"

namespace zk::test {
namespace {

// The first race's steering lesson as a player sees it (render_guide.png): the race held, the
// copy of the left button lit under its hand, the bubble over the dimmed race.
TEST(GuideRender, TheSteeringLessonDrawsItsCopyHandAndBubbleOverTheRace) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::ContextOptions options;
    options.width = 1280;
    options.height = 720;
    std::string why;
    auto context = engine::RenderContext::Create(options, &why);
    if (!context) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine: " << why;
    engine::RendererOptions ro;
    ro.spritesFolder = std::filesystem::path(ZK_SOURCE_ASSETS) / "Sprites";
    auto renderer = engine::Renderer::Create(*context, ro, &why);
    ASSERT_TRUE(renderer) << why;
    {
        Harness game;
        RegisterRaceModels();
        engine::SceneRenderer scene(*renderer);
        scene.AddContributor(AddRaceBillboards);
        scene.AddContributor(engine::AddUiWidgets);

        ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 300));
        ASSERT_EQ(game.Tap("MainInterface/Buttons/LevelSelect"), "");
        ASSERT_EQ(game.Tap("LevelSelect/Buttons/LevelInfo"), "");
        game.RunFrames(15);
        ASSERT_EQ(game.Tap("LevelInfo/Buttons/ToRace"), "");
        ASSERT_TRUE(game.RunUntil([] { return GameController::Instance() && GameController::Instance()->isStarted(); }, 900));
        PlayerCarControl::Instance()->gameObject()->AddComponent<RaceAutopilot>()->answerTutorial = false;
        ASSERT_TRUE(game.RunUntil([] { return UIGuideControllor::StepShows(UIGuideType::GamePlayerUILeftGuide); }, 30 * 60));
        game.RunFrames(10);

        engine::RenderList list;
        scene.Build(game.runtime(), list);
        renderer->Draw(list);
        renderer->Finish();
        const engine::Image image = renderer->ReadPixels();
        std::string error;
        EXPECT_TRUE(engine::WritePng(image, std::filesystem::path(ZK_BUILD_DIR) / "render_guide.png", &error)) << error;

        // The copy sits where the real left button is, bottom left, and is drawn in its colours.
        const float scale = renderer->UiScale();
        const int cx = static_cast<int>(640 - 520 * scale), cy = static_cast<int>(360 + 250 * scale);
        int bright = 0;
        for (int y = cy - 20; y < cy + 20; ++y)
            for (int x = cx - 20; x < cx + 20; ++x) {
                const engine::Pixel p = image.At(x, y);
                bright += (p.r + p.g + p.b) > 300;
            }
        EXPECT_GT(bright, 200) << "the copy of the left button is not drawn where the button is";
        EXPECT_TRUE(GameData::Instance()->IsPause());
    }
    renderer.reset();
    context.reset();
}

// A new player's first menu (render_menu_guide.png): the copy of the level button lit under its
// hand where the real one is, bottom right, over the dimmed menu.
TEST(GuideRender, TheNewPlayersMenuDrawsTheLevelButtonsCopyWhereTheButtonIs) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::ContextOptions options;
    options.width = 1280;
    options.height = 720;
    std::string why;
    auto context = engine::RenderContext::Create(options, &why);
    if (!context) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine: " << why;
    engine::RendererOptions ro;
    ro.spritesFolder = std::filesystem::path(ZK_SOURCE_ASSETS) / "Sprites";
    auto renderer = engine::Renderer::Create(*context, ro, &why);
    ASSERT_TRUE(renderer) << why;
    {
        HarnessOptions newPlayer;
        newPlayer.racedBefore = false;
        Harness game(newPlayer);
        RegisterRaceModels();
        engine::SceneRenderer scene(*renderer);
        scene.AddContributor(engine::AddUiWidgets);
        ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 300));
        ASSERT_TRUE(UIGuideControllor::StepShows(UIGuideType::MainInterfaceStartGameGuide));
        game.RunFrames(20);

        engine::RenderList list;
        scene.Build(game.runtime(), list);
        renderer->Draw(list);
        renderer->Finish();
        const engine::Image image = renderer->ReadPixels();
        std::string error;
        EXPECT_TRUE(engine::WritePng(image, std::filesystem::path(ZK_BUILD_DIR) / "render_menu_guide.png", &error)) << error;

        // The menu's level button is at (480, -210); its copy is drawn bright there.
        const float scale = renderer->UiScale();
        const int cx = static_cast<int>(640 + 480 * scale), cy = static_cast<int>(360 + 210 * scale);
        int bright = 0;
        for (int y = cy - 15; y < cy + 15; ++y)
            for (int x = cx - 40; x < cx + 40; ++x) {
                const engine::Pixel p = image.At(x, y);
                bright += (p.r + p.g + p.b) > 300;
            }
        EXPECT_GT(bright, 600) << "the copy of the level button is not drawn where the button is";
    }
    renderer.reset();
    context.reset();
}

}  // namespace
}  // namespace zk::test
