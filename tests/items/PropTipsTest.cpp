/*
 * Builds a tip component by hand with one inactive icon node per kind of tip, then steps the
 * runtime to watch a tip appear and go. The fixture binds nodes and sprites before each test body,
 * since the tests read them through the component. The tests rest on one shared state: while a tip
 * shows, a further request is lost.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UISprite.h"
#include "items/PropTips.h"
#include "tables/PropConfigData.h"

namespace {

using zk::PropTips;
using zk::PropType;

class Tips : public ::testing::Test {
protected:
    Tips() {
        engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
        tips = engine::GameObject::Create("PropTips")->AddComponent<PropTips>();
        for (auto [object, sprite, name] : {std::tuple{&tips->typeHit, &tips->hitSprite, "Hit"},
                                            std::tuple{&tips->typeBeHit, &tips->beHitSprite, "BeHit"}}) {
            engine::GameObject* node = engine::GameObject::Create(name);
            node->SetActive(false);
            *object = engine::Handle<engine::GameObject>(node);
            *sprite = engine::Handle<engine::UISprite>(node->AddComponent<engine::UISprite>());
        }
    }
    // Steps in slices of 0.05 s. Adding 0.5 before the cast rounds to the nearest count, so a
    // quotient such as 26.99 for 1.35 s still gives 27 steps.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) runtime.Step(0.05f);
    }
    engine::Runtime runtime;
    PropTips* tips = nullptr;
};

TEST_F(Tips, AHitTipShowsThePropsIconForOneAndAHalfSeconds) {
    EXPECT_EQ(PropTips::Instance(), tips);
    tips->ShowHit(PropType::Missile);
    EXPECT_EQ(tips->hitSprite->spriteName, zk::PropConfigData::Instance().GetIconName(PropType::Missile));
    EXPECT_FALSE(tips->hitSprite->spriteName.empty());
    EXPECT_TRUE(tips->typeHit->activeSelf());
    Run(0.1f);
    EXPECT_FLOAT_EQ(tips->typeHit->transform().localScale().x, 2.0f);
    // 2 + 27 steps make 1.45 s, still showing; two more reach 1.55 s, past the limit.
    Run(1.35f);
    EXPECT_TRUE(tips->isShowing);
    Run(0.1f);
    EXPECT_FALSE(tips->isShowing);
    EXPECT_FALSE(tips->typeHit->activeSelf());
}

TEST_F(Tips, ATipRequestedWhileOneShowsIsDroppedNotQueued) {
    tips->ShowHit(PropType::Missile);
    tips->ShowBeHit(PropType::Lighting);
    EXPECT_FALSE(tips->typeBeHit->activeSelf());
    EXPECT_TRUE(tips->beHitSprite->spriteName.empty());
    Run(2.0f);
    EXPECT_FALSE(tips->typeBeHit->activeSelf());
    tips->ShowBeHit(PropType::Lighting);
    EXPECT_TRUE(tips->typeBeHit->activeSelf());
    EXPECT_EQ(tips->curTransform.Get(), tips->typeBeHit.Get());
}

}  // namespace
