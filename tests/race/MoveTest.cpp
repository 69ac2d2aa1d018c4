/*
 * Drives a four-tile strip through a real runtime in 0.1 s frames and checks where tiles land once
 * zk::Move recycles them. The fixture parents the tiles before adding the component, and each test
 * then sets direction and speed and steps frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "race/Move.h"

namespace {

class Strip : public ::testing::Test {
protected:
    Strip() {
        engine::GameObject* node = engine::GameObject::Create("Strip");
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* tile = engine::GameObject::Create("Tile" + std::to_string(i));
            tile->transform().SetParent(&node->transform(), false);
            tile->transform().SetLocalPosition(engine::Vec3(10.0f * i, 0, 0));
            tiles.push_back(tile);
        }
        move = node->AddComponent<zk::Move>();
        move->width = 10.0f;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) runtime.Step(0.1f);
    }
    engine::Runtime runtime;
    zk::Move* move = nullptr;
    std::vector<engine::GameObject*> tiles;
};

TEST_F(Strip, MovingLeftRecyclesTheFirstTileFortyFurtherOnceTravelExceedsTheWidth) {
    move->direction = zk::Move::Direction::Left;
    move->speed = 10.0f;
    Run(10);  // travelled 10: not more than the width yet
    EXPECT_FLOAT_EQ(tiles[0]->transform().localPosition().x, 0.0f);
    Run(1);
    // One tile is sent on by the whole strip, 4 tiles x 10 wide, so it goes from 0 to 40.
    EXPECT_FLOAT_EQ(tiles[0]->transform().localPosition().x, 40.0f);
    EXPECT_EQ(move->index, 1);
    EXPECT_FLOAT_EQ(move->nextPosX, 20.0f);
    // Another 40 units is four more widths, so index goes 1, 2, 3, 0, 1 and the first tile gains a
    // second 40.
    Run(40);  // the cycle comes round to the first tile again
    EXPECT_EQ(move->index, 1);
    EXPECT_FLOAT_EQ(tiles[0]->transform().localPosition().x, 80.0f);
}

TEST_F(Strip, MovingRightSendsTilesBackAndAStillStripDoesNothing) {
    Run(5);
    EXPECT_EQ(move->transform().localPosition(), engine::Vec3(0.0f));
    move->speed = 10.0f;  // Right is the default
    Run(11);
    EXPECT_FLOAT_EQ(tiles[0]->transform().localPosition().x, -40.0f);
}

}  // namespace
