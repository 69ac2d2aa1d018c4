#pragma once
// Basic procedural solids, centred on the origin (cylinders and cones stand on y = 0 ... height
// centred too), each in one colour. Larger models are assembled from these.
#include "engine/render/Mesh.h"

namespace engine::shapes {

Mesh Box(const Vec3& size, Rgba8 colour);
// Axis along y, centred on the origin.
Mesh Cylinder(float radius, float height, int segments, Rgba8 colour);
// Axis along y, base at y = -height/2, tip at +height/2.
Mesh Cone(float radius, float height, int segments, Rgba8 colour);
Mesh Sphere(float radius, int rings, int segments, Rgba8 colour);
// A flat rectangle on the xz plane facing up.
Mesh Plane(float sizeX, float sizeZ, Rgba8 colour);

// Adds triangle (i0, i1, i2) of existing vertices, wound outward by the vertices' normals.
void AddOutwardTriangle(Mesh& mesh, std::uint32_t i0, std::uint32_t i1, std::uint32_t i2);

}  // namespace engine::shapes
