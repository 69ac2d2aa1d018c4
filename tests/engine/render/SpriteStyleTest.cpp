// Sprite style files: what parses, what is refused with a reason, and the shipped set.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/SpriteStyle.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Checks the way from JSON text to a usable sprite style, first one style at a time and then as
// folders of files. ParseSpriteStyle gives back a style or nothing, with the reason in an error
// string, and ParseHexColour does the same for a single colour without a reason. SpriteLibrary
// loads a folder and files the styles under their names, and a LogCapture made before the load
// counts the complaints. The last tests run over the real assets.
TEST(SpriteStyle, ParsesEveryField) {
    std::string error;
    auto s = ParseSpriteStyle(R"({"shape": "star", "size": [64, 32], "fill": "#ff0000", "fillBottom": "#0000ff80",
        "border": "#00ff00", "borderWidth": 3, "radius": 7, "starInner": 0.3, "icon": "★", "iconColour": "#101010",
        "iconSize": 0.5, "iconOffset": [0.1, -0.2]})", "s", &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->shape, SpriteShape::Star);
    EXPECT_EQ(s->size, Vec2(64, 32));
    EXPECT_EQ(s->fillTop, (Color{1, 0, 0, 1}));
    // The two digits after the colour are alpha: 0x80 is 128, so 128 / 255 = 0.502. Six digits
    // alone mean an alpha of 1, as in fillTop.
    EXPECT_NEAR(s->fillBottom.a, 128 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(s->borderWidth, 3);
    EXPECT_FLOAT_EQ(s->radius, 7);
    EXPECT_FLOAT_EQ(s->starInner, 0.3f);
    EXPECT_EQ(s->icon, "★");
    EXPECT_FLOAT_EQ(s->iconOffset.y, -0.2f);
}

TEST(SpriteStyle, DefaultsLeaveAPlainFill) {
    // The error pointer may be null when the caller doesn't want the reason.
    auto s = ParseSpriteStyle(R"({"fill": "#336699"})", "plain", nullptr);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->fillTop, s->fillBottom);  // no gradient unless asked
    EXPECT_EQ(s->borderWidth, 0.0f);
    EXPECT_TRUE(s->icon.empty());
    // A border colour alone gets a visible width.
    auto b = ParseSpriteStyle(R"({"border": "#000000"})", "b", nullptr);
    ASSERT_TRUE(b);
    EXPECT_GT(b->borderWidth, 0.0f);
}

TEST(SpriteStyle, RefusesMalformedStylesWithAReason) {
    struct Case { const char* json; const char* reason; };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[1, 2]", "object"},
        {R"({"shape": "hexagon"})", "hexagon"},
        {R"({"shape": 3})", "shape"},
        {R"({"fill": "red"})", "fill"},
        {R"({"fill": "#12345"})", "fill"},
        {R"({"fill": 12})", "fill"},
        {R"({"size": [10]})", "size"},
        {R"({"size": [10, -4]})", "size"},
        {R"({"radius": -1})", "radius"},
        {R"({"borderWidth": "wide"})", "borderWidth"},
        {R"({"starInner": 1.5})", "starInner"},
        {R"({"icon": 5})", "icon"},
        {R"({"iconOffset": "left"})", "iconOffset"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a reason left by the previous one can't satisfy the
        // check. The reason need only contain the given text: the field's name or, for the unknown
        // shape, the refused value.
        std::string error;
        EXPECT_FALSE(ParseSpriteStyle(c.json, "bad", &error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
    }
}

TEST(SpriteStyle, HexColours) {
    struct Case { const char* text; std::optional<Color> colour; };
    // A colour is '#' and exactly six or eight hex digits in either case; the three-digit short
    // form and seven digits are refused. Fully transparent black is a real colour, distinct from
    // nullopt.
    const Case cases[] = {
        {"#ffffff", Color{1, 1, 1, 1}},     {"#00000000", Color{0, 0, 0, 0}}, {"#FF0000", Color{1, 0, 0, 1}},
        {"ffffff", std::nullopt},           {"#fff", std::nullopt},           {"#gg0000", std::nullopt},
        {"#ff00000", std::nullopt},         {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseHexColour(c.text), c.colour) << c.text;
}

TEST(SpriteLibrary, LoadsAFolderAndSkipsBrokenFilesWithOneLineEach) {
    zk::test::TempDir dir;
    auto write = [&](const std::string& rel, const std::string& text) {
        // An ofstream doesn't create folders, so icons/ has to exist before its file is opened.
        std::filesystem::create_directories((dir.Path() / rel).parent_path());
        std::ofstream(dir.Path() / rel) << text;
    };
    write("good.json", R"({"shape": "circle", "fill": "#ffcc00"})");
    write("icons/arrow.json", R"({"shape": "diamond"})");
    write("broken.json", R"({"shape": )");
    write("notes.txt", "not a sprite");
    LogCapture log;
    SpriteLibrary lib;
    // Two of the four files count: the broken one is logged and skipped, and the .txt is passed
    // over. Names are paths relative to the folder without the extension, so a subfolder stays
    // part of the name, as in "icons/arrow".
    EXPECT_EQ(lib.LoadFolder(dir.Path()), 2);
    EXPECT_TRUE(lib.Has("good"));
    EXPECT_TRUE(lib.Has("icons/arrow"));
    EXPECT_FALSE(lib.Has("broken"));
    EXPECT_FALSE(lib.Has("notes"));
    EXPECT_EQ(log.Count("broken.json"), 1);
    EXPECT_EQ(lib.Find("good")->shape, SpriteShape::Circle);
    EXPECT_EQ(lib.Find("missing"), nullptr);
}

TEST(SpriteLibrary, MissingFolderIsOneWarningAndAnEmptyLibrary) {
    LogCapture log;
    SpriteLibrary lib;
    EXPECT_EQ(lib.LoadFolder("/nonexistent/sprites"), 0);
    EXPECT_EQ(lib.Size(), 0u);
    EXPECT_EQ(log.Count("/nonexistent/sprites"), 1);
}

TEST(ShippedSprites, EveryFileParsesAndTheNamesTheScreensUseExist) {
    LogCapture log;
    SpriteLibrary lib;
    int loaded = lib.LoadFolder(std::filesystem::path(ZK_SOURCE_ASSETS) / "Sprites");
    EXPECT_GT(loaded, 0);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    std::vector<std::string> names = {"coin_icon", "jewel_icon", "coin_1", "jewel_1", "stamina_icon", "star_full",
                                      "star_empty", "btn_close", "arrow_left", "arrow_right", "Countdown_3",
                                      "Countdown_2", "Countdown_1", "Countdown_go", "text_crosslevel", "again_word",
                                      "turnplate_cycle", "turnplate_light_pink", "turnplate_light_yellow",
                                      "after_get", "un_finish_gray"};
    // Both ends are included: prop_11 to prop_25, fifteen names.
    for (int id = 11; id <= 25; ++id) names.push_back("prop_" + std::to_string(id));
    for (const std::string& n : names) EXPECT_TRUE(lib.Has(n)) << n;
}

TEST(ShippedSprites, SpriteExistsAnswersFromTheAssetsFolder) {
    EXPECT_TRUE(SpriteExists("coin_icon"));
    EXPECT_FALSE(SpriteExists("coin_icon_that_is_not_there"));
    EXPECT_FALSE(SpriteExists(""));
}

}  // namespace
}  // namespace engine
