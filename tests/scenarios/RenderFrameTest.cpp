// Draws the main menu and a race frame with the offscreen driver, writes them next to the build
// (render_menu.png, render_race.png) and checks what a player would see in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiPass.h"
#include "boot/LoadingPage.h"
#include "items/PropControl.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "meta/CharacterDetailControllor.h"
#include "meta/LevelInfoControllor.h"
#include "meta/LevelSelectControllor.h"
#include "meta/MainInterfaceControllor.h"
#include "player/PlayerData.h"
#include "race/GameController.h"
#include "race/CarCameraFollow.h"
#include "race/PlayerCarControl.h"
#include "race/PlayerWheelsRotation.h"
#include "race/RaceAutopilot.h"
#include "race/RaceScene.h"
#include "race_screens/GameEndingScoreControllor.h"
#include "player/RaceSelection.h"
#include "player/GameData.h"
#include "tables/GameLevelData.h"
#include "race/RaceVisuals.h"
#include "race/looks/Models.h"
#include "tests/harness/Harness.h"
#include "tests/support/OffscreenRenderer.h"
#include "tests/scenarios/GuideDone.h"
#include "ui/GameUIManager.h"
#include "ui/UIManager.h"

namespace {

using engine::Image;
using engine::Pixel;
using zk::UISceneModuleType;

struct Area {
    int x0, y0, x1, y1;  // pixels, top-left origin, half-open
};

struct Average {
    double r = 0, g = 0, b = 0;
};

Average Mean(const Image& image, Area a) {
    Average m;
    int n = 0;
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x) {
            const Pixel p = image.At(x, y);
            m.r += p.r, m.g += p.g, m.b += p.b, ++n;
        }
    if (n > 0) m.r /= n, m.g /= n, m.b /= n;
    return m;
}

int Difference(const Pixel& p, const Average& m) {
    return static_cast<int>(std::abs(p.r - m.r) + std::abs(p.g - m.g) + std::abs(p.b - m.b));
}

// Share of the area's pixels that are far (over 60 in summed channels) from a colour.
double ShareUnlike(const Image& image, Area a, const Average& colour) {
    int far = 0, n = 0;
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x, ++n)
            if (Difference(image.At(x, y), colour) > 60) ++far;
    return n ? static_cast<double>(far) / n : 0.0;
}

// Distinct colours in a coarse palette: a blank or single-colour picture has one or two.
int Colours(const Image& image) {
    std::vector<bool> seen(4096, false);
    int count = 0;
    for (int y = 0; y < image.height; y += 3)
        for (int x = 0; x < image.width; x += 3) {
            const Pixel p = image.At(x, y);
            const int key = (p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4);
            if (!seen[static_cast<std::size_t>(key)]) seen[static_cast<std::size_t>(key)] = true, ++count;
        }
    return count;
}

