#pragma once
// What every mesh handed to the renderer must be: whole triangles over existing vertices, finite
// positions and unit normals (lighting divides by nothing else).
#include <cmath>
#include <string>

#include "engine/render/Mesh.h"

namespace engine::test {

inline bool IndicesValid(const Mesh& m) {
    if (m.indices.size() % 3 != 0) return false;
    for (auto i : m.indices)
        if (i >= m.vertices.size()) return false;
    return true;
}

// Empty when the mesh is drawable, else the first thing wrong with it.
inline std::string MeshProblem(const Mesh& m) {
    if (m.TriangleCount() == 0) return "no triangles";
    if (!IndicesValid(m)) return "an index past the vertices or a broken triangle";
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        const MeshVertex& v = m.vertices[i];
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z))
            return "vertex " + std::to_string(i) + " is not finite";
        if (std::abs(glm::length(v.normal) - 1.0f) > 1e-3f) return "vertex " + std::to_string(i) + " has no unit normal";
    }
    return "";
}

}  // namespace engine::test
