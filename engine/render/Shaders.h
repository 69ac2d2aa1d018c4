#pragma once
// GLSL ES 3.00 sources of the renderer's three programs and a compile-and-link helper.
#include <string>

#include "engine/render/Gl.h"

namespace engine::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

// Attribute slots shared by the sources and the vertex layouts.
enum MeshAttribute : GLuint { kPosition = 0, kNormal = 1, kColour = 2, kModel0 = 3, kTint = 7 };

// 0 on failure, with the compiler's or linker's log in `error`.
GLuint Build(const gl::Api& gl, const char* vertex, const char* fragment, std::string& error);

}  // namespace engine::shaders