class RenderFrame : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!offscreen_.OpenContext(&why)) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine: " << why;
        ASSERT_TRUE(offscreen_.OpenRenderer(&why)) << why;
        renderer_ = &offscreen_.renderer();
        game_ = std::make_unique<zk::test::Harness>();
        zk::RegisterRaceModels();
        scene_ = std::make_unique<engine::SceneRenderer>(*renderer_);
        scene_->AddContributor(zk::AddRaceBillboards);
        scene_->AddContributor(engine::AddUiWidgets);
    }
    void TearDown() override {
        scene_.reset();
        game_.reset();
        renderer_ = nullptr;
        offscreen_.Close();
    }

    // Draws the game as it stands, writes the picture and gives it back with the frame's list.
    // Without the UI, the 3D scene alone (a placeholder screen may cover it all).
    Image Draw(const std::string& file, bool withUi = true) {
        scene_->Build(game_->runtime(), list_);
        if (!withUi) list_.ui.clear();
        return offscreen_.DrawToPng(list_, file);
    }

    // The hero model of a carousel stands in its view: the view has the model's meshes and, over
    // the middle of the view, the picture differs from its left edge, where only the backdrop shows.
    void ExpectHeroDrawn(const Image& frame, const engine::Handle<engine::GameObject>& container, const std::string& what) {
        ASSERT_TRUE(container) << what << ": no model container";
        const engine::GameObject& view = *container->transform().parent()->gameObject();
        std::size_t meshes = 0;
        for (const engine::UiItem& item : list_.ui)
            if (const auto* m = std::get_if<engine::UiModel>(&item.content)) meshes = std::max(meshes, m->meshes.size());
        EXPECT_GE(meshes, 3u) << what << ": the hero's model has no looks";
        const engine::Vec3 at = view.transform().position();
        const float scale = renderer_->UiScale();
        const int cx = static_cast<int>(640.0f + at.x * scale), cy = static_cast<int>(360.0f - at.y * scale);
        const Area model{cx - 60, cy - 40, cx + 60, cy + 60};
        const Area edge{cx - 118, cy - 100, cx - 110, cy + 100};
        EXPECT_GT(ShareUnlike(frame, model, Mean(frame, edge)), 0.15) << what << ": the model area shows only the backdrop";
    }

    // The pixel area of a UI text the frame drew (design space is 1280 x 720, centred, y up).
    Area TextArea(const engine::UiText& t) const {
        const float scale = renderer_->UiScale();
        const float cx = 640.0f + t.position.x * scale, cy = 360.0f - t.position.y * scale;
        const float half = t.size * 0.6f * scale;
        return {static_cast<int>(cx - half * 2), static_cast<int>(cy - half), static_cast<int>(cx + half * 2),
                static_cast<int>(cy + half)};
    }

    // Some UI text of the frame drew strokes where the screen put it: its own colour is there.
    void ExpectTextDrawn(const Image& image, const char* what) {
        int texts = 0, found = 0;
        for (const engine::UiItem& item : list_.ui) {
            const auto* t = std::get_if<engine::UiText>(&item.content);
            if (!t || t->text.empty() || t->colour.a < 0.5f) continue;
            ++texts;
            const Area a = TextArea(*t);
            if (a.x0 < 0 || a.y0 < 0 || a.x1 > image.width || a.y1 > image.height) continue;
            const Average ink{t->colour.r * 255.0, t->colour.g * 255.0, t->colour.b * 255.0};
            int inked = 0;
            for (int y = a.y0; y < a.y1; ++y)
                for (int x = a.x0; x < a.x1; ++x) inked += Difference(image.At(x, y), ink) < 60;
            if (inked >= 8) ++found;
        }
        EXPECT_GT(texts, 0) << what << ": the frame has no text at all";
        EXPECT_GT(found, 0) << what << ": no text's colour shows where the text is placed";
    }

    zk::test::OffscreenRenderer offscreen_;
    engine::Renderer* renderer_ = nullptr;
    std::unique_ptr<zk::test::Harness> game_;
    std::unique_ptr<engine::SceneRenderer> scene_;
    engine::RenderList list_;
};

