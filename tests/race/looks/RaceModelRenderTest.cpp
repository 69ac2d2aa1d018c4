// The race's models drawn offscreen: a race-like scene where road and cars stand out from the sky
// and copies share one draw call, hero tints on the body only, and a car placed by a template's
// mesh component seen through the scene walk.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RoadMesh.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Shapes.h"
#include "race/ScreenOverlay.h"
#include "race/looks/Models.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using namespace engine;

constexpr float kAspect = 1280.0f / 720.0f;

std::vector<Vec3> Oval(int samples, float rx, float rz) {
    std::vector<Vec3> pts;
    for (int i = 0; i < samples; ++i) {
        float t = 6.2831853f * i / samples;
        pts.emplace_back(rx * std::cos(t), 0.0f, rz * std::sin(t));
    }
    return pts;
}

Mat4 Pose(const Vec3& p, float yawDegrees = 0.0f) {
    return glm::rotate(glm::translate(Mat4(1.0f), p), glm::radians(yawDegrees), Vec3(0, 1, 0));
}

class RaceModelRender : public test::RenderFixture {
protected:
    static void SetUpTestSuite() {
        zk::RegisterRaceModels();
        RenderFixture::SetUpTestSuite();
    }
};

TEST_F(RaceModelRender, RaceSceneShowsRoadAndCarsBelowTheSky) {
    Mesh world;
    world.Append(shapes::Plane(2000.0f, 2000.0f, ToRgba8({0.35f, 0.62f, 0.30f, 1})), Pose({0, -0.05f, 0}));
    world.Append(BuildRoad(Oval(400, 150.0f, 220.0f)));
    Mesh tree = zk::models::Tree(), rock = zk::models::Rock(), building = zk::models::Building();
    for (int i = 0; i < 40; ++i) {
        float z = -60.0f + i * 12.0f;
        world.AppendTinted(tree, Pose({150.0f + 14.0f + (i % 3) * 4.0f, 0, z}, i * 37.0f), {1, 1, 1, 1});
        world.AppendTinted(i % 2 ? rock : building, Pose({150.0f - 22.0f - (i % 4) * 6.0f, 0, z}, i * 53.0f),
                           {0.9f, 0.85f, 0.8f, 1});
    }
    StaticBatchId scenery = R().AddStatic(world);

    RenderList list;
    list.camera = Camera3D::LookAt({150.0f, 5.0f, -12.0f}, {150.0f, 1.0f, 12.0f}, 60.0f, kAspect, 0.3f, 1000.0f);
    list.statics = {scenery};
    const Color tints[] = {{0.9f, 0.15f, 0.1f, 1}, {0.1f, 0.4f, 0.95f, 1}, {1.0f, 0.8f, 0.1f, 1}, {0.2f, 0.8f, 0.3f, 1}};
    MeshId car = R().MeshForKind("Car");
    for (int i = 0; i < 4; ++i)
        list.meshes.push_back({car, Pose({150.0f - 4.5f + i * 3.0f, 0, 4.0f + i * 6.0f}), tints[i]});
    list.meshes.push_back({R().MeshForKind("Mecha"), Pose({146.0f, 0, 34.0f}), {0.7f, 0.3f, 0.9f, 1}});
    for (int i = 0; i < 6; ++i)
        list.meshes.push_back({R().MeshForKind("Coin"), Pose({151.5f, 1.2f, 10.0f + i * 3.0f}), {1, 1, 1, 1}});
    list.meshes.push_back({R().MeshForKind("ItemBox"), Pose({147.0f, 1.2f, 16.0f}, 30.0f), {1, 1, 1, 1}});
    for (int i = 0; i < 20; ++i)
        list.billboards.push_back({{150.0f + std::sin(i * 1.7f) * 1.2f, 0.4f + i * 0.06f, 2.0f - i * 0.2f}, 0.8f,
                                   {0.85f, 0.85f, 0.9f, 0.6f}});
    R().Draw(list);
    Image shot = R().ReadPixels();
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    EXPECT_TRUE(WritePng(shot, Output("render_scene.png")));

    const Color& sky = list.environment.sky;
    Pixel top = shot.At(640, 10);
    EXPECT_NEAR(top.r, sky.r * 255, 2);
    EXPECT_NEAR(top.b, sky.b * 255, 2);
    // The lower middle holds road and cars: far from the sky colour almost everywhere.
    int unlike = 0, samples = 0;
    for (int y = 430; y < 700; y += 10)
        for (int x = 420; x < 860; x += 10, ++samples)
            if (std::abs(shot.At(x, y).b - top.b) > 40 || std::abs(shot.At(x, y).r - top.r) > 40) ++unlike;
    EXPECT_GT(unlike, samples * 9 / 10);
    // One call for the merged scenery, one per mesh kind, one for the particles.
    EXPECT_EQ(R().LastFrame().drawCalls, 1 + 4 + 1);
    R().RemoveStatic(scenery);
}

