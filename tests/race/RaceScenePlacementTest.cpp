// The real race scene carries every piece that dresses the player's race where it belongs: the
// hero and mecha models from the characters pool with their animators, the four wheels that spin
// and steer, the tyre traces and sparks at the wheels, the camera's overlays, the race clock and
// the drifting cloud strip of the scenery.
#include <cmath>

#include <gtest/gtest.h>

#include "player/PlayerData.h"

#include "engine/anim/Animator.h"
#include "engine/core/NameHash.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/PoolManager.h"
#include "foundation/IDTool.h"
#include "foundation/TimeManager.h"
#include "race/AnimatorManager.h"
#include "race/CarCameraFollow.h"
#include "race/CarParticleControl.h"
#include "race/MechaAnimatorManager.h"
#include "race/ModelAnimatorController.h"
#include "race/Move.h"
#include "race/PlayerWheelsRotation.h"
#include "race/PropState.h"
#include "race/RaceVisuals.h"
#include "race/RoadPathManager.h"
#include "race/ScreenOverlay.h"
#include "race_screens/GamePlayerUIControllor.h"
#include "tables/ModelData.h"
#include "tests/race/GameSceneFixture.h"

namespace {

using engine::GameObject;
using race_test::GameSceneTest;

// Opens the race but leaves it in its countdown, paused. Tests that need a moving car call
// RunToStart themselves. The helpers dereference the director's handles without checking, so they
// work only once the race is open.
class RaceScenePlacement : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        OpenRace();
    }
    zk::CarMove& Player() { return *Director().playerCarMove; }
    GameObject& HeroOf(const zk::CarMove& car) { return *car.propCon->carTrans; }
    // The order of this list matters: the effects test pairs wheel i with trace i and spark i.
    std::vector<zk::PlayerWheelsRotation*> Wheels(const zk::CarMove& car) {
        return car.gameObject()->GetComponentsInChildren<zk::PlayerWheelsRotation>(true);
    }
    // Looked up again on each call, so a wait condition that uses it sees the clip playing at that
    // moment.
    const zk::ModelAnimatorController& HeroAnimation() {
        return *HeroOf(Player()).GetComponent<zk::ModelAnimatorController>();
    }
};

TEST_F(RaceScenePlacement, EveryRacerCarriesItsHeroSeatedAndItsMechaHiddenFromTheCharactersPool) {
    // Two cars at least, so that the loop covers an opponent as well as the player and cannot pass
    // on an empty list.
    ASSERT_GE(Director().carMoveList.size(), 2u);
    engine::Pool& pool = engine::Pools().Get(Director().characterPool);
    zk::ModelData& models = zk::ModelData::Instance();
    for (const auto& handle : Director().carMoveList) {
        const zk::CarMove& car = *handle;
        // Asserted rather than expected, because the next lines dereference this handle.
        ASSERT_TRUE(car.propCon) << car.carId;
        GameObject* hero = car.propCon->carTrans.Get();
        GameObject* mecha = car.propCon->shapeShiftTrans.Get();
        ASSERT_NE(hero, nullptr) << car.carId;
        ASSERT_NE(mecha, nullptr) << car.carId;
        EXPECT_EQ(hero->name(), models.GetPrefabName(car.carId));
        EXPECT_EQ(mecha->name(), models.GetMechaPrefabName(car.carId));
        // Both models must be live spawns of the pool, parented directly to the car and placed at
        // the same back offset, so that swapping hero for mecha does not shift the body.
        for (GameObject* model : {hero, mecha}) {
            EXPECT_TRUE(pool.IsSpawned(model)) << model->name();
            EXPECT_EQ(model->transform().parent(), &car.transform()) << model->name();
            EXPECT_EQ(model->transform().localPosition(), Director().carBackOffset) << model->name();
        }
        // The hero must be active along with its parents, while the mecha has to be hidden by its
        // own flag, since its parent car is active.
        EXPECT_TRUE(hero->activeInHierarchy()) << hero->name();
        EXPECT_FALSE(mecha->activeSelf()) << mecha->name();

        // The car holds both managers; the hero's is bound to its animator and was told to sit.
        ASSERT_TRUE(car.animManager) << car.carId;
        ASSERT_TRUE(car.mechaAnimManager) << car.carId;
        EXPECT_EQ(car.animManager->gameObject(), hero);
        EXPECT_EQ(car.mechaAnimManager->gameObject(), mecha);
        const engine::Animator* animator = hero->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(car.animManager->anim.Get(), animator);
        // Calling front() on an empty list is undefined, so this has to stop the test.
        ASSERT_FALSE(animator->firedTriggers().empty());
        // Only the first trigger is compared, so triggers fired later do not affect the check.
        EXPECT_EQ(animator->firedTriggers().front(), "SittingTrigger");
        EXPECT_NE(mecha->GetComponent<engine::Animator>(), nullptr);
    }
}

