#pragma once
// Draws a RenderList with GLES 3: static scenery batches, instanced meshes, particle billboards,
// then the 2D UI in a 1280 x 720 design space centred on the screen and scaled to fit it, with the
// models that stand on the UI drawn in their place in its order.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteStyle.h"
#include "engine/render/Text.h"

namespace engine {

class RenderContext;
class GlyphAtlas;
class UiBatch;
struct ShaderProgram;

struct RendererOptions {
    std::string fontPath = FontLibrary::DefaultPath();
    std::string fallbackFontPath = FontLibrary::DefaultFallbackPath();
    // Empty: the assets folder's Sprites (Resources::Root()/Sprites).
    std::filesystem::path spritesFolder;
};

struct FrameStats {
    int drawCalls = 0;
    std::size_t triangles = 0;
    int uiQuads = 0;
};

class Renderer {
public:
    static constexpr float kDesignWidth = 1280.0f;
    static constexpr float kDesignHeight = 720.0f;

    // Nothing (the reason in `error`) when the shaders cannot be built on this context.
    static std::unique_ptr<Renderer> Create(RenderContext& context, const RendererOptions& options = {},
                                            std::string* error = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Uploads once; instances of it are drawn together, one call per mesh per frame.
    MeshId AddMesh(const Mesh& mesh);
    // The mesh of that name in MeshLibrary::Global(), uploaded on first use; 0 (drawn as nothing)
    // if no mesh has that name.
    MeshId MeshForKind(std::string_view kind);
    // Scenery merged into one buffer and drawn where it stands; list its id in RenderList::statics.
    // It is cut into ground cells so only the cells in view are drawn (adjacent ones in one call).
    StaticBatchId AddStatic(const Mesh& mesh);
    void RemoveStatic(StaticBatchId id);

    // Draws into the context's framebuffer at its current size.
    void Draw(const RenderList& list);
    // Waits until the GPU (or the software rasteriser) has finished the frame.
    void Finish();
    // The framebuffer as it stands (call after Draw, before Present).
    Image ReadPixels() const;
    const FrameStats& LastFrame() const { return stats_; }

    SpriteLibrary& Sprites() { return sprites_; }
    FontLibrary& Fonts() { return fonts_; }
    // Width over height of the framebuffer, for cameras.
    float AspectRatio() const;
    // Framebuffer pixels per design pixel at the current size.
    float UiScale() const;

private:
    struct GpuMesh;
    struct StaticBatch;
    explicit Renderer(RenderContext& context, const RendererOptions& options);
    bool Init(std::string* error);
    void DrawScene(const RenderList& list);
    void DrawBillboards(const RenderList& list, const Mat4& viewProjection);
    void DrawUi(const RenderList& list);
    void SetMeshLighting(const Mat4& viewProjection, const Vec3& cameraPosition, const Environment& env, bool fog);
    // Opaque instances grouped by mesh, then the see-through ones blended over them.
    void DrawInstances(const std::vector<MeshInstance>& meshes);
    void DrawUiModel(const UiModel& model, const std::optional<UiRect>& clip, const Environment& env);
    GpuMesh Upload(const Mesh& mesh);
    void Release(GpuMesh& mesh);
    void PointInstances(std::size_t byteOffset);

    RenderContext& context_;
    const RendererOptions options_;
    SpriteLibrary sprites_;
    FontLibrary fonts_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<UiBatch> uiBatch_;
    FrameStats stats_;

    std::unique_ptr<ShaderProgram> meshProgram_, billboardProgram_, uiProgram_;
    std::vector<GpuMesh> meshes_;                    // MeshId - 1
    std::map<StaticBatchId, StaticBatch> statics_;
    StaticBatchId nextStatic_ = 1;
    std::map<std::string, MeshId, std::less<>> kindMeshes_;
    unsigned instanceBuffer_ = 0, identityBuffer_ = 0, streamIndices_ = 0;
    std::vector<std::uint32_t> staticScratch_;
    std::size_t instanceCapacity_ = 0;
    unsigned billboardVao_ = 0, billboardCorners_ = 0, billboardIndices_ = 0, billboardInstances_ = 0;
    unsigned uiVao_ = 0, uiVertices_ = 0, uiIndices_ = 0;
    std::size_t uiQuadCapacity_ = 0;
};

}  // namespace engine
