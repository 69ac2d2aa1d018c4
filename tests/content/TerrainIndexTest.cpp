// The land's height field looks up the nearest stretch of track through a grid of segments; on
// every shipped track it must give exactly what a walk over every segment gives.
#include <random>
#include <set>

#include "race/Terrain.h"
#include "tables/GameLevelData.h"
#include "tables/RoadData.h"
#include "tables/WuJingScenepathData.h"
#include "tests/content/ContentCheck.h"
#include "tests/content/TrackGeometry.h"

namespace {

using engine::Vec3;

class TerrainIndex : public zk::content::ShippedContent {
protected:
    std::set<int> Roads() {
        std::set<int> roads;
        const zk::GameLevelData& levels = zk::GameLevelData::Instance();
        for (int level : zk::content::Ids(levels.GetDataRow()))
            if (auto id = engine::ParseInt(levels.GetRoadPointID(level))) roads.insert(*id);
        const zk::WuJingScenepathData& endless = zk::WuJingScenepathData::Instance();
        for (int row : zk::content::Ids(endless.GetDataRow())) roads.insert(endless.GetPathID(row));
        return roads;
    }

    // Both queries at one spot: the distance and the track height must be the same floats.
    static void ExpectSame(const zk::Terrain& land, float x, float z, int road) {
        float indexedHeight = 0.0f, scannedHeight = 0.0f;
        const float indexed = land.DistanceToTrack(x, z, &indexedHeight);
        const float scanned = land.ScanDistanceToTrack(x, z, &scannedHeight);
        ASSERT_EQ(indexed, scanned) << "road " << road << " at " << x << ", " << z;
        ASSERT_EQ(indexedHeight, scannedHeight) << "road " << road << " at " << x << ", " << z;
    }
};

TEST_F(TerrainIndex, EveryTrackGivesTheScannedHeightsAtEveryVertexAndBeyondTheLand) {
    const zk::RoadData& roads = zk::RoadData::Instance();
    ASSERT_FALSE(Roads().empty());
    std::mt19937 rng(11);
    for (int road : Roads()) {
        const std::vector<Vec3> samples = zk::content::SmoothClosedTrack(roads.GetPointList(road));
        const zk::Terrain land(samples, zk::TerrainOptions{});
        ASSERT_FALSE(land.Empty()) << road;
        const engine::Mesh mesh = land.BuildMesh();
        // Every vertex of the height field (the last four are the flat outer plain).
        for (std::size_t i = 0; i + 4 < mesh.vertices.size(); i += 3) {
            ExpectSame(land, mesh.vertices[i].position.x, mesh.vertices[i].position.z, road);
            if (HasFatalFailure()) return;
        }
        // On the centre line itself, and far outside the land, where the grid is clamped.
        const auto [lo, hi] = mesh.Bounds();
        std::uniform_real_distribution<float> fx(lo.x - 2000.0f, hi.x + 2000.0f), fz(lo.z - 2000.0f, hi.z + 2000.0f);
        for (int n = 0; n < 200; ++n) {
            ExpectSame(land, fx(rng), fz(rng), road);
            const Vec3& on = samples[static_cast<std::size_t>(n * 37) % samples.size()];
            ExpectSame(land, on.x, on.z, road);
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
