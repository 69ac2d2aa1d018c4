/*
 * Exercises TranslucentUIMaskManager, which puts a picture, a black sheet or both behind the
 * current module. Show takes a module and a fade time, and sets the kind, layer, sorting order and
 * target colour from that module; the sprites then fade over the following frames. Each test gets
 * its mask from Make, and Settle runs past the 0.3 s fade before final values are read. The mask
 * keeps its state between calls, so the order of Show calls within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/resources/Templates.h"
#include "engine/ui/UISprite.h"
#include "tests/ui/UISceneFixture.h"
#include "ui/TranslucentUIMaskManager.h"

namespace zk::test {
namespace {

using M = UISceneModuleType;
using engine::Color;
using engine::Vec3;

class TranslucentMask : public UISceneTest {
protected:
    TranslucentUIMaskManager& Make(int width = 1280, int height = 720) {
        // The screen size is set before Init, because the picture's scale is already worked out
        // from it when Make returns.
        runtime_->input().SetScreenSize(width, height);
        engine::GameObject* node = engine::Templates::Instantiate("UIScene/TranslucentUIMask");
        EXPECT_NE(node, nullptr);
        auto* mask = node->GetComponent<TranslucentUIMaskManager>();
        mask->Init();
        return *mask;
    }
    // Fifteen frames are about 0.5 s, well beyond the nine or so that a 0.3 s fade takes.
    void Settle() { RunFrames(15); }
};

TEST_F(TranslucentMask, EachModuleGetsItsKindLayerOrderAndColour) {
    struct Case {
        M module;
        MaskType kind;
        int layer, order;
        bool shown;  // faded in (else faded out)
    };
    // Each mask level adds one layer and 20 to the order: Setting at level 1 gives 11 and 20,
    // PlayerLevel at level 4 gives 14 and 80. MainInterface must stay last, since its expected
    // layer 14 is the one UIGuide left behind.
    const Case cases[] = {
        {M::Setting, MaskType::ImageBG, 11, 20, true},       {M::Turnplate, MaskType::ImageBG, 12, 40, true},
        {M::Strength, MaskType::ImageBG, 13, 60, true},      {M::PlayerLevel, MaskType::ImageBG, 14, 80, true},
        {M::GamePause, MaskType::BlackBG, 11, 20, true},     {M::SignInReward, MaskType::Both, 12, 40, true},
        {M::AwardItemBox, MaskType::Both, 13, 60, true},     {M::UIGuide, MaskType::Both, 14, 80, true},
        {M::MainInterface, MaskType::ImageBG, 14, 0, false},  // cleared keeps the last layer
    };
    TranslucentUIMaskManager& mask = Make();
    for (const Case& c : cases) {
        const std::string name(ModuleName(c.module));
        mask.Show(c.module, 0.3f);
        Settle();
        EXPECT_EQ(mask.maskType, c.kind) << name;
        EXPECT_EQ(mask.layer, c.layer) << name;
        EXPECT_EQ(mask.sortingOrder, c.order) << name;
        EXPECT_EQ(mask.color, c.shown ? TranslucentUIMaskManager::showColor : TranslucentUIMaskManager::hideColor)
            << name;
        // The picture carries the new layer and order only for ImageBG. For BlackBG and Both it is
        // the black sheet that does.
        engine::GameObject* follower = c.kind == MaskType::ImageBG ? mask.imgBG.Get() : mask.blackBg.Get();
        engine::UISprite* sprite = c.kind == MaskType::ImageBG ? mask.imgRenderer.Get() : mask.blackRenderer.Get();
        EXPECT_EQ(follower->layer(), c.layer) << name;
        EXPECT_EQ(sprite->sortingOrder, c.order) << name;
        EXPECT_EQ(sprite->color, mask.color) << name;
        // The black sheet is off only for ImageBG and the picture only for BlackBG, so Both leaves
        // the two active.
        EXPECT_EQ(mask.blackBg->activeSelf(), c.kind != MaskType::ImageBG) << name;
        EXPECT_EQ(mask.imgBG->activeSelf(), c.kind != MaskType::BlackBG) << name;
    }
}

TEST_F(TranslucentMask, ModulesMarkedUnchangedKeepTheMaskAsItWas) {
    TranslucentUIMaskManager& mask = Make();
    mask.Show(M::GamePause, 0.3f);
    Settle();
    // None of these rows has a mask setting, so what GamePause set must survive each call. DayTask
    // does have an event layer, which shows that the two are independent.
    for (M module : {M::HintInGame, M::PropertyDisplay, M::DayTask}) {
        mask.Show(module, 0.3f);
        Settle();
        EXPECT_EQ(mask.maskType, MaskType::BlackBG) << ModuleName(module);
        EXPECT_EQ(mask.sortingOrder, 20) << ModuleName(module);
        EXPECT_EQ(mask.blackRenderer->color, TranslucentUIMaskManager::showColor) << ModuleName(module);
    }
}

TEST_F(TranslucentMask, ClearingFadesThePictureOutOverTheShowTime) {
    TranslucentUIMaskManager& mask = Make();
    mask.Show(M::Setting, 0.3f);
    Settle();
    mask.Show(M::MainInterface, 0.3f);
    RunFrames(4);  // about 0.13 s in
    const float midway = mask.imgRenderer->color.a;
    // Four of about nine frames have passed, so the alpha must lie strictly between the ends. A
    // jump straight to either value fails.
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    Settle();
    EXPECT_EQ(mask.imgRenderer->color.a, 0.0f);
    // Clearing only makes the picture transparent; its object stays active.
    EXPECT_TRUE(mask.imgBG->activeSelf());
}

TEST_F(TranslucentMask, BothLayersLeaveThePictureAsItWas) {
    TranslucentUIMaskManager& mask = Make();
    mask.Show(M::Setting, 0.3f);
    Settle();
    mask.Show(M::SignInReward, 0.3f);
    Settle();
    // Setting left the picture at order 20 on layer 11. SignInReward is a level 2 module of kind
    // Both, so only the black sheet moves up to layer 12.
    EXPECT_EQ(mask.imgRenderer->sortingOrder, 20);
    EXPECT_EQ(mask.imgBG->layer(), 11);
    EXPECT_EQ(mask.blackBg->layer(), 12);
}

TEST_F(TranslucentMask, PictureIsMirroredOnlyBehindLevelInfoAndCharacterDetail) {
    TranslucentUIMaskManager& mask = Make();
    for (M module : {M::LevelInfo, M::CharacterDetail, M::Setting, M::SignIn, M::MainInterface}) {
        mask.Show(module, 0.3f);
        // Read straight after Show, because the flip is applied at once and not faded. Setting
        // follows two mirrored modules, so it also proves that the flip is undone.
        const bool mirrored = module == M::LevelInfo || module == M::CharacterDetail;
        const Vec3 scale = mask.imgBG->transform().localScale();
        EXPECT_EQ(scale.x < 0, mirrored) << ModuleName(module);
        // A flat z would make the picture's transform impossible to invert.
        EXPECT_EQ(scale.z, 1.0f) << ModuleName(module);
    }
}

TEST_F(TranslucentMask, PictureScaleFollowsTheScreenShape) {
    struct Case {
        int width, height;
        float scale;
    };
    // The expected scale is how far the screen's shape is from 5:3, taken so that it is at least
    // 1. 1280x720 gives 1.7778 / 1.6667 = 1.0667, 800x600 gives 1.6667 / 1.3333 = 1.25, and
    // 1000x600 is exactly 5:3, so 1.
    for (auto [w, h, expected] : {Case{1280, 720, 1.0667f}, Case{800, 600, 1.25f}, Case{1000, 600, 1.0f}}) {
        // A new mask for each size, since the scale is fixed during Init.
        TranslucentUIMaskManager& mask = Make(w, h);
        EXPECT_NEAR(mask.diffScreenScale, expected, 1e-4) << w << "x" << h;
        mask.Show(M::Setting, 0.3f);
        // Height is compared because mirroring shows in the sign of x.
        EXPECT_NEAR(mask.imgBG->transform().localScale().y, expected, 1e-4) << w << "x" << h;
    }
}

}  // namespace
}  // namespace zk::test
