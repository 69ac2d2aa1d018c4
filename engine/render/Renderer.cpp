/*
 * Draws a RenderList through OpenGL ES: Draw clears the window, then runs the 3D scene if wanted
 * and the UI over it. Meshes are uploaded once into vertex arrays, and the mesh program takes a
 * matrix and tint per instance, which static scenery gets from a fixed identity record. Scenery is
 * culled by ground cell, instances are grouped by mesh, and billboards come last in the scene
 * because they blend over it. The passes share one GL context, so each sets the state it relies on
 * and puts depth writes back on after blending.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Shaders.h"
#include "engine/render/UiBatch.h"
#include "engine/resources/Resources.h"

namespace engine {

Camera3D Camera3D::Perspective(const Vec3& position, const Quat& rotation, float fovDegrees, float aspect,
                               float nearPlane, float farPlane) {
    Camera3D c;
    c.position = position;
    // The view matrix is the inverse of the camera's own placement in the world, rotation first
    // and then translation. The LH_NO projection below maps depth to -1..1, the clip range OpenGL
    // uses.
    c.view = glm::inverse(glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation));
    c.projection = glm::perspectiveLH_NO(glm::radians(fovDegrees), aspect, nearPlane, farPlane);
    return c;
}

Camera3D Camera3D::LookAt(const Vec3& position, const Vec3& target, float fovDegrees, float aspect,
                          float nearPlane, float farPlane) {
    Camera3D c;
    c.position = position;
    // Up is fixed to +y, so the target must differ from the position and not lie straight above or
    // below it; otherwise there is no sideways axis to derive.
    c.view = glm::lookAtLH(position, target, Vec3(0, 1, 0));
    c.projection = glm::perspectiveLH_NO(glm::radians(fovDegrees), aspect, nearPlane, farPlane);
    return c;
}

// Bare GL names without a destructor: copies refer to the same buffers, and they are freed only by
// passing the mesh to Release.
struct Renderer::GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

// Scenery split into chunks, each a range of the index buffer with the bounding box of its
// triangles. The indices are also kept in main memory so that DrawScene can gather the visible
// ranges into one list without reading back from the GPU.
struct Renderer::StaticBatch {
    struct Chunk {
        std::uint32_t firstIndex = 0, indexCount = 0;
        Vec3 lo{0.0f}, hi{0.0f};
    };
    GpuMesh mesh;
    std::vector<Chunk> chunks;
    std::vector<std::uint32_t> indices;  // as uploaded, cell by cell
};

// A program with its uniform locations looked up in advance. An unlisted name gives -1, a location
// GL silently ignores, so a uniform missing from the list given to MakeProgram is never set and
// raises no error.
struct ShaderProgram {
    GLuint id = 0;
    std::map<std::string, GLint, std::less<>> uniforms;
    GLint operator[](std::string_view name) const {
        auto it = uniforms.find(name);
        return it == uniforms.end() ? -1 : it->second;
    }
};

namespace {
// The memory layout is what PointInstances describes to GL: four matrix columns and then the tint,
// five groups of four floats, 80 bytes in all. Reordering or adding fields means changing the
// offsets there.
struct InstanceData {
    float model[16];
    float tint[4];
};
// Static scenery is already in world space but uses the same program as instances, so it is drawn
// as one instance with this unit matrix and white tint.
const InstanceData kIdentity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {1, 1, 1, 1}};

// Centre in the first three floats and size in the fourth, then the colour: two vec4 attributes,
// 32 bytes per billboard.
struct BillboardData {
    float centreSize[4];
    float colour[4];
};

}  // namespace

Renderer::Renderer(RenderContext& context, const RendererOptions& options)
    : context_(context), options_(options), fonts_(options.fontPath, options.fallbackFontPath) {}

std::unique_ptr<Renderer> Renderer::Create(RenderContext& context, const RendererOptions& options, std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer(context, options));
    if (!r->Init(error)) return nullptr;
    return r;
}

namespace {
std::unique_ptr<ShaderProgram> MakeProgram(const gl::Api& gl, const char* vs, const char* fs,
                                               std::initializer_list<const char*> uniforms, std::string& error) {
    GLuint id = shaders::Build(gl, vs, fs, error);
    if (!id) return nullptr;
    auto p = std::make_unique<ShaderProgram>();
    p->id = id;
    for (const char* u : uniforms) p->uniforms[u] = gl.GetUniformLocation(id, u);
    return p;
}
}  // namespace

bool Renderer::Init(std::string* error) {
    const gl::Api& gl = context_.Gl();
    std::string why;
    meshProgram_ = MakeProgram(gl, shaders::kMeshVertex, shaders::kMeshFragment,
                               {"uViewProjection", "uCameraPosition", "uLightDirection", "uLightColour", "uAmbient",
                                "uFog", "uFogColour"}, why);
    if (meshProgram_)
        billboardProgram_ = MakeProgram(gl, shaders::kBillboardVertex, shaders::kBillboardFragment,
                                        {"uViewProjection", "uCameraRight", "uCameraUp", "uCameraPosition", "uFog",
                                         "uFogColour"}, why);
    if (billboardProgram_)
        uiProgram_ = MakeProgram(gl, shaders::kUiVertex, shaders::kUiFragment, {"uScale", "uAtlas"}, why);
    // Each program is built only if the one before it succeeded, so testing the last one covers
    // all three, and the message is that of the first failure.
    if (!uiProgram_) {
        if (error) *error = "render: shaders do not build: " + why;
        return false;
    }

    sprites_.LoadFolder(options_.spritesFolder.empty() ? Resources::Root() / "Sprites" : options_.spritesFolder);
    atlas_ = std::make_unique<GlyphAtlas>(gl);
    uiBatch_ = std::make_unique<UiBatch>(sprites_, fonts_, *atlas_);

    gl.GenBuffers(1, &instanceBuffer_);
    gl.GenBuffers(1, &identityBuffer_);
    gl.GenBuffers(1, &streamIndices_);
    gl.BindBuffer(GL_ARRAY_BUFFER, identityBuffer_);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof(kIdentity), &kIdentity, GL_STATIC_DRAW);

    // Billboards: one quad, instanced.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    // Two triangles sharing the diagonal from corner 0 to corner 2. These are 16-bit indices,
    // which DrawBillboards has to name as GL_UNSIGNED_SHORT, unlike the 32-bit ones used for
    // meshes and UI.
    const GLushort quad[] = {0, 1, 2, 0, 2, 3};
    gl.GenVertexArrays(1, &billboardVao_);
    gl.BindVertexArray(billboardVao_);
    gl.GenBuffers(1, &billboardCorners_);
    gl.BindBuffer(GL_ARRAY_BUFFER, billboardCorners_);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl.GenBuffers(1, &billboardIndices_);
    // The index buffer binding belongs to the bound vertex array, while each attribute pointer
    // remembers the array buffer bound when it is set. Drawing billboards later therefore takes
    // only the vertex array and fresh instance data.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, billboardIndices_);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    gl.GenBuffers(1, &billboardInstances_);
    gl.BindBuffer(GL_ARRAY_BUFFER, billboardInstances_);
    for (GLuint a = 1; a <= 2; ++a) {
        gl.EnableVertexAttribArray(a);
        // Slot 1 starts at byte 0 with centre and size, slot 2 at byte 16 with the colour. The
        // divisor of 1 moves both on once per billboard instead of once per corner.
        gl.VertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(BillboardData),
                               reinterpret_cast<const void*>((a - 1) * 4 * sizeof(float)));
        gl.VertexAttribDivisor(a, 1);
    }

    // UI: one dynamic stream of quads.
    gl.GenVertexArrays(1, &uiVao_);
    gl.BindVertexArray(uiVao_);
    gl.GenBuffers(1, &uiVertices_);
    gl.GenBuffers(1, &uiIndices_);
    gl.BindBuffer(GL_ARRAY_BUFFER, uiVertices_);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices_);
    struct Attr {
        GLuint slot;
        GLint size;
        GLenum type;
        std::size_t offset;
    };
    const Attr attrs[] = {
        {0, 2, GL_FLOAT, offsetof(UiVertex, position)},     {1, 2, GL_FLOAT, offsetof(UiVertex, local)},
        {2, 4, GL_FLOAT, offsetof(UiVertex, shape)},        {3, 4, GL_FLOAT, offsetof(UiVertex, space)},
        {4, 4, GL_UNSIGNED_BYTE, offsetof(UiVertex, fillTop)}, {5, 4, GL_UNSIGNED_BYTE, offsetof(UiVertex, fillBottom)},
        {6, 4, GL_UNSIGNED_BYTE, offsetof(UiVertex, border)},  {7, 4, GL_UNSIGNED_BYTE, offsetof(UiVertex, colour)},
        {8, 2, GL_FLOAT, offsetof(UiVertex, uv)},           {9, 4, GL_FLOAT, offsetof(UiVertex, clip)},
        {10, 4, GL_FLOAT, offsetof(UiVertex, extra)}};
    for (const Attr& a : attrs) {
        gl.EnableVertexAttribArray(a.slot);
        // Byte attributes are normalised, so a colour byte of 255 reaches the shader as 1.0; float
        // attributes pass through unchanged.
        gl.VertexAttribPointer(a.slot, a.size, a.type, a.type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE,
                               sizeof(UiVertex), reinterpret_cast<const void*>(a.offset));
    }
    gl.BindVertexArray(0);
    Log::Info("render: " + context_.Describe());
    return true;
}

// The deletes go through the context, so the renderer must be destroyed before its RenderContext.
// This also runs after a failed Init: GL ignores names that are still zero, and programs are
// checked for null.
Renderer::~Renderer() {
    const gl::Api& gl = context_.Gl();
    for (GpuMesh& m : meshes_) Release(m);
    for (auto& [id, batch] : statics_) Release(batch.mesh);
    GLuint buffers[] = {instanceBuffer_, identityBuffer_, streamIndices_, billboardCorners_, billboardIndices_, billboardInstances_,
                        uiVertices_, uiIndices_};
    gl.DeleteBuffers(static_cast<GLsizei>(std::size(buffers)), buffers);
    GLuint arrays[] = {billboardVao_, uiVao_};
    gl.DeleteVertexArrays(2, arrays);
    for (ShaderProgram* p : {meshProgram_.get(), billboardProgram_.get(), uiProgram_.get()})
        if (p) gl.DeleteProgram(p->id);
    atlas_.reset();
}

float Renderer::AspectRatio() const {
    int h = context_.DrawableHeight();
    // A drawable without height gives a square aspect instead of a division by zero.
    return h > 0 ? static_cast<float>(context_.DrawableWidth()) / static_cast<float>(h) : 1.0f;
}

float Renderer::UiScale() const {
    float w = static_cast<float>(context_.DrawableWidth()), h = static_cast<float>(context_.DrawableHeight());
    // The smaller ratio makes the whole design area fit: for 1280 x 720, a 1920 x 1080 drawable
    // gives 1.5, and 1600 x 720 gives 1 with spare room at the sides. The lower bound keeps the
    // scale positive when the drawable has no size.
    return std::max(std::min(w / kDesignWidth, h / kDesignHeight), 1e-3f);
}

Renderer::GpuMesh Renderer::Upload(const Mesh& mesh) {
    const gl::Api& gl = context_.Gl();
    GpuMesh g;
    gl.GenVertexArrays(1, &g.vao);
    gl.BindVertexArray(g.vao);
    gl.GenBuffers(1, &g.vbo);
    gl.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                  mesh.vertices.data(), GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(shaders::kPosition);
    gl.VertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                           reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl.EnableVertexAttribArray(shaders::kNormal);
    gl.VertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                           reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl.EnableVertexAttribArray(shaders::kColour);
    gl.VertexAttribPointer(shaders::kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                           reinterpret_cast<const void*>(offsetof(MeshVertex, colour)));
    // The instance slots are only enabled and set to advance per instance here. Their pointers
    // depend on which record a draw starts at, so PointInstances must be called before each draw
    // with this vertex array.
    for (GLuint a = shaders::kModel0; a <= shaders::kTint; ++a) {
        gl.EnableVertexAttribArray(a);
        gl.VertexAttribDivisor(a, 1);
    }
    gl.GenBuffers(1, &g.ibo);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                  mesh.indices.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gl.BindVertexArray(0);
    return g;
}

void Renderer::Release(GpuMesh& m) {
    const gl::Api& gl = context_.Gl();
    gl.DeleteBuffers(1, &m.vbo);
    gl.DeleteBuffers(1, &m.ibo);
    gl.DeleteVertexArrays(1, &m.vao);
    // Clearing the names makes a second release harmless, since GL ignores the deletion of name
    // zero.
    m = {};
}

// Points the bound VAO's per-instance slots at one InstanceData record in the bound buffer.
void Renderer::PointInstances(std::size_t byteOffset) {
    // OpenGL ES 3.0 draws have no first-instance argument, so the starting record is chosen by
    // moving the pointers. For a group starting at record 3 the offset is 240, which puts its tint
    // at 240 + 64 = 304.
    const gl::Api& gl = context_.Gl();
    for (GLuint i = 0; i < 5; ++i) {
        gl.VertexAttribPointer(shaders::kModel0 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                               reinterpret_cast<const void*>(byteOffset + i * 4 * sizeof(float)));
    }
}

MeshId Renderer::AddMesh(const Mesh& mesh) {
    meshes_.push_back(Upload(mesh));
    // The id is the position plus one, as the size is read after the push. The first mesh gets 1,
    // which leaves 0 to mean no mesh.
    return static_cast<MeshId>(meshes_.size());
}

MeshId Renderer::MeshForKind(std::string_view kind) {
    if (auto it = kindMeshes_.find(kind); it != kindMeshes_.end()) return it->second;
    // A miss is not kept: the game may register the name later. The library reports it once.
    const Mesh* mesh = MeshLibrary::Global().Find(kind);
    if (!mesh) return 0;
    // The mesh is uploaded the first time its name is found; after that the lookup above answers
    // from kindMeshes_ without asking the library.
    MeshId id = AddMesh(*mesh);
    kindMeshes_.emplace(std::string(kind), id);
    return id;
}

StaticBatchId Renderer::AddStatic(const Mesh& mesh) {
    constexpr float kCell = 64.0f;
    // Triangles go to the ground cell of their centre; cells are stored row by row.
    std::map<std::pair<int, int>, std::vector<std::uint32_t>> cells;
    // An incomplete triangle at the end of the index list is left out. Every index must refer to
    // an existing vertex, as nothing here checks it.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec3 c = (mesh.vertices[mesh.indices[i]].position + mesh.vertices[mesh.indices[i + 1]].position +
                  mesh.vertices[mesh.indices[i + 2]].position) / 3.0f;
        // Rounding down keeps the cells on both sides of zero apart, where a plain cast would
        // merge them: a centre at x 130, z -10 gets the key (-1, 2). With z first, the map sorts
        // cells along x within a row, so neighbours get adjoining index ranges that DrawScene can
        // join.
        auto key = std::make_pair(static_cast<int>(std::floor(c.z / kCell)), static_cast<int>(std::floor(c.x / kCell)));
        auto& cell = cells[key];
        cell.insert(cell.end(), mesh.indices.begin() + static_cast<long>(i), mesh.indices.begin() + static_cast<long>(i) + 3);
    }
    StaticBatch batch;
    Mesh ordered;
    ordered.vertices = mesh.vertices;
    ordered.indices.reserve(mesh.indices.size());
    for (auto& [key, indices] : cells) {
        StaticBatch::Chunk chunk;
        chunk.firstIndex = static_cast<std::uint32_t>(ordered.indices.size());
        chunk.indexCount = static_cast<std::uint32_t>(indices.size());
        // The box starts at a real vertex, not at zero, or it would stretch to the origin. It
        // encloses whole triangles, including parts that reach beyond the cell, so culling by it
        // does not cut them off. A cell exists only once it has a triangle, so front() is valid.
        chunk.lo = chunk.hi = mesh.vertices[indices.front()].position;
        for (std::uint32_t v : indices) {
            chunk.lo = glm::min(chunk.lo, mesh.vertices[v].position);
            chunk.hi = glm::max(chunk.hi, mesh.vertices[v].position);
        }
        ordered.indices.insert(ordered.indices.end(), indices.begin(), indices.end());
        batch.chunks.push_back(chunk);
    }
    batch.mesh = Upload(ordered);
    // Moved only after Upload has read the list; the vertices are not needed in main memory any
    // more.
    batch.indices = std::move(ordered.indices);
    StaticBatchId id = nextStatic_++;
    statics_.emplace(id, std::move(batch));
    return id;
}

void Renderer::RemoveStatic(StaticBatchId id) {
    auto it = statics_.find(id);
    // An unknown or already removed id is ignored, and DrawScene likewise skips ids it cannot
    // find.
    if (it == statics_.end()) return;
    Release(it->second.mesh);
    statics_.erase(it);
}

void Renderer::Draw(const RenderList& list) {
    const gl::Api& gl = context_.Gl();
    stats_ = {};
    const int w = context_.DrawableWidth(), h = context_.DrawableHeight();
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, w, h);
    // A depth clear obeys the depth mask, so writes must be on before the clear or the last
    // frame's depth would remain.
    gl.DepthMask(GL_TRUE);
    const Color& sky = list.environment.sky;
    gl.ClearColor(sky.r, sky.g, sky.b, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (list.draw3D) DrawScene(list);
    DrawUi(list);
    gl.BindVertexArray(0);
}

void Renderer::DrawScene(const RenderList& list) {
    const gl::Api& gl = context_.Gl();
    const Environment& env = list.environment;
    const Mat4 viewProjection = list.camera.projection * list.camera.view;
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.FrontFace(GL_CW);  // outward faces appear clockwise in a left-handed view
    gl.Disable(GL_BLEND);

    // Binds the mesh program and sets its uniforms. The static loop and DrawInstances below draw
    // with it without binding it themselves.
    SetMeshLighting(viewProjection, list.camera.position, env, true);

    // Frustum planes (a, b, c, d with a point inside when ax + by + cz + d >= 0).
    Vec4 planes[6];
    for (int i = 0; i < 3; ++i) {
        // Matrices are indexed column first, so a row is collected across the four columns. A
        // point is in view when -w <= x <= w, which gives the planes row3 + row and row3 - row; y
        // and z work the same way. The planes are not normalised because only the sign of the
        // result is used.
        Vec4 row3(viewProjection[0][3], viewProjection[1][3], viewProjection[2][3], viewProjection[3][3]);
        Vec4 row(viewProjection[0][i], viewProjection[1][i], viewProjection[2][i], viewProjection[3][i]);
        planes[2 * i] = row3 + row;
        planes[2 * i + 1] = row3 - row;
    }
    auto visible = [&planes](const Vec3& lo, const Vec3& hi) {
        for (const Vec4& p : planes) {
            // Tests the box corner that lies farthest along the plane's normal: if even that one
            // is outside, the whole box is. A box near an edge of the frustum may pass without
            // being visible, which costs some drawing but loses nothing.
            Vec3 corner(p.x > 0 ? hi.x : lo.x, p.y > 0 ? hi.y : lo.y, p.z > 0 ? hi.z : lo.z);
            if (p.x * corner.x + p.y * corner.y + p.z * corner.z + p.w < 0.0f) return false;
        }
        return true;
    };
    for (StaticBatchId id : list.statics) {
        auto it = statics_.find(id);
        if (it == statics_.end() || it->second.mesh.indexCount == 0) continue;
        const StaticBatch& batch = it->second;
        gl.BindVertexArray(batch.mesh.vao);
        gl.BindBuffer(GL_ARRAY_BUFFER, identityBuffer_);
        PointInstances(0);
        // Visible cells in runs of adjacent index ranges; several runs are gathered into one
        // streamed index list so the whole batch stays one call.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
        for (const StaticBatch::Chunk& c : batch.chunks) {
            if (!visible(c.lo, c.hi)) continue;
            // Ranges that touch are joined. With chunks (0, 30) and (30, 12) visible, (42, 6)
            // hidden and (48, 9) visible, the runs become (0, 42) and (48, 9), 51 indices in
            // total.
            if (!runs.empty() && runs.back().first + runs.back().second == c.firstIndex) runs.back().second += c.indexCount;
            else runs.emplace_back(c.firstIndex, c.indexCount);
        }
        if (runs.empty()) continue;
        std::uint32_t total = 0;
        for (auto [first, count] : runs) total += count;
        if (runs.size() == 1) {
            gl.DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(total), GL_UNSIGNED_INT,
                                     reinterpret_cast<const void*>(static_cast<std::size_t>(runs[0].first) * sizeof(std::uint32_t)), 1);
        } else {
            staticScratch_.clear();
            for (auto [first, count] : runs)
                staticScratch_.insert(staticScratch_.end(), batch.indices.begin() + first, batch.indices.begin() + first + count);
            // This binding replaces the index buffer recorded in the batch's vertex array, so it
            // has to be put back after the draw, or the next single-run draw would read the
            // streamed list.
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndices_);
            gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(staticScratch_.size() * sizeof(std::uint32_t)),
                          staticScratch_.data(), GL_STREAM_DRAW);
            gl.DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(total), GL_UNSIGNED_INT, nullptr, 1);
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.mesh.ibo);  // the VAO keeps its own list
        }
        stats_.drawCalls++;
        stats_.triangles += total / 3;
    }

    // Solid scenery is already in the depth buffer at this point, so see-through instances and
    // then billboards blend over it and are hidden where it stands in front.
    DrawInstances(list.meshes);
    DrawBillboards(list, viewProjection);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_DEPTH_TEST);
}

void Renderer::DrawBillboards(const RenderList& list, const Mat4& viewProjection) {
    if (list.billboards.empty()) return;
    const gl::Api& gl = context_.Gl();
    std::vector<BillboardData> data;
    data.reserve(list.billboards.size());
    for (const Billboard& b : list.billboards)
        data.push_back({{b.position.x, b.position.y, b.position.z, b.size}, {b.colour.r, b.colour.g, b.colour.b, b.colour.a}});
    const ShaderProgram& p = *billboardProgram_;
    const Mat4& v = list.camera.view;
    const Environment& env = list.environment;
    gl.UseProgram(p.id);
    gl.UniformMatrix4fv(p["uViewProjection"], 1, GL_FALSE, &viewProjection[0][0]);
    // The rows of the view matrix's rotation are the camera's right and up axes in world space,
    // which is what turns the quads towards the viewer.
    gl.Uniform3f(p["uCameraRight"], v[0][0], v[1][0], v[2][0]);
    gl.Uniform3f(p["uCameraUp"], v[0][1], v[1][1], v[2][1]);
    gl.Uniform3f(p["uCameraPosition"], list.camera.position.x, list.camera.position.y, list.camera.position.z);
    gl.Uniform2f(p["uFog"], env.fogStart, env.fogEnd);
    gl.Uniform3f(p["uFogColour"], env.fog.r, env.fog.g, env.fog.b);
    // The quad's corners run counter-clockwise, whereas DrawScene treats clockwise as the front,
    // so culling would drop them.
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    // Colour blends by source alpha, but alpha accumulates with a factor of one: a
    // half-transparent disc over an opaque pixel gives 0.5 + 0.5 * 1 = 1, so the framebuffer stays
    // opaque.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Billboards are still tested against depth but do not write it, so solid things hide them
    // while overlapping discs do not cut holes in each other. They blend in list order.
    gl.DepthMask(GL_FALSE);
    gl.BindVertexArray(billboardVao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, billboardInstances_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(BillboardData)), data.data(),
                  GL_STREAM_DRAW);
    gl.DrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(data.size()));
    stats_.drawCalls++;
    stats_.triangles += data.size() * 2;
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
}

void Renderer::SetMeshLighting(const Mat4& viewProjection, const Vec3& cameraPosition, const Environment& env, bool fog) {
    const gl::Api& gl = context_.Gl();
    const ShaderProgram& p = *meshProgram_;
    gl.UseProgram(p.id);
    gl.UniformMatrix4fv(p["uViewProjection"], 1, GL_FALSE, &viewProjection[0][0]);
    gl.Uniform3f(p["uCameraPosition"], cameraPosition.x, cameraPosition.y, cameraPosition.z);
    // Normalising a zero vector would divide by zero, so a missing direction becomes straight
    // down.
    Vec3 dir = glm::length(env.lightDirection) > 0.0f ? glm::normalize(env.lightDirection) : Vec3(0, -1, 0);
    gl.Uniform3f(p["uLightDirection"], dir.x, dir.y, dir.z);
    gl.Uniform3f(p["uLightColour"], env.lightColour.r, env.lightColour.g, env.lightColour.b);
    gl.Uniform3f(p["uAmbient"], env.ambient.r, env.ambient.g, env.ambient.b);
    // An end that is not beyond the start means no fog, so the pair (0, 0) switches it off.
    if (fog) gl.Uniform2f(p["uFog"], env.fogStart, env.fogEnd);
    else gl.Uniform2f(p["uFog"], 0.0f, 0.0f);
    gl.Uniform3f(p["uFogColour"], env.fog.r, env.fog.g, env.fog.b);
}

// Draws with whatever program and uniforms are bound, so SetMeshLighting has to come first.
void Renderer::DrawInstances(const std::vector<MeshInstance>& meshes) {
    const gl::Api& gl = context_.Gl();
    // Instances grouped by mesh: one draw per mesh, whatever the number of copies.
    std::vector<std::size_t> order;
    order.reserve(meshes.size());
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        MeshId id = meshes[i].mesh;
        // Drops id 0 and ids beyond the uploaded meshes, which is what makes the lookup at id - 1
        // further down valid.
        if (id >= 1 && id <= meshes_.size()) order.push_back(i);
    }
    // Opaque instances first; see-through ones (a tint alpha below 1) after them, blended over.
    auto seeThrough = [&](std::size_t i) { return meshes[i].tint.a < 0.999f; };
    // Sorts by transparency first and mesh second, keeping list order within a group. Meshes 2, 1,
    // 2 (alpha 0.5), 1 at positions 0 to 3 come out as 1, 3, 0, 2: three draws, the see-through
    // one last. See-through instances are not sorted by distance.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (seeThrough(a) != seeThrough(b)) return !seeThrough(a);
        return meshes[a].mesh < meshes[b].mesh;
    });
    if (!order.empty()) {
        std::vector<InstanceData> data(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            const MeshInstance& m = meshes[order[k]];
            std::copy(&m.model[0][0], &m.model[0][0] + 16, data[k].model);
            data[k].tint[0] = m.tint.r, data[k].tint[1] = m.tint.g, data[k].tint[2] = m.tint.b, data[k].tint[3] = m.tint.a;
        }
        gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        std::size_t bytes = data.size() * sizeof(InstanceData);
        if (bytes > instanceCapacity_) {
            // At least doubles, so a slowly growing scene does not reallocate each frame: from 800
            // bytes, a need of 880 leads to 1600. The old contents are lost, which is fine because
            // all records are written again just below.
            instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
            gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
        }
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
        bool blending = false;
        for (std::size_t k = 0; k < order.size();) {
            MeshId id = meshes[order[k]].mesh;
            const bool clear = seeThrough(order[k]);
            // Blending is switched on once and stays on for the rest of the loop, since the sort
            // leaves no opaque instance after a see-through one.
            if (clear && !blending) {
                blending = true;
                gl.Enable(GL_BLEND);
                gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                gl.DepthMask(GL_FALSE);
            }
            // A group also ends where transparency changes: the last opaque group and the first
            // see-through one may use the same mesh, yet need different blend state.
            std::size_t end = k;
            while (end < order.size() && meshes[order[end]].mesh == id && seeThrough(order[end]) == clear) ++end;
            const GpuMesh& g = meshes_[id - 1];
            if (g.indexCount > 0) {
                gl.BindVertexArray(g.vao);
                // The attribute pointers take the array buffer bound at the moment they are set,
                // so this must come before PointInstances.
                gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
                PointInstances(k * sizeof(InstanceData));
                auto copies = static_cast<GLsizei>(end - k);
                gl.DrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, copies);
                stats_.drawCalls++;
                stats_.triangles += static_cast<std::size_t>(g.indexCount / 3) * static_cast<std::size_t>(copies);
            }
            k = end;
        }
        if (blending) {
            gl.DepthMask(GL_TRUE);
            gl.Disable(GL_BLEND);
        }
    }
}

void Renderer::DrawUi(const RenderList& list) {
    if (list.ui.empty()) return;
    const gl::Api& gl = context_.Gl();
    const float scale = UiScale();
    uiBatch_->Build(list.ui, scale);
    const auto& vertices = uiBatch_->vertices();
    if (uiBatch_->draws().empty()) return;
    std::size_t quads = vertices.size() / 4;
    // Every quad uses the same index pattern, so the list is rebuilt only when more quads are
    // needed than before. Quad 2 has vertices 8 to 11 and gets 8, 9, 10, 8, 10, 11.
    if (quads > uiQuadCapacity_) {
        uiQuadCapacity_ = std::max(quads, uiQuadCapacity_ * 2);
        std::vector<std::uint32_t> indices(uiQuadCapacity_ * 6);
        for (std::uint32_t q = 0; q < uiQuadCapacity_; ++q) {
            const std::uint32_t b = q * 4;
            std::uint32_t* out = &indices[q * 6];
            out[0] = b, out[1] = b + 1, out[2] = b + 2, out[3] = b, out[4] = b + 2, out[5] = b + 3;
        }
        // The vertex array is bound first because it records the index buffer; otherwise the
        // binding would land in whichever array was bound before.
        gl.BindVertexArray(uiVao_);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices_);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                      indices.data(), GL_STATIC_DRAW);
    }
    if (!vertices.empty()) {
        gl.BindBuffer(GL_ARRAY_BUFFER, uiVertices_);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
                      GL_STREAM_DRAW);
    }
    const ShaderProgram& p = *uiProgram_;
    const float w = static_cast<float>(context_.DrawableWidth()), h = static_cast<float>(context_.DrawableHeight());
    // Set again after each model, which leaves the mesh program and its state bound.
    auto uiState = [&] {
        gl.BindVertexArray(uiVao_);
        gl.UseProgram(p.id);
        // Turns design units into clip units. At 1920 x 1080 with scale 1.5 the x factor is 3 /
        // 1920, so the design area's right edge at 640 comes to exactly 1.
        gl.Uniform2f(p["uScale"], 2.0f * scale / w, 2.0f * scale / h);
        gl.Uniform1i(p["uAtlas"], 0);
        gl.ActiveTexture(GL_TEXTURE0);
        gl.Disable(GL_DEPTH_TEST);
        gl.Disable(GL_CULL_FACE);
        gl.Enable(GL_BLEND);
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    };
    uiState();
    for (const UiDraw& d : uiBatch_->draws()) {
        // A draw with a model index stands for a whole UiModel in list.ui and has no quads to
        // draw. Handling it in sequence keeps the model over earlier items and under later ones.
        if (d.model >= 0) {
            const UiItem& item = list.ui[static_cast<std::size_t>(d.model)];
            DrawUiModel(std::get<UiModel>(item.content), item.clipRect, list.environment);
            uiState();
            continue;
        }
        // A negative page leaves the bound texture as it was. The offset in the draw call is in
        // bytes, so a first quad of 10 starts at 10 * 6 * 4 = 240.
        if (d.page >= 0) gl.BindTexture(GL_TEXTURE_2D, atlas_->PageTexture(d.page));
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.quadCount * 6), GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(static_cast<std::size_t>(d.firstQuad) * 6 * sizeof(std::uint32_t)));
        stats_.drawCalls++;
    }
    stats_.uiQuads = static_cast<int>(quads);
    stats_.triangles += quads * 2;
    gl.Disable(GL_BLEND);
}

void Renderer::Finish() { context_.Gl().Finish(); }

// Reads the framebuffer currently bound, so call it after Draw and before Present: once buffers
// are swapped, the back buffer's contents are no longer defined. An empty drawable gives an empty
// image.
Image Renderer::ReadPixels() const {
    const gl::Api& gl = context_.Gl();
    Image image;
    image.width = context_.DrawableWidth();
    image.height = context_.DrawableHeight();
    if (image.Empty()) return image;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(image.width) * image.height * 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    image.rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)  // GL's first row is the bottom one
        std::copy_n(&raw[static_cast<std::size_t>(image.height - 1 - y) * row], row, &image.rgba[y * row]);
    // Makes the image opaque, whatever alpha the framebuffer held.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace engine
