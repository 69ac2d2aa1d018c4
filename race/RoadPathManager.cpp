/*
 * Turns a road's control points into a closed, smoothed lap that can be looked up by distance.
 * Init picks the road from the current selection, BuildPath closes and smooths it, CalPahtLen
 * measures it, and BuildLengthIndex prepares the bucket table and side vectors. Each stage reads
 * what the one before it left in the members, so they have to run in this order. GetPointByLen and
 * GetPointByPercent then answer from these results.
 */
#include "race/RoadPathManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "player/RaceSelection.h"
#include "tables/GameLevelData.h"
#include "tables/RoadData.h"
#include "tables/WuJingScenepathData.h"

namespace zk {

using engine::Vec3;

void RoadPathManager::Awake() {
    Init();
}

// Always returns false, so a caller can record the error and leave in one statement.
bool RoadPathManager::Fail(std::string message) {
    lastError_ = std::move(message);
    engine::Log::Error(lastError_);
    return false;
}

bool RoadPathManager::Init() {
    lastError_.clear();
    // In test mode the path id and names already set on the component are used as they are.
    if (!isTest) {
        const RaceSelection selection = RaceSelection::Current();
        if (selection.endless) {
            WuJingScenepathData& paths = WuJingScenepathData::Instance();
            // Drawn from the shared generator, so an endless race gets the same road again with
            // the same seed.
            wujinPathId = engine::Random::Range(1, paths.GetDataRow());
            pathModelName = paths.GetPathModelName(wujinPathId);
            pathId = paths.GetPathID(wujinPathId);
            sceneName = paths.GetSceneName(wujinPathId);
        } else {
            curLevel = selection.level;
            GameLevelData& levels = GameLevelData::Instance();
            pathModelName = levels.GetRoadModelName(curLevel);
            const std::string& pointId = levels.GetRoadPointID(curLevel);
            char* end = nullptr;
            const long parsed = std::strtol(pointId.c_str(), &end, 10);
            // The whole text has to be a number: "12" passes, while "12a" stops at the a and
            // fails, as does an empty id.
            if (pointId.empty() || *end != '\0')
                return Fail("RoadPathManager: level " + std::to_string(curLevel) + " has no road point id");
            pathId = static_cast<int>(parsed);
            sceneName = levels.GetSceneType(curLevel);
        }
    }
    const std::vector<Vec3> points = RoadData::Instance().GetPointList(pathId);
    if (!BuildPath(points)) return false;
    // Model nodes are made after the path is known to be good, so a failed Init adds none.
    if (loadModels) {
        LoadPathModel(pathModelName);
        LoadSceneModel(sceneName);
    }
    return true;
}

bool RoadPathManager::BuildPath(const std::vector<Vec3>& controlPoints) {
    BecomeInstance();
    smoothPointList.clear();
    origPointList = controlPoints;
    // Repeating the first point closes the loop: four control points become five, with the last
    // equal to the first. GetSmoothPath recognises a loop by that equality.
    if (!origPointList.empty()) origPointList.push_back(origPointList.front());
    origPointArray = origPointList;
    smoothPointList = GetSmoothPath(origPointList);
    CalPahtLen();
    if (smoothPointList.size() < 2)
        return Fail("RoadPathManager: road " + std::to_string(pathId) + " has no path (" +
                    std::to_string(controlPoints.size()) + " control points)");
    // Written as a negated test so that NaN fails too. The length is then set to 0, so later
    // checks for a positive length also reject it.
    if (!(pathLen > 0.0f) || !std::isfinite(pathLen)) {
        pathLen = 0.0f;
        return Fail("RoadPathManager: road " + std::to_string(pathId) + " has a lap of length 0");
    }
    return true;
}

// Catmull-Rom spline through the points; fewer than two give an empty result.
std::vector<Vec3> RoadPathManager::GetSmoothPath(const std::vector<Vec3>& points) {
    std::vector<Vec3> result;
    const int n = static_cast<int>(points.size());
    if (n < 2) return result;
    // The points are shifted by one to leave room for an extra neighbour at each end, which the
    // first and last sections need.
    std::vector<Vec3> c(n + 2);
    for (int i = 0; i < n; ++i) c[i + 1] = points[i];
    // On an open path the extra neighbours continue the end segments in a straight line.
    c[0] = c[1] + (c[1] - c[2]);
    c[n + 1] = c[n] + (c[n] - c[n - 1]);
    // On a loop they are the real neighbours across the seam, so the road has no kink where the
    // lap starts.
    if (c[1] == c[n]) {
        c[0] = c[n - 1];
        c[n + 1] = c[2];
    }
    // Five points give 500 steps over four sections, so 125 per section, and 501 samples with both
    // ends.
    const int samples = 100 * n;
    const int sections = n - 1;
    result.reserve(samples + 1);
    // The curve's coefficients belong to its section; about a hundred samples share them.
    int section = -1;
    Vec3 cubic(0.0f), square(0.0f), linear(0.0f), constant(0.0f);
    for (int i = 0; i <= samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples);
        int k = static_cast<int>(std::floor(t * sections));
        // At t = 1 the floor gives one section too many. With four sections, k goes from 4 back to
        // 3 and u becomes 1, which lands on the last point.
        if (k > sections - 1) k = sections - 1;
        const float u = t * sections - k;
        if (k != section) {
            section = k;
            const Vec3& a = c[k];
            const Vec3& b = c[k + 1];
            const Vec3& cc = c[k + 2];
            const Vec3& d = c[k + 3];
            // At u = 0 the sum is 0.5 * 2b = b, and at u = 1 it is cc, so the curve passes through
            // every control point.
            cubic = -a + 3.0f * b - 3.0f * cc + d;
            square = 2.0f * a - 5.0f * b + 4.0f * cc - d;
            linear = -a + cc;
            constant = 2.0f * b;
        }
        result.push_back(0.5f * (cubic * (u * u * u) + square * (u * u) + linear * u + constant));
    }
    return result;
}

