/*
 * Checks the list of widgets that UISystem::CollectDrawList() hands over for drawing: its
 * back-to-front order, which widgets are left out, and the colour and clip rectangle each item
 * carries. The tests build small trees and collect straight away, without stepping the runtime.
 * The last test reads the world rectangle and mirroring from a widget directly.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/UISystem.h"

using engine::UISystem;

namespace {

class DrawList : public uitest::UiTest {
protected:
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const auto& item : UISystem::CollectDrawList()) out.push_back(item.widget->gameObject()->name());
        return out;
    }
};

TEST_F(DrawList, OrdersByCameraDepthThenSortingOrderThenTree) {
    camera->depth = 1;
    // The two culling masks split the layers, so each drawn widget belongs to one camera and depth
    // decides between the groups.
    camera->cullingMask = engine::LayerBit(5);
    auto* back = Node("BackRoot")->AddComponent<engine::UICamera>();
    back->depth = 0;
    back->cullingMask = engine::LayerBit(11);

    Sprite(Node("A", nullptr, {0, 0}, 5), {10, 10}, 2);
    Sprite(Node("B", nullptr, {0, 0}, 5), {10, 10}, 1);
    auto* c = Node("C", nullptr, {0, 0}, 5);
    Sprite(c, {10, 10}, 1);
    Sprite(Node("CChild", c, {0, 0}, 5), {10, 10}, 1);
    Sprite(Node("Dialog", nullptr, {0, 0}, 11), {10, 10}, 99);  // drawn by the camera of lower depth
    Sprite(Node("Undrawn", nullptr, {0, 0}, 20), {10, 10});     // no camera draws layer 20

    // Dialog comes first despite its order of 99, because camera depth 0 goes before depth 1. B, C
    // and CChild tie at order 1 and keep tree order, parent before child; A has order 2 and comes
    // last.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Dialog", "B", "C", "CChild", "A"}));
    const auto items = UISystem::CollectDrawList();
    EXPECT_EQ(items.front().camera, back);
    EXPECT_EQ(items.back().camera, camera);
}

TEST_F(DrawList, LeavesOutInvisibleWidgetsAndMultipliesPanelAlpha) {
    auto* group = Node("Group");
    group->AddComponent<engine::UIPanel>()->alpha = 0.5f;
    auto* s = Sprite(Node("Half", group), {10, 10});
    s->color = {1, 0, 0, 0.8f};
    // Three separate reasons to be left out follow: zero alpha, a disabled sprite and an inactive
    // object.
    Sprite(Node("Clear"), {10, 10})->SetAlpha(0);
    Sprite(Node("Off"), {10, 10})->SetEnabled(false);
    auto* inactive = Node("Inactive");
    Sprite(inactive, {10, 10});
    inactive->SetActive(false);

    const auto items = UISystem::CollectDrawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].widget, s);
    // 0.8 from the sprite times 0.5 from the panel above it. Only alpha is multiplied; red stays
    // 1.
    EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(items[0].color.r, 1.0f);
}

TEST_F(DrawList, CarriesClipRectsAndDropsWidgetsClippedAway) {
    auto* view = Node("View", nullptr, {100, 0});
    auto* panel = view->AddComponent<engine::UIPanel>();
    panel->clipping = true;
    panel->clipSize = {100, 50};
    auto* inner = Node("Inner", view);
    auto* innerPanel = inner->AddComponent<engine::UIPanel>();
    innerPanel->clipping = true;
    innerPanel->clipSize = {40, 200};
    Sprite(Node("In", inner), {10, 10});
    Sprite(Node("Away", view, {300, 0}), {10, 10});

    const auto items = UISystem::CollectDrawList();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_TRUE(items[0].clip);
    // Nested clips intersect. View covers x 50..150 and y -25..25, Inner x 80..120 and y
    // -100..100, so Inner narrows x and View narrows y. Away sits at world x 400, outside View,
    // and is dropped.
    EXPECT_EQ(*items[0].clip, (engine::UIRect{80, -25, 120, 25}));
}

TEST_F(DrawList, WidgetsReportTheirWorldPlaceWithMirroring) {
    auto* parent = Node("Parent", nullptr, {100, 50});
    parent->transform().SetLocalScale({2, 2, 1});
    auto* o = Node("Icon", parent, {10, 0});
    o->transform().SetLocalScale({-1, 1, 1});
    auto* s = Sprite(o, {30, 20});
    // The parent's scale applies to the offset and the size: centre x is 100 + 2 x 10 = 120, and
    // 30 x 20 becomes 60 x 40, giving x 90..150 and y 30..70. Mirroring does not swap the
    // rectangle's sides; the sign shows only in WorldScale and IsMirroredX.
    EXPECT_EQ(s->WorldRect(), (engine::UIRect{90, 30, 150, 70}));
    EXPECT_TRUE(s->IsMirroredX());
    EXPECT_FALSE(s->IsMirroredY());
    EXPECT_FLOAT_EQ(s->WorldScale().x, -2.0f);
}

}  // namespace
