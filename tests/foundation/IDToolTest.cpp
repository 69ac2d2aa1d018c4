/*
 * Checks how a model id splits into kind and level, and that animator state ids are distinct and
 * fixed.
 */
#include "foundation/IDTool.h"

#include <gtest/gtest.h>

#include <set>

#include "foundation/AnimatorNameDefine.h"

namespace {

using zk::IDTool;

TEST(IDTool, SplitsKindAndLevel) {
    struct Case { int id, kind, level; };
    // The last two digits are the level and the rest is the kind: 1205 gives 12 and 5, 300 gives
    // level 0.
    for (auto [id, kind, level] : {Case{1205, 12, 5}, Case{203, 2, 3}, Case{300, 3, 0}, Case{199, 1, 99}}) {
        EXPECT_EQ(IDTool::GetModelType(id), kind) << id;
        EXPECT_EQ(IDTool::GetModelLevel(id), level) << id;
    }
}

TEST(AnimatorNameDefine, StateIdsAreDistinctAndStable) {
    using A = zk::AnimatorNameDefine;
    std::set<int> ids{A::RunState, A::Attack1State, A::Attack2State, A::Attack3State,
                      A::SpeedUpBackState, A::ChuChangkState};
    // A set drops duplicates, so six entries mean no two ids collide.
    EXPECT_EQ(ids.size(), 6u);
    // Published FNV-1a value: the animator and saved data may rely on it staying the same.
    EXPECT_EQ(static_cast<unsigned>(engine::NameHash("a")), 0xe40c292cu);
    EXPECT_EQ(A::RunState, engine::NameHash("Run"));
}

}  // namespace
