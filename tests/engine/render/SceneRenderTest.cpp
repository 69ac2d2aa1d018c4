// Draws 3D scenes offscreen and checks the picture: faces point the right way, tints reach only
// tinted parts, scenery out of view is skipped and unknown meshes draw nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Shapes.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::test {
namespace {

constexpr float kAspect = 1280.0f / 720.0f;

Mat4 Pose(const Vec3& p, float yawDegrees = 0.0f) {
    return glm::rotate(glm::translate(Mat4(1.0f), p), glm::radians(yawDegrees), Vec3(0, 1, 0));
}

class SceneRender : public RenderFixture {};

// A box whose face towards the camera is red and whose far face is blue: back-face culling and
// the depth test both have to be right for red to show.
TEST_F(SceneRender, NearFaceHidesFarFace) {
    Mesh box = shapes::Box({2, 2, 2}, ToRgba8({1, 1, 1, 1}));
    for (MeshVertex& v : box.vertices) {
        if (v.normal.z < -0.5f) v.colour = ToRgba8({1, 0, 0, 1});
        else if (v.normal.z > 0.5f) v.colour = ToRgba8({0, 0, 1, 1});
    }
    MeshId id = R().AddMesh(box);
    struct Case { const char* name; Vec3 eye; };
    for (auto [name, eye] : {Case{"straight", {0, 0, -6}}, Case{"from above", {0, 3, -6}}, Case{"from the left", {-2, 1, -6}}}) {
        RenderList list;
        list.environment.fogEnd = 0.0f;
        list.environment.ambient = {1, 1, 1, 1};
        list.environment.lightColour = {0, 0, 0, 1};
        list.camera = Camera3D::LookAt(eye, {0, 0, 0}, 50.0f, kAspect, 0.1f, 100.0f);
        list.meshes.push_back({id, Mat4(1.0f), {1, 1, 1, 1}});
        R().Draw(list);
        Pixel c = R().ReadPixels().At(640, 360);
        EXPECT_GT(c.r, 200) << name;
        EXPECT_LT(c.b, 50) << name;
    }
}

TEST_F(SceneRender, CameraFromRotationMatchesLookAt) {
    Vec3 eye(3, 2, -8), target(0, 0.5f, 0);
    Camera3D a = Camera3D::LookAt(eye, target, 60.0f, kAspect, 0.1f, 100.0f);
    Camera3D b = Camera3D::Perspective(eye, LookRotation(target - eye), 60.0f, kAspect, 0.1f, 100.0f);
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(1, 2, 3), Vec3(-4, 0, 5)}) {
        Vec4 pa = a.projection * a.view * Vec4(p, 1), pb = b.projection * b.view * Vec4(p, 1);
        EXPECT_NEAR(pa.x / pa.w, pb.x / pb.w, 1e-4f);
        EXPECT_NEAR(pa.y / pa.w, pb.y / pb.w, 1e-4f);
    }
    // Left-handed, y up: a point right of the target lands right of the centre, one above it above.
    Vec4 right = a.projection * a.view * Vec4(target + Vec3(1, 0, 0) * 0.5f + Vec3(0, 0, 0), 1);
    Vec4 centre = a.projection * a.view * Vec4(target, 1);
    Vec4 above = a.projection * a.view * Vec4(target + Vec3(0, 1, 0), 1);
    EXPECT_GT(right.x / right.w, centre.x / centre.w);
    EXPECT_GT(above.y / above.w, centre.y / centre.w);
}

// A tinted box beside a plain grey one, both drawn with a red tint: only the first turns red.
TEST_F(SceneRender, TintColoursOnlyTintedParts) {
    Mesh pair;
    pair.Append(shapes::Box({2, 2, 2}, ToRgba8({1, 1, 1, 1}, true)), Pose({-2, 0, 0}));
    pair.Append(shapes::Box({2, 2, 2}, ToRgba8({0.5f, 0.5f, 0.5f, 1}, false)), Pose({2, 0, 0}));
    const MeshId id = R().AddMesh(pair);
    RenderList list;
    list.environment.fogEnd = 0.0f;
    list.environment.ambient = {1, 1, 1, 1};
    list.environment.lightColour = {0, 0, 0, 1};
    list.camera = Camera3D::LookAt({0, 0, -8}, {0, 0, 0}, 50.0f, kAspect, 0.1f, 100.0f);
    list.meshes.push_back({id, Mat4(1.0f), {1, 0, 0, 1}});
    R().Draw(list);
    const Image shot = R().ReadPixels();
    // Left-handed and looking along +z, the box at -x is on screen left.
    const Pixel tinted = shot.At(640 - 220, 360), plain = shot.At(640 + 220, 360);
    EXPECT_GT(tinted.r, 200);
    EXPECT_LT(std::max(tinted.g, tinted.b), 30);
    EXPECT_NEAR(plain.r, 128, 12);
    EXPECT_NEAR(plain.g, 128, 12);
    EXPECT_NEAR(plain.b, 128, 12);
}

// Scenery out of view is not sent to the rasteriser, and what is in view is still one call.
TEST_F(SceneRender, StaticCellsOutOfViewAreSkipped) {
    Mesh world;
    const Mesh box = shapes::Box({2, 2, 2}, ToRgba8({1, 1, 1, 1}));
    for (Vec3 at : {Vec3(0, 0, 20), Vec3(-10, 0, 20), Vec3(0, 0, -500), Vec3(600, 0, 0), Vec3(0, 0, 300)})
        world.Append(box, Pose(at));
    StaticBatchId id = R().AddStatic(world);
    RenderList list;
    list.camera = Camera3D::LookAt({0, 1, 0}, {0, 1, 10}, 60.0f, kAspect, 0.3f, 1000.0f);
    list.statics = {id};
    R().Draw(list);
    EXPECT_EQ(R().LastFrame().drawCalls, 1);
    EXPECT_EQ(R().LastFrame().triangles, 3u * 12u);  // the two ahead and the far one ahead; not behind, not aside
    list.camera = Camera3D::LookAt({0, 1, 0}, {0, 1, -10}, 60.0f, kAspect, 0.3f, 1000.0f);
    R().Draw(list);
    EXPECT_EQ(R().LastFrame().triangles, 12u);
    R().RemoveStatic(id);
    R().Draw(list);
    EXPECT_EQ(R().LastFrame().drawCalls, 0);
}

TEST_F(SceneRender, UnknownMeshKindGivesNoMeshAndDrawsNothing) {
    LogCapture log;
    EXPECT_EQ(R().MeshForKind("Spaceship"), 0u);
    EXPECT_EQ(R().MeshForKind("Spaceship"), 0u);
    EXPECT_EQ(log.Count("Spaceship"), 1);
    RenderList list;
    list.meshes.push_back({0, Mat4(1.0f), {1, 1, 1, 1}});
    list.meshes.push_back({999, Mat4(1.0f), {1, 1, 1, 1}});
    list.statics = {12345};
    R().Draw(list);
    EXPECT_EQ(R().LastFrame().drawCalls, 0);
}

}  // namespace
}  // namespace engine::test