TEST_F(RenderFrame, TheMainMenuAndARaceFewSecondsInShowWhatAPlayerExpects) {
    ASSERT_TRUE(game_->RunUntil(zk::test::Harness::MenuShown, 300));
    game_->RunFrames(20);  // boxes finish sliding in
    const Image menu = Draw("render_menu.png");
    ASSERT_EQ(menu.width, 1280);
    EXPECT_FALSE(list_.draw3D);  // the menu scene has no 3D view
    EXPECT_GT(Colours(menu), 12) << "the menu is blank";
    ExpectTextDrawn(menu, "menu");
    ExpectHeroDrawn(menu, zk::MainInterfaceControllor::Instance()->modelContainer, "menu");
    // Turning the carousel shows the next hero (render_menu_next_hero.png).
    ASSERT_EQ(game_->Tap("MainInterface/Hero/RightBtn"), "");
    game_->RunFrames(10);
    const Image next = Draw("render_menu_next_hero.png");
    ExpectHeroDrawn(next, zk::MainInterfaceControllor::Instance()->modelContainer, "menu, next hero");
    ASSERT_EQ(game_->Tap("MainInterface/Hero/LeftBtn"), "");

    ASSERT_EQ(game_->TapIntoRace(), "");
    ASSERT_TRUE(game_->RunUntil(zk::test::Harness::RaceShown, 600));
    // The opening sweep and the countdown, then a few seconds of racing.
    ASSERT_TRUE(game_->RunUntil(
        [] {
            const zk::GameController* c = zk::GameController::Instance();
            return c && c->phase() == zk::GameController::Phase::Running;
        },
        900));
    game_->RunFrames(90);
    const zk::CarManager* director = zk::CarManager::Instance();
    ASSERT_NE(director, nullptr);
    ASSERT_TRUE(director->playerCarMove);
    EXPECT_GT(director->playerCarMove->moveLen, 10.0f) << "the player's car has not moved";
    // While a renderer draws, the wheels take the turn they spin to.
    const auto wheels = director->playerCarMove->gameObject()->GetComponentsInChildren<zk::PlayerWheelsRotation>();
    ASSERT_FALSE(wheels.empty());
    for (zk::PlayerWheelsRotation* wheel : wheels) EXPECT_EQ(wheel->transform().localRotation(), wheel->Turn());

    const Image world = Draw("render_race_scene.png", false);
    ASSERT_TRUE(list_.draw3D) << "the race scene has no camera view";
    EXPECT_FALSE(list_.statics.empty()) << "no road or land";
    EXPECT_GE(list_.meshes.size(), 2u) << "no cars";
    EXPECT_GT(Colours(world), 20) << "the race scene is blank";
    // The sky fills the top of the frame in the environment's sky colour (fog may lighten it);
    // the road and the cars in the lower middle are something else.
    const Average sky = Mean(world, {world.width / 4, 4, world.width * 3 / 4, 24});
    const engine::Color skyColour = list_.environment.sky;
    EXPECT_LT(std::abs(sky.b - skyColour.b * 255.0), 60.0) << "the top of the frame is not sky";
    const Area lowerMiddle{world.width * 3 / 8, world.height * 9 / 16, world.width * 5 / 8, world.height * 7 / 8};
    EXPECT_GT(ShareUnlike(world, lowerMiddle, sky), 0.9) << "the lower middle of the race looks like the sky";

    const Image race = Draw("render_race.png");
    EXPECT_GT(Colours(race), 20) << "the race frame is blank";
    ExpectTextDrawn(race, "race HUD");
}

// Every environment draws its own sky above and its land and road below, seen from behind the
// player's car at the start line (a template with the light upside down or the land in the sky's
// colour fails here).
TEST_F(RenderFrame, EveryEnvironmentShowsItsSkyAboveAndItsLandAndRoadBelow) {
    zk::GameLevelData& levels = zk::GameLevelData::Instance();
    std::vector<std::pair<int, std::string>> firstLevelOf;
    for (int level = 1; levels.HasProperty("SceneType", std::to_string(level)); ++level) {
        const std::string& env = levels.GetSceneType(level);
        if (std::none_of(firstLevelOf.begin(), firstLevelOf.end(), [&](const auto& e) { return e.second == env; }))
            firstLevelOf.emplace_back(level, env);
    }
    ASSERT_GE(firstLevelOf.size(), 6u);
    for (const auto& [level, env] : firstLevelOf) {
        const zk::RaceSelection selection{101, level, false};
        zk::RaceSelection::SetSource([selection] { return selection; });
        game_->runtime().scenes().LoadScene("GameScene");
        ASSERT_TRUE(game_->RunUntil([] { return zk::CarManager::Instance() && zk::CarManager::Instance()->isStart; }, 600))
            << env;
        zk::CarCameraFollow* camera = zk::CarCameraFollow::Instance();
        ASSERT_NE(camera, nullptr) << env;
        camera->SetTarget(zk::CarManager::Instance()->playerCarMove.Get());
        camera->SetupStartPos();
        game_->RunFrames(6);  // the dresser's first pass
        camera->SetupStartPos();
        const Image world = Draw("render_" + env + ".png", false);
        const Average sky = Mean(world, {world.width / 4, 4, world.width * 3 / 4, 24});
        const engine::Color skyColour = list_.environment.sky;
        EXPECT_LT(std::abs(sky.r - skyColour.r * 255.0) + std::abs(sky.b - skyColour.b * 255.0), 80.0) << env;
        const Area below{0, world.height * 5 / 8, world.width, world.height};
        EXPECT_GT(ShareUnlike(world, below, sky), 0.9) << env << ": the lower part looks like the sky";
    }
    zk::RaceSelection::SetSource({});
}

}  // namespace

