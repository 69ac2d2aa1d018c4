// The race's tests run as the game does after boot: with the race's models in the mesh library,
// so land dressed with trees and rocks gets them.
#include <gtest/gtest.h>

#include "race/looks/Models.h"

namespace {

class RaceModelsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { zk::RegisterRaceModels(); }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new RaceModelsEnvironment);

}  // namespace
