// The mesh library: names map to builders, each mesh is built once, a name registered again is
// rebuilt from its new builder, and an unknown name is reported once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Shapes.h"
#include "tests/engine/render/MeshChecks.h"

namespace engine::test {
namespace {

Mesh Cube(float size) { return shapes::Box(Vec3(size), Rgba8{}); }

TEST(MeshLibrary, BuildsEachMeshOnceOnFirstUse) {
    MeshLibrary library;
    int builds = 0;
    library.Register("Crate", [&builds] { ++builds; return Cube(2.0f); });
    EXPECT_TRUE(library.Has("Crate"));
    EXPECT_EQ(builds, 0);
    const Mesh* first = library.Find("Crate");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Bounds()[1], Vec3(1.0f));
    EXPECT_EQ(library.Find("Crate"), first);
    EXPECT_EQ(builds, 1);
}

TEST(MeshLibrary, RegisteringANameAgainReplacesItsMeshButNotItsPlace) {
    MeshLibrary library;
    library.Register("Crate", [] { return Cube(2.0f); });
    library.Register("Barrel", [] { return shapes::Cylinder(0.5f, 1.0f, 8, Rgba8{}); });
    ASSERT_NE(library.Find("Crate"), nullptr);
    library.Register("Crate", [] { return Cube(4.0f); });
    const Mesh* crate = library.Find("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Bounds()[1], Vec3(2.0f));
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Crate", "Barrel"}));
}

TEST(MeshLibrary, AnUnknownNameGivesNothingAndOneLineOncePerName) {
    MeshLibrary library;
    LogCapture log;
    EXPECT_FALSE(library.Has("Spaceship"));
    EXPECT_EQ(log.Lines().size(), 0u);  // asking whether it is there is no error
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(library.Find("Spaceship"), nullptr);
        EXPECT_EQ(library.Find("Hovercraft"), nullptr);
    }
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Count("\"Spaceship\""), 1);
    EXPECT_EQ(log.Count("\"Hovercraft\""), 1);
    // Registered late, it is found from then on.
    library.Register("Spaceship", [] { return Cube(1.0f); });
    EXPECT_NE(library.Find("Spaceship"), nullptr);
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(MeshLibrary, TheGlobalLibraryStartsWithThePlainSolidsWhiteAndTinted) {
    MeshLibrary& library = MeshLibrary::Global();
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Box", "Cylinder", "Cone", "Sphere", "Plane"}));
    for (const std::string& name : library.Names()) {
        const Mesh* mesh = library.Find(name);
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_EQ(MeshProblem(*mesh), "") << name;
        for (const MeshVertex& v : mesh->vertices) ASSERT_EQ(v.colour, (Rgba8{255, 255, 255, 255})) << name;
        // Unit sized: nothing reaches past half a unit from the origin.
        const auto [lo, hi] = mesh->Bounds();
        EXPECT_LE(glm::length(glm::max(-lo, hi)), 0.5f * std::sqrt(3.0f) + 1e-4f) << name;
        EXPECT_NEAR(std::max(hi.x - lo.x, std::max(hi.y - lo.y, hi.z - lo.z)), 1.0f, 1e-4f) << name;
    }
}

}  // namespace
}  // namespace engine::test
