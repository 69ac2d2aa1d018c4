/*
 * Tests a component singleton that belongs to the active scene. Instance() returns a component
 * already there or creates a holder object for one, and must not hand out one whose scene or owner
 * is gone. Each test has its own Runtime and loads an empty scene before asking.
 */
#include "foundation/MonoSingletonBase.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace {

class Board : public zk::MonoSingletonBase<Board> {
public:
    void Init() override { ++inits; }
    int inits = 0;
};

class MonoSingletonBaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::SceneManager::RegisterBuilder("SceneA", [](engine::Scene&) {});
        engine::SceneManager::RegisterBuilder("SceneB", [](engine::Scene&) {});
    }
    engine::Runtime runtime_;
};

TEST_F(MonoSingletonBaseTest, CreatesAHolderWhenNoneExists) {
    ASSERT_TRUE(runtime_.scenes().LoadScene("SceneA"));
    Board& board = Board::Instance();
    EXPECT_EQ(board.gameObject()->name(), "(Singleton)Board");
    EXPECT_EQ(&Board::Instance(), &board);
}

TEST_F(MonoSingletonBaseTest, FindsOneAlreadyInTheScene) {
    ASSERT_TRUE(runtime_.scenes().LoadScene("SceneA"));
    engine::GameObject* owner = engine::GameObject::Create("Placed");
    Board* placed = owner->AddComponent<Board>();
    EXPECT_EQ(&Board::Instance(), placed);
}

TEST_F(MonoSingletonBaseTest, AfterLeavingTheSceneGivesAFreshOne) {
    ASSERT_TRUE(runtime_.scenes().LoadScene("SceneA"));
    Board& first = Board::Instance();
    // Marks the first board. A new one starts at 0, which tells them apart even if the new object
    // lands at the old address.
    first.inits = 5;
    engine::Handle<Board> old(&first);
    ASSERT_TRUE(runtime_.scenes().LoadScene("SceneB"));
    // Runs a frame so that the old scene's objects are gone before the handle is checked.
    runtime_.Step(1.0f / 30.0f);
    EXPECT_FALSE(old) << "the old scene's component should be gone";
    Board& second = Board::Instance();
    EXPECT_EQ(second.inits, 0);
    EXPECT_EQ(second.gameObject()->scene(), runtime_.scenes().ActiveScene());
}

TEST_F(MonoSingletonBaseTest, ADestroyedOwnerIsNotReturnedEvenBeforeItGoes) {
    ASSERT_TRUE(runtime_.scenes().LoadScene("SceneA"));
    Board& first = Board::Instance();
    engine::GameObject::Destroy(first.gameObject());
    // No frame has run since Destroy, so the old board still occupies its address and comparing
    // the two addresses is meaningful.
    EXPECT_NE(&Board::Instance(), &first);
}

}  // namespace
