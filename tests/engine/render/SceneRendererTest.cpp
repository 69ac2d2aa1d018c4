// The scene walk: which camera, light and atmosphere are used, which meshes are drawn, how static
// scenery is uploaded and freed, and where contributors (the UI pass) come in.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Shapes.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::test {
namespace {

// Builds small scenes from GameObjects, has SceneRenderer::Build turn them into a RenderList, and
// compares that list with what the components asked for. The helpers place a camera or a model,
// and the fixture's runtime is what Build and Draw are given to walk. Several tests build into one
// list again after changing the scene, so they also rely on a build replacing what the last one
// left. Where the list can't settle the matter, the tests draw it and read a pixel or the draw
// call count.
class SceneWalk : public RenderFixture {
protected:
    template <typename T>
    static T* Add(GameObject* go) {
        return go->AddComponent<T>();
    }
    GameObject* Camera(Vec3 at, int depth = 0) {
        GameObject* go = GameObject::Create("Camera");
        go->transform().SetPosition(at);
        Add<CameraView>(go)->depth = depth;
        return go;
    }
    GameObject* Model(const char* kind, Vec3 at) {
        GameObject* go = GameObject::Create(kind);
        go->transform().SetPosition(at);
        Add<MeshRenderer>(go)->kind = kind;
        return go;
    }
    Runtime runtime;
};

// The box is there so that an empty mesh list shows it was left out for want of a camera, not that
// the scene had nothing to draw.
TEST_F(SceneWalk, NoCameraDrawsNo3D) {
    Model("Box", {0, 0, 5});
    SceneRenderer scene(R());
    RenderList list;
    scene.Build(runtime, list);
    EXPECT_FALSE(list.draw3D);
    EXPECT_TRUE(list.meshes.empty());
}

// Depths 0, 5 and 3 put the winner in the middle of the creation order, so neither the first nor
// the last camera made passes by luck. With 5 disabled, 3 takes over at y = 20.
TEST_F(SceneWalk, HighestDepthCameraGivesTheView) {
    Camera({0, 10, 0}, 0);
    GameObject* race = Camera({1, 2, -8}, 5);
    Camera({0, 20, 0}, 3);
    SceneRenderer scene(R());
    RenderList list;
    scene.Build(runtime, list);
    ASSERT_TRUE(list.draw3D);
    EXPECT_EQ(list.camera.position, Vec3(1, 2, -8));
    race->GetComponent<CameraView>()->SetEnabled(false);
    scene.Build(runtime, list);
    EXPECT_EQ(list.camera.position, Vec3(0, 20, 0));
}

TEST_F(SceneWalk, LightAndAtmosphereComeFromTheirComponents) {
    Camera({0, 1, -5});
    GameObject* sun = GameObject::Create("Sun");
    // The light shines along its object's forward axis. (0, -1, 1) has length 1.414, so y comes
    // out as -0.7071 and z as 0.7071.
    sun->transform().SetRotation(LookRotation(Vec3(0, -1, 1)));
    auto* light = Add<LightSource>(sun);
    light->colour = {1, 0.5f, 0.5f, 1};
    light->intensity = 2.0f;
    light->ambient = {0.1f, 0.2f, 0.3f, 1};
    auto* air = Add<Atmosphere>(GameObject::Create("Air"));
    air->sky = {0.2f, 0.3f, 0.4f, 1};
    air->fogStart = 5;
    air->fogEnd = 50;
    SceneRenderer scene(R());
    RenderList list;
    scene.Build(runtime, list);
    EXPECT_NEAR(list.environment.lightDirection.y, -0.7071f, 1e-3f);
    EXPECT_NEAR(list.environment.lightDirection.z, 0.7071f, 1e-3f);
    // The colour is multiplied by the intensity: green is 0.5 * 2 = 1.
    EXPECT_FLOAT_EQ(list.environment.lightColour.g, 1.0f);
    EXPECT_EQ(list.environment.ambient, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(list.environment.sky, (Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_FLOAT_EQ(list.environment.fogEnd, 50.0f);
}

TEST_F(SceneWalk, OnlyVisibleMeshesOfKnownKindsAreListed) {
    GameObject* cam = Camera({0, 1, -5});
    cam->GetComponent<CameraView>()->cullingMask = ~(1 << 5);
    Model("Box", {0, 0, 0});
    Model("Sphere", {1, 0, 0})->SetActive(false);
    Model("Cone", {2, 0, 0})->GetComponent<MeshRenderer>()->SetEnabled(false);
    Model("Cylinder", {3, 0, 0})->SetLayer(5);
    Model("Hovercraft", {4, 0, 0});
    GameObject* parent = GameObject::Create("Parent");
    Model("Cone", {5, 0, 0})->transform().SetParent(&parent->transform());
    GameObject* hidden = GameObject::Create("Hidden");
    Model("Cylinder", {6, 0, 0})->transform().SetParent(&hidden->transform());
    hidden->SetActive(false);
    SceneRenderer scene(R());
    RenderList list;
    scene.Build(runtime, list);
    std::vector<float> xs;
    // The models differ in x, so the matrix's translation column tells which were listed. x = 1 is
    // inactive, 2 disabled, 3 on the masked layer, 4 of an unknown kind and 6 under an inactive
    // parent, which leaves 0 and 5.
    for (const MeshInstance& m : list.meshes) xs.push_back(m.model[3][0]);
    EXPECT_EQ(xs, (std::vector<float>{0, 5}));
    EXPECT_EQ(list.meshes[0].mesh, R().MeshForKind("Box"));
}

TEST_F(SceneWalk, ChangingTheKindSwapsTheMesh) {
    Camera({0, 1, -5});
    auto* m = Model("Box", {0, 0, 0})->GetComponent<MeshRenderer>();
    m->tint = {1, 0, 0, 1};
    SceneRenderer scene(R());
    RenderList list;
    scene.Build(runtime, list);
    EXPECT_EQ(list.meshes.at(0).mesh, R().MeshForKind("Box"));
    EXPECT_EQ(list.meshes.at(0).tint, (Color{1, 0, 0, 1}));
    m->kind = "Sphere";
    scene.Build(runtime, list);
    EXPECT_EQ(list.meshes.at(0).mesh, R().MeshForKind("Sphere"));
}

TEST_F(SceneWalk, StaticSceneryUploadsOnceAgainOnChangeAndIsFreedWithItsObject) {
    Camera({0, 1, -5});
    GameObject* ground = GameObject::Create("Ground");
    auto* scenery = Add<StaticScenery>(ground);
    scenery->SetMesh(shapes::Box({2, 2, 2}, ToRgba8({1, 1, 1, 1})));
    SceneRenderer scene(R());
    RenderList list;
    scene.Build(runtime, list);
    ASSERT_EQ(list.statics.size(), 1u);
    StaticBatchId first = list.statics[0];
    scene.Build(runtime, list);
    EXPECT_EQ(list.statics.at(0), first);
    scenery->SetMesh(shapes::Box({3, 3, 3}, ToRgba8({1, 1, 1, 1})));
    scene.Build(runtime, list);
    // Slot 0 holding the new id also shows the list was started afresh: had Build appended, the
    // first id would still be there.
    StaticBatchId second = list.statics.at(0);
    EXPECT_NE(second, first);
    ground->SetActive(false);
    scene.Build(runtime, list);
    EXPECT_TRUE(list.statics.empty());
    GameObject::Destroy(ground);
    // The step lets the destruction run its course, and the Build after it lets the renderer
    // notice that the object is gone.
    runtime.Step(0.02f);
    scene.Build(runtime, list);
    // The freed batch draws nothing if someone still lists it.
    RenderList stale;
    stale.statics = {second};
    R().Draw(stale);
    EXPECT_EQ(R().LastFrame().drawCalls, 0);
}

TEST_F(SceneWalk, ContributorsAddAfterTheSceneInOrder) {
    SceneRenderer scene(R());
    std::vector<int> calls;
    // No camera is made here, so contributors run without a 3D view too. They share one list, and
    // the third finds one sprite on the second build as well, so UI items are cleared between
    // builds.
    scene.AddContributor([&](RenderList& l) { calls.push_back(1); l.Add(UiSprite{}); });
    int second = scene.AddContributor([&](RenderList&) { calls.push_back(2); });
    scene.AddContributor([&](RenderList& l) { calls.push_back(3); EXPECT_EQ(l.ui.size(), 1u); });
    RenderList list;
    scene.Build(runtime, list);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    scene.RemoveContributor(second);
    calls.clear();
    scene.Build(runtime, list);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST_F(SceneWalk, DrawShowsTheModelInFrontOfTheCamera) {
    GameObject* cam = Camera({0, 2, -7});
    cam->transform().LookAt({0, 0.8f, 0});
    Model("Box", {0, 0, 0})->GetComponent<MeshRenderer>()->tint = {1, 0.1f, 0.1f, 1};
    SceneRenderer scene(R());
    scene.Draw(runtime);
    // Rows count downwards from the top, so this is 40 pixels below the centre, where the camera
    // aims 0.8 above the box's origin.
    Pixel centre = R().ReadPixels().At(640, 400);
    EXPECT_GT(centre.r, centre.b + 60);  // the red box, not the blue sky
}

// Moved by the fixed steps along x, as the race moves its cars and its camera.
class StepMover : public Component {
public:
    void FixedUpdate() override { transform().SetPosition(transform().position() + Vec3(0.2f, 0, 0)); }
};

// With smoothing on, the camera and the meshes the steps move advance the same way every frame,
// and contributors can ask where an object is drawn; with it off, everything is where it is.
TEST_F(SceneWalk, SmoothedMotionAdvancesEvenlyAndOnlyWhenAskedFor) {
    GameObject* camera = Camera({0, 2, -8});
    camera->AddComponent<StepMover>();
    GameObject* car = Model("Box", {0, 0, 5});
    car->AddComponent<StepMover>();
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smoothed" : "as it is");
        SceneRenderer scene(R());
        scene.SmoothMotion(smooth);
        bool askedInBuild = false;
        // DrawnWorld answers only while a smoothing Build is running, so it has to be asked from a
        // contributor, which Build calls.
        scene.AddContributor([&](RenderList&) {
            Mat4 drawn;
            askedInBuild = SceneRenderer::DrawnWorld(car->transform(), drawn);
        });
        std::vector<float> eyes, cars;
        RenderList list;
        for (int i = 0; i < 12; ++i) {
            // A frame of 1/30 s holds 1.67 fixed steps of 0.02 s, so the real positions jump by
            // 0.2 or 0.4, while smoothed ones should advance 0.2 / 0.02 / 30 = 0.333.
            runtime.Step(1.0f / 30.0f);
            scene.Build(runtime, list);
            // Leaves the start-up frames out of the measurement; nine samples remain, giving eight
            // differences to compare.
            if (i < 3) continue;
            ASSERT_EQ(list.meshes.size(), 1u);
            eyes.push_back(list.camera.position.x);
            cars.push_back(list.meshes[0].model[3].x);
            if (!smooth) {
                EXPECT_EQ(list.camera.position, camera->transform().position());
                EXPECT_EQ(list.meshes[0].model, car->transform().localToWorldMatrix());
            }
            EXPECT_EQ(askedInBuild, smooth);
        }
        Mat4 drawn;
        EXPECT_FALSE(SceneRenderer::DrawnWorld(car->transform(), drawn)) << "asked outside a build";
        // The unsmoothed run skips this loop, since its uneven jumps are expected.
        for (std::size_t i = 1; smooth && i < eyes.size(); ++i) {
            EXPECT_NEAR(eyes[i] - eyes[i - 1], 0.2f / 0.02f / 30.0f, 1e-3f);
            EXPECT_NEAR(cars[i] - cars[i - 1], 0.2f / 0.02f / 30.0f, 1e-3f);
        }
    }
}

}  // namespace
}  // namespace engine::test
