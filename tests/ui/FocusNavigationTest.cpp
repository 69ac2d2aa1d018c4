/*
 * Drives keyboard focus over UI buttons: arrow keys move it, Enter clicks the focused button and
 * the back key goes to its own listeners. Buttons are registered per layer, a layer change then
 * picks the buttons in play, and a few frames later one of them receives the focus. Two conditions
 * work together, the layer given to the focus code and the camera's touch mask, and a button
 * outside the mask cannot be clicked. The first two tests check the cell mapping and the primary
 * button names without the fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/FocusGrid.h"
#include "ui/PublicSceneObject.h"

namespace zk::test {
namespace {

constexpr int kScreenLayer = 5;
constexpr int kDialogLayer = 11;
constexpr float kFrame = 1.0f / 30.0f;

// Holds the shared PublicSceneObject and the list of clicked names. Tests register buttons, switch
// to a layer, press keys, then look at Focused() or clicks.
class FocusNavigation : public uitest::UiTest {
protected:
    FocusNavigation() : pso(PublicSceneObject::Instance()) {
        camera->touchMask = engine::LayerBit(kScreenLayer);
        // While this is off, a back key press silences the other keys of its frame too, so each
        // test starts with it on.
        pso.SetIsReceiveAndroidBackKeyEvent(true);
    }
    // A button that counts its clicks.
    engine::UIButton* Btn(const std::string& name, engine::Vec2 at, int layer = kScreenLayer,
                          engine::GameObject* parent = nullptr) {
        engine::UIButton* b = Button(name, at, {60, 40}, 0, layer, parent);
        // The name is captured by value because the handler runs long after this call has
        // returned.
        b->onClick.Add([this, name] { clicks.push_back(name); });
        return b;
    }
    void Register(std::initializer_list<engine::UIButton*> buttons, int layer) {
        PublicSceneObject::ButtonList list;
        for (engine::UIButton* b : buttons) list.emplace_back(b);
        pso.RegisterBoxAllButton(list, engine::LayerBit(layer));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(kFrame);
    }
    // Switches the touchable layer as the layer controller does and lets the screen settle.
    void SwitchTo(int layer) {
        camera->touchMask = engine::LayerBit(layer);
        // The mask decides what can be touched and the event tells the focus code which buttons to
        // offer; changing one without the other leaves them disagreeing.
        pso.ChangeLayerEvent(engine::LayerBit(layer));
        // The focus is not set at once: after one frame there is still none, and by the sixth it
        // is there.
        Frames(6);
    }
    // The key is released for a frame of its own, so the next Press of the same key counts as a
    // new one.
    void Press(engine::Key key) {
        runtime.input().SetKey(key, true);
        Frames(1);
        runtime.input().SetKey(key, false);
        Frames(1);
    }
    std::string Focused() const {
        const engine::UIButton* b = pso.focusPoint.curFocusItem();
        return b ? b->gameObject()->name() : "";
    }

    PublicSceneObject& pso;
    std::vector<std::string> clicks;
};

// Positions are measured from the screen centre, and cells from the corner at -640, -360. For x =
// 0 that is 640 / 30, cell 21, and for y = 0 it is 360 / 30, cell 12. The far edge still belongs
// to the grid: 1280 / 30 gives 42, the last of 43 columns. One pixel outside, as with y = -361,
// there is no cell.
TEST(FocusGridCells, ScreenPositionsMapToThirtyPixelCellsAndOffScreenIsOffGrid) {
    FocusGrid grid;
    EXPECT_EQ(grid.xCount(), 43);
    EXPECT_EQ(grid.yCount(), 25);
    struct Case { float x, y; std::optional<FocusCell> cell; };
    for (auto [x, y, cell] : {Case{0, 0, FocusCell{21, 12}}, Case{-640, -360, FocusCell{0, 0}},
                              Case{640, 360, FocusCell{42, 24}}, Case{-610.5f, 0, FocusCell{1, 12}},
                              Case{-650, 0, std::nullopt}, Case{0, -361, std::nullopt},
                              Case{700, 0, std::nullopt}, Case{0, 400, std::nullopt}}) {
        EXPECT_EQ(grid.CellOf(x, y), cell) << x << "," << y;
    }
}

// A button may qualify through its own name or its parent's: "Icon" counts under StartGroup but
// not under ContinueGroup.
TEST(FocusFirstButton, NamesOfConfirmingButtonsAndTheirParentsCount) {
    engine::Runtime runtime;
    struct Case { const char* parent; const char* name; bool first; };
    for (auto [parent, name, first] : {Case{"Box", "SureBtn", true}, Case{"Box", "BuyButton", true},
                                       Case{"Box", "PauseBtn", true}, Case{"Box", "CloseButton", false},
                                       Case{"StartGroup", "Icon", true}, Case{"ContinueGroup", "Icon", false}}) {
        auto* p = engine::GameObject::Create(parent);
        auto* n = engine::GameObject::Create(name);
        n->transform().SetParent(&p->transform(), false);
        EXPECT_EQ(IsFirstBtn(*n), first) << parent << "/" << name;
    }
}

TEST_F(FocusNavigation, ArrowsMoveToTheNearestButtonInEachDirection) {
    auto* centre = Btn("Centre", {0, 0});
    Register({centre, Btn("NearRight", {100, 0}), Btn("FarRight", {300, 0}), Btn("Left", {-200, 0}),
              Btn("Up", {0, 150}), Btn("FarUp", {0, 300}), Btn("Down", {0, -150})},
             kScreenLayer);
    SwitchTo(kScreenLayer);
    struct Case { engine::Key key; const char* expected; };
    for (auto [key, expected] : {Case{engine::Key::Right, "NearRight"}, Case{engine::Key::Left, "Left"},
                                 Case{engine::Key::Up, "Up"}, Case{engine::Key::Down, "Down"}}) {
        // The previous press moved the focus, so each direction starts again from the centre.
        pso.focusPoint.SetCurrentFocusItem(centre);
        Press(key);
        EXPECT_EQ(Focused(), expected) << static_cast<int>(key);
    }
}

// Each decoy lies closer to the centre than Target at 300 and is out of reach for a different
// reason: inactive, collider off, no click action, or on another layer. Distance alone would pick
// one of them.
TEST_F(FocusNavigation, SkipsButtonsThatATouchCouldNotReach) {
    auto* centre = Btn("Centre", {0, 0});
    auto* hidden = Btn("Hidden", {60, 0});
    auto* noCollider = Btn("ColliderOff", {90, 0});
    auto* noAction = Button("NoAction", {120, 0}, {60, 40}, 0, kScreenLayer);
    Register({centre, hidden, noCollider, noAction, Btn("Target", {300, 0})}, kScreenLayer);
    Register({Btn("OtherLayer", {30, 0}, kDialogLayer)}, kDialogLayer);
    SwitchTo(kScreenLayer);
    // Switching these off only now shows that reachability is judged when the key is pressed, not
    // when the buttons are collected.
    hidden->gameObject()->SetActive(false);  // after the grid was built
    noCollider->collider()->SetEnabled(false);
    pso.focusPoint.SetCurrentFocusItem(centre);
    Press(engine::Key::Right);
    EXPECT_EQ(Focused(), "Target");
}

// Moving on to another row still requires a button further along in the pressed direction. Right
// from B at x = 100 finds C at 200 and passes over D at -200, so a row end does not work like a
// line break in text.
TEST_F(FocusNavigation, RowEndsContinueOnTheNextRowAndWrapAroundTheScreen) {
    auto* a = Btn("A", {-100, 100});
    auto* b = Btn("B", {100, 100});
    Register({a, b, Btn("C", {200, 0}), Btn("D", {-200, 0})}, kScreenLayer);
    SwitchTo(kScreenLayer);
    pso.focusPoint.SetCurrentFocusItem(b);
    Press(engine::Key::Right);
    EXPECT_EQ(Focused(), "C");  // the row below, right of B's column
    Press(engine::Key::Right);
    EXPECT_EQ(Focused(), "C");  // nothing right of C in any row
    pso.focusPoint.SetCurrentFocusItem(a);
    Press(engine::Key::Left);
    EXPECT_EQ(Focused(), "D");  // the rows above, past the top row round to the bottom
}

// A lone button keeps the focus for each arrow: the search may go round the screen, but it does
// not end in no focus at all.
TEST_F(FocusNavigation, NothingInThatDirectionKeepsTheFocus) {
    Register({Btn("Only", {0, 0})}, kScreenLayer);
    SwitchTo(kScreenLayer);
    for (engine::Key key : {engine::Key::Right, engine::Key::Left, engine::Key::Up, engine::Key::Down}) {
        Press(key);
        EXPECT_EQ(Focused(), "Only") << static_cast<int>(key);
    }
}

TEST_F(FocusNavigation, LayerChangeFocusesThePrimaryButtonOnceTheScreenSettled) {
    Register({Btn("Play", {0, 0}), Btn("Options", {0, -100})}, kScreenLayer);
    // SureBtn is neither first nor last in this list, so only its name can explain its being
    // chosen.
    Register({Btn("CloseButton", {200, 200}, kDialogLayer), Btn("SureBtn", {0, -50}, kDialogLayer),
              Btn("Later", {0, -150}, kDialogLayer)},
             kDialogLayer);
    SwitchTo(kScreenLayer);
    EXPECT_EQ(Focused(), "Options");  // no primary: the last one

    // Done by hand because SwitchTo runs six frames and would hide the steps in between.
    camera->touchMask = engine::LayerBit(kDialogLayer);
    pso.ChangeLayerEvent(engine::LayerBit(kDialogLayer));
    EXPECT_EQ(Focused(), "");  // at once: no focus on a layer that lost its touches
    Frames(1);
    EXPECT_EQ(Focused(), "");
    Frames(5);
    EXPECT_EQ(Focused(), "SureBtn");  // the primary, though the close button came first

    SwitchTo(kScreenLayer);  // the dialog closes
    EXPECT_EQ(Focused(), "Options");
}

// Covers a layer whose only button is inactive and a layer with no registered buttons. Both end
// without focus, and Enter then does nothing.
TEST_F(FocusNavigation, LayerWithoutLiveButtonsLeavesNoFocus) {
    auto* only = Btn("Only", {0, 0}, kDialogLayer);
    Register({only}, kDialogLayer);
    only->gameObject()->SetActive(false);
    SwitchTo(kDialogLayer);
    EXPECT_EQ(Focused(), "");
    SwitchTo(kScreenLayer);  // nothing registered there
    EXPECT_EQ(Focused(), "");
    Press(engine::Key::Enter);
    EXPECT_TRUE(clicks.empty());
}

// StartBtn gets the focus by its name although Other was registered last. Having the focus is not
// enough for a click: the touch mask is checked again at the moment Enter is pressed.
TEST_F(FocusNavigation, EnterClicksTheFocusedButtonOnlyWhileATouchCouldReachIt) {
    auto* start = Btn("StartBtn", {0, 0});
    Register({start, Btn("Other", {100, 0})}, kScreenLayer);
    SwitchTo(kScreenLayer);
    Press(engine::Key::Enter);
    EXPECT_EQ(clicks, std::vector<std::string>{"StartBtn"});
    camera->touchMask = 0;  // the layer stops receiving touches before any layer event
    Press(engine::Key::Enter);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(FocusNavigation, FocusedButtonIsTintedAndGetsItsColourBackWhenTheFocusLeaves) {
    auto* a = Btn("A", {0, 0});
    auto* b = Btn("B", {100, 0});
    // The colour is set before the focus arrives and is not plain white, so getting red 0.5 back
    // proves that the button's own colour was restored and not a default.
    a->GetComponent<engine::UISprite>()->color = {0.5f, 1.0f, 1.0f, 0.8f};
    Register({a, b}, kScreenLayer);
    pso.focusPoint.SetCurrentFocusItem(a);
    const engine::Color tinted = a->GetComponent<engine::UISprite>()->color;
    EXPECT_NE(tinted.b, 1.0f);
    // The tint leaves alpha alone, so a half transparent button stays so while focused.
    EXPECT_FLOAT_EQ(tinted.a, 0.8f);
    pso.focusPoint.SetCurrentFocusItem(b);
    const engine::Color back = a->GetComponent<engine::UISprite>()->color;
    EXPECT_FLOAT_EQ(back.r, 0.5f);
    EXPECT_FLOAT_EQ(back.b, 1.0f);
    EXPECT_NE(b->GetComponent<engine::UISprite>()->color.b, 1.0f);
    // Dropping the focus altogether must restore the colour just as moving it to another button
    // does.
    pso.focusPoint.RemoveFocusItem();
    EXPECT_FLOAT_EQ(b->GetComponent<engine::UISprite>()->color.b, 1.0f);
}

TEST_F(FocusNavigation, BackKeyWhileDeliveryIsOffSilencesEveryKeyOfThatFrame) {
    int backs = 0;
    pso.AddAndroidBackKeyEvent([&backs] { ++backs; });
    Register({Btn("StartBtn", {0, 0})}, kScreenLayer);
    SwitchTo(kScreenLayer);
    pso.SetIsReceiveAndroidBackKeyEvent(false);
    // Both keys go down before the same frame. With delivery off, the back key is not passed on
    // and takes Enter with it, though StartBtn has the focus.
    runtime.input().SetKey(engine::Key::Escape, true);
    runtime.input().SetKey(engine::Key::Enter, true);
    Frames(1);
    EXPECT_EQ(backs, 0);
    EXPECT_TRUE(clicks.empty());
    runtime.input().SetKey(engine::Key::Escape, false);
    runtime.input().SetKey(engine::Key::Enter, false);
    // The keys come up while delivery is still off, so the Escape below is a fresh press. The
    // final count of one shows that the silenced press was dropped and not kept for later.
    Frames(1);
    pso.SetIsReceiveAndroidBackKeyEvent(true);
    Press(engine::Key::Escape);
    EXPECT_EQ(backs, 1);
}

TEST_F(FocusNavigation, JoinedButtonsBecomeNavigableAndKeepTheCurrentFocus) {
    auto* play = Btn("Play", {0, 0});
    Register({play}, kScreenLayer);
    SwitchTo(kScreenLayer);
    pso.AddButtonToSelectList({engine::Handle<engine::UIButton>(Btn("Coins", {200, 0}))});
    // Well past the six frames a layer change is given. Had the focus been chosen afresh, it would
    // show as Coins, the last button, instead of Play.
    Frames(20);
    EXPECT_EQ(Focused(), "Play");
    Press(engine::Key::Right);
    EXPECT_EQ(Focused(), "Coins");
}

TEST_F(FocusNavigation, AMaskOfEveryLayerOffersTheButtonsOfAllOfThem) {
    Register({Btn("Screen", {0, 0})}, kScreenLayer);
    Register({Btn("Dialog", {100, 0}, kDialogLayer)}, kDialogLayer);
    // In -1 every bit is set, so it matches both layers at once. Neither name is a primary one, so
    // the focus goes to Dialog as the last button, and Left then crosses from one layer's button
    // to the other's.
    camera->touchMask = -1;
    pso.ChangeLayerEvent(-1);
    Frames(6);
    EXPECT_EQ(pso.CurSelectBtnList().size(), 2u);
    EXPECT_EQ(Focused(), "Dialog");
    Press(engine::Key::Left);
    EXPECT_EQ(Focused(), "Screen");
}

}  // namespace
}  // namespace zk::test
