/*
 * Picks a sample, mesh kind, side, offset, yaw, scale and tint at random for each prop, then
 * places it beside the track and appends it to one merged mesh. The neighbouring sample gives the
 * track's direction. All draws come from one generator, so their order is part of the result.
 */
#include "engine/render/Scenery.h"

#include <map>
#include <random>

namespace engine {

Mesh ScatterProps(const std::vector<Vec3>& samples, const ScatterOptions& options, MeshLibrary& library) {
    Mesh out;
    if (samples.size() < 2 || options.kinds.empty() || options.count <= 0) return out;
    std::map<std::string, const Mesh*> built;
    for (const std::string& kind : options.kinds)
        if (!built.count(kind)) built[kind] = library.Find(kind);
    std::mt19937_64 rng(options.seed);
    auto uniform = [&rng](float a, float b) { return std::uniform_real_distribution<float>(a, std::max(a, b))(rng); };
    std::uniform_int_distribution<std::size_t> pickSample(0, samples.size() - 1);
    std::uniform_int_distribution<std::size_t> pickKind(0, options.kinds.size() - 1);
    for (int i = 0; i < options.count; ++i) {
        std::size_t s = pickSample(rng);
        const std::string& kind = options.kinds[pickKind(rng)];
        float side = uniform(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f;
        float offset = uniform(options.minOffset, options.maxOffset);
        float yaw = uniform(0.0f, 360.0f), scale = uniform(options.minScale, options.maxScale);
        float v = options.tintVariance;
        Color tint{1.0f - uniform(0.0f, v), 1.0f - uniform(0.0f, v), 1.0f - uniform(0.0f, v), 1.0f};
        const Mesh* mesh = built[kind];
        // Skipped only after all the draws, so a kind the library lacks does not change the props
        // that follow.
        if (!mesh) continue;
        const Vec3& p = samples[s];
        // The last sample has no successor, so it takes its predecessor and the subtraction is
        // flipped: with two samples, s = 1 still gives samples[1] - samples[0].
        const Vec3& q = samples[s + 1 < samples.size() ? s + 1 : s - 1];
        Vec3 along = s + 1 < samples.size() ? q - p : p - q;
        along.y = 0.0f;
        // Samples that coincide on the ground plane leave no direction to normalize.
        if (glm::length(along) < 1e-6f) along = Vec3(0, 0, 1);
        Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), glm::normalize(along)));
        Mat4 pose = glm::translate(Mat4(1.0f), p + right * (side * offset));
        pose = glm::rotate(pose, glm::radians(yaw), Vec3(0, 1, 0));
        pose = glm::scale(pose, Vec3(scale));
        out.AppendTinted(*mesh, pose, tint);
    }
    return out;
}

}  // namespace engine
