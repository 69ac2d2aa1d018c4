// The race's models: every one is drawable, registered by its name, and the cars have the shape
// and tinting the race relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/MeshLibrary.h"
#include "race/looks/Models.h"
#include "tests/engine/render/MeshChecks.h"

namespace {

using engine::Mesh;
using engine::MeshLibrary;
using engine::MeshVertex;

struct Model {
    const char* name;
    Mesh (*build)();
};
const Model kModels[] = {
    {"Car", zk::models::Car},         {"Mecha", zk::models::Mecha},   {"Coin", zk::models::Coin},
    {"ItemBox", zk::models::ItemBox}, {"Shell", zk::models::Shell},   {"Missile", zk::models::Missile},
    {"Banana", zk::models::Banana},   {"Mine", zk::models::Mine},     {"Egg", zk::models::Egg},
    {"SpeedPad", zk::models::SpeedPad}, {"Tree", zk::models::Tree},   {"Rock", zk::models::Rock},
    {"Building", zk::models::Building},
};

TEST(RaceModels, EveryModelIsRegisteredByItsNameAndBuildsAValidMesh) {
    zk::RegisterRaceModels();
    MeshLibrary& library = MeshLibrary::Global();
    std::vector<std::string> names;
    for (const Model& m : kModels) {
        names.emplace_back(m.name);
        const Mesh* registered = library.Find(m.name);
        ASSERT_NE(registered, nullptr) << m.name;
        EXPECT_EQ(engine::test::MeshProblem(*registered), "") << m.name;
        // The name gives that model, not another.
        const Mesh built = m.build();
        ASSERT_EQ(registered->vertices.size(), built.vertices.size()) << m.name;
        EXPECT_EQ(registered->indices, built.indices) << m.name;
        EXPECT_EQ(registered->Bounds(), built.Bounds()) << m.name;
    }
    EXPECT_EQ(zk::models::Names(), names);
    // The plain solids stay beside them, and nothing else is made up.
    for (const char* solid : {"Box", "Cylinder", "Cone", "Sphere", "Plane"}) EXPECT_TRUE(library.Has(solid)) << solid;
    EXPECT_FALSE(library.Has("Spaceship"));
}

TEST(RaceModels, CarsStandOnTheGroundFacingForwardAndTheMechaIsBigger) {
    auto [carLo, carHi] = zk::models::Car().Bounds();
    auto [mechaLo, mechaHi] = zk::models::Mecha().Bounds();
    EXPECT_NEAR(carLo.y, 0.0f, 0.01f);
    EXPECT_GT(carHi.z - carLo.z, carHi.x - carLo.x);  // longer than wide: faces along z
    EXPECT_GT(mechaHi.y - mechaLo.y, (carHi.y - carLo.y) * 1.3f);
    EXPECT_GT(mechaHi.x - mechaLo.x, carHi.x - carLo.x);
    bool tinted = false, plain = false;
    for (const MeshVertex& v : zk::models::Car().vertices) (v.colour.a ? tinted : plain) = true;
    EXPECT_TRUE(tinted && plain);  // a body that takes the hero's colour, tyres that do not
}

}  // namespace
