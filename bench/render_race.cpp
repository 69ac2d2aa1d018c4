// Frame time of drawing a real race frame at 1280 x 720: level 1's track with its road and
// environment templates, five racers and traffic dressed by the race's looks, seen from the race
// camera three seconds after the start. Counters give the median and the draw calls per frame.
#include <benchmark/benchmark.h>

#include "bench/FrameTiming.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiPass.h"
#include "engine/resources/Resources.h"
#include "boot/GameBoot.h"
#include "player/GameData.h"
#include "race/CarCameraFollow.h"
#include "race/CarManager.h"
#include "race/GameController.h"
#include "race/NormalCarItem.h"
#include "race/RaceScene.h"
#include "player/RaceSelection.h"
#include "race/RaceVisuals.h"
#include "race/looks/Models.h"

namespace {

void BM_RaceFrame(benchmark::State& state) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string why;
    auto context = engine::RenderContext::Create({}, &why);
    if (!context) {
        state.SkipWithError(("no OpenGL ES 3.0 context: " + why).c_str());
        return;
    }
    engine::RendererOptions options;
    options.spritesFolder = std::string(ZK_SOURCE_ASSETS) + "/Sprites";
    auto renderer = engine::Renderer::Create(*context, options, &why);
    if (!renderer) {
        state.SkipWithError(why.c_str());
        return;
    }

    engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
    zk::GameBoot::RegisterAll();
    zk::RegisterRaceModels();
    engine::Runtime runtime;
    engine::Random::Seed(1);
    const zk::RaceSelection selection{101, 1, false};
    zk::RaceSelection::SetSource([selection] { return selection; });

    zk::RaceSceneOptions sceneOptions;
    sceneOptions.autopilot = true;
    const zk::RaceScene race = zk::BuildRaceScene(sceneOptions);
    engine::GameObject::Create("RaceVisuals")->AddComponent<zk::RaceVisuals>();
    zk::GameData::Instance()->Init();
    if (!race.director->SetUp()) {
        state.SkipWithError(race.director->lastError().c_str());
        return;
    }
    const auto& kinds = zk::TrafficCarKinds();
    for (int i = 0; i < 7; ++i) {
        engine::GameObject* car = zk::CreateTrafficCar(kinds[static_cast<std::size_t>(i) % kinds.size()]);
        auto* item = car->GetComponent<zk::NormalCarItem>();
        item->Init();
        item->InitNormalCarPos(60.0f + 35.0f * i, -12.0f + 6.0f * (i % 5));
    }
    zk::CarCameraFollow* camera = zk::CarCameraFollow::Instance();
    camera->SetTarget(race.director->playerCarMove.Get());
    camera->SetupStartPos();
    race.controller->StartGo();
    // The scene renderer comes first: the race dresses its looks only while something draws.
    engine::SceneRenderer scene(*renderer);
    scene.AddContributor(zk::AddRaceBillboards);
    scene.AddContributor(engine::AddUiWidgets);
    engine::HeadlessDriver driver(runtime);
    driver.RunFrames(90);
    for (int i = 0; i < 3; ++i) scene.Draw(runtime), renderer->Finish();  // uploads and shader warm-up
    if (renderer->LastFrame().drawCalls == 0) {
        state.SkipWithError("the race frame draws nothing");
        return;
    }

    zk::bench::TimeFrames(state, *renderer, *context, [&] { scene.Draw(runtime); });
    zk::RaceSelection::SetSource({});
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
