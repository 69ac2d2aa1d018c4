// The game's way of drawing a frame, apart from the rest of start-up so that a headless program
// that never draws links none of the drawing side.
#include <memory>

#include "boot/GameBoot.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiPass.h"
#include "race/RaceVisuals.h"

namespace zk {

void GameBoot::AttachRenderer(engine::Driver& driver) {
    if (!driver.renderer()) return;
    // One scene renderer for the whole run: the 3D scene, then the UI over it.
    auto scene = std::make_shared<engine::SceneRenderer>(*driver.renderer());
    scene->SmoothMotion(true);
    scene->AddContributor(AddRaceBillboards);
    scene->AddContributor([](engine::RenderList& list) { engine::AddUiWidgets(list); });
    driver.SetFrameRenderer([scene](engine::Renderer&, engine::Runtime& runtime) { scene->Draw(runtime); });
}

}  // namespace zk
