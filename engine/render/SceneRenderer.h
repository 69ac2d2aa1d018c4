#pragma once
// Builds the frame's RenderList from the loaded scenes: the highest enabled CameraView, the
// light, the atmosphere, every active MeshRenderer the camera's mask shows, static scenery; then
// whatever the contributors add (particles, and the UI toolkit's widgets in draw order). Meshes
// under a UI model view are not part of the 3D scene: they go to that view's item in the UI.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderList.h"

namespace engine {

class Renderer;
class Runtime;
class Scene;

class SceneRenderer {
public:
    // Called after the scene walk, in the order added; the UI pass is one of these.
    using Contributor = std::function<void(RenderList&)>;

    explicit SceneRenderer(Renderer& renderer) : renderer_(renderer) { ++live_; }
    ~SceneRenderer();
    // Whether anything draws scenes in this process: what only drawing needs waits until then.
    static bool AnyDrawing() { return live_ > 0; }
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    int AddContributor(Contributor contributor);
    void RemoveContributor(int id);

    // The persistent scene first, then the active one.
    void Build(Runtime& runtime, RenderList& list);
    void Build(const std::vector<Scene*>& scenes, RenderList& list);
    // Build and draw in one go: what the desktop driver's frame callback does.
    void Draw(Runtime& runtime);

private:
    static inline int live_ = 0;
    struct Uploaded {
        Handle<StaticScenery> owner;
        StaticBatchId batch = 0;
        int revision = 0;
        bool seen = false;
    };
    StaticBatchId StaticFor(StaticScenery& scenery);
    void AddMesh(MeshRenderer& mesh, std::vector<MeshInstance>& out);

    Renderer& renderer_;
    std::vector<Uploaded> uploaded_;
    std::vector<std::pair<int, Contributor>> contributors_;
    int nextContributor_ = 1;
    RenderList scratch_;
};

}  // namespace engine
