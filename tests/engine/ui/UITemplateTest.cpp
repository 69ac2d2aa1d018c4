/*
 * Loads UI screens from JSON templates and checks the widgets that come out. The fixture writes
 * the template to a temporary folder, makes that folder the resource root and registers the UI
 * component types; the tests then validate or instantiate by path. One test follows a screen from
 * its fields through waking widgets to a simulated tap, and another feeds in values that cannot be
 * read.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouch.h"
#include "tests/support/TempDir.h"

namespace {

// A screen: a camera touching layer 5, a start button with its label, a clipped list and a volume slider.
constexpr const char* kScreen = R"({
  "name": "TestScreen", "layer": 5,
  "components": [ { "type": "UICamera", "depth": 1, "cullingMask": 32, "touchMask": 32 } ],
  "children": [
    { "name": "StartButton", "layer": 5, "transform": { "position": [100, -50, 0] },
      "components": [
        { "type": "UISprite", "spriteName": "button_yellow", "size": [200, 80], "sortingOrder": 3,
          "color": [1, 0.5, 0, 1], "spriteType": "Sliced" },
        { "type": "UIBoxCollider", "size": [200, 80] },
        { "type": "UIButton", "pressAnimation": true } ],
      "children": [
        { "name": "Label", "layer": 5,
          "components": [ { "type": "UILabel", "text": "Start", "fontSize": 30, "alignment": "Left",
                            "lineWidth": 150, "sortingOrder": 4 } ] } ] },
    { "name": "Volume", "layer": 5, "transform": { "position": [0, 200, 0] },
      "components": [
        { "type": "UIBoxCollider", "size": [200, 20] },
        { "type": "UISlider", "value": 2.5, "foreground": "Volume/Fill", "thumb": "Volume/Thumb" } ],
      "children": [
        { "name": "Fill", "layer": 5, "components": [ { "type": "UISprite", "spriteType": "Filled", "fillAmount": 0.1 } ] },
        { "name": "Thumb", "layer": 5 } ] },
    { "name": "List", "layer": 5,
      "components": [
        { "type": "UIPanel", "clipping": true, "clipSize": [200, 100] },
        { "type": "UIScrollView", "content": "List/Content", "movement": "Horizontal" } ],
      "children": [ { "name": "Content", "layer": 5 } ] }
  ]
})";

// The resource root and the template cache are static state outside the fixture, so SetUp and
// TearDown must both handle them or one test's templates could reach the next.
class UITemplate : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.Path() / "UIScene");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(dir.Path() / "UIScene" / "TestScreen.json") << kScreen;
        engine::Resources::SetRoot(dir.Path());
        engine::Templates::ClearCache();
        engine::ui::RegisterAll(registry);
    }
    void TearDown() override {
        engine::Templates::ClearCache();
        // This runs before the members are destroyed, so the root no longer points into the
        // temporary folder when dir goes away.
        engine::Resources::ResetRoot();
    }
    zk::test::TempDir dir;
    engine::ComponentRegistry registry;
    engine::Runtime runtime;
};

// Validate returns its complaints as a list, so comparing with an empty list prints the offending
// fields when the test fails.
TEST_F(UITemplate, EveryFieldOfTheScreenIsKnown) {
    EXPECT_EQ(engine::Templates::Validate("UIScene/TestScreen", registry), std::vector<std::string>{});
}

TEST_F(UITemplate, InstantiatedScreenSetsWidgetFieldsAndItsButtonClicksOnTap) {
    engine::LogCapture log;
    engine::GameObject* screen = engine::Templates::Instantiate("UIScene/TestScreen", nullptr, registry);
    ASSERT_NE(screen, nullptr);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

    auto* cam = screen->GetComponent<engine::UICamera>();
    ASSERT_NE(cam, nullptr);
    // The template's touchMask of 32 is 1 << 5, the bit of the layer its nodes are on.
    EXPECT_EQ(cam->touchMask, engine::LayerBit(5));

    engine::GameObject* start = screen->FindChild("StartButton");
    auto* sprite = start->GetComponent<engine::UISprite>();
    EXPECT_EQ(sprite->spriteName, "button_yellow");
    EXPECT_EQ(sprite->type, engine::UISpriteType::Sliced);
    EXPECT_EQ(sprite->sortingOrder, 3);
    EXPECT_EQ(sprite->color, (engine::Color{1, 0.5f, 0, 1}));
    // The rectangle is centred on the node: x is 100 ± 200/2 and y is -50 ± 80/2.
    EXPECT_EQ(sprite->WorldRect(), (engine::UIRect{0, -90, 200, -10}));
    auto* label = start->FindChild("Label")->GetComponent<engine::UILabel>();
    EXPECT_EQ(label->GetText(), "Start");
    EXPECT_EQ(label->alignment, engine::UITextAlign::Left);
    EXPECT_FLOAT_EQ(label->lineWidth, 150.0f);
    auto* button = start->GetComponent<engine::UIButton>();
    EXPECT_TRUE(button->pressAnimation);

    auto* slider = screen->FindChild("Volume")->GetComponent<engine::UISlider>();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);  // clamped when it woke
    ASSERT_TRUE(slider->foreground);
    // The template gives this sprite a fillAmount of 0.1; the slider overwrites it with its own
    // clamped value.
    EXPECT_FLOAT_EQ(slider->foreground->FillAmount(), 1.0f);
    // The thumb sits at the right end of the 200-wide slider: centre 0 plus half the width is 100.
    EXPECT_FLOAT_EQ(slider->thumb->transform().position().x, 100.0f);
    auto* scroll = screen->FindChild("List")->GetComponent<engine::UIScrollView>();
    // Object references in a template are paths from the screen's root, which is why the List node
    // names its own child as List/Content.
    EXPECT_EQ(scroll->content.Get(), screen->FindChild("List/Content"));
    EXPECT_EQ(scroll->movement, engine::UIScrollMovement::Horizontal);

    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    // Tap goes by the path from the root object's name and gives a reason when the tap does not
    // land.
    const engine::TapResult r = engine::Tap("TestScreen/StartButton");
    ASSERT_TRUE(r) << r.reason;
    EXPECT_EQ(clicks, 1);

    // The same screen on a layer its camera does not touch.
    cam->touchMask = engine::LayerBit(11);
    // Only the camera's mask has changed, so the refusal comes from the layer check, and the click
    // count below must stay at 1.
    EXPECT_EQ(engine::Tap("TestScreen/StartButton").reason, "layer not receiving touches");
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITemplate, ABadWidgetValueIsOneLogLineAndKeepsTheDefault) {
    std::ofstream(dir.Path() / "UIScene" / "Bad.json") << R"({ "name": "Bad",
      "components": [ { "type": "UISprite", "spriteType": "Stretched", "fillAmount": "lots" } ] })";
    engine::LogCapture log;
    engine::GameObject* bad = engine::Templates::Instantiate("UIScene/Bad", nullptr, registry);
    ASSERT_NE(bad, nullptr);
    auto* sprite = bad->GetComponent<engine::UISprite>();
    EXPECT_EQ(sprite->type, engine::UISpriteType::Simple);
    EXPECT_FLOAT_EQ(sprite->fillAmount, 1.0f);
    // Two fields are bad, an unknown spriteType and a text fillAmount, and each adds one line
    // naming the template. The object is still created.
    EXPECT_EQ(log.Count("UIScene/Bad"), 2);
}

}  // namespace
