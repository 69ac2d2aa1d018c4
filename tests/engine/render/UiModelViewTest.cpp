// A 3D model standing on the UI: its meshes leave the 3D scene for the view's place in the UI
// order, and it is drawn over the panel under it, under the widgets after it, in front of the 3D
// scene whatever that scene's depth, and only inside the view when it clips.
#include <gtest/gtest.h>

#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiPass.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIModelView.h"
#include "engine/ui/UISprite.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::test {
namespace {

class UiModelView : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SpriteStyle plain;
        plain.name = "test_model_panel";
        plain.shape = SpriteShape::Rect;
        plain.size = {100, 100};
        R().Sprites().Add(plain);
        GameObject::Create("UICamera")->AddComponent<UICamera>();
    }
    GameObject* Panel(Vec2 at, Vec2 size, Color colour, int order) {
        GameObject* go = GameObject::Create("Panel");
        go->transform().SetPosition({at.x, at.y, 0});
        auto* s = go->AddComponent<UISprite>();
        s->spriteName = "test_model_panel";
        s->size = size;
        s->color = colour;
        s->sortingOrder = order;
        return go;
    }
    // A view at `at` holding a red box of `side` design pixels.
    UIModelView* View(Vec2 at, int order, float side) {
        GameObject* go = GameObject::Create("View");
        go->transform().SetPosition({at.x, at.y, 0});
        auto* view = go->AddComponent<UIModelView>();
        view->sortingOrder = order;
        view->size = {side, side};
        // Light straight along the view, so the facing side is fully lit.
        view->lightDirection = {0, 0, 1};
        GameObject* box = GameObject::Create("Box");
        box->transform().SetParent(&go->transform(), false);
        box->transform().SetLocalScale(Vec3(side));
        auto* mesh = box->AddComponent<MeshRenderer>();
        mesh->kind = "Box";
        mesh->tint = {1, 0.05f, 0.05f, 1};
        return view;
    }
    Image Draw() {
        SceneRenderer scene(R());
        scene.AddContributor(AddUiWidgets);
        scene.Build(runtime, list);
        list.environment.sky = {0, 0, 0, 1};
        list.environment.ambient = {0.3f, 0.3f, 0.3f, 1};
        R().Draw(list);
        return R().ReadPixels();
    }
    static Pixel At(const Image& img, float x, float y) {
        return img.At(static_cast<int>(640 + x), static_cast<int>(360 - y));
    }
    static bool Red(const Pixel& p) { return p.r > 120 && p.g < 60 && p.b < 60; }

    Runtime runtime;
    RenderList list;
};

TEST_F(UiModelView, TheMeshesUnderAViewGoToItsPlaceInTheUiOrderNotToTheScene) {
    GameObject* camera = GameObject::Create("Camera");
    camera->AddComponent<CameraView>();
    Panel({0, 0}, {400, 400}, {0.2f, 0.2f, 0.8f, 1}, 1);
    View({0, 0}, 2, 80);
    Panel({150, 150}, {50, 50}, {0, 1, 0, 1}, 3);
    Draw();
    EXPECT_TRUE(list.meshes.empty()) << "the view's box was drawn by the 3D camera too";
    ASSERT_EQ(list.ui.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<UiSprite>(list.ui[0].content));
    const auto* model = std::get_if<UiModel>(&list.ui[1].content);
    ASSERT_NE(model, nullptr) << "the model does not stand between the two panels";
    ASSERT_EQ(model->meshes.size(), 1u);
    // UI units: the box's scale is its size in design pixels.
    EXPECT_FLOAT_EQ(model->meshes[0].model[0][0], 80.0f);
    EXPECT_TRUE(std::holds_alternative<UiSprite>(list.ui[2].content));
}

TEST_F(UiModelView, AnInactiveOrDisabledViewShowsNothing) {
    UIModelView* view = View({0, 0}, 2, 80);
    view->SetEnabled(false);
    Draw();
    EXPECT_TRUE(list.meshes.empty()) << "a switched-off view's meshes leaked into the 3D scene";
    for (const UiItem& item : list.ui) EXPECT_FALSE(std::holds_alternative<UiModel>(item.content));
    view->SetEnabled(true);
    view->gameObject()->SetActive(false);
    Draw();
    EXPECT_TRUE(list.ui.empty());
}

TEST_F(UiModelView, TheModelIsDrawnOverThePanelUnderTheWidgetsAfterItAndInFrontOfTheScene) {
    // A 3D box filling the camera's view close up: its depth would hide a model tested against it.
    GameObject* camera = GameObject::Create("Camera");
    camera->transform().SetPosition({0, 0, -0.4f});
    camera->AddComponent<CameraView>();
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetLocalScale(Vec3(10, 10, 0.1f));
    auto* wallMesh = wall->AddComponent<MeshRenderer>();
    wallMesh->kind = "Box";
    wallMesh->tint = {0.9f, 0.9f, 0.9f, 1};
    Panel({0, 0}, {400, 400}, {0.2f, 0.2f, 0.8f, 1}, 1);
    View({0, 0}, 2, 120);
    Panel({40, 40}, {30, 30}, {0, 1, 0, 1}, 3);
    const Image img = Draw();
    ASSERT_FALSE(list.meshes.empty());
    EXPECT_TRUE(Red(At(img, -30, -30))) << "the model is not over the panel";
    const Pixel cover = At(img, 40, 40);
    EXPECT_GT(cover.g, 200) << "the widget after the model is hidden by it";
    EXPECT_LT(cover.r, 60);
    const Pixel panel = At(img, 150, 0);
    EXPECT_GT(panel.b, panel.r + 60) << "the panel beside the model is gone";
}

TEST_F(UiModelView, AClippingViewKeepsItsModelInsideItsSize) {
    Panel({0, 0}, {400, 400}, {0.2f, 0.2f, 0.8f, 1}, 1);
    UIModelView* view = View({0, 0}, 2, 200);
    view->size = {100, 100};
    view->clipToSize = true;
    const Image img = Draw();
    EXPECT_TRUE(Red(At(img, 40, 0)));
    const Pixel outside = At(img, 80, 0);
    EXPECT_FALSE(Red(outside)) << "the model spilled out of its view";
    EXPECT_GT(outside.b, outside.r + 60);
    view->clipToSize = false;
    EXPECT_TRUE(Red(At(Draw(), 80, 0))) << "without clipping the whole model shows";
}

}  // namespace
}  // namespace engine::test