namespace {

// Weapons in flight and a shield are drawn: a shell and a missile ahead of the player's car, the
// fireball circling it, a shield bubble on the car ahead (render_weapons.png).
TEST_F(RenderFrame, WeaponsInFlightAndAShieldAreDrawnOnTheRoad) {
    ASSERT_TRUE(game_->RunUntil(zk::test::Harness::MenuShown, 300));
    game_->RunFrames(20);
    ASSERT_EQ(game_->TapIntoRace(), "");
    ASSERT_TRUE(game_->RunUntil(
        [] {
            const zk::GameController* c = zk::GameController::Instance();
            return c && c->phase() == zk::GameController::Phase::Running;
        },
        1500));
    game_->RunFrames(30);
    const zk::CarManager* director = zk::CarManager::Instance();
    ASSERT_NE(director, nullptr);
    auto* player = director->playerCarMove->GetComponent<zk::PropControl>();
    ASSERT_NE(player, nullptr);
    Draw("render_weapons_before.png", false);
    const std::size_t before = list_.meshes.size();
    player->UsePropByType(zk::PropType::GreenTurtleShell);
    player->UsePropByType(zk::PropType::Missile);
    player->UsePropByType(zk::PropType::FireBall);
    player->StartShield(5.0f);
    game_->RunFrames(8);  // the dresser's next pass puts their looks on
    const Image frame = Draw("render_weapons.png", false);
    EXPECT_GT(list_.meshes.size(), before + 2) << "the weapons and the bubble add their models";
    EXPECT_GT(Colours(frame), 20);
}

// The rank table and then the final score after a won first race: the stars lit, the coins and the
// buttons readable (render_rank.png, render_final_score.png).
TEST_F(RenderFrame, TheRankTableAndTheFinalScoreAfterAWinShowTheirRowsStarsAndButtons) {
    ASSERT_TRUE(game_->RunUntil(zk::test::Harness::MenuShown, 300));
    zk::test::FinishTutorial();  // a returning player: no tutorial step holds the race or the results
    ASSERT_EQ(game_->TapIntoRace(), "");
    ASSERT_TRUE(game_->RunUntil([] { return zk::GameController::Instance() && zk::GameController::Instance()->isStarted(); }, 900));
    zk::PlayerCarControl::Instance()->gameObject()->AddComponent<zk::RaceAutopilot>();
    ASSERT_TRUE(game_->RunUntil([] { return zk::test::Harness::RaceOpen(zk::UISceneModuleType::GameRank); }, 60 * 30 * 15));
    game_->RunFrames(30);  // the rows have flown in
    const Image rank = Draw("render_rank.png");
    EXPECT_GT(Colours(rank), 12) << "the rank table is blank";
    ExpectTextDrawn(rank, "rank table");
    ASSERT_TRUE(game_->RunUntil([] { return zk::test::Harness::RaceOpen(zk::UISceneModuleType::GameEndingScore); }, 6 * 30));
    zk::GameEndingScoreControllor* score = zk::GameEndingScoreControllor::Instance();
    ASSERT_NE(score, nullptr);
    ASSERT_TRUE(game_->RunUntil([score] { return score->isButtonEnable; }, 5 * 30));
    game_->RunFrames(30);  // the 3D scene is gone and the last star has settled
    const Image frame = Draw("render_final_score.png");
    EXPECT_GT(Colours(frame), 12) << "the final score is blank";
    ExpectTextDrawn(frame, "final score");

    // The hero stands in its frame: the view has the model's meshes and they show over the panel.
    const engine::UiModel* hero = nullptr;
    for (const engine::UiItem& item : list_.ui)
        if (const auto* m = std::get_if<engine::UiModel>(&item.content)) hero = m;
    ASSERT_NE(hero, nullptr) << "the final score has no model view";
    EXPECT_GE(hero->meshes.size(), 3u) << "the hero's model has no looks";
    ASSERT_NE(score->tranCharacterParent.Get(), nullptr);
    const engine::GameObject& view = *score->tranCharacterParent->transform().parent()->gameObject();
    const engine::Vec3 at = view.transform().position();
    const float scale = renderer_->UiScale();
    const int cx = static_cast<int>(640.0f + at.x * scale), cy = static_cast<int>(360.0f - at.y * scale);
    const Area model{cx - 90, cy - 120, cx + 90, cy + 120};
    const Area panel{cx - 115, cy - 160, cx - 100, cy + 160};  // the frame's own edge, beside the hero
    EXPECT_GT(ShareUnlike(frame, model, Mean(frame, panel)), 0.15) << "the model area shows only the panel";
}

}  // namespace

