/*
 * Checks the land generated around a track, the props scattered on it and the colours and models
 * chosen for racers, traffic and items. Terrain is built from a sampled centre line and options;
 * HeightAt, BuildMesh and ScatterProps then answer from that one object, so ground, mesh and props
 * can be checked against the same track. Loop and Hairpin supply the centre lines, and distances
 * are measured on the ground plane. The RaceLooks tests need no track and look at plain lookups by
 * id or name.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "race/RaceLooks.h"
#include "race/Terrain.h"

namespace {

using engine::Vec3;
using zk::Terrain;

// A closed centre line, densely sampled as the track smoothing gives it.
std::vector<Vec3> Loop(float radius, float height = 0.0f) {
    std::vector<Vec3> s;
    // The index runs to 2000 inclusive, so the last sample comes back to the first and closes the
    // loop.
    for (int i = 0; i <= 2000; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 2000.0f;
        // The height swings by 2 either way, three times a lap, so a terrain that ignored the
        // track's height would be noticed.
        s.emplace_back(radius * std::cos(a), height + 2.0f * std::sin(3.0f * a), radius * std::sin(a));
    }
    return s;
}

// A hairpin: two straights 60 apart joined by half circles, so a prop set out sideways from
// one straight can land on the other.
std::vector<Vec3> Hairpin() {
    std::vector<Vec3> s;
    for (int i = 0; i <= 400; ++i) s.emplace_back(30.0f, 0.0f, -200.0f + i);
    // Starts at 1, because index 0 would repeat the last point of the straight. The other joins do
    // the same, and the final half circle ends at (30, 0, -200), where the track began.
    for (int i = 1; i <= 100; ++i) {
        const float a = 3.14159265f * i / 100.0f;
        s.emplace_back(30.0f * std::cos(a), 0.0f, 200.0f + 30.0f * std::sin(a));
    }
    for (int i = 1; i <= 400; ++i) s.emplace_back(-30.0f, 0.0f, 200.0f - i);
    for (int i = 1; i <= 100; ++i) {
        const float a = 3.14159265f + 3.14159265f * i / 100.0f;
        s.emplace_back(30.0f * std::cos(a), 0.0f, -200.0f + 30.0f * std::sin(a));
    }
    return s;
}

float Distance2D(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A plain search over the samples, independent of how Terrain measures distance. An empty track
// gives 1e9.
float NearestTrack(const std::vector<Vec3>& track, const Vec3& p) {
    float best = 1e9f;
    for (const Vec3& t : track) best = std::min(best, Distance2D(t, p));
    return best;
}

TEST(Terrain, FewerThanTwoSamplesGiveNoLandAndNoProps) {
    for (const std::vector<Vec3>& samples : {std::vector<Vec3>{}, std::vector<Vec3>{Vec3(1, 2, 3)}}) {
        const Terrain land(samples, {});
        EXPECT_TRUE(land.Empty());
        EXPECT_TRUE(land.BuildMesh().Empty());
        EXPECT_TRUE(land.ScatterProps({}).Empty());
    }
}

TEST(Terrain, LandLiesJustUnderTheRoadAcrossItsWholeWidth) {
    const std::vector<Vec3> track = Loop(300.0f, 5.0f);
    zk::TerrainOptions options;
    const Terrain land(track, options);
    for (std::size_t i = 0; i < track.size(); i += 97) {
        const Vec3& p = track[i];
        // The track circles the origin, so the direction from the origin to a sample, with height
        // left out, points straight across the road.
        const Vec3 outward = glm::normalize(Vec3(p.x, 0, p.z));
        for (float side : {0.0f, options.roadHalfWidth, -options.roadHalfWidth}) {
            const Vec3 q = p + outward * side;
            // Checked at the centre and both edges: the land keeps to the track's height less sink
            // over the full width, so it neither covers the road nor drops away beside it.
            EXPECT_NEAR(land.HeightAt(q.x, q.z), p.y - options.sink, 0.2f) << "sample " << i << " side " << side;
        }
    }
}

TEST(Terrain, HillsRiseAwayFromTheTrackAndSettleAtTheEdgeOfTheLand) {
    const std::vector<Vec3> track = Loop(300.0f);
    zk::TerrainOptions options;
    options.hillHeight = 40.0f;
    const Terrain land(track, options);
    // The three probes lie on the +x axis, where the track passes (300, 0, 0) at height 0, so the
    // differences come from the hills alone.
    const float near = land.HeightAt(300.0f + options.roadHalfWidth + 10.0f, 0.0f);
    const float hills = land.HeightAt(300.0f + 250.0f, 0.0f);
    const float edge = land.HeightAt(300.0f + options.margin, 0.0f);
    EXPECT_GT(hills, near + 5.0f);
    EXPECT_LT(edge, near + 1.0f);
    // The mesh covers the track's bounds and the margin, and its faces look up.
    const engine::Mesh mesh = land.BuildMesh();
    const auto [lo, hi] = mesh.Bounds();
    EXPECT_LE(lo.x, -300.0f - options.margin + 1.0f);
    EXPECT_GE(hi.z, 300.0f + options.margin - 1.0f);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[t]].position, b = mesh.vertices[mesh.indices[t + 1]].position,
                   c = mesh.vertices[mesh.indices[t + 2]].position;
        // The cross product of two edges points up only for one winding. For a = (0,0,0), b =
        // (0,0,1), c = (1,0,0) it is (0,1,0); swapping b and c would turn the face down.
        ASSERT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3;
    }
}

TEST(Terrain, PropsNeverStandOnTheRoadEvenWhereTheTrackDoublesBack) {
    const std::vector<Vec3> track = Hairpin();
    zk::TerrainOptions options;
    options.roadHalfWidth = 21.0f;
    const Terrain land(track, options);
    zk::PropScatter scatter;
    scatter.count = 400;
    scatter.kinds = {"Tree", "Rock", "Building"};
    scatter.minOffset = 2.0f;
    // The straights are 60 apart, so going 40 from one centre line towards the other leaves 20,
    // inside the half width of 21. A prop must therefore be tested against the whole track and not
    // just the part it was placed from.
    scatter.maxOffset = 40.0f;
    const engine::Mesh props = land.ScatterProps(scatter);
    ASSERT_FALSE(props.Empty());
    // Testing the vertices and not the centres also catches a wide prop that stands clear but
    // reaches over the road.
    for (const engine::MeshVertex& v : props.vertices)
        ASSERT_GT(NearestTrack(track, v.position), options.roadHalfWidth)
            << "a prop reaches the road at " << v.position.x << ", " << v.position.z;
}

TEST(Terrain, TheSameSeedGivesTheSameSceneryAndAnotherSeedOther) {
    const std::vector<Vec3> track = Loop(250.0f);
    // The seed goes into both the land and the props, and both meshes are joined, so one
    // comparison covers the two.
    auto scatter = [&](std::uint64_t seed) {
        zk::TerrainOptions options;
        options.seed = seed;
        zk::PropScatter props;
        props.seed = seed;
        const Terrain land(track, options);
        engine::Mesh mesh = land.BuildMesh();
        mesh.Append(land.ScatterProps(props));
        return mesh;
    };
    const engine::Mesh a = scatter(5), b = scatter(5), c = scatter(6);
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    for (std::size_t i = 0; i < a.vertices.size(); ++i) ASSERT_EQ(a.vertices[i].position, b.vertices[i].position) << i;
    bool differs = a.vertices.size() != c.vertices.size();
    // Runs only if the vertex counts agree, which keeps the index valid in both meshes, and stops
    // at the first difference.
    for (std::size_t i = 0; !differs && i < a.vertices.size(); ++i) differs = a.vertices[i].position != c.vertices[i].position;
    EXPECT_TRUE(differs);
}

TEST(Terrain, PropsStandOnTheLandRatherThanAtTheRoadsHeight) {
    // A flat track with tall hills: a prop out among the hills must be lifted onto them.
    const std::vector<Vec3> track = Loop(300.0f);
    zk::TerrainOptions options;
    options.hillHeight = 60.0f;
    options.hillStart = 0.0f;
    options.hillRamp = 20.0f;
    const Terrain land(track, options);
    zk::PropScatter scatter;
    scatter.kinds = {"Rock"};
    scatter.minOffset = 40.0f;
    scatter.maxOffset = 60.0f;
    const engine::Mesh props = land.ScatterProps(scatter);
    ASSERT_FALSE(props.Empty());
    // Bounds()[0] holds the lowest corner, so even the lowest prop has to be lifted.
    EXPECT_GT(props.Bounds()[0].y, 3.0f);  // the track itself is never above 2
}

TEST(Terrain, AnUnknownPropKindIsReportedAndTheOthersStillPlaced) {
    engine::LogCapture log;
    const Terrain land(Loop(200.0f), {});
    zk::PropScatter scatter;
    scatter.kinds = {"Teapot", "Tree"};
    EXPECT_FALSE(land.ScatterProps(scatter).Empty());
    // One message for the unknown kind, however many props are scattered.
    EXPECT_EQ(log.Count("Teapot"), 1);
}

// Sums the differences of red, green and blue and leaves alpha out. Black against white gives 3.
float ColourDistance(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(RaceLooks, EachHeroTypeHasItsOwnColourSharedByAllItsLevels) {
    // An id is the type times 100 plus the level, so 203 is type 2 at level 3. The tint may depend
    // on the type alone.
    for (int type = 1; type <= 5; ++type) {
        for (int level = 2; level <= 5; ++level)
            EXPECT_EQ(zk::HeroTint(type * 100 + level), zk::HeroTint(type * 100 + 1)) << type << level;
        // Starting at type + 1 compares each pair once and skips a type against itself.
        for (int other = type + 1; other <= 5; ++other)
            EXPECT_GT(ColourDistance(zk::HeroTint(type * 100 + 1), zk::HeroTint(other * 100 + 1)), 0.4f)
                << type << " and " << other;
    }
    EXPECT_EQ(zk::HeroTint(0), zk::HeroTint(901));  // unknown types share the neutral colour
}

TEST(RaceLooks, TrafficColoursDifferFromEveryHerosAndFromEachOther) {
    const std::vector<int> ids = {31, 32, 33, 34, 35, 41, 42, 43, 44};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        for (int type = 1; type <= 5; ++type)
            EXPECT_GT(ColourDistance(zk::TrafficTint(ids[i]), zk::HeroTint(type * 100 + 1)), 0.25f)
                << "traffic " << ids[i] << " looks like hero type " << type;
        // These need to differ just somehow, while the distance to the hero colours above has a
        // minimum, so that traffic is not taken for a racer.
        for (std::size_t j = i + 1; j < ids.size(); ++j)
            EXPECT_NE(zk::TrafficTint(ids[i]), zk::TrafficTint(ids[j])) << ids[i] << " and " << ids[j];
    }
}

TEST(RaceLooks, TrackItemsAreKnownByTheirTemplateNameWithAnySuffix) {
    struct Case { const char* name; const char* kind; };
    // Suffixes such as "(12)" or " 3" must not hide the name. An empty kind means that the object
    // gets no model, which also holds for an empty name.
    for (auto [name, kind] : {Case{"CoinSmall", "Coin"}, Case{"CoinBig(12)", "Coin"}, Case{"RandomBox", "ItemBox"},
                              Case{"ShieldBox 3", "ItemBox"}, Case{"SpeedPad", "SpeedPad"}, Case{"ColorEggItem", "Egg"},
                              Case{"BananaPeel", "Banana"}, Case{"RedTurtleShell", "Shell"}, Case{"Mine", "Mine"},
                              Case{"GuideTrigger", ""}, Case{"Hero_Blaze", ""}, Case{"", ""}}) {
        EXPECT_EQ(zk::TrackItemLook(name).kind, kind) << name;
    }
    // Items of the same kind can still differ: the two coins share a model but not a size, and the
    // two shells differ in tint.
    EXPECT_GT(zk::TrackItemLook("CoinBig").scale, zk::TrackItemLook("CoinSmall").scale);
    EXPECT_NE(zk::TrackItemLook("GreenTurtleShell").tint, zk::TrackItemLook("RedTurtleShell").tint);
}

}  // namespace
