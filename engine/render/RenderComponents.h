#pragma once
// Components that templates carry to be drawn: a procedural mesh, the camera, the sun light, the
// sky and fog, and merged static scenery. The SceneRenderer reads them each frame.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"

namespace engine {

class SceneRenderer;

// Draws one mesh of the mesh library (a plain solid or a model the game registered) at the object's pose.
class MeshRenderer : public Component {
public:
    std::string kind = "Box";
    Color tint{1, 1, 1, 1};

    template <typename Registry>
    static void Register(Registry& r) {
        r.template Add<MeshRenderer>("MeshRenderer").Field("kind", &MeshRenderer::kind).Field("tint", &MeshRenderer::tint);
    }

private:
    friend class SceneRenderer;
    std::string resolvedKind_;  // the kind `mesh_` was looked up for
    MeshId mesh_ = 0;
};

// The view the 3D scene is drawn from: the race camera's node carries it. With several enabled,
// the highest depth wins.
class CameraView : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    int depth = 0;
    int cullingMask = -1;       // layers drawn (bit per layer)

    template <typename Registry>
    static void Register(Registry& r) {
        r.template Add<CameraView>("CameraView")
            .Field("fieldOfView", &CameraView::fieldOfView)
            .Field("nearClip", &CameraView::nearClip)
            .Field("farClip", &CameraView::farClip)
            .Field("depth", &CameraView::depth)
            .Field("cullingMask", &CameraView::cullingMask);
    }
};

// The one directional light: it shines along the object's forward axis.
class LightSource : public Component {
public:
    Color colour{1.0f, 0.97f, 0.9f, 1};
    float intensity = 1.0f;
    Color ambient{0.42f, 0.45f, 0.52f, 1};

    template <typename Registry>
    static void Register(Registry& r) {
        r.template Add<LightSource>("LightSource")
            .Field("colour", &LightSource::colour)
            .Field("intensity", &LightSource::intensity)
            .Field("ambient", &LightSource::ambient);
    }
};

// Sky colour and distance fog of the scene (an environment template sets them).
class Atmosphere : public Component {
public:
    Color sky{0.55f, 0.75f, 0.95f, 1};
    Color fog{0.70f, 0.82f, 0.95f, 1};
    float fogStart = 80.0f;
    float fogEnd = 400.0f;  // at or below fogStart: no fog

    template <typename Registry>
    static void Register(Registry& r) {
        r.template Add<Atmosphere>("Atmosphere")
            .Field("sky", &Atmosphere::sky)
            .Field("fog", &Atmosphere::fog)
            .Field("fogStart", &Atmosphere::fogStart)
            .Field("fogEnd", &Atmosphere::fogEnd);
    }
};

// Scenery built in code (road ribbon, ground, scattered props) merged into one mesh in world
// space. Uploaded on first draw, again after a new mesh or source, freed with the component.
class StaticScenery : public Component {
public:
    // Builds the mesh when it is first read. Only drawing reads it, so a run that draws nothing
    // never builds it.
    using Source = std::function<Mesh()>;

    void SetMesh(Mesh mesh) {
        mesh_ = std::move(mesh);
        source_ = nullptr;
        ++revision_;
    }
    void SetMeshSource(Source source) {
        mesh_ = {};
        source_ = std::move(source);
        ++revision_;
    }
    const Mesh& mesh() const {
        if (source_) {
            mesh_ = source_();
            source_ = nullptr;
        }
        return mesh_;
    }
    bool built() const { return !source_; }
    int revision() const { return revision_; }

private:
    mutable Mesh mesh_;
    mutable Source source_;
    int revision_ = 0;
};

// Everything above that a template may name.
template <typename Registry>
void RegisterRenderComponents(Registry& r) {
    MeshRenderer::Register(r);
    CameraView::Register(r);
    LightSource::Register(r);
    Atmosphere::Register(r);
}

}  // namespace engine