TEST_F(RaceModelRender, HeroTintColoursTheBodyOnly) {
    RenderList list;
    list.environment.fogEnd = 0.0f;
    list.environment.sky = {0.5f, 0.5f, 0.5f, 1};
    // From above, nose up the screen: +x is screen right.
    list.camera = Camera3D::LookAt({0, 6, -0.01f}, {0, 0, 0}, 40.0f, kAspect, 0.1f, 100.0f);
    MeshId car = R().MeshForKind("Car");
    list.meshes.push_back({car, Pose({-2.2f, 0, 0}), {1, 0, 0, 1}});
    list.meshes.push_back({car, Pose({2.2f, 0, 0}), {0, 0, 1, 1}});
    R().Draw(list);
    Image shot = R().ReadPixels();
    WritePng(shot, Output("render_tint.png"));
    // The body is on screen left for the red car, right for the blue one; the view is from above,
    // so find the most saturated pixels in each half.
    auto strongest = [&](int x0, int x1, auto channel) {
        int best = 0;
        for (int y = 200; y < 520; y += 4)
            for (int x = x0; x < x1; x += 4) best = std::max(best, channel(shot.At(x, y)));
        return best;
    };
    auto redness = [](Pixel p) { return p.r - std::max(p.g, p.b); };
    auto blueness = [](Pixel p) { return p.b - std::max(p.r, p.g); };
    EXPECT_GT(strongest(0, 640, redness), 60);
    EXPECT_GT(strongest(640, 1280, blueness), 60);
    // Tyres, tub and helmet keep their own colours: no red on the blue car, and on the red car
    // nothing as blue as the blue body (its visor is a little blue).
    EXPECT_LT(strongest(640, 1280, redness), 20);
    EXPECT_LT(strongest(0, 640, blueness), strongest(640, 1280, blueness) / 2);
}

TEST_F(RaceModelRender, TheSceneWalkDrawsTheCarInFrontOfTheCamera) {
    Runtime runtime;
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 2, -7});
    cam->AddComponent<CameraView>();
    cam->transform().LookAt({0, 0.8f, 0});
    auto* car = GameObject::Create("Car")->AddComponent<MeshRenderer>();
    car->kind = "Car";
    car->tint = {1, 0.1f, 0.1f, 1};
    SceneRenderer scene(R());
    scene.Draw(runtime);
    Image img = R().ReadPixels();
    WritePng(img, Output("render_scene_walk.png"));
    Pixel centre = img.At(640, 400);
    EXPECT_GT(centre.r, centre.b + 60);  // the red body, not the blue sky
}

// The race camera's overlays over a plain view: the speed lines streak the edges and leave the
// middle, where the car is, clear; the lightning flash lights the whole view.
TEST_F(RaceModelRender, SpeedLinesStreakTheEdgesAndTheLightningFlashLightsTheView) {
    using engine::test::Brightness;
    Runtime runtime;
    auto view = [&](const char* file, const zk::ScreenOverlay* overlay) {
        RenderList list;
        list.environment.fogEnd = 0.0f;
        list.environment.sky = {0.2f, 0.3f, 0.45f, 1};
        list.camera = Camera3D::LookAt({0, 5, -10}, {0, 0, 0}, 60.0f, kAspect, 0.3f, 100.0f);
        if (overlay) overlay->AddTo(list, 0.37f);
        R().Draw(list);
        Image shot = R().ReadPixels();
        WritePng(shot, Output(file));
        return shot;
    };
    auto* speed = GameObject::Create("Speed")->AddComponent<zk::ScreenOverlay>();
    speed->style = zk::ScreenOverlay::Style::SpeedLines;
    speed->colour = {1, 1, 1, 0.8f};
    auto* flash = GameObject::Create("Flash")->AddComponent<zk::ScreenOverlay>();
    flash->style = zk::ScreenOverlay::Style::Flash;
    flash->colour = {1.0f, 0.98f, 0.8f, 0.55f};

    const Image plain = view("render_overlay_none.png", nullptr);
    const Image lines = view("render_overlay_speed.png", speed);
    const Image lit = view("render_overlay_flash.png", flash);
    auto changed = [&](const Image& shot, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y += 4)
            for (int x = x0; x < x1; x += 4) n += std::abs(Brightness(shot.At(x, y)) - Brightness(plain.At(x, y))) > 30;
        return n;
    };
    EXPECT_EQ(changed(lines, 440, 260, 840, 460), 0) << "the middle of the view stays clear";
    EXPECT_GT(changed(lines, 0, 0, 1280, 720), 40) << "no streaks at the edges";
    EXPECT_GT(Brightness(lit.At(640, 360)), Brightness(plain.At(640, 360)) + 60);
    EXPECT_GT(Brightness(lit.At(20, 20)), Brightness(plain.At(20, 20)) + 60);
}

}  // namespace
