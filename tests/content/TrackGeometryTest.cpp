#include <set>

#include "engine/core/Log.h"
#include "tables/GameLevelData.h"
#include "tables/RoadData.h"
#include "tables/WuJingScenepathData.h"
#include "tests/content/ContentCheck.h"
#include "tests/content/TrackGeometry.h"

namespace {

using zk::content::MeasureTrack;

// What a track must offer the race: laps long enough for the item groups and a three-lap race,
// bends a car at top speed can follow, and no part of the road running into another.
constexpr float kMinLapLength = 1500.0f;
constexpr float kMinBendRadius = 30.0f;
constexpr float kMinClearance = 60.0f;    // between parts of the lap more than 200 units apart
constexpr float kMinSpacing = 2.0f;       // control points: close ones make kinks
constexpr float kMaxSpacing = 20.0f;      // far ones let the spline bulge
constexpr float kMaxGrade = 0.05f;

class TrackGeometry : public zk::content::ShippedContent {
protected:
    // Every road row a race can take: the levels' and the endless tracks'.
    std::set<int> RoadsInUse() {
        std::set<int> roads;
        const zk::GameLevelData& levels = zk::GameLevelData::Instance();
        for (int level : zk::content::Ids(levels.GetDataRow())) {
            if (auto id = engine::ParseInt(levels.GetRoadPointID(level))) roads.insert(*id);
        }
        const zk::WuJingScenepathData& endless = zk::WuJingScenepathData::Instance();
        for (int row : zk::content::Ids(endless.GetDataRow())) roads.insert(endless.GetPathID(row));
        return roads;
    }
};

TEST_F(TrackGeometry, EveryTrackInUseIsRaceable) {
    const zk::RoadData& roads = zk::RoadData::Instance();
    ASSERT_TRUE(zk::RoadData::IsTableLoaded());
    for (int road : RoadsInUse()) {
        const std::vector<engine::Vec3> points = roads.GetPointList(road);
        if (points.size() < 3) {
            Problem("RoadData", road, "Content", std::to_string(points.size()) + " control points, need 3 or more");
            continue;
        }
        const zk::content::TrackFigures f = MeasureTrack(points);
        auto check = [&](bool ok, const std::string& what) {
            if (!ok) Problem("RoadData", road, "Content", what);
        };
        check(f.lapLength >= kMinLapLength, "lap " + std::to_string(f.lapLength) + " is shorter than " +
                                                std::to_string(kMinLapLength));
        check(f.tightestRadius >= kMinBendRadius, "tightest bend radius " + std::to_string(f.tightestRadius));
        check(!f.selfCrossing, "the centre line crosses itself");
        check(f.closestApproach >= kMinClearance, "two parts of the lap come within " +
                                                      std::to_string(f.closestApproach) + " units");
        check(f.minSpacing >= kMinSpacing && f.maxSpacing <= kMaxSpacing,
              "control point spacing " + std::to_string(f.minSpacing) + " .. " + std::to_string(f.maxSpacing));
        check(f.maxGrade <= kMaxGrade, "slope " + std::to_string(f.maxGrade * 100) + " %");
    }
    ExpectNoProblems();
}

TEST(TrackGeometryHelpers, SmoothingMatchesTheRaceSampling) {
    // K control points give 100 × (K + 1) + 1 samples, starting and ending on the first point.
    const std::vector<engine::Vec3> square{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
    const auto line = zk::content::SmoothClosedTrack(square);
    ASSERT_EQ(line.size(), 501u);
    EXPECT_EQ(line.front(), square[0]);
    EXPECT_LT(engine::Distance(line.back(), square[0]), 1e-3f);
}

TEST(TrackGeometryHelpers, MeasuresKnownShapes) {
    // A circle of radius 100 from 63 points about 10 apart.
    std::vector<engine::Vec3> circle;
    for (int i = 0; i < 63; ++i) {
        const float a = 6.2831853f * i / 63;
        circle.emplace_back(100 * std::cos(a), 0, 100 * std::sin(a));
    }
    const auto f = MeasureTrack(circle);
    EXPECT_NEAR(f.lapLength, 628.3f, 1.0f);
    EXPECT_NEAR(f.tightestRadius, 100.0f, 2.0f);
    EXPECT_FALSE(f.selfCrossing);
    EXPECT_NEAR(f.closestApproach, 2 * 100 * std::sin(1.0f), 20.0f);  // chord of a 200-unit arc

    // A figure of eight crosses itself.
    std::vector<engine::Vec3> eight;
    for (int i = 0; i < 120; ++i) {
        const float a = 6.2831853f * i / 120;
        eight.emplace_back(200 * std::sin(a), 0, 100 * std::sin(2 * a));
    }
    EXPECT_TRUE(MeasureTrack(eight).selfCrossing);
}

}  // namespace