TEST_F(RaceScenePlacement, TheHeroPlaysItsSeatingClipThenRidesAndItsManagerHearsEachState) {
    RunFrames(2);
    ASSERT_NE(HeroAnimation().currentClip(), nullptr);
    EXPECT_EQ(HeroAnimation().currentClip()->name, "Setting");
    const zk::AnimatorManager& manager = *Player().animManager;
    // The manager keeps a state as the hash of its name, so the expected name is hashed the same
    // way.
    EXPECT_EQ(manager.lastEnteredState, engine::NameHash("Setting"));
    // The length is copied now because currentClip() will point to another clip after the change.
    const float clip = HeroAnimation().currentClip()->length;
    ASSERT_GT(clip, 0.5f);
    // The limit grows with the clip: 2 s allows 2 x 60 + 10 = 130 frames. At 0.02 s a frame that
    // is 2.6 s, enough for the clip to end.
    ASSERT_TRUE(RunUntil([this] { return HeroAnimation().currentClip()->name != "Setting"; },
                         static_cast<int>(clip * 60.0f) + 10));
    EXPECT_EQ(HeroAnimation().currentClip()->name, "Run");
    EXPECT_EQ(manager.lastEnteredState, engine::NameHash("Run"));
    // The wait stops as soon as the clip changes, so the time in the new state must have restarted
    // close to zero.
    EXPECT_NEAR(HeroAnimation().stateTime(), 0.0f, 0.05f);
}

TEST_F(RaceScenePlacement, FourWheelsSpinWhileTheCarRunsStandStillWhilePausedAndOnlyTheFrontOnesSteer) {
    auto wheels = Wheels(Player());
    ASSERT_EQ(wheels.size(), 4u);
    for (zk::PlayerWheelsRotation* wheel : wheels) {
        // Wheels hang from the hero model, not from the car node, so their local positions are in
        // the hero's space.
        EXPECT_EQ(wheel->transform().parent(), &HeroOf(Player()).transform()) << wheel->gameObject()->name();
        EXPECT_TRUE(wheel->isActiveAndEnabled()) << wheel->gameObject()->name();
    }
    RunFrames(20);  // the countdown has not ended: the race is paused
    for (zk::PlayerWheelsRotation* wheel : wheels) EXPECT_EQ(wheel->rotateX, 0.0f) << wheel->gameObject()->name();

    RunToStart();
    RunFrames(30);
    // Without real speed the spin checks below would prove nothing.
    ASSERT_GT(Player().speed, 1.0f);
    for (zk::PlayerWheelsRotation* wheel : wheels) {
        EXPECT_GT(wheel->rotateX, 0.0f) << wheel->gameObject()->name();
        // The angle is kept within one turn rather than growing without end.
        EXPECT_LT(wheel->rotateX, 360.0f) << wheel->gameObject()->name();
        EXPECT_NE(wheel->Turn(), engine::Quat(1, 0, 0, 0)) << wheel->gameObject()->name();
    }

    // Presses left and does not release it, so the lean builds up over the next frames.
    zk::GamePlayerUIControllor::Instance()->LeftDown();
    RunFrames(6);
    const float lean = Player().yMaxRotate;
    // A zero lean would make every product below zero and fail the front wheels for the wrong
    // reason.
    ASSERT_NE(lean, 0.0f);
    for (zk::PlayerWheelsRotation* wheel : wheels) {
        const bool front = wheel->gameObject()->name().find("_F") != std::string::npos;
        // The product is positive only when wheel and lean turn the same way. With a lean of -5, a
        // front wheel at -1 gives 5, while a rear wheel at 0 gives 0.
        EXPECT_EQ(wheel->rotateY * lean > 0.0f, front) << wheel->gameObject()->name();
        // The product test would also accept a rear wheel turned against the lean, so exact zero
        // is checked separately.
        if (!front) {
            EXPECT_EQ(wheel->rotateY, 0.0f) << wheel->gameObject()->name();
        }
    }
}

