/*
 * Tests the effects a car plays: one effect per type with optional auto-stop, and the traces and
 * sparks on its wheels. The fixture adds an opponent car to a race world, initialises its effect
 * component and keeps raw pointers to both. Tests start and stop effects through that component,
 * advance time with Run, then read its table, lists and flags directly. An effect must be
 * requested before its object can be looked up.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleEmitter.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "boot/GameBoot.h"
#include "race/CarManager.h"
#include "race/CarParticleControl.h"
#include "race/PlayerWheelsRotation.h"
#include "tests/race/RaceTestScene.h"

namespace {

using zk::CarParticleControl;
using zk::CarParticleType;

class CarEffects : public race_test::RaceWorld {
protected:
    void SetUp() override {
        // The asset root and the component registration come first, before the world, the car and
        // its effects are built on top of them.
        engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
        zk::GameBoot::RegisterAll();  // the effect templates' components
        race_test::RaceWorld::SetUp();
        car = AddCar("Car", zk::CarMove::CarType::OpponentCar, 0.0f, 0.0f);
        effects = car->GetComponent<CarParticleControl>();
        effects->Init();
    }
    // Runs frames of 0.05 s.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame. Without it a quotient such as 5.9999 would
        // be cut to 5 and lose a frame; 1.1 s gives 22 frames.
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) runtime.Step(0.05f);
    }
    // Needs a recorded effect of the type: at() does not create a missing entry, so call it after
    // PlayParticle and before StopParticle.
    engine::GameObject* Effect(CarParticleType type) { return effects->particleTable.at(type).Get(); }

    zk::CarMove* car = nullptr;
    CarParticleControl* effects = nullptr;
};

TEST_F(CarEffects, EveryEffectTemplateBuildsCleanly) {
    std::vector<std::string> names = {CarParticleControl::kTraceTemplate, CarParticleControl::kSparkTemplate};
    // Walks the enum by value from 0 up to AttackExplode, so the values must be consecutive. A
    // type numbered after AttackExplode would not be covered until this bound is moved.
    for (int type = 0; type <= static_cast<int>(CarParticleType::AttackExplode); ++type)
        names.emplace_back(CarParticleControl::TemplateName(static_cast<CarParticleType>(type)));
    for (const std::string& name : names) {
        EXPECT_TRUE(engine::Templates::Exists(name)) << name;
        EXPECT_TRUE(engine::Templates::Validate(name).empty()) << name;
    }
}

TEST_F(CarEffects, OneEffectPerTypeAndTheSecondRequestStartsNoTimer) {
    effects->PlayParticle(CarParticleType::Shield, false, 0.0f);
    engine::GameObject* first = Effect(CarParticleType::Shield);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "FX_Shield");
    EXPECT_TRUE(first->GetComponent<engine::ParticleEmitter>()->IsPlaying());
    // This request asks for an auto-stop after 0.5 s, but the type is already playing. The 1 s run
    // below outlasts that time, so a timer started here would show as a stopped effect.
    effects->PlayParticle(CarParticleType::Shield, true, 0.5f);
    EXPECT_EQ(Effect(CarParticleType::Shield), first);
    Run(1.0f);
    EXPECT_TRUE(effects->IsPlaying(CarParticleType::Shield));
    effects->StopParticle(CarParticleType::Shield);
    EXPECT_FALSE(effects->IsPlaying(CarParticleType::Shield));
    // The object is switched off by the stop itself, with no frame in between.
    EXPECT_FALSE(first->activeSelf());
    effects->StopParticle(CarParticleType::Shield);  // nothing recorded: harmless
}

TEST_F(CarEffects, AStaleAutoStopLeavesANewerEffectOfTheTypeAlone) {
    effects->PlayParticle(CarParticleType::SpeedUp, true, 1.0f);
    Run(0.5f);
    effects->StopParticle(CarParticleType::SpeedUp);
    // Restarted at 0.5 s, this effect is due to stop at 2.5 s, while the timer of the first one
    // still points at 1.0 s. The check at 1.5 s catches a stale timer, and the one at 2.6 s shows
    // that the new timer works.
    effects->PlayParticle(CarParticleType::SpeedUp, true, 2.0f);
    Run(1.0f);  // the first timer is due now
    EXPECT_TRUE(effects->IsPlaying(CarParticleType::SpeedUp));
    Run(1.1f);
    EXPECT_FALSE(effects->IsPlaying(CarParticleType::SpeedUp));
}

TEST_F(CarEffects, AutoStopCountsOnlyRaceTime) {
    effects->PlayParticle(CarParticleType::Vertigo, true, 0.5f);
    Run(0.25f);
    // 0.25 s have counted so far. The 3 s of pause must add nothing, and the 0.3 s after it bring
    // the total to 0.55 s, just past the 0.5 s limit.
    session->SetIsPause(true);
    Run(3.0f);
    EXPECT_TRUE(effects->IsPlaying(CarParticleType::Vertigo));
    session->SetIsPause(false);
    Run(0.3f);
    EXPECT_FALSE(effects->IsPlaying(CarParticleType::Vertigo));
}

TEST_F(CarEffects, EffectsSitBehindTheCarAndTheMechaBoostHigherForTallModels) {
    // The height depends on both hero and type: ShapeSpeedUp is raised to 4.5 for 205 and 501 but
    // not for 101, and SpeedUp stays at 0 for 201.
    struct Case { int heroId; CarParticleType type; float y; };
    for (auto [heroId, type, y] : {Case{101, CarParticleType::ShapeSpeedUp, 0.0f}, Case{205, CarParticleType::ShapeSpeedUp, 4.5f},
                                   Case{501, CarParticleType::ShapeSpeedUp, 4.5f}, Case{201, CarParticleType::SpeedUp, 0.0f}}) {
        car->carId = heroId;
        // A scale other than 1 shows that the effect takes over the car's scale while its offset
        // stays as it is: z is expected at -1.8, not -3.6.
        car->transform().SetLocalScale(engine::Vec3(2.0f));
        effects->PlayParticle(type);
        engine::GameObject* fx = Effect(type);
        EXPECT_EQ(fx->transform().localPosition(), engine::Vec3(0.0f, y, -1.8f)) << heroId;
        EXPECT_EQ(fx->transform().localScale(), engine::Vec3(2.0f)) << heroId;
        // Frees the type for the next case. Three cases share ShapeSpeedUp, and a request for a
        // type still playing would return the old object at the old height.
        effects->StopParticle(type);
    }
}

TEST_F(CarEffects, FourWheelsGetTracesAndSparksThatShowAndHideTogether) {
    engine::GameObject* body = engine::GameObject::Create("Racer");
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* wheel = engine::GameObject::Create("Wheel" + std::to_string(i));
        wheel->transform().SetParent(&body->transform(), false);
        // Wheels 0 and 1 get x = -1, wheels 2 and 3 get x = 1; even ones get z = -1.5 and odd ones
        // 1.5, so the four positions differ.
        wheel->transform().SetLocalPosition(engine::Vec3(i < 2 ? -1.0f : 1.0f, 0.4f, i % 2 ? 1.5f : -1.5f));
        wheel->AddComponent<zk::PlayerWheelsRotation>();
    }
    auto* move = body->AddComponent<zk::CarMove>();
    move->carId = 301;
    auto* racer = body->AddComponent<CarParticleControl>();
    // Unlike the fixture's car, this one gets no explicit Init call. Four frames (0.2 / 0.05) pass
    // before the wheel lists are expected to be filled.
    Run(0.2f);
    ASSERT_EQ(racer->traceList.size(), 4u);
    ASSERT_EQ(racer->sparkList.size(), 4u);
    // The trace of wheel 0 sits at that wheel's local position plus the offset for 3, which goes
    // with hero 301.
    EXPECT_EQ(racer->traceList[0]->transform().localPosition(),
              engine::Vec3(-1.0f, 0.4f, -1.5f) + CarParticleControl::EffectOffset(3));
    racer->ShowTrace();
    racer->ShowSpark();
    for (auto& t : racer->traceList) EXPECT_TRUE(t->activeSelf());
    racer->HideTrace();
    for (auto& t : racer->traceList) EXPECT_FALSE(t->activeSelf());
    for (auto& s : racer->sparkList) EXPECT_TRUE(s->activeSelf());
    EXPECT_FALSE(racer->isShowRunEffect);
    EXPECT_TRUE(racer->isShowSpark);

    // A drift asks for its sparks every step: they keep playing instead of starting over, and
    // come back fresh after they were hidden.
    auto plays = [&] {
        int n = 0;
        for (auto& spark : racer->sparkList) n += spark->GetComponent<engine::ParticleEmitter>()->PlayCount();
        return n;
    };
    // Taken after the first ShowSpark, so the starts it caused are already part of the baseline.
    const int started = plays();
    for (int step = 0; step < 10; ++step) {
        racer->ShowSpark();
        Run(0.05f);
    }
    EXPECT_EQ(plays(), started);
    for (auto& spark : racer->sparkList) EXPECT_TRUE(spark->GetComponent<engine::ParticleEmitter>()->IsPlaying());
    racer->HideSpark();
    racer->ShowSpark();
    // Hiding ends the running sparks, so the next ShowSpark starts one emitter on each of the four
    // wheels: four more plays in total.
    EXPECT_EQ(plays(), started + 4);
}

TEST_F(CarEffects, ACarWithoutFourWheelsGetsNoWheelEffects) {
    Run(0.2f);
    EXPECT_TRUE(effects->traceList.empty());
    effects->ShowTrace();  // nothing to show, no crash
    // The flag records the request, so it turns true even though the list is empty.
    EXPECT_TRUE(effects->isShowRunEffect);
}

}  // namespace
