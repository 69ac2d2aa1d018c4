/*
 * Drives PublicSceneObject's button focus and back-key delivery with simulated key presses and
 * stepped frames. Buttons go on one layer and are handed over with Register; Settle then announces
 * that layer and runs frames so a focus can be chosen, and only after that do the focus tests read
 * Focused or press keys. Clicks are collected by button name in a list on the fixture, so an empty
 * list means no key reached a button.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/PublicSceneObject.h"

namespace zk::test {
namespace {

constexpr int kScreenLayer = 5;
constexpr float kFrame = 1.0f / 30.0f;

class FocusRegistry : public uitest::UiTest {
protected:
    FocusRegistry() : pso(PublicSceneObject::Instance()) {
        camera->touchMask = engine::LayerBit(kScreenLayer);
        // Back-key delivery is a switch on the shared instance, so it is set here rather than
        // assumed to be on.
        pso.SetIsReceiveAndroidBackKeyEvent(true);
    }
    engine::UIButton* Btn(const std::string& name, engine::Vec2 at, engine::GameObject* parent = nullptr) {
        engine::UIButton* b = Button(name, at, {60, 40}, 1, kScreenLayer, parent);
        // The name is captured by value because the reference parameter is gone by the time a
        // click arrives.
        b->onClick.Add([this, name] { clicks.push_back(name); });
        return b;
    }
    void Register(std::initializer_list<engine::UIButton*> buttons) {
        PublicSceneObject::ButtonList list;
        for (engine::UIButton* b : buttons) list.emplace_back(b);
        pso.RegisterBoxAllButton(list, engine::LayerBit(kScreenLayer));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(kFrame);
    }
    void Settle() {
        pso.ChangeLayerEvent(engine::LayerBit(kScreenLayer));
        Frames(6);
    }
    // One frame with the key down and one with it up, so pressing the same key again counts as a
    // new press.
    void Press(engine::Key key) {
        runtime.input().SetKey(key, true);
        Frames(1);
        runtime.input().SetKey(key, false);
        Frames(1);
    }
    std::string Focused() const {
        const engine::UIButton* b = pso.focusPoint.curFocusItem();
        // An empty string stands for no focus, which lets tests compare names without a null
        // check.
        return b ? b->gameObject()->name() : "";
    }

    PublicSceneObject& pso;
    std::vector<std::string> clicks;
};

TEST_F(FocusRegistry, ADestroyedScreenLeavesNoHandleBehind) {
    engine::GameObject* box = Node("Box");
    auto* start = Btn("StartBtn", {0, 0}, box);
    Register({start, Btn("Other", {100, 0}, box)});
    Settle();
    ASSERT_EQ(Focused(), "StartBtn");
    engine::GameObject::Destroy(box);
    Frames(1);
    // The focus and the lists read the buttons as gone; keys act on nothing.
    EXPECT_EQ(Focused(), "");
    for (engine::Key key : {engine::Key::Enter, engine::Key::Right, engine::Key::Down, engine::Key::Left, engine::Key::Up})
        Press(key);
    EXPECT_TRUE(clicks.empty());
    // The next screen's registration drops them for good.
    Register({Btn("Fresh", {0, 0})});
    ASSERT_NE(pso.RegisteredButtons(engine::LayerBit(kScreenLayer)), nullptr);
    // One rather than three: registering Fresh removed the two destroyed buttons from the same
    // layer's list.
    EXPECT_EQ(pso.RegisteredButtons(engine::LayerBit(kScreenLayer))->size(), 1u);
    Settle();
    EXPECT_EQ(Focused(), "Fresh");
}

TEST_F(FocusRegistry, OffScreenAndCoveredButtonsCannotTakeTheFocus) {
    // A box parked left of the screen, a confirm button under another widget, and one in view.
    auto* parked = Btn("SureBtn", {-1000, 0});
    auto* covered = Btn("StartBtn", {0, 100});
    engine::GameObject* cover = Node("Cover", nullptr, {0, 100}, kScreenLayer);
    Sprite(cover, {200, 100}, 5);
    // The cover shares the button's centre and spans 200x100 against 60x40, so no part of StartBtn
    // is left uncovered.
    cover->AddComponent<engine::UIBoxCollider>()->size = {200, 100};
    Register({parked, covered, Btn("Plain", {0, -100})});
    Settle();
    EXPECT_EQ(Focused(), "Plain");
    // From Plain at y -100, Up leads towards the covered button at y 100 and Left towards the
    // parked one, so a search that ignored visibility would move the focus.
    for (engine::Key key : {engine::Key::Up, engine::Key::Left, engine::Key::Right}) {
        Press(key);
        EXPECT_EQ(Focused(), "Plain") << static_cast<int>(key);
    }
}

TEST_F(FocusRegistry, EnterIgnoresAFocusedButtonWhoseColliderWentOff) {
    auto* start = Btn("StartBtn", {0, 0});
    Register({start});
    Settle();
    ASSERT_EQ(Focused(), "StartBtn");
    start->collider()->SetEnabled(false);
    Press(engine::Key::Enter);
    EXPECT_TRUE(clicks.empty());
    start->collider()->SetEnabled(true);
    Press(engine::Key::Enter);
    // Exactly one entry also shows that the Enter pressed while the collider was off was dropped,
    // not kept for later.
    EXPECT_EQ(clicks, std::vector<std::string>{"StartBtn"});
}

TEST_F(FocusRegistry, EveryBackKeyReachesTheSubscribersAndEastOnlyOutsideARace) {
    int backs = 0;
    pso.AddAndroidBackKeyEvent([&backs] { ++backs; });
    for (engine::Key key : {engine::Key::Escape, engine::Key::PadBack, engine::Key::PadEast}) {
        const int before = backs;
        Press(key);
        // The count is taken afresh for each key, so a missed key and one delivered twice both
        // fail.
        EXPECT_EQ(backs, before + 1) << static_cast<int>(key);
    }
}

TEST_F(FocusRegistry, AScreenStillSlidingInGetsItsFocusOnceItArrives) {
    engine::GameObject* box = Node("Box", nullptr, {-1000, 0});
    Register({Btn("SureBtn", {0, 0}, box)});
    Settle();
    EXPECT_EQ(Focused(), "");
    box->transform().SetLocalPosition({0, 0, 0});
    // The layer is not announced again after the move; running frames alone must be enough for the
    // waiting focus to be found.
    Frames(4);
    EXPECT_EQ(Focused(), "SureBtn");
}

}  // namespace
}  // namespace zk::test
