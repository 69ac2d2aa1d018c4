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
    {"Car", zk::models::Car},         {"KartBody", zk::models::KartBody}, {"Wheel", zk::models::Wheel},
    {"Rider", zk::models::Rider},     {"Mecha", zk::models::Mecha},   {"Coin", zk::models::Coin},
    {"ItemBox", zk::models::ItemBox}, {"Shell", zk::models::Shell},   {"Missile", zk::models::Missile},
    {"Banana", zk::models::Banana},   {"Mine", zk::models::Mine},     {"Egg", zk::models::Egg},
    {"SpeedPad", zk::models::SpeedPad}, {"Tree", zk::models::Tree},   {"Rock", zk::models::Rock},
    {"Building", zk::models::Building}, {"CloudBank", zk::models::CloudBank},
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

// A racer's kart is drawn in parts so its wheels can spin and steer on their own nodes: the
// parts must make up the whole kart the traffic cars show.
TEST(RaceModels, TheKartPartsMakeUpTheWholeCar) {
    const Mesh wheel = zk::models::Wheel();
    auto [wheelLo, wheelHi] = wheel.Bounds();
    // Centred on its axle, which runs along x: a spin about x keeps it in place.
    for (int axis : {1, 2}) {
        EXPECT_NEAR(wheelLo[axis], -wheelHi[axis], 0.01f) << axis;
        EXPECT_GT(wheelHi[axis] - wheelLo[axis], (wheelHi.x - wheelLo.x) * 1.5f) << axis;
    }
    const auto& spots = zk::models::KartWheelSpots();
    for (const engine::Vec3& spot : spots) EXPECT_NEAR(spot.y, wheelHi.y, 0.01f) << "the wheels touch the ground";
    EXPECT_LT(spots[0].x, 0.0f);  // front left is on the left (-x) and at the front (+z)
    EXPECT_GT(spots[0].z, spots[2].z);

    const std::size_t parts = zk::models::KartBody().vertices.size() + 4 * wheel.vertices.size();
    const std::size_t whole = zk::models::Car().vertices.size();
    EXPECT_GT(whole, parts);                                            // the driver sits in the whole car
    EXPECT_LT(whole, parts + zk::models::Rider().vertices.size());     // the rider adds cape and arms
    for (const MeshVertex& v : wheel.vertices) EXPECT_EQ(v.colour.a, 0) << "a wheel never takes the hero's colour";
}

}  // namespace