// The level map of a player three levels in, and the panel of a passed level
// (render_level_select.png, render_level_info.png).
TEST_F(RenderFrame, TheLevelMapAndTheLevelPanelShowStarsLocksMissionsAndTheStart) {
    ASSERT_TRUE(game_->RunUntil(zk::test::Harness::MenuShown, 300));
    zk::PlayerData& player = zk::PlayerData::Instance();
    player.SetLevelStarState(std::vector<int>{3, 1, 0});
    player.SetCurrentChallengeLevel(4);
    zk::test::FinishTutorial();  // past the tutorial: no step covers the panel
    zk::LevelSelectControllor::Instance()->InitData();
    ASSERT_EQ(game_->Tap("MainInterface/Buttons/LevelSelect"), "");
    game_->RunFrames(20);
    const Image map = Draw("render_level_select.png");
    EXPECT_GT(Colours(map), 12) << "the level map is blank";
    ExpectTextDrawn(map, "level map");

    ASSERT_EQ(game_->Tap("LevelSelect/Map/Content/Levels/LevelItem2/Button"), "");
    game_->RunFrames(20);
    const Image panel = Draw("render_level_info.png");
    EXPECT_GT(Colours(panel), 12) << "the level panel is blank";
    ExpectTextDrawn(panel, "level panel");
    bool title = false;
    for (const engine::UiItem& item : list_.ui)
        if (const auto* t = std::get_if<engine::UiText>(&item.content)) title = title || t->text == "Race 2";
    EXPECT_TRUE(title);
    ExpectHeroDrawn(panel, zk::LevelInfoControllor::Instance()->modelContainer, "level panel");
}

// The hero detail screen from the menu (render_hero_detail.png).
TEST_F(RenderFrame, TheHeroDetailShowsTheHeroItsValuesAndTheUpgrade) {
    ASSERT_TRUE(game_->RunUntil(zk::test::Harness::MenuShown, 300));
    game_->RunFrames(20);
    ASSERT_EQ(game_->Tap("MainInterface/Buttons/CharacterDetail"), "");
    game_->RunFrames(20);
    const Image detail = Draw("render_hero_detail.png");
    EXPECT_GT(Colours(detail), 12) << "the hero detail is blank";
    ExpectTextDrawn(detail, "hero detail");
    ExpectHeroDrawn(detail, zk::CharacterDetailControllor::Instance()->modelContainer, "hero detail");
}
