// Every game test program starts with the whole game registered, the way the game itself starts:
// templates find every component, scenes find their builders, the folders' hooks are connected.
#include <gtest/gtest.h>

#include "boot/GameBoot.h"

namespace {

class GameWorld : public ::testing::Environment {
public:
    void SetUp() override { zk::GameBoot::RegisterAll(); }
};

[[maybe_unused]] ::testing::Environment* const kGameWorld = ::testing::AddGlobalTestEnvironment(new GameWorld);

}  // namespace
