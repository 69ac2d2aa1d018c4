#pragma once
// Builds the frame's RenderList from the loaded scenes: the highest enabled CameraView, the
// light, the atmosphere, every active MeshRenderer the camera's mask shows, static scenery; then
// whatever the contributors add (particles, and the UI toolkit's widgets in draw order). Meshes
// under a UI model view are not part of the 3D scene: they go to that view's item in the UI.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/MotionSmoothing.h"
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

    // Draws what the runtime's fixed steps move between its last two step poses, evenly spaced
    // from frame to frame (see MotionSmoothing). Off by default: a picture is of the scene as it is.
    void SmoothMotion(bool on) { smoothMotion_ = on; }
    // For contributors, while a frame is built: the world matrix the object is drawn at, when
    // that is not its own (its motion smoothed); false outside a build or for an object drawn
    // where it is. Inline, so that code which only asks needs nothing else of drawing.
    static bool DrawnWorld(const Transform& t, Mat4& out) { return building_ && building_->Drawn(t, out); }

private:
    static inline int live_ = 0;
    struct Uploaded {
        Handle<StaticScenery> owner;
        StaticBatchId batch = 0;
        int revision = 0;
        bool seen = false;
    };
    StaticBatchId StaticFor(StaticScenery& scenery);
    // Meshes in the 3D scene may be smoothed; those standing on the UI never are.
    void AddMesh(MeshRenderer& mesh, std::vector<MeshInstance>& out, bool smoothed);

    Renderer& renderer_;
    std::vector<Uploaded> uploaded_;
    std::vector<std::pair<int, Contributor>> contributors_;
    int nextContributor_ = 1;
    RenderList scratch_;
    bool smoothMotion_ = false;
    // The smoothing of the frame being built, if any.
    static inline MotionSmoothing* building_ = nullptr;
};

}  // namespace engine
