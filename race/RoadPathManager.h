#pragma once
// The race track: the closed centre line smoothed from the road table's control points, its
// cumulative length table, and the one query every moving thing uses: the point at a distance
// along the track, shifted sideways.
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
    // A distance past one lap brought back into (0, pathLen].
    float WrapLap(float len) const;
    void BuildLengthIndex();

    std::string lastError_;
    // Lengths split into equal buckets, about one per sample, each naming the sample range it
    // covers, so a query looks at one or two samples instead of searching the whole table.
    std::vector<int> bucketFirst_;
    // Left-pointing unit vector of each segment (a zero-length one borrows the next real one).
    std::vector<engine::Vec3> lateral_;
    float bucketLen_ = 0.0f;
    float bucketScale_ = 0.0f;  // buckets per unit of length; only a first guess, checked after
};

}  // namespace zk