// Entry i holds the distance from the start to sample i: segments of 3 and 4 give 0, 3, 7 and a
// pathLen of 7. The entries never decrease, which the bucket pass relies on.
void RoadPathManager::CalPahtLen() {
    if (smoothPointList.size() < 2) {
        engine::Log::Warning("no path");
        return;
    }
    pointLenInPath.clear();
    pointLenInPath.reserve(smoothPointList.size());
    pointLenInPath.push_back(0.0f);
    pathLen = 0.0f;
    for (std::size_t i = 1; i < smoothPointList.size(); ++i) {
        pathLen += engine::Distance(smoothPointList[i - 1], smoothPointList[i]);
        pointLenInPath.push_back(pathLen);
    }
    BuildLengthIndex();
}

// A zero-length segment borrows the next real one (round the loop), so offsets never turn NaN.
void RoadPathManager::BuildLaterals() {
    const std::size_t m = smoothPointList.size();
    lateral_.assign(m, Vec3(0.0f));
    if (m < 2) return;
    std::vector<char> real(m - 1, 0);
    std::size_t firstReal = m;
    for (std::size_t i = 0; i + 1 < m; ++i) {
        // The side vector is level and at right angles to the road: heading along +z gives -x. A
        // vertical segment has no side either and is handled like one of zero length.
        const Vec3 side = glm::cross(smoothPointList[i + 1] - smoothPointList[i], Vec3(0, 1, 0));
        const float len = glm::length(side);
        if (len > 1e-6f) {
            lateral_[i] = side / len;
            real[i] = 1;
            if (firstReal == m) firstReal = i;
        }
    }
    // Without a single usable segment the side vectors stay zero, and offsets have no effect.
    if (firstReal == m) return;
    // Walking backwards from the first real side lets segments at the end borrow across the seam.
    // If segments 0 and 2 of 0 to 3 are real, 3 takes the side of 0 and 1 that of 2.
    Vec3 carry = lateral_[firstReal];
    for (std::size_t i = m - 1; i-- > 0;) {
        if (real[i])
            carry = lateral_[i];
        else
            lateral_[i] = carry;
    }
    // The last sample starts no segment, so it shares the side of the one before.
    lateral_[m - 1] = lateral_[m - 2];
}

void RoadPathManager::BuildLengthIndex() {
    bucketFirst_.clear();
    lateral_.clear();
    const int m = static_cast<int>(pointLenInPath.size());
    BuildLaterals();
    if (m < 2 || !(pathLen > 0.0f)) return;
    const int buckets = std::max(1, kBucketsPerSample * m);
    bucketLen_ = pathLen / static_cast<float>(buckets);
    bucketScale_ = static_cast<float>(buckets) / pathLen;
    // One entry more than there are buckets, so the full length of the lap has one too.
    bucketFirst_.resize(static_cast<std::size_t>(buckets) + 1);
    // bucketFirst_[b]: the last segment start at or before the bucket's first length.
    int seg = 0;
    // The segment only moves forward, so one pass fills the table. For sample lengths 0, 3, 7, 9,
    // a bucket starting at 5 gets segment 1, and the bound keeps the last sample from being taken
    // as a segment start.
    for (int b = 0; b <= buckets; ++b) {
        const float at = bucketLen_ * static_cast<float>(b);
        while (seg + 1 < m - 1 && pointLenInPath[seg + 1] <= at) ++seg;
        bucketFirst_[static_cast<std::size_t>(b)] = seg;
    }
}

// The offset moves the point sideways along the side vector of the segment found; an offset of 0
// stays on the centre line.
Vec3 RoadPathManager::GetPointByLen(float len, float offset) const {
    int lo = 0;
    Vec3 point;
    if (Locate(len, lo, point) && offset != 0.0f) point += LateralAt(lo) * offset;
    return point;
}

// Values above 1 stop at the end of the lap: 1.5 gives the same point as 1.
Vec3 RoadPathManager::GetPointByPercent(float percent) const {
    return GetPointByLen(std::min(percent, 1.0f) * pathLen, 0.0f);
}

// The road and scenery models are empty nodes under the manager, named for their template; the
// race's looks dress them from the track.
void RoadPathManager::LoadPathModel(const std::string& modelName) {
    if (modelName.empty()) return;
    engine::GameObject* model = engine::GameObject::Create("Road/" + modelName);
    model->transform().SetParent(&transform(), true);
    roadModel = engine::Handle<engine::GameObject>(model);
}

void RoadPathManager::LoadSceneModel(const std::string& sceneModelName) {
    if (sceneModelName.empty()) return;
    engine::GameObject* model = engine::GameObject::Create("Environment/" + sceneModelName);
    model->transform().SetParent(&transform(), true);
    sceneModel = engine::Handle<engine::GameObject>(model);
}

void RoadPathManager::DestoryResource() {
    if (roadModel) engine::GameObject::Destroy(roadModel.Get());
    if (sceneModel) engine::GameObject::Destroy(sceneModel.Get());
    roadModel.Reset();
    sceneModel.Reset();
}

void RoadPathManager::Update() {
    if (isRefresh) {
        BecomeInstance();
        // One request gives one rebuild; if Init fails, it is not repeated every frame.
        isRefresh = false;
        Init();
        engine::Log::Info("refresh road path");
    }
}

void RoadPathManager::OnDestroy() {
    LeaveInstance();
}

}  // namespace zk
