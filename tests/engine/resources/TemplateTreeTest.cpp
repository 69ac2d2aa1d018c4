/*
 * Checks how a JSON template becomes a tree of game objects, and what is logged when the template
 * is faulty. A test writes its files, instantiates one by name, then compares the tree and the
 * captured log lines. Two kinds of fault are kept apart: a broken structure gives null and leaves
 * no object behind, while a bad value keeps its default and the tree is still built. Further tests
 * cover the cache, validation without waking components, and listing a folder. Where a LogCapture
 * is created matters, because the line counts are taken from that point on.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/engine/resources/TemplateTestSupport.h"

namespace {

using namespace templatetest;
using engine::GameObject;
using engine::LogCapture;
using engine::Templates;
using engine::Vec3;

class TemplateTree : public TemplateFixture {};

// Compares by distance, because positions, angles and scales are floats and may come back with
// small rounding errors.
bool Near(const Vec3& a, const Vec3& b) { return glm::length(a - b) < 1e-4f; }

TEST_F(TemplateTree, BuildsNodesWithTheirPropertiesUnderTheParent) {
    Write("UIScene/Menu", R"({
        "tag": "Screen", "layer": 5,
        "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
        "children": [
            {"name": "Panel", "layer": 11, "children": [{"name": "Start"}, {"name": "Quit", "active": false}]},
            {"name": "Title", "tag": "Label"}]})");
    GameObject* canvas = GameObject::Create("Canvas");
    LogCapture log;
    GameObject* root = Templates::Instantiate("UIScene/Menu", canvas);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Lines().empty());
    // The root is named after the template when it names itself nothing.
    EXPECT_EQ(root->name(), "Menu");
    EXPECT_EQ(root->transform().parent(), &canvas->transform());
    EXPECT_EQ(root->tag(), "Screen");
    EXPECT_EQ(root->layer(), 5);
    EXPECT_TRUE(Near(root->transform().localPosition(), Vec3(1, 2, 3)));
    EXPECT_TRUE(Near(root->transform().localEulerAngles(), Vec3(0, 90, 0)));
    EXPECT_TRUE(Near(root->transform().localScale(), Vec3(2, 2, 2)));
    // An ASSERT, since the next line takes child 0 and would have nothing to look at if the count
    // were wrong.
    ASSERT_EQ(root->transform().childCount(), 2);
    EXPECT_EQ(root->transform().GetChild(0)->gameObject()->name(), "Panel");
    EXPECT_EQ(root->FindChild("Panel")->layer(), 11);
    EXPECT_EQ(root->FindChild("Title")->tag(), "Label");
    // Paths given to FindChild start below the object it is called on, so the root's own name is
    // not part of them.
    EXPECT_TRUE(root->FindChild("Panel/Start")->activeInHierarchy());
    EXPECT_FALSE(root->FindChild("Panel/Quit")->activeSelf());
    EXPECT_TRUE(root->activeSelf());
}

TEST_F(TemplateTree, AwakeSeesFieldsAndReferencesAlreadySet) {
    // The Probe refers to Wheel, which appears later in the document. Its references can only be
    // resolved once the children exist, so Awake has to wait for the whole tree. Both fields hold
    // the same path: target takes the object there and peer takes the Probe on it.
    Write("Car", R"({"components": [{"type": "Probe", "count": 12, "target": "Wheel", "peer": "Wheel"}],
        "children": [{"name": "Wheel", "components": [{"type": "Probe"}]}]})");
    GameObject* root = Templates::Instantiate("Car");
    ASSERT_NE(root, nullptr);
    Probe* p = root->GetComponent<Probe>();
    EXPECT_EQ(p->awakeCalls, 1);
    EXPECT_EQ(p->enableCalls, 1);
    EXPECT_EQ(p->awakeCount, 12);
    EXPECT_TRUE(p->awakeSawTarget);
    EXPECT_TRUE(p->awakeSawPeer);
}

TEST_F(TemplateTree, AnInactiveRootDefersAwakeUntilActivated) {
    Write("Hidden", R"({"active": false, "components": [{"type": "Probe", "count": 3}]})");
    GameObject* root = Templates::Instantiate("Hidden");
    ASSERT_NE(root, nullptr);
    Probe* p = root->GetComponent<Probe>();
    EXPECT_FALSE(root->activeSelf());
    // Instantiating must not wake anything below an inactive root. The template's count still has
    // to be in place by the time activation runs Awake, which the last check shows.
    EXPECT_EQ(p->awakeCalls, 0);
    root->SetActive(true);
    EXPECT_EQ(p->awakeCalls, 1);
    EXPECT_EQ(p->awakeCount, 3);
}

TEST_F(TemplateTree, ADisabledComponentIsNotEnabled) {
    Write("Off", R"({"components": [{"type": "Probe", "enabled": false}]})");
    GameObject* root = Templates::Instantiate("Off");
    ASSERT_NE(root, nullptr);
    Probe* p = root->GetComponent<Probe>();
    EXPECT_FALSE(p->enabled());
    // Only OnEnable is pinned down here; whether Awake runs on a disabled component is not
    // checked.
    EXPECT_EQ(p->enableCalls, 0);
}

TEST_F(TemplateTree, NestedTemplatesTakeTheOverridesOfTheirReferenceNode) {
    // Gives the nested template a name, a tag and a scale of its own, so that the test can see
    // which of them a reference node replaces and which survive.
    Write("Cars/Wheel", R"({"name": "Wheel", "tag": "Wheel", "transform": {"scale": [3, 3, 3]},
        "components": [{"type": "Probe", "count": 1, "target": "Rim"}], "children": [{"name": "Rim"}]})");
    // The first reference changes name and position, the second name, active state and layer. What
    // neither mentions, such as the tag, comes from Cars/Wheel.
    Write("Cars/Kart", R"({"children": [
        {"template": "Cars/Wheel", "name": "FrontLeft", "transform": {"position": [-1, 0, 1]}},
        {"template": "Cars/Wheel", "name": "FrontRight", "active": false, "layer": 8}]})");
    LogCapture log;
    GameObject* root = Templates::Instantiate("Cars/Kart");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Lines().empty());
    GameObject* left = root->FindChild("FrontLeft");
    GameObject* right = root->FindChild("FrontRight");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->tag(), "Wheel");
    EXPECT_TRUE(Near(left->transform().localPosition(), Vec3(-1, 0, 1)));
    // Only the given parts of the transform are overridden.
    EXPECT_TRUE(Near(left->transform().localScale(), Vec3(3, 3, 3)));
    EXPECT_FALSE(right->activeSelf());
    EXPECT_EQ(right->layer(), 8);
    // A nested template's paths are from its own root.
    EXPECT_EQ(left->GetComponent<Probe>()->target.Get(), left->FindChild("Rim"));
    // Each instance must point at its own Rim. Seen from the Kart the path would be
    // "FrontRight/Rim", so resolving "Rim" from the outer root would find nothing.
    EXPECT_EQ(right->GetComponent<Probe>()->target.Get(), right->FindChild("Rim"));
}

TEST_F(TemplateTree, ATemplateWhoseRootIsAReferenceTakesTheOuterOverrides) {
    Write("Base", R"({"components": [{"type": "Probe", "count": 5}]})");
    // Here the reference is the root itself, not a child, so the overrides land on the object that
    // Instantiate returns.
    Write("Variant", R"({"template": "Base", "name": "Variant", "active": false})");
    GameObject* root = Templates::Instantiate("Variant");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Variant");
    EXPECT_FALSE(root->activeSelf());
    // The outer "active": false has to apply before the components of Base are woken; applied
    // afterwards, this would be 1.
    EXPECT_EQ(root->GetComponent<Probe>()->awakeCalls, 0);
}

TEST_F(TemplateTree, CyclesFailWithOneLineAndLeaveNoObjects) {
    // Self refers to itself directly. A reaches itself through B, and its reference sits two
    // levels down, so part of a tree may already exist when the cycle is found.
    Write("Self", R"({"children": [{"template": "Self"}]})");
    Write("A", R"({"children": [{"name": "x", "children": [{"template": "B"}]}]})");
    Write("B", R"({"children": [{"template": "A"}]})");
    GameObject* parent = GameObject::Create("Parent");
    for (const char* name : {"Self", "A"}) {
        // A new capture for each name, so the single line expected below belongs to this attempt
        // alone.
        LogCapture log;
        EXPECT_EQ(Templates::Instantiate(name, parent), nullptr) << name;
        ASSERT_EQ(log.Lines().size(), 1u) << name;
        EXPECT_NE(log.Lines()[0].find("cycle"), std::string::npos) << log.Lines()[0];
        EXPECT_EQ(parent->transform().childCount(), 0) << name;
    }
    // The one object left is the parent. LiveObjects skips destroyed ones, so half-built objects
    // may still be waiting for removal.
    EXPECT_EQ(LiveObjects(), 1);
}

TEST_F(TemplateTree, MalformedTemplatesGiveNullAndOneLineNamingTheFileAndThePath) {
    // One broken document and a piece of text its log line must contain: a JSON path for most
    // shapes of fault, a message or a template name for the others.
    struct Case {
        const char* json;
        const char* path;  // expected in the line
    };
    const Case cases[] = {
        {R"({"name": "x", )", "not valid JSON"},
        {R"([1, 2])", "(root)"},
        {R"({"children": {"name": "x"}})", "children"},
        {R"({"children": [{"name": "a"}, 7]})", "children[1]"},
        {R"({"children": [{"children": [{"components": [{"size": 1}]}]}]})", "children[0].children[0].components[0]"},
        {R"({"components": "Probe"})", "components"},
        {R"({"components": ["Probe"]})", "components[0]"},
        {R"({"children": [{"template": 3}]})", "children[0].template"},
        {R"({"children": [{"template": "Missing/Thing"}]})", "Missing/Thing"},
    };
    GameObject* parent = GameObject::Create("Parent");
    int i = 0;
    for (const Case& c : cases) {
        // Each case gets a file name of its own, Broken/Case0, Broken/Case1 and so on, so neither
        // the cache nor a fault remembered from one case can affect the next.
        const std::string name = "Broken/Case" + std::to_string(i++);
        Write(name, c.json);
        LogCapture log;
        EXPECT_EQ(Templates::Instantiate(name, parent), nullptr) << c.json;
        ASSERT_EQ(log.Lines().size(), 1u) << c.json;
        const std::string& line = log.Lines()[0];
        // Looks for the name in quotes, so Broken/Case1 would not be satisfied by a longer name
        // that merely starts the same way.
        EXPECT_NE(line.find("\"" + name + "\""), std::string::npos) << line;
        EXPECT_NE(line.find(c.path), std::string::npos) << line;
        EXPECT_EQ(parent->transform().childCount(), 0) << c.json;
    }
    LogCapture log;
    EXPECT_EQ(Templates::Instantiate("Nowhere/Nothing"), nullptr);
    EXPECT_EQ(log.Count("\"Nowhere/Nothing\""), 1);
    // A name that climbs out of the resource root is refused like a missing one: null and one
    // line, which makes two lines in this capture.
    EXPECT_EQ(Templates::Instantiate("../outside"), nullptr);
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(TemplateTree, BadNodePropertiesKeepDefaultsWithOneLineEach) {
    // Seven problems in one node: four properties with unusable values, one unknown key, a
    // position with two numbers instead of three, and an unknown key in the transform. None of
    // them stops the tree from being built.
    Write("Props", R"({"name": 4, "tag": [], "layer": 40, "active": "yes", "colour": 1,
        "transform": {"position": [1, 2], "spin": 3}})");
    LogCapture log;
    GameObject* root = Templates::Instantiate("Props");
    ASSERT_NE(root, nullptr);
    // The number given as a name is dropped, so the root falls back to the template's name as if
    // none had been given.
    EXPECT_EQ(root->name(), "Props");
    EXPECT_EQ(root->tag(), "Untagged");
    EXPECT_EQ(root->layer(), 0);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(Near(root->transform().localPosition(), Vec3(0)));
    EXPECT_EQ(log.Lines().size(), 7u);
    // The unknown keys are searched for with their quotes, as the log writes them. The template's
    // name, Props, contains none of these words, so it cannot add a match.
    for (const char* what : {"name", "tag", "layer", "active", "\"colour\"", "transform.position", "\"spin\""})
        EXPECT_EQ(log.Count(what), 1) << what;
}

TEST_F(TemplateTree, ValueProblemsAreLoggedOnceNotPerInstance) {
    // Two faults, a text for an integer field and an unknown component type. Three instances must
    // still give two lines, not six.
    Write("Coin", R"({"components": [{"type": "Probe", "count": "many"}, {"type": "Nope"}]})");
    LogCapture log;
    for (int i = 0; i < 3; ++i) ASSERT_NE(Templates::Instantiate("Coin"), nullptr);
    EXPECT_EQ(log.Lines().size(), 2u);
}

// A pool spawns a broken item template at every placement: the fault is one line, and a line
// again only when it changes or the documents are read afresh.
TEST_F(TemplateTree, ABrokenTemplateTriedAgainAndAgainLogsItsFaultOnce) {
    struct Step {
        const char* what;
        const char* json;
        bool clearFirst;
        bool builds;
        std::size_t lines;  // logged so far
    };
    // The two documents fail in different ways, one in parsing and one in structure, so their log
    // lines differ.
    const char* unclosed = R"({"children": [)";
    const char* badComponents = R"({"components": "Probe"})";
    // The third step returns to the first fault and counts as a change, so it is logged again: the
    // comparison is with the latest fault, not with all earlier ones. The mended step adds no
    // line. The last step has the same fault as the third and is logged because the cache was
    // cleared.
    const Step steps[] = {
        {"broken", unclosed, false, false, 1},
        {"broken otherwise", badComponents, false, false, 2},
        {"broken as at first", unclosed, false, false, 3},
        {"mended", R"({"name": "Fixed"})", false, true, 3},
        {"broken after the cache was cleared", unclosed, true, false, 4},
    };
    LogCapture log;
    for (const Step& step : steps) {
        // The mended document is cached by then. Without this the broken file would not be read at
        // all and the last step would still build.
        if (step.clearFirst) Templates::ClearCache();
        Write("Flaky", step.json);
        // Four attempts per step against one new line at most, which is what shows that repeats
        // stay silent.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Templates::Instantiate("Flaky") != nullptr, step.builds) << step.what;
        EXPECT_EQ(log.Lines().size(), step.lines) << step.what;
    }
    // Another template's fault is its own.
    Write("Other", unclosed);
    EXPECT_EQ(Templates::Instantiate("Other"), nullptr);
    EXPECT_EQ(log.Count("\"Other\""), 1);
}

TEST_F(TemplateTree, ParsedTemplatesAreCachedUntilCleared) {
    Write("Cached", R"({"components": [{"type": "Probe", "count": 1}]})");
    ASSERT_NE(Templates::Instantiate("Cached"), nullptr);
    // Changes the file behind the cache's back. The next instance still has count 1, and only the
    // one after ClearCache sees 2.
    Write("Cached", R"({"components": [{"type": "Probe", "count": 2}]})");
    EXPECT_EQ(Templates::Instantiate("Cached")->GetComponent<Probe>()->count, 1);
    Templates::ClearCache();
    EXPECT_EQ(Templates::Instantiate("Cached")->GetComponent<Probe>()->count, 2);
}

TEST_F(TemplateTree, AFailedLoadIsNotCachedSoAFixedFileIsSeen) {
    // The counterpart of the test above: a document that failed to load must not be kept, so the
    // corrected file is picked up without ClearCache.
    Write("Later", R"({"children": [)");
    {
        LogCapture log;
        EXPECT_EQ(Templates::Instantiate("Later"), nullptr);
    }
    Write("Later", R"({"name": "Fixed"})");
    GameObject* root = Templates::Instantiate("Later");
    ASSERT_NE(root, nullptr);
    // "Fixed" can only come from the new file; a root without a name would be called "Later".
    EXPECT_EQ(root->name(), "Fixed");
}

TEST_F(TemplateTree, ValidateListsEveryProblemAndKeepsNoObject) {
    Write("Parts/Good", R"({"components": [{"type": "Probe", "target": "Child"}], "children": [{"name": "Child"}]})");
    // Four problems are expected: 1.5 for an integer field, an unknown field, a reference to an
    // absent object and an unknown type. The nested Parts/Good is sound and must add none, since
    // its "Child" is found from its own root.
    Write("Parts/Faulty", R"({"name": "Faulty", "components": [
            {"type": "Probe", "count": 1.5, "speeed": 2, "target": "Missing"},
            {"type": "Unheard"}],
        "children": [{"template": "Parts/Good"}]})");
    const int before = LiveObjects();
    EXPECT_TRUE(Templates::Validate("Parts/Good").empty());
    const std::vector<std::string> problems = Templates::Validate("Parts/Faulty");
    ASSERT_EQ(problems.size(), 4u);
    // Counts the problems that contain the text, not its occurrences, so a problem that repeats a
    // word still counts as one.
    auto mentions = [&](const std::string& text) {
        int n = 0;
        for (const std::string& p : problems) n += p.find(text) != std::string::npos;
        return n;
    };
    EXPECT_EQ(mentions("Probe.count"), 1);
    EXPECT_EQ(mentions("\"speeed\""), 1);
    EXPECT_EQ(mentions("\"Missing\""), 1);
    EXPECT_EQ(mentions("\"Unheard\""), 1);
    EXPECT_EQ(mentions("\"Parts/Faulty\""), 4);
    // Compared with the number taken before both calls, so objects that Validate makes along the
    // way must be gone or marked destroyed.
    EXPECT_EQ(LiveObjects(), before);
    // The runtime in use is still the test's own.
    EXPECT_EQ(&engine::Runtime::Current(), &runtime);

    Write("Parts/Cycle", R"({"children": [{"template": "Parts/Cycle"}]})");
    const std::vector<std::string> cycle = Templates::Validate("Parts/Cycle");
    ASSERT_EQ(cycle.size(), 1u);
    EXPECT_NE(cycle[0].find("cycle"), std::string::npos);
}

TEST_F(TemplateTree, ValidateDoesNotWakeComponents) {
    Write("Quiet", R"({"components": [{"type": "Probe"}]})");
    // Validate hands back no object to inspect, so the static counter is the only way to see a
    // stray Awake. Earlier tests have already raised it, hence the comparison with its value
    // beforehand.
    const int awakes = Probe::awakesEverywhere;
    EXPECT_TRUE(Templates::Validate("Quiet").empty());
    EXPECT_EQ(Probe::awakesEverywhere, awakes);
}

TEST_F(TemplateTree, ListsTheJsonResourcesOfAFolder) {
    Write("Screens/Main", "{}");
    Write("Screens/Dialogs/Quit", "{}");
    Write("Other/Thing", "{}");
    // A file of another kind inside the listed folder, to show that only the .json files are
    // returned.
    const std::filesystem::path note = dir.Path() / "Screens/Readme.txt";
    std::ofstream(note) << "not a template";
    // Names come back sorted, relative to the resource root and without their extension, including
    // those in subfolders, so each can be handed straight to Instantiate.
    EXPECT_EQ(Templates::List("Screens"), (std::vector<std::string>{"Screens/Dialogs/Quit", "Screens/Main"}));
    EXPECT_TRUE(Templates::List("Absent").empty());
    // A folder outside the root gives an empty list, just like a missing one.
    EXPECT_TRUE(Templates::List("../Screens").empty());
}

}  // namespace

namespace {

// Each line names the template, the JSON path and the node's name path exactly; the texts are
// only built when a line is written, so each place is checked word for word.
TEST_F(TemplateTree, ProblemLinesNameTheTemplateThePathAndTheNode) {
    // "Skip" comes first so that Row has index 1 and a lost or fixed index would show. The
    // innermost node has no name and appears in the log as "GameObject".
    Write("Lines/Deep", R"({"name": "Panel", "children": [
        {"name": "Skip"},
        {"name": "Row", "layer": 99, "children": [
            {"components": [{"type": "Nope"}, {"type": "Probe", "colour": 1, "count": "x", "target": "Gone"}]}]}]})");
    LogCapture log;
    ASSERT_NE(Templates::Instantiate("Lines/Deep"), nullptr);
    const std::string at = "template \"Lines/Deep\" at ";
    // The order counts too: the node's own layer first, then its components in turn, with the
    // unresolved reference last.
    const std::vector<std::string> expected = {
        at + "children[1] (node \"Panel/Row\"): layer: ",
        at + "children[1].children[0].components[0] (node \"Panel/Row/GameObject\"): unknown component type \"Nope\"",
        at + "children[1].children[0].components[1] (node \"Panel/Row/GameObject\"): Probe has no field \"colour\"",
        at + "children[1].children[0].components[1] (node \"Panel/Row/GameObject\"): Probe.count: ",
        at + "children[1].children[0].components[1] (node \"Panel/Row/GameObject\"): Probe.target: no object at path \"Gone\"",
    };
    ASSERT_EQ(log.Lines().size(), expected.size());
    // A find result of 0 means that the line starts with the wanted text. What follows "layer: "
    // and "Probe.count: " is left open.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(log.Lines()[i].find(expected[i]), 0u) << log.Lines()[i] << "\nwanted: " << expected[i];
}

}  // namespace