TEST_F(RaceScenePlacement, TyreTracesAndSparksWaitHiddenAtEachWheelAndShowTogether) {
    RunFrames(6);  // the effects are loaded a tenth of a second after the car starts
    zk::CarParticleControl& particles = *Player().carParticleCon;
    ASSERT_EQ(particles.traceList.size(), 4u);
    ASSERT_EQ(particles.sparkList.size(), 4u);
    GameObject& hero = HeroOf(Player());
    // The offset depends on the model type, so it is derived from the player's car id instead of
    // being written as a constant.
    const engine::Vec3 offset = zk::CarParticleControl::EffectOffset(zk::IDTool::GetModelType(Player().carId));
    auto wheels = Wheels(Player());
    for (std::size_t i = 0; i < 4; ++i) {
        for (const auto* list : {&particles.traceList, &particles.sparkList}) {
            const GameObject* effect = (*list)[i].Get();
            ASSERT_NE(effect, nullptr) << i;
            EXPECT_EQ(effect->transform().parent(), &hero.transform()) << i;
            EXPECT_FALSE(effect->activeSelf()) << i;
            // Wheel and effect share the hero as parent, so their local positions can be compared
            // directly.
            const engine::Vec3 expected = wheels[i]->transform().localPosition() + offset;
            EXPECT_LT(glm::distance(effect->transform().localPosition(), expected), 1e-3f) << i;
        }
    }
    particles.ShowTrace();
    particles.ShowSpark();
    for (const auto* list : {&particles.traceList, &particles.sparkList})
        for (const auto& effect : *list) EXPECT_TRUE(effect->activeInHierarchy());
    particles.HideTrace();
    for (const auto& effect : particles.traceList) EXPECT_FALSE(effect->activeSelf());
}

TEST_F(RaceScenePlacement, TheCameraCarriesItsSpeedAndLightningOverlaysHiddenUntilAsked) {
    zk::CarCameraFollow& camera = *zk::CarCameraFollow::Instance();
    // Carries the setter as a member pointer, so both overlays go through the same sequence:
    // hidden, shown, hidden again.
    struct Case { engine::Handle<GameObject> overlay; zk::ScreenOverlay::Style style; void (zk::CarCameraFollow::*show)(bool); };
    for (auto [overlay, style, show] : {Case{camera.SpeedUpEffectGO, zk::ScreenOverlay::Style::SpeedLines, &zk::CarCameraFollow::SetSpeedUpEffect},
                                        Case{camera.LightingEffectGO, zk::ScreenOverlay::Style::Flash, &zk::CarCameraFollow::SetLightingEffect}}) {
        ASSERT_TRUE(overlay);
        // As a child of the camera, the overlay moves with the view.
        EXPECT_EQ(overlay->transform().parent(), &camera.transform());
        const auto* effect = overlay->GetComponent<zk::ScreenOverlay>();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->style, style);
        EXPECT_FALSE(overlay->activeSelf());
        (camera.*show)(true);
        EXPECT_TRUE(overlay->activeInHierarchy());
        (camera.*show)(false);
        EXPECT_FALSE(overlay->activeSelf());
    }
}

