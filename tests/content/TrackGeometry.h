#pragma once
// The race's closed centre line rebuilt from a road row (uniform Catmull-Rom through the control
// points and back to the first, 100 samples per section), and the figures the content check
// holds tracks to.
#include <cmath>
#include <vector>

#include "engine/core/Math.h"

namespace zk::content {

inline std::vector<engine::Vec3> SmoothClosedTrack(std::vector<engine::Vec3> points, int samplesPerSection = 100) {
    if (points.size() < 2) return {};
    points.push_back(points.front());
    const size_t n = points.size();
    std::vector<engine::Vec3> c(n + 2);
    for (size_t i = 0; i < n; ++i) c[i + 1] = points[i];
    c[0] = c[n - 1];      // closed loop: the curve runs smoothly through the start
    c[n + 1] = c[2];
    const int sections = static_cast<int>(n) - 1;
    const int total = samplesPerSection * static_cast<int>(n);
    std::vector<engine::Vec3> samples;
    samples.reserve(static_cast<size_t>(total) + 1);
    for (int i = 0; i <= total; ++i) {
        const double t = static_cast<double>(i) / total;
        const int k = std::min(static_cast<int>(std::floor(t * sections)), sections - 1);
        const float u = static_cast<float>(t * sections - k);
        const engine::Vec3 a = c[k], b = c[k + 1], cc = c[k + 2], d = c[k + 3];
        samples.push_back(0.5f * ((-a + 3.0f * b - 3.0f * cc + d) * (u * u * u) +
                                  (2.0f * a - 5.0f * b + 4.0f * cc - d) * (u * u) + (-a + cc) * u + 2.0f * b));
    }
    return samples;
}

inline float HorizontalDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

struct TrackFigures {
    float lapLength = 0;
    float tightestRadius = 0;     // horizontal, over stretches of about `radiusSpan` units
    float minSpacing = 0, maxSpacing = 0;   // between consecutive control points, closing pair included
    float maxGrade = 0;           // |dy| / horizontal run between consecutive control points
    float closestApproach = 0;    // horizontal, between parts more than `apartAlong` units apart along the lap
    bool selfCrossing = false;
};

// Points about `step` units apart along a closed centre line whose last sample repeats its first;
// the result does not repeat the first point.
inline std::vector<engine::Vec3> ResampleByLength(const std::vector<engine::Vec3>& line, float step) {
    std::vector<engine::Vec3> out;
    if (line.size() < 2) return out;
    out.push_back(line.front());
    float carried = 0;
    for (size_t i = 1; i + 1 < line.size(); ++i) {
        carried += engine::Distance(line[i - 1], line[i]);
        if (carried >= step) {
            out.push_back(line[i]);
            carried = 0;
        }
    }
    // A last stretch much shorter than a step would make a tiny, noisy triangle at the start.
    if (out.size() > 2 && engine::Distance(out.back(), line.back()) < step * 0.5f) out.pop_back();
    return out;
}

inline bool SegmentsCross(const engine::Vec3& p1, const engine::Vec3& p2, const engine::Vec3& q1, const engine::Vec3& q2) {
    auto cross = [](float ax, float az, float bx, float bz) { return ax * bz - az * bx; };
    const float d1 = cross(p2.x - p1.x, p2.z - p1.z, q1.x - p1.x, q1.z - p1.z);
    const float d2 = cross(p2.x - p1.x, p2.z - p1.z, q2.x - p1.x, q2.z - p1.z);
    const float d3 = cross(q2.x - q1.x, q2.z - q1.z, p1.x - q1.x, p1.z - q1.z);
    const float d4 = cross(q2.x - q1.x, q2.z - q1.z, p2.x - q1.x, p2.z - q1.z);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

inline TrackFigures MeasureTrack(const std::vector<engine::Vec3>& controlPoints, float radiusSpan = 10.0f,
                                 float apartAlong = 200.0f) {
    TrackFigures f;
    const size_t k = controlPoints.size();
    f.minSpacing = 1e30f;
    for (size_t i = 0; i < k; ++i) {
        const engine::Vec3& a = controlPoints[i];
        const engine::Vec3& b = controlPoints[(i + 1) % k];
        const float spacing = engine::Distance(a, b);
        f.minSpacing = std::min(f.minSpacing, spacing);
        f.maxSpacing = std::max(f.maxSpacing, spacing);
        const float run = HorizontalDistance(a, b);
        if (run > 0) f.maxGrade = std::max(f.maxGrade, std::abs(b.y - a.y) / run);
    }

    const std::vector<engine::Vec3> line = SmoothClosedTrack(controlPoints);
    for (size_t i = 1; i < line.size(); ++i) f.lapLength += engine::Distance(line[i - 1], line[i]);

    // Circumradius of three points `radiusSpan` apart along the lap, in the ground plane.
    const std::vector<engine::Vec3> coarse = ResampleByLength(line, radiusSpan);
    const size_t m = coarse.size();
    f.tightestRadius = 1e30f;
    for (size_t i = 0; i < m; ++i) {
        const engine::Vec3& a = coarse[(i + m - 1) % m];
        const engine::Vec3& b = coarse[i];
        const engine::Vec3& c = coarse[(i + 1) % m];
        const float ab = HorizontalDistance(a, b), bc = HorizontalDistance(b, c), ca = HorizontalDistance(c, a);
        const float area2 = std::abs((b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x));
        if (area2 > 1e-6f) f.tightestRadius = std::min(f.tightestRadius, ab * bc * ca / (2.0f * area2));
    }

    f.closestApproach = 1e30f;
    const size_t apartSteps = static_cast<size_t>(apartAlong / radiusSpan);
    for (size_t i = 0; i < m; ++i) {
        for (size_t j = i + 1; j < m; ++j) {
            const size_t along = std::min(j - i, m - (j - i));
            if (along >= 2 && SegmentsCross(coarse[i], coarse[(i + 1) % m], coarse[j], coarse[(j + 1) % m])) f.selfCrossing = true;
            if (along > apartSteps) f.closestApproach = std::min(f.closestApproach, HorizontalDistance(coarse[i], coarse[j]));
        }
    }
    return f;
}

}  // namespace zk::content
