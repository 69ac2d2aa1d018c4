/*
 * Turns the live scenes into a RenderList and hands it to the renderer. Walk collects the enabled
 * components of active objects, and Build picks the camera, light and atmosphere from them and
 * adds the meshes and scenery the camera's mask lets through. Contributors then append their own
 * content, and UI models among it are filled with the meshes found under their views. Static
 * scenery stays uploaded between frames in uploaded_, keyed by its component and refreshed when
 * its revision changes.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIModelView.h"

namespace engine {

namespace {
// The range check comes first because shifting by a negative count or by 32 and more is undefined.
// Layer 3 passes a mask of 8; a mask of -1 lets all 32 layers through.
bool InMask(int mask, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) & (1u << static_cast<unsigned>(layer))) != 0;
}

// What one walk gathers. The pointers are borrowed from the scenes and are used only within the
// Build call that filled them.
struct Found {
    CameraView* camera = nullptr;
    LightSource* light = nullptr;
    Atmosphere* atmosphere = nullptr;
    std::vector<MeshRenderer*> meshes;
    std::vector<StaticScenery*> scenery;
    // The meshes under each model view on the UI, kept out of the 3D scene.
    std::vector<std::pair<std::uintptr_t, std::vector<MeshRenderer*>>> views;
};

// Takes only mesh renderers, so a camera or light below a model view has no effect on the 3D
// scene. An inactive object cuts off its whole subtree.
void WalkView(GameObject* go, std::vector<MeshRenderer*>& meshes) {
    if (!go || !go->activeSelf() || go->IsDestroyed()) return;
    for (const auto& c : go->components())
        if (auto* m = dynamic_cast<MeshRenderer*>(c.get()); m && m->enabled()) meshes.push_back(m);
    for (Transform* child : go->transform().children()) WalkView(child->gameObject(), meshes);
}

void Walk(GameObject* go, Found& found) {
    if (!go || !go->activeSelf() || go->IsDestroyed()) return;
    // An enabled view claims everything below it, and the other components on its own object are
    // skipped. A disabled view falls through, and its children are then walked as ordinary scene
    // objects.
    if (auto* view = go->GetComponent<UIModelView>(); view && view->enabled()) {
        // The view's address is the key that Build later compares with UiModel::source. The
        // reference stays valid because WalkView does not add to found.views.
        auto& meshes = found.views.emplace_back(reinterpret_cast<std::uintptr_t>(view), std::vector<MeshRenderer*>{}).second;
        for (Transform* child : go->transform().children()) WalkView(child->gameObject(), meshes);
        return;
    }
    for (const auto& c : go->components()) {
        Component* comp = c.get();
        if (!comp->enabled()) continue;
        if (auto* m = dynamic_cast<MeshRenderer*>(comp)) found.meshes.push_back(m);
        else if (auto* cam = dynamic_cast<CameraView*>(comp)) {
            // The greatest depth wins, and on a tie the camera met first stays.
            if (!found.camera || cam->depth > found.camera->depth) found.camera = cam;
        } else if (auto* l = dynamic_cast<LightSource*>(comp)) {
            if (!found.light) found.light = l;
        } else if (auto* a = dynamic_cast<Atmosphere*>(comp)) {
            if (!found.atmosphere) found.atmosphere = a;
        } else if (auto* s = dynamic_cast<StaticScenery*>(comp)) {
            found.scenery.push_back(s);
        }
    }
    for (Transform* child : go->transform().children()) Walk(child->gameObject(), found);
}
}  // namespace

// The uploaded batches belong to this object, so the renderer must still be alive here.
SceneRenderer::~SceneRenderer() {
    --live_;
    for (const Uploaded& u : uploaded_) renderer_.RemoveStatic(u.batch);
}

int SceneRenderer::AddContributor(Contributor contributor) {
    int id = nextContributor_++;
    contributors_.emplace_back(id, std::move(contributor));
    return id;
}

// An unknown id changes nothing. A contributor must not remove itself while it runs, since Build
// is looping over the same container.
void SceneRenderer::RemoveContributor(int id) {
    std::erase_if(contributors_, [id](const auto& c) { return c.first == id; });
}

void SceneRenderer::Build(Runtime& runtime, RenderList& list) {
    std::vector<Scene*> scenes;
    // The persistent scene goes first, so its light and atmosphere win over those of the active
    // scene.
    if (Scene* s = runtime.scenes().PersistentScene()) scenes.push_back(s);
    if (Scene* s = runtime.scenes().ActiveScene()) scenes.push_back(s);
    if (smoothMotion_) {
        building_ = &MotionSmoothing::Of(runtime);
        // The blend has to be set before Build asks for drawn poses. building_ is cleared again
        // afterwards, so a direct call with a scene list uses the plain transforms.
        building_->BeginFrame(runtime.FixedStepBlend());
    }
    Build(scenes, list);
    building_ = nullptr;
}

StaticBatchId SceneRenderer::StaticFor(StaticScenery& scenery) {
    Handle<StaticScenery> handle(&scenery);
    auto it = std::find_if(uploaded_.begin(), uploaded_.end(), [&](const Uploaded& u) { return u.owner == handle; });
    // A changed revision swaps the old batch for a new upload; an unchanged one costs only the
    // search.
    if (it != uploaded_.end() && it->revision != scenery.revision()) {
        renderer_.RemoveStatic(it->batch);
        it->batch = renderer_.AddStatic(scenery.mesh());
        it->revision = scenery.revision();
    }
    if (it == uploaded_.end()) {
        uploaded_.push_back({handle, renderer_.AddStatic(scenery.mesh()), scenery.revision(), false});
        // push_back may have moved the elements, so the iterator is taken afresh.
        it = uploaded_.end() - 1;
    }
    it->seen = true;
    return it->batch;
}

void SceneRenderer::Build(const std::vector<Scene*>& scenes, RenderList& list) {
    list = RenderList{};
    Found found;
    for (Scene* scene : scenes)
        if (scene)
            for (GameObject* root : scene->GetRootGameObjects()) Walk(root, found);

    // Scenery whose component is gone frees its buffers; inactive scenery keeps them.
    std::erase_if(uploaded_, [this](const Uploaded& u) {
        if (u.owner) return false;
        // erase_if tests each element once, so a batch is released once, just before its entry
        // goes.
        renderer_.RemoveStatic(u.batch);
        return true;
    });

    if (found.atmosphere) {
        list.environment.sky = found.atmosphere->sky;
        list.environment.fog = found.atmosphere->fog;
        list.environment.fogStart = found.atmosphere->fogStart;
        list.environment.fogEnd = found.atmosphere->fogEnd;
    }
    if (found.light) {
        const LightSource& l = *found.light;
        list.environment.lightDirection = l.transform().forward();
        // Intensity is folded into the colour, so a channel may pass 1: 0.8 at intensity 1.5
        // becomes 1.2. Ambient is not scaled by it.
        list.environment.lightColour = {l.colour.r * l.intensity, l.colour.g * l.intensity, l.colour.b * l.intensity, 1};
        list.environment.ambient = l.ambient;
    }

    // Without a camera no meshes or scenery are listed, but contributors still run and the UI can
    // still be drawn.
    list.draw3D = found.camera != nullptr;
    if (found.camera) {
        const CameraView& cam = *found.camera;
        const Transform& t = cam.transform();
        Vec3 eye = t.position();
        Quat turn = t.rotation();
        // The camera uses the same smoothed pose as the meshes; otherwise an object it follows
        // would shake against it. Column 3 of the matrix is the position, and columns 2 and 1 are
        // the forward and up axes.
        if (Mat4 drawn; building_ && building_->Drawn(t, drawn)) {
            eye = Vec3(drawn[3]);
            turn = LookRotation(Vec3(drawn[2]), Vec3(drawn[1]));
        }
        list.camera = Camera3D::Perspective(eye, turn, cam.fieldOfView, renderer_.AspectRatio(), cam.nearClip,
                                            cam.farClip);
        for (MeshRenderer* m : found.meshes)
            if (InMask(cam.cullingMask, m->gameObject()->layer())) AddMesh(*m, list.meshes, true);
        for (StaticScenery* s : found.scenery)
            if (InMask(cam.cullingMask, s->gameObject()->layer()) && !s->mesh().Empty()) list.statics.push_back(StaticFor(*s));
    }
    // Runs after the camera and environment are set, so contributors can read or change them, and
    // before the loop below, which needs the UI items they add.
    for (auto& [id, contribute] : contributors_) contribute(list);
    // The UI pass placed each model view in the UI order; its meshes come from the walk.
    for (UiItem& item : list.ui) {
        auto* model = std::get_if<UiModel>(&item.content);
        if (!model) continue;
        for (const auto& [source, meshes] : found.views)
            if (source == model->source)
                for (MeshRenderer* m : meshes) AddMesh(*m, model->meshes, false);
    }
}

void SceneRenderer::AddMesh(MeshRenderer& m, std::vector<MeshInstance>& out, bool smoothed) {
    if (m.resolvedKind_ != m.kind || m.mesh_ == 0) {
        // The name is looked up only when kind differs from the one last resolved, which spares a
        // search by string every frame.
        if (m.resolvedKind_ != m.kind) m.mesh_ = renderer_.MeshForKind(m.kind);
        m.resolvedKind_ = m.kind;
    }
    if (m.mesh_ == 0) return;
    MeshInstance& instance = out.emplace_back(MeshInstance{m.mesh_, Mat4(1.0f), m.tint});
    // Drawn writes the smoothed matrix straight into the instance; when smoothing is off or has no
    // pose for this transform, the world matrix is used.
    if (!(smoothed && building_ && building_->Drawn(m.transform(), instance.model)))
        instance.model = m.transform().localToWorldMatrix();
}

void SceneRenderer::Draw(Runtime& runtime) {
    Build(runtime, scratch_);
    renderer_.Draw(scratch_);
}

}  // namespace engine