TEST_F(RaceScenePlacement, TheRaceClockOnTheManagerCountsOnlyTheRunningRace) {
    zk::TimeManager* clock = zk::TimeManager::Instance();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->gameObject()->name(), "Manager");
    RunFrames(30);
    EXPECT_EQ(clock->RealTotaleTime(), 0.0f);  // the sweep and countdown run paused
    RunToStart();
    // The clock may already have counted a few frames when the start is reached, so the test
    // measures a difference from here.
    const float atStart = clock->RealTotaleTime();
    RunFrames(50);
    // 50 frames of 0.02 s add 1 s.
    EXPECT_NEAR(clock->RealTotaleTime() - atStart, 50 * engine::Runtime::kFixedDelta, 1e-3f);
    Session().SetIsPause(true);
    const float paused = clock->RealTotaleTime();
    RunFrames(20);
    // Exact equality is intended: a paused clock adds nothing at all, not even a small step.
    EXPECT_EQ(clock->RealTotaleTime(), paused);
}

// What only drawing needs waits for a renderer: a headless race has no meshes and no scenery,
// and the dresser, run as a renderer runs it, brings the cloud strip with the environment.
TEST_F(RaceScenePlacement, TheCloudStripComesWithTheDrawnSceneryAndDriftsWithTheRace) {
    GameObject* environment = zk::RoadPathManager::Instance()->sceneModel.Get();
    ASSERT_NE(environment, nullptr);
    RunFrames(10);
    // Checked before dressing, so that the strip found later is known to come from Dress.
    EXPECT_EQ(environment->GetComponentInChildren<zk::Move>(true), nullptr);
    EXPECT_EQ(HeroOf(Player()).GetComponentInChildren<engine::MeshRenderer>(true), nullptr);

    // Called by hand, because no renderer runs here to do it.
    zk::RaceVisuals::Instance()->Dress();
    zk::Move* strip = environment->GetComponentInChildren<zk::Move>(true);
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isActiveAndEnabled());
    EXPECT_GT(strip->speed, 0.0f);
    EXPECT_NE(HeroOf(Player()).FindChild("che")->GetComponentInChildren<engine::MeshRenderer>(true), nullptr);
    // Gives the strip time to fill tranList from its children before the sizes are compared.
    RunFrames(2);
    ASSERT_EQ(strip->tranList.size(), strip->transform().children().size());
    ASSERT_GE(strip->tranList.size(), 3u);
    // Read while the race is still paused, and used again after the start as the origin of the
    // travel.
    const float start = strip->transform().localPosition().x;
    RunFrames(30);
    EXPECT_EQ(strip->transform().localPosition().x, start);  // paused with the race

    // A race long enough to pass the first level's lessons on the track, which would hold it.
    for (int step = 8; step <= 13; ++step) zk::PlayerData::Instance().SetUIGuideToFalse(static_cast<zk::UIGuideType>(step));
    RunToStart();
    // Must be read before the long run, since recycling rewrites this tile's local position.
    const engine::Vec3 tile = strip->tranList[0]->transform().localPosition();
    // Far enough for the first tile to be recycled to the other end of the strip.
    const int frames = static_cast<int>(std::ceil(strip->width / (strip->speed * engine::Runtime::kFixedDelta))) + 2;
    // That takes longer than the race: a far finish line keeps it running (the end screens stop it).
    Director().totalPathLen = 1e9f;
    // The count is the frames needed to cross one width, rounded up, plus two to get past it. With
    // a width of 100 and a speed of 10, a frame covers 0.2, which gives 502.
    RunFrames(frames);
    EXPECT_GT(strip->transform().localPosition().x, start + strip->width);
    // One width was passed and the second not yet, so exactly one tile has moved.
    EXPECT_EQ(strip->index, 1);
    // The strip drifts towards +x, so the tile goes back by the whole strip length: four tiles of
    // width 10 would put it 40 lower.
    EXPECT_NEAR(strip->tranList[0]->transform().localPosition().x,
                tile.x - strip->width * static_cast<float>(strip->tranList.size()), 1e-3f);
}

}  // namespace
