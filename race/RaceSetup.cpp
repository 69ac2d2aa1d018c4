/*
 * Plugs the race into the game's scene system. InstallRace runs once up front: it registers
 * component types, then leaves a setup callback for the game scene and two hooks for loading. The
 * race itself is built later, when that callback runs, from the options stored in it and the race
 * selection current at that time.
 */
#include "race/RaceSetup.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Scene.h"
#include "engine/resources/ComponentRegistry.h"
#include "items/GameSkillControl.h"
#include "items/HintInGameControllor.h"
#include "items/PropTips.h"
#include "items/SkillItem.h"
#include "meta/MissionBoard.h"
#include "player/Scenes.h"
#include "race/AnimatorManager.h"
#include "race/CarCameraFollow.h"
#include "race/CarParticleControl.h"
#include "race/GameController.h"
#include "race/MechaAnimatorManager.h"
#include "race/Move.h"
#include "race/PlayerCarControl.h"
#include "race/PlayerWheelsRotation.h"
#include "race/RaceScene.h"
#include "race/RaceSelection.h"

namespace zk {

// Must run before a template naming these types is built. CarMove and the rest of the core group
// are not included; they have their own registration.
void RegisterRaceComponents(engine::ComponentRegistry& r) {
    r.Add<engine::Animator>("Animator").Field("speed", &engine::Animator::speed).Field("defaultState", &engine::Animator::defaultState);
    r.Add<engine::ParticleEmitter>("ParticleEmitter")
        .Field("effectName", &engine::ParticleEmitter::effectName)
        .Field("duration", &engine::ParticleEmitter::duration)
        .Field("playOnAwake", &engine::ParticleEmitter::playOnAwake);
    GameController::Register(r);
    CarCameraFollow::Register(r);
    PlayerCarControl::Register(r);
    AnimatorManager::Register(r);
    MechaAnimatorManager::Register(r);
    PlayerWheelsRotation::Register(r);
    CarParticleControl::Register(r);
    Move::Register(r);
    GameSkillControl::Register(r);
    HintInGameControllor::Register(r);
    PropTips::Register(r);
    SkillItem::Register(r);
}

void BuildRaceContent(engine::Scene& /*scene*/, const RaceSetupOptions& options) {
    RaceSceneOptions sceneOptions;
    sceneOptions.autopilot = options.autopilot;
    const RaceScene race = BuildRaceScene(sceneOptions);
    // Set on this path alone, so a scene made straight through BuildRaceScene keeps the
    // controller's own default.
    if (GameController* controller = race.controller.Get()) controller->initSessionOnStart = true;
    const RaceSelection selection = RaceSelection::Current();
    // The rank target belongs to a level, so an endless race gets none; a manager without a
    // mission board is passed over.
    if (!selection.endless)
        if (MissionBoard* board = race.manager->GetComponent<MissionBoard>()) board->InitRankTarget(selection.level);
}

void InstallRace(engine::ComponentRegistry& r, RaceSetupOptions options) {
    RegisterRaceComponents(r);
    // The options are captured by copy, because the callback outlives this call.
    SceneSetups::Add(SceneType::GameScene, "race", [options](engine::Scene& scene) { BuildRaceContent(scene, options); });
    // The lifecycle starts the race UI and raises the ready flag itself.
    GameSceneHooks::lifecycleStartsUI = true;
    // Looks the controller up when called, since none need exist at install time and a later race
    // brings its own; without one the call does nothing.
    GameSceneHooks::startFromLoading = [] {
        if (GameController* controller = GameController::Instance()) controller->StartFromLoading();
    };
}

}  // namespace zk
