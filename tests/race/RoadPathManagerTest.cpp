/*
 * Checks how a track is built from control points and then queried by distance. BuildPath closes
 * and smooths the points into smoothPointList and keeps the running length of each sample in
 * pointLenInPath, with the lap length in pathLen; GetPointByLen and GetPointByPercent look
 * positions up in those tables. Several tests compare results bit for bit with a plain reference
 * written in the test, so a faster lookup or smoothing may not change a single rounding. The last
 * group lets Init choose the track from the game tables through RaceSelection, which is shared
 * state that its fixture resets afterwards.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "player/RaceSelection.h"
#include "race/RoadPathManager.h"
#include "tables/WuJingScenepathData.h"
#include "tests/race/RaceTestScene.h"

namespace {

using engine::Vec3;
using race_test::Circle;

// Compares axis by axis, so eps bounds each coordinate and not the distance, and a failure shows
// which axis is off.
void ExpectNear(const Vec3& a, const Vec3& b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Tests that do not call BuildPath themselves query the track that the base fixture has already
// put in road.
class Track : public race_test::RaceWorld {};

TEST_F(Track, SampleCountAndClosedEnds) {
    for (int k : {3, 7, 60}) {
        ASSERT_TRUE(road->BuildPath(Circle(200.0f, k)));
        // One more than was passed in: BuildPath repeats the first point at the end to close the
        // ring.
        EXPECT_EQ(road->origPointList.size(), static_cast<std::size_t>(k + 1)) << k;
        // 100 samples for each stored point, plus the final one. For k = 3 there are 4 stored
        // points and 401 samples.
        EXPECT_EQ(road->smoothPointList.size(), static_cast<std::size_t>(100 * (k + 1) + 1)) << k;
        EXPECT_EQ(road->pointLenInPath.size(), road->smoothPointList.size()) << k;
        ExpectNear(road->smoothPointList.front(), Circle(200.0f, k)[0], 1e-3f, "first sample");
        ExpectNear(road->smoothPointList.back(), Circle(200.0f, k)[0], 1e-3f, "last sample");
        EXPECT_EQ(road->pointLenInPath.front(), 0.0f);
        EXPECT_FLOAT_EQ(road->pathLen, road->pointLenInPath.back());
        // Finding a sample by length relies on this table never decreasing. Equal neighbours are
        // allowed, since repeated points can produce them.
        for (std::size_t i = 1; i < road->pointLenInPath.size(); ++i)
            ASSERT_GE(road->pointLenInPath[i], road->pointLenInPath[i - 1]) << k << " at " << i;
    }
}

TEST_F(Track, WrapsWholeLaps) {
    const float lap = road->pathLen;
    // The last distance lies one unit before the seam, where a wrap that is slightly off would
    // land on the wrong side of the start.
    for (float d : {5.0f, 123.4f, lap - 1.0f}) {
        // The tolerance is wider than elsewhere because adding whole laps to d rounds away some of
        // its low bits before the lookup sees it.
        ExpectNear(road->GetPointByLen(lap + d, 0.0f), road->GetPointByLen(d, 0.0f), 0.05f, "one lap on");
        ExpectNear(road->GetPointByLen(3.0f * lap + d, 2.0f), road->GetPointByLen(d, 2.0f), 0.05f, "three laps on");
    }
    ExpectNear(road->GetPointByLen(lap, 0.0f), road->smoothPointList.front(), 1e-3f, "a full lap is the start");
    // Negative distances do not wrap backwards: -40 gives the start, not the point 40 units before
    // the finish.
    ExpectNear(road->GetPointByLen(-40.0f, 0.0f), road->smoothPointList.front(), 1e-6f, "negative is the start");
}

// Laps two to four wrap by subtraction and later laps by remainder; all must land where the
// remainder of the distance by the lap lands, to the bit, on either side of the lap marks.
TEST_F(Track, WrappedDistancesLandExactlyWhereTheRemainderDoes) {
    const float lap = road->pathLen;
    // nextafter gives the float directly below or above a lap mark, the places where subtracting
    // laps and taking a remainder could disagree by one lap.
    for (float len : {std::nextafter(lap, 1e9f), lap + 0.37f, std::nextafter(2.0f * lap, 0.0f), 2.0f * lap,
                      std::nextafter(2.0f * lap, 1e9f), 2.5f * lap, std::nextafter(3.0f * lap, 0.0f), 3.0f * lap,
                      std::nextafter(3.0f * lap, 1e9f), 3.5f * lap, std::nextafter(4.0f * lap, 0.0f), 4.0f * lap,
                      std::nextafter(4.0f * lap, 1e9f), 5.5f * lap}) {
        // The expected distance is the remainder of the rounded float itself, since 3 * lap may
        // not be an exact multiple. With a lap of 1000, 2500 would become 500.
        float wrapped = std::fmod(len, lap);
        // An exact multiple leaves 0, which stands for the end of the lap and not its start: with
        // a lap of 1000, 2000 becomes 1000.
        if (wrapped == 0.0f) wrapped = lap;
        // The sideways offset brings the direction of travel into the comparison as well as the
        // position.
        const Vec3 got = road->GetPointByLen(len, 1.5f);
        const Vec3 want = road->GetPointByLen(wrapped, 1.5f);
        EXPECT_EQ(got, want) << "length " << len << " (lap " << lap << ")";
    }
}

TEST_F(Track, OffsetLiesToTheLeftAtTheSameHeight) {
    ASSERT_TRUE(road->BuildPath(Circle(150.0f, 24, 7.5f)));
    for (float d : {0.0f, 50.0f, 333.0f, road->pathLen * 0.9f}) {
        const Vec3 centre = road->GetPointByLen(d, 0.0f);
        const Vec3 shifted = road->GetPointByLen(d, 3.0f);
        // Half a unit further on is close enough for the chord to stand in for the direction of
        // travel.
        const Vec3 ahead = road->GetPointByLen(d + 0.5f, 0.0f);
        const Vec3 travel = glm::normalize(ahead - centre);
        // x right, z forward, y up: facing +z the left hand is -x, i.e. travel x up.
        const Vec3 left = glm::normalize(glm::cross(travel, Vec3(0, 1, 0)));
        EXPECT_NEAR(shifted.y, centre.y, 1e-4f) << d;
        EXPECT_NEAR(glm::length(shifted - centre), 3.0f, 1e-3f) << d;
        // A perfect match would give 3. The margin of 0.01 allows for the slight turn of the
        // chord, and an offset to the right would come out near -3.
        EXPECT_GT(glm::dot(shifted - centre, left), 2.99f) << d;
    }
}

TEST_F(Track, ExactSampleLengthReturnsThatSample) {
    // An early sample, one in the middle and the last but one: at a sample's own length the blend
    // between neighbours has to give that sample.
    for (std::size_t i : {std::size_t{1}, std::size_t{250}, road->smoothPointList.size() - 2}) {
        const Vec3 p = road->GetPointByLen(road->pointLenInPath[i], 0.0f);
        ExpectNear(p, road->smoothPointList[i], 1e-4f, "sample " + std::to_string(i));
    }
}

TEST_F(Track, PercentIsCappedAtOne) {
    ExpectNear(road->GetPointByPercent(1.5f), road->GetPointByPercent(1.0f), 1e-5f, "1.5 and 1");
    ExpectNear(road->GetPointByPercent(0.5f), road->GetPointByLen(0.5f * road->pathLen, 0.0f), 1e-5f, "half");
}

// A lap of length 0 would make the lap wrap spin for ever; it must be refused, and queries must
// still answer.
TEST_F(Track, DegenerateTracksAreRefusedAndQueriesStayFinite) {
    struct Case {
        const char* what;
        std::vector<Vec3> points;
        const char* message;
    };
    // No points and no length are refused with different messages. Three equal points show that
    // the number of points alone does not decide it.
    const Case cases[] = {
        {"no points", {}, "has no path"},
        {"one point", {Vec3(4, 0, 4)}, "length 0"},
        {"all points equal", {Vec3(1, 2, 3), Vec3(1, 2, 3), Vec3(1, 2, 3)}, "length 0"},
    };
    for (const Case& c : cases) {
        // The capture is renewed for each case, so a message found in the log belongs to the build
        // just refused.
        engine::LogCapture log;
        EXPECT_FALSE(road->BuildPath(c.points)) << c.what;
        EXPECT_FALSE(road->IsValid()) << c.what;
        EXPECT_NE(road->lastError().find(c.message), std::string::npos) << c.what << ": " << road->lastError();
        EXPECT_TRUE(log.Contains(c.message)) << c.what;
        // The offset of 3 also forces a sideways direction to be worked out, although a refused
        // track has none to offer; the answer still has to be finite.
        for (float d : {0.0f, 10.0f, 1e6f}) {
            const Vec3 p = road->GetPointByLen(d, 3.0f);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.what << " at " << d;
        }
    }
}

TEST_F(Track, RepeatedControlPointGivesNoNaN) {
    std::vector<Vec3> points = Circle(100.0f, 12);
    // The inserted value refers into the same vector, which std::vector::insert handles for a
    // single element.
    points.insert(points.begin() + 5, points[5]);  // a zero-length section
    ASSERT_TRUE(road->BuildPath(points));
    for (std::size_t i = 0; i < road->pointLenInPath.size(); i += 7) {
        const Vec3 p = road->GetPointByLen(road->pointLenInPath[i], -4.0f);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << "sample " << i;
        // A sideways direction of length 0 would leave the point on the sample, at distance 0
        // instead of 4, so this catches a lost direction as well as NaN.
        EXPECT_NEAR(glm::length(p - road->smoothPointList[i]), 4.0f, 1e-3f) << "sample " << i;
    }
}

// The length index must find the same sample as a plain scan of the length table, bit for bit,
// on a track whose samples are very unevenly spaced (close control points, a repeated one) and
// at the lengths where rounding bites: each sample's own length and its neighbouring floats.
TEST_F(Track, IndexedLookupMatchesAPlainScanEverywhere) {
    std::vector<Vec3> points = Circle(150.0f, 24);
    // The indices in these three inserts refer to the vector as it has grown so far. They add an
    // exact duplicate, a point 2 percent of the way to its neighbour and one halfway, so sections
    // of very different length lie close together.
    points.insert(points.begin() + 3, points[3]);
    points.insert(points.begin() + 10, points[9] + 0.02f * (points[10] - points[9]));
    points.insert(points.begin() + 17, points[16] + 0.5f * (points[17] - points[16]));
    ASSERT_TRUE(road->BuildPath(points));
    const std::vector<float>& lengths = road->pointLenInPath;
    const std::vector<Vec3>& samples = road->smoothPointList;
    const int m = static_cast<int>(samples.size());
    // The reference lookup. It moves on while the next sample's length is not beyond len, so a
    // sample's own length selects the section that starts there: with lengths 0, 2, 5, a query of
    // 2 gives lo = 1 and t = 0, and 3.5 gives t = 1.5 / 3 = 0.5. Stopping at m - 2 keeps lo + 1 a
    // valid index at the end of the lap.
    auto scanned = [&](float len) {
        int lo = 0;
        while (lo < m - 2 && lengths[static_cast<std::size_t>(lo) + 1] <= len) ++lo;
        const float span = lengths[static_cast<std::size_t>(lo) + 1] - lengths[static_cast<std::size_t>(lo)];
        // A section without length gets t = 0 instead of a division by zero.
        const float t = glm::clamp(span > 0.0f ? (len - lengths[static_cast<std::size_t>(lo)]) / span : 0.0f, 0.0f, 1.0f);
        return glm::mix(samples[static_cast<std::size_t>(lo)], samples[static_cast<std::size_t>(lo) + 1], t);
    };
    std::vector<float> queries;
    for (float at : lengths) {
        if (at <= 0.0f) continue;
        // Stepping towards pathLen, and not towards infinity, keeps the last sample's upper
        // neighbour at pathLen itself.
        queries.insert(queries.end(), {at, std::nextafter(at, 0.0f), std::nextafter(at, road->pathLen)});
    }
    for (int i = 1; i <= 997; ++i) queries.push_back(road->pathLen * static_cast<float>(i) / 997.0f);
    for (float len : queries) {
        // The division by 997 can round slightly above the lap. Such a query would wrap in
        // GetPointByLen, while the scan does not wrap.
        if (len > road->pathLen) continue;
        const Vec3 got = road->GetPointByLen(len, 0.0f);
        const Vec3 want = scanned(len);
        // Comparing the bytes is stricter than ==, which treats 0 and -0 as equal.
        ASSERT_EQ(std::memcmp(&got, &want, sizeof(Vec3)), 0) << "at length " << len;
    }
}

TEST(TrackSmoothing, FewerThanTwoPointsGiveNothing) {
    EXPECT_TRUE(zk::RoadPathManager::GetSmoothPath({}).empty());
    EXPECT_TRUE(zk::RoadPathManager::GetSmoothPath({Vec3(1, 1, 1)}).empty());
    // An open two-point line is a straight run from one end to the other.
    const auto line = zk::RoadPathManager::GetSmoothPath({Vec3(0, 0, 0), Vec3(0, 0, 10)});
    // Two points at 100 samples each, plus the final one. Sample 100 is then exactly halfway, at z
    // = 5.
    ASSERT_EQ(line.size(), 201u);
    EXPECT_NEAR(line[100].z, 5.0f, 1e-4f);
}

// The smoothed track is the uniform cubic curve through the points, each sample worked out on its
// own; the cars' positions hang on these exact values, so they must not drift by a rounding either.
TEST(TrackSmoothing, EverySampleIsTheCurveFormulaBitForBit) {
    // Works each sample out from scratch, without carrying anything over from the one before, so
    // no rounding can build up along the track.
    auto reference = [](std::vector<Vec3> p) {
        const int n = static_cast<int>(p.size());
        std::vector<Vec3> c(n + 2);
        for (int i = 0; i < n; ++i) c[i + 1] = p[i];
        // The curve needs a neighbour beyond each end. On an open line it is the end point carried
        // on by its last step, so points at z = 0 and 10 get extra ones at -10 and 20.
        c[0] = c[1] + (c[1] - c[2]);
        c[n + 1] = c[n] + (c[n] - c[n - 1]);
        // When first and last point are the same, the neighbours come from across the seam. For A
        // B C A the extra points are C in front and B behind, so the curve runs smoothly through
        // A.
        if (c[1] == c[n]) {
            c[0] = c[n - 1];
            c[n + 1] = c[2];
        }
        std::vector<Vec3> out;
        const int samples = 100 * n, sections = n - 1;
        for (int i = 0; i <= samples; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(samples);
            // At the last sample t is 1 and the floor equals the number of sections, one too many.
            // With 2 sections min turns 2 into 1, and u becomes 1, the end of the last section.
            const int k = std::min(static_cast<int>(std::floor(t * sections)), sections - 1);
            const float u = t * sections - k;
            const Vec3 &a = c[k], &b = c[k + 1], &cc = c[k + 2], &d = c[k + 3];
            // The grouping of these terms is part of the expected result: floating-point sums
            // depend on their order, so an algebraically equal rewrite could change the last bits.
            out.push_back(0.5f * ((-a + 3.0f * b - 3.0f * cc + d) * (u * u * u) +
                                  (2.0f * a - 5.0f * b + 4.0f * cc - d) * (u * u) + (-a + cc) * u + 2.0f * b));
        }
        return out;
    };
    // A fixed seed gives the same points on each run, so a mismatch can be reproduced.
    engine::Random::Seed(11);
    std::vector<Vec3> hilly;
    for (int i = 0; i < 23; ++i)
        hilly.emplace_back(engine::Random::Range(-900.0f, 900.0f), engine::Random::Range(-40.0f, 40.0f),
                           engine::Random::Range(-900.0f, 900.0f));
    std::vector<Vec3> closed = Circle(300.0f, 60, 3.5f);
    // The copy has to be exact, because the closed case is recognised by comparing the two ends
    // with ==.
    closed.push_back(closed.front());
    for (const auto& points : {hilly, closed, std::vector<Vec3>{Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(5, 1, 12)}}) {
        const std::vector<Vec3> expected = reference(points);
        const std::vector<Vec3> got = zk::RoadPathManager::GetSmoothPath(points);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(std::memcmp(&got[i], &expected[i], sizeof(Vec3)), 0)
                << "sample " << i << " of " << got.size() << ": " << got[i].x << " " << expected[i].x;
        }
    }
}

// Sets up a track that reads its route from the tables. The selection source is static and would
// outlive the test, so the destructor replaces it with an empty one.
class TrackFromTables : public ::testing::Test {
protected:
    ~TrackFromTables() override { zk::RaceSelection::SetSource({}); }
    zk::RoadPathManager* Make(zk::RaceSelection selection) {
        // The lambda captures the selection by value, because it is called after Make has
        // returned.
        zk::RaceSelection::SetSource([selection] { return selection; });
        engine::GameObject* go = engine::GameObject::Create("RoadPath");
        // The object stays inactive and the tests call Init themselves, so they can check its
        // result and repeat it.
        go->SetActive(false);
        auto* road = go->AddComponent<zk::RoadPathManager>();
        road->loadModels = false;
        return road;
    }
    engine::Runtime runtime;
};

TEST_F(TrackFromTables, LevelRouteReadsTheLevelsRoad) {
    zk::RoadPathManager* road = Make({101, 1, false});
    ASSERT_TRUE(road->Init()) << road->lastError();
    EXPECT_EQ(road->curLevel, 1);
    EXPECT_GT(road->pathLen, 100.0f);
    EXPECT_FALSE(road->pathModelName.empty());
}

TEST_F(TrackFromTables, UnknownLevelFailsWithItsId) {
    engine::LogCapture log;
    zk::RoadPathManager* road = Make({101, 999, false});
    EXPECT_FALSE(road->Init());
    // The failed id has to appear in the error text, so that a bad selection can be traced from
    // the message.
    EXPECT_NE(road->lastError().find("999"), std::string::npos) << road->lastError();
}

TEST_F(TrackFromTables, EndlessRowIsNeverTheLast) {
    const int rows = zk::WuJingScenepathData::Instance().GetDataRow();
    // The pick runs from 1 to rows - 1, which would be empty with a single row.
    ASSERT_GE(rows, 2);
    zk::RoadPathManager* road = Make({101, 1, true});
    // Forty seeds give the random pick repeated chances to hit the last row, and Init has to work
    // again and again on the same road.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        ASSERT_TRUE(road->Init()) << road->lastError();
        EXPECT_GE(road->wujinPathId, 1) << seed;
        EXPECT_LE(road->wujinPathId, rows - 1) << seed;
        // The path id has to belong to the row that was picked, so the two fields cannot drift
        // apart between calls.
        EXPECT_EQ(road->pathId, zk::WuJingScenepathData::Instance().GetPathID(road->wujinPathId));
    }
}

}  // namespace
