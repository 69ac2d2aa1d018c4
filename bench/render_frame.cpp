// Frame time of drawing a race-like frame at 1280 x 720: road of 2000 samples, 5 cars, 300
// scenery props, particles, 40 UI quads and 10 labels. Counters give the median and the draw calls.
#include <benchmark/benchmark.h>

#include "bench/FrameTiming.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/RoadMesh.h"
#include "engine/render/Shapes.h"
#include "race/looks/Models.h"

namespace {

using namespace engine;

// The rotation applies first and the translation second, so a model turns about its own origin
// before it moves to p. The yaw is in degrees.
Mat4 Pose(const Vec3& p, float yaw) {
    return glm::rotate(glm::translate(Mat4(1.0f), p), glm::radians(yaw), Vec3(0, 1, 0));
}

// The frame's contents are built once and then drawn unchanged, so the timing leaves out the
// building. The batch and mesh ids come from the renderer passed in and belong with that renderer.
struct RaceFrame {
    RenderList list;
    StaticBatchId scenery = 0;

    explicit RaceFrame(Renderer& r) {
        std::vector<Vec3> samples;
        for (int i = 0; i < 2000; ++i) {
            float t = 6.2831853f * i / 2000;
            // A closed loop that starts at (680, 0, 0) heading along +Z. The cos(3t) term bends
            // the ellipse and the sin(5t) term adds hills of up to 2 either way.
            samples.emplace_back(600.0f * std::cos(t) + 80.0f * std::cos(3 * t), 2.0f * std::sin(5 * t),
                                 900.0f * std::sin(t));
        }
        Mesh world;
        world.Append(shapes::Plane(4000, 4000, ToRgba8({0.35f, 0.62f, 0.3f, 1})), Pose({0, -0.1f, 0}, 0));
        world.Append(BuildRoad(samples));
        const Mesh kinds[] = {zk::models::Tree(), zk::models::Rock(), zk::models::Building()};
        for (int i = 0; i < 300; ++i) {
            // 37 shares no factor with 2000, so the 300 props land on different samples, spread
            // over several passes of the loop: prop 60 takes 2220 % 2000 = 220.
            const Vec3& p = samples[(i * 37) % samples.size()];
            // Odd props go to +X and even ones to -X, 14 to 32 from the sample; prop 3 sits at
            // +23. The offset follows the world's X axis, not the road's direction.
            float side = (i % 2 ? 1.0f : -1.0f) * (14.0f + (i % 7) * 3.0f);
            world.AppendTinted(kinds[i % 3], Pose(p + Vec3(side, 0, 0), i * 41.0f), {0.9f, 0.9f, 0.85f, 1});
        }
        // Ground, road and props were merged into one mesh, so they go to the renderer as a single
        // static batch.
        scenery = r.AddStatic(world);
        list.statics = {scenery};
        const Vec3 start = samples[0];
        // The camera stands 5 above and 12 behind the first sample and looks along +Z, the way the
        // road sets off.
        list.camera = Camera3D::LookAt(start + Vec3(0, 5, -12), start + Vec3(-2, 1, 14), 60.0f, 1280.0f / 720.0f,
                                       0.3f, 1200.0f);
        MeshId car = r.MeshForKind("Car"), mecha = r.MeshForKind("Mecha");
        // Cars step 2 sideways and 7 forward, from 4 to 32 ahead of the start, all in the camera's
        // view direction. The last one is the mecha.
        for (int i = 0; i < 5; ++i)
            list.meshes.push_back({i == 4 ? mecha : car, Pose(start + Vec3(-4.0f + i * 2.0f, 0, 4.0f + i * 7.0f), 0),
                                   {0.2f * i, 0.5f, 1.0f - 0.2f * i, 1}});
        const char* items[] = {"Coin", "ItemBox", "Banana", "Mine", "Shell"};
        for (int i = 0; i < 30; ++i)
            list.meshes.push_back({r.MeshForKind(items[i % 5]), Pose(start + Vec3((i % 5) * 2.5f - 5, 1, 10 + i * 3.0f), i * 10.0f),
                                   {1, 1, 1, 1}});
        // A trail of half-transparent puffs that rises from 0.3 to about 2.1 while it runs back
        // from 3 ahead of the start towards the camera.
        for (int i = 0; i < 60; ++i)
            list.billboards.push_back({start + Vec3(std::sin(i * 1.3f), 0.3f + i * 0.03f, 3.0f - i * 0.1f), 0.7f,
                                       {0.9f, 0.9f, 0.9f, 0.5f}});
        const char* sprites[] = {"hud_box", "coin_icon", "btn_pause", "prop_15", "bar_bg", "star_full", "btn_steer_left",
                                 "btn_steer_right"};
        for (int i = 0; i < 40; ++i) {
            UiSprite s;
            s.sprite = sprites[i % 8];
            // Ten columns by four rows. i / 10 is integer division, so sprite 23 is in column 3 of
            // row 2, at (-210, -60).
            s.position = {-600.0f + (i % 10) * 130.0f, 300.0f - (i / 10) * 180.0f};
            // With eight names in turn, every fourth sprite is hud_box or bar_bg, so those two are
            // the sliced ones.
            s.form = i % 4 == 0 ? SpriteForm::Sliced : SpriteForm::Simple;
            list.Add(s);
        }
        for (int i = 0; i < 10; ++i) {
            UiText t;
            t.text = i == 0 ? "1st / 5" : "Lap 2/3  01:23:45";
            // Two rows of five labels, at heights 260 and -220.
            t.position = {-500.0f + (i % 5) * 240.0f, 260.0f - (i / 5) * 480.0f};
            t.size = 28;
            list.Add(t);
        }
    }
};

void BM_RaceFrame(benchmark::State& state) {
    // This has to be set before the context is created. A driver already chosen in the environment
    // is kept.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string why;
    ContextOptions options;
    auto context = RenderContext::Create(options, &why);
    if (!context) {
        state.SkipWithError(("no OpenGL ES 3.0 context: " + why).c_str());
        return;
    }
    // Declared after the context it draws with, so it is destroyed before it.
    auto renderer = Renderer::Create(*context, {}, &why);
    if (!renderer) {
        state.SkipWithError(why.c_str());
        return;
    }
    // Must come before RaceFrame, whose constructor asks the renderer for meshes by kind name.
    zk::RegisterRaceModels();
    RaceFrame frame(*renderer);
    for (int i = 0; i < 3; ++i) renderer->Draw(frame.list), renderer->Finish();  // warm glyph and shader caches

    zk::bench::TimeFrames(state, *renderer, *context, [&] { renderer->Draw(frame.list); });
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
