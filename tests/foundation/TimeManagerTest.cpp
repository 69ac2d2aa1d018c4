/*
 * Checks that the clock component adds up frame time while GameData is not paused and holds its
 * total during a pause.
 */
#include "foundation/TimeManager.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "player/GameData.h"

namespace {

TEST(TimeManager, CountsOnlyUnpausedFrames) {
    engine::Runtime runtime;
    engine::SceneManager::RegisterBuilder("GameScene", [](engine::Scene&) {});
    ASSERT_TRUE(runtime.scenes().LoadScene("GameScene"));
    engine::GameObject* root = engine::GameObject::Create("GameRoot");
    zk::GameData* data = root->AddComponent<zk::GameData>();
    zk::TimeManager* clock = root->AddComponent<zk::TimeManager>();
    EXPECT_EQ(zk::TimeManager::Instance(), clock);

    const float frame = 0.25f;  // exact in binary, so sums compare exactly
    // Nothing has touched the pause flag yet, so these two seconds show that GameData starts
    // paused.
    for (int i = 0; i < 8; ++i) runtime.Step(frame);  // the countdown: still paused
    EXPECT_EQ(clock->RealTotaleTime(), 0.0f);

    data->SetIsPause(false);
    // Four frames of 0.25 make exactly 1.0.
    for (int i = 0; i < 4; ++i) runtime.Step(frame);
    EXPECT_EQ(clock->RealTotaleTime(), 1.0f);

    data->SetIsPause(true);
    // Pausing again must keep the total, neither adding to it nor resetting it.
    for (int i = 0; i < 4; ++i) runtime.Step(frame);
    EXPECT_EQ(clock->RealTotaleTime(), 1.0f);
}

}  // namespace
