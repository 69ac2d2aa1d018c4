#pragma once
// A small race world for tests: a clean world, a runtime, an unpaused race session and a circular track, with
// helpers to add cars and step the physics.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "items/PropControl.h"
#include "player/GameData.h"
#include "race/CarMove.h"
#include "race/CarParticleControl.h"
#include "race/RaceScene.h"
#include "race/RoadPathManager.h"
#include "tests/support/game/CleanWorld.h"

namespace race_test {

// K control points on a circle of the given radius in the y = 0 plane.
inline std::vector<engine::Vec3> Circle(float radius, int k, float y = 0.0f) {
    std::vector<engine::Vec3> points;
    for (int i = 0; i < k; ++i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(k);
        points.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    }
    return points;
}

class RaceWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* manager = engine::GameObject::Create("Manager");
        session = manager->AddComponent<zk::GameData>();
        session->SetIsPause(false);
        engine::GameObject* roadObject = engine::GameObject::Create("RoadPath");
        roadObject->SetActive(false);  // built by hand below, not from the level tables
        road = roadObject->AddComponent<zk::RoadPathManager>();
        road->isTest = true;
        road->loadModels = false;
        ASSERT_TRUE(road->BuildPath(Circle(300.0f, 60)));
    }

    // A car on the track, started; racing cars carry a power-up controller.
    zk::CarMove* AddCar(const std::string& name, zk::CarMove::CarType type, float startLen, float xOffset,
                        bool withProps = true) {
        engine::GameObject* go = zk::CreateCarBody(name, type);
        if (withProps) go->AddComponent<zk::PropControl>();
        go->AddComponent<zk::CarParticleControl>();
        zk::CarMove* car = go->GetComponent<zk::CarMove>();
        car->startPosLen = startLen;
        car->xOffset = xOffset;
        car->isPlayer = type == zk::CarMove::CarType::PlayerCar;
        car->StartRun();
        return car;
    }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) runtime.Step(engine::Runtime::kFixedDelta);
    }

    // What the race has reported since the test began.
    zk::test::GameReportRecorder& Report() { return world.Report(); }

    // A director reads the player record: the clean world keeps it in a folder of this test's own.
    zk::test::CleanWorld world;
    engine::Runtime runtime;
    zk::GameData* session = nullptr;
    zk::RoadPathManager* road = nullptr;
};

}  // namespace race_test
