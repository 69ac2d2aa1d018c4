#pragma once
// The race track: the closed centre line smoothed from the road table's control points, its
// cumulative length table, and the one query every moving thing uses: the point at a distance
// along the track, shifted sideways.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SingleInstance.h"
#include "engine/core/Math.h"

namespace zk {

class RoadPathManager : public engine::SingleInstance<RoadPathManager> {
public:
    bool isTest = false;
    int curLevel = 0;
    std::vector<engine::Vec3> smoothPointList;
    std::vector<engine::Vec3> origPointList;
    std::vector<engine::Vec3> origPointArray;
    std::vector<float> pointLenInPath;
    float pathLen = 0.0f;
    int pathId = 0;
    int wujinPathId = 1;
    std::string pathModelName;
    std::string sceneName;
    engine::Handle<engine::GameObject> roadModel;
    engine::Handle<engine::GameObject> sceneModel;
    bool isShowDebugLine = true;
    bool isRefresh = false;
    // Loading the road and scenery models; a headless race without art can switch it off.
    bool loadModels = true;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Chooses the path for this race and builds it. False (with lastError set and logged) when
    // the track cannot carry a race: no row, too few points, or a lap of length 0.
    bool Init();
    // Builds the track from control points (the closing copy is added here).
    bool BuildPath(const std::vector<engine::Vec3>& controlPoints);
    bool IsValid() const { return pathLen > 0.0f && smoothPointList.size() >= 2; }
    const std::string& lastError() const { return lastError_; }

    engine::Vec3 GetPointByLen(float len, float offset) const;
    // The centre-line point and the shifted point at one distance, found with one search.
    void GetPointsByLen(float len, float offset, engine::Vec3& centre, engine::Vec3& shifted) const;
    engine::Vec3 GetPointByPercent(float percent) const;
    void CalPahtLen();
    static std::vector<engine::Vec3> GetSmoothPath(const std::vector<engine::Vec3>& points);

    void LoadPathModel(const std::string& modelName);
    void LoadSceneModel(const std::string& sceneModelName);
    void DestoryResource();

private:
    bool Fail(std::string message);
    engine::Vec3 LateralAt(int i) const { return lateral_[static_cast<std::size_t>(i)]; }
    void BuildLaterals();
    // The segment a distance falls in (sample index lo) and the point along it; false without a path.
    bool Locate(float len, int& lo, engine::Vec3& centre) const;
    // The last of lengths[lo..hi) at or before len, given lengths[lo] <= len < lengths[hi] (or
    // hi the last sample).
    static int Search(const float* lengths, float len, int lo, int hi);
    // A distance past one lap brought back into (0, pathLen].
    float WrapLap(float len) const;
    void BuildLengthIndex();

    std::string lastError_;
    // Lengths split into equal buckets, a few per sample, each naming the last sample at or
    // before its start, so a query steps over one sample at most instead of searching the table.
    std::vector<int> bucketFirst_;
    // Left-pointing unit vector of each segment (a zero-length one borrows the next real one).
    std::vector<engine::Vec3> lateral_;
    static constexpr int kBucketsPerSample = 4;
    float bucketLen_ = 0.0f;
    float bucketScale_ = 0.0f;  // buckets per unit of length; only a first guess, checked after
};

// In the header so that the callers that ask every step (each car twice) inline the lookup.
inline float RoadPathManager::WrapLap(float len) const {
    // fmod's result, reached by subtractions that are exact (Sterbenz) within the first four laps.
    const float twoLaps = 2.0f * pathLen;
    float wrapped;
    if (len < twoLaps) {
        wrapped = len - pathLen;
    } else if (len < 2.0f * twoLaps) {
        wrapped = len - twoLaps;
        if (wrapped >= pathLen) wrapped -= pathLen;
    } else {
        wrapped = std::fmod(len, pathLen);
    }
    return wrapped == 0.0f ? pathLen : wrapped;
}

inline int RoadPathManager::Search(const float* lengths, float len, int lo, int hi) {
    while (hi - lo >= 2) {
        const int mid = (lo + hi) / 2;
        if (len < lengths[mid])
            hi = mid;
        else
            lo = mid;
    }
    return lo;
}

inline bool RoadPathManager::Locate(float len, int& lo, engine::Vec3& centre) const {
    const int m = static_cast<int>(smoothPointList.size());
    if (m == 0 || pointLenInPath.size() != smoothPointList.size()) {
        lo = -1;
        centre = engine::Vec3(0.0f);
        return false;
    }
    if (m < 2 || !(pathLen > 0.0f) || bucketFirst_.empty()) {
        lo = -1;
        centre = smoothPointList.front();
        return false;
    }
    // A value exactly one lap stays as it is, as repeated subtraction would leave it.
    if (len > pathLen) len = WrapLap(len);
    const float* lengths = pointLenInPath.data();
    // lo ends on the last sample at or before len, at most the second last.
    if (len > 0.0f) {
        const int buckets = static_cast<int>(bucketFirst_.size()) - 1;
        const int b = std::min(static_cast<int>(len * bucketScale_), buckets - 1);
        lo = bucketFirst_[static_cast<std::size_t>(b)];
        if (lengths[lo] > len) {
            // Float rounding in the bucket number can land a bucket late: search below it.
            lo = Search(lengths, len, 0, lo);
        } else {
            // Buckets are a few times finer than samples, so this is most often one look.
            while (lo < m - 2 && lengths[lo + 1] <= len) ++lo;
        }
    } else {
        lo = Search(lengths, len, 0, m - 1);
    }
    const int j = lo + 1;
    const float span = lengths[j] - lengths[lo];
    float t = span > 0.0f ? (len - lengths[lo]) / span : 0.0f;
    t = glm::clamp(t, 0.0f, 1.0f);
    centre = glm::mix(smoothPointList[static_cast<std::size_t>(lo)], smoothPointList[static_cast<std::size_t>(j)], t);
    return true;
}

inline void RoadPathManager::GetPointsByLen(float len, float offset, engine::Vec3& centre, engine::Vec3& shifted) const {
    int lo = 0;
    const bool found = Locate(len, lo, centre);
    shifted = found && offset != 0.0f ? centre + LateralAt(lo) * offset : centre;
}

}  // namespace zk
