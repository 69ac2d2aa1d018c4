/*
 * Checks how JSON templates fill component fields through the component registry. Most tests write
 * a template, instantiate it and compare the resulting Probe with the values in the JSON. Bad
 * input must not stop the object from being built: the field keeps its default and one log line
 * names the place. References are paths that bind to objects or components of the same template.
 * The last tests use the registry directly, partly on local instances so that the global one stays
 * as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "tests/engine/resources/TemplateTestSupport.h"

namespace {

using namespace templatetest;
using engine::GameObject;
using engine::LogCapture;
using engine::Templates;

// One object carrying one Probe with the given field members.
std::string ProbeTemplate(const std::string& members) {
    // The probe sits on a child and not on the root, so that a logged node path has two parts,
    // "Root/Holder", and a message naming just one of them is noticed.
    return R"({"name": "Root", "children": [{"name": "Holder", "components": [{"type": "Probe", )" + members +
           "}]}]}";
}

class TemplateFields : public TemplateFixture {};

TEST_F(TemplateFields, SetsEveryKindOfField) {
    Write("Fields", ProbeTemplate(R"(
        "flag": true, "count": 7, "speed": 2.5, "precise": 0.25, "text": "hi",
        "v2": [1, 2], "v3": [1, 2.5, -3], "v4": [1, 2, 3, 4], "color": [0.5, 0.25, 1, 0.5],
        "ints": [3, 1, 2], "floats": [0.5, 2], "names": ["a", "b"],
        "modeByNumber": 3, "modeByName": "Top", "ease": "outback", "custom": "abcd",
        "baseSpeed": 9.5)"));
    GameObject* root = Templates::Instantiate("Fields");
    ASSERT_NE(root, nullptr);
    Probe* p = root->FindChild("Holder")->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_DOUBLE_EQ(p->precise, 0.25);
    EXPECT_EQ(p->text, "hi");
    EXPECT_EQ(p->v2, engine::Vec2(1, 2));
    EXPECT_EQ(p->v3, engine::Vec3(1, 2.5f, -3));
    EXPECT_EQ(p->v4, engine::Vec4(1, 2, 3, 4));
    EXPECT_EQ(p->color, (engine::Color{0.5f, 0.25f, 1, 0.5f}));
    EXPECT_EQ(p->ints, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(p->floats, (std::vector<float>{0.5f, 2}));
    EXPECT_EQ(p->names, (std::vector<std::string>{"a", "b"}));
    // One enum field is read from a number and the other from a name; the table of wrong kinds
    // below shows that neither accepts the other's form.
    EXPECT_EQ(p->modeByNumber, Mode::Right);
    EXPECT_EQ(p->modeByName, Mode::Top);
    EXPECT_EQ(p->ease, engine::Ease::OutBack);
    EXPECT_EQ(p->custom, 4);
    EXPECT_FLOAT_EQ(p->baseSpeed, 9.5f);
}

TEST_F(TemplateFields, ColoursFromArraysAndHexTexts) {
    struct Case {
        const char* json;
        engine::Color expected;
    };
    // Hex pairs are divided by 255, so 80 becomes 128 / 255 and 40 becomes 64 / 255. Letter case
    // does not matter, and a missing alpha gives 1 in both notations.
    const Case cases[] = {
        {"[1, 0, 0.5]", {1, 0, 0.5f, 1}},
        {"[0, 0, 0, 0.25]", {0, 0, 0, 0.25f}},
        {R"("#ff0080")", {1, 0, 128 / 255.0f, 1}},
        {R"("#FF008040")", {1, 0, 128 / 255.0f, 64 / 255.0f}},
    };
    int i = 0;
    for (const Case& c : cases) {
        // Each case writes under its own name, so no result can come from a template loaded for an
        // earlier case.
        const std::string name = "Colour" + std::to_string(i++);
        Write(name, ProbeTemplate(std::string(R"("color": )") + c.json));
        GameObject* root = Templates::Instantiate(name);
        ASSERT_NE(root, nullptr) << c.json;
        EXPECT_EQ(root->FindChild("Holder")->GetComponent<Probe>()->color, c.expected) << c.json;
    }
}

// A value of the wrong kind leaves the default and logs one line naming template, node and field.
TEST_F(TemplateFields, WrongKindKeepsTheDefaultAndNamesTemplateNodeAndField) {
    struct Case {
        const char* field;
        const char* json;
        // Tells whether the field still has its default. Most defaults are values such as -1 or
        // "default" that differ from what the bad JSON might leave behind.
        std::function<bool(const Probe&)> untouched;
    };
    // Values are not converted between kinds: 1 is not a bool, "7" is not an int and 2.5 is not
    // cut to 2. Vectors need their exact length, and a colour needs a valid hex text or enough
    // numbers. Reading is all or nothing, so [1, "2", 3] must not leave the 1 in x.
    const Case cases[] = {
        {"flag", "1", [](const Probe& p) { return !p.flag; }},
        {"count", "2.5", [](const Probe& p) { return p.count == -1; }},
        {"count", R"("7")", [](const Probe& p) { return p.count == -1; }},
        {"speed", R"("fast")", [](const Probe& p) { return p.speed == -1.0f; }},
        {"precise", "null", [](const Probe& p) { return p.precise == -1.0; }},
        {"text", "5", [](const Probe& p) { return p.text == "default"; }},
        {"v2", "[1, 2, 3]", [](const Probe& p) { return p.v2 == engine::Vec2(-1.0f); }},
        {"v3", "[1, 2]", [](const Probe& p) { return p.v3 == engine::Vec3(-1.0f); }},
        {"v3", R"([1, "2", 3])", [](const Probe& p) { return p.v3 == engine::Vec3(-1.0f); }},
        {"color", R"("#ff00")", [](const Probe& p) { return p.color == engine::Color{0, 0, 0, 0}; }},
        {"color", R"("#gg0000")", [](const Probe& p) { return p.color == engine::Color{0, 0, 0, 0}; }},
        {"color", "[1, 1]", [](const Probe& p) { return p.color == engine::Color{0, 0, 0, 0}; }},
        // One bad element leaves the whole list as it was.
        {"ints", "[1, 2.5]", [](const Probe& p) { return p.ints == std::vector<int>{-1}; }},
        {"names", R"({"a": 1})", [](const Probe& p) { return p.names == std::vector<std::string>{"default"}; }},
        {"modeByNumber", R"("Right")", [](const Probe& p) { return p.modeByNumber == Mode::Left; }},
        {"modeByName", R"("Bottom")", [](const Probe& p) { return p.modeByName == Mode::Left; }},
        {"modeByName", "5", [](const Probe& p) { return p.modeByName == Mode::Left; }},
        {"ease", R"("Wobbly")", [](const Probe& p) { return p.ease == engine::Ease::Linear; }},
        {"custom", R"("far too long a text")", [](const Probe& p) { return p.custom == 0; }},
        {"target", "3", [](const Probe& p) { return !p.target.IsSet(); }},
    };
    int i = 0;
    for (const Case& c : cases) {
        const std::string name = "Bad/Field" + std::to_string(i++);
        // Joins one field and its value into a JSON member, for example "count": 2.5.
        Write(name, ProbeTemplate("\"" + std::string(c.field) + "\": " + c.json));
        LogCapture log;
        GameObject* root = Templates::Instantiate(name);
        ASSERT_NE(root, nullptr) << c.field << " = " << c.json;
        EXPECT_TRUE(c.untouched(*root->FindChild("Holder")->GetComponent<Probe>())) << c.field << " = " << c.json;
        // This must be an ASSERT, because the next line reads element 0 of the log.
        ASSERT_EQ(log.Lines().size(), 1u) << c.field << " = " << c.json;
        const std::string& line = log.Lines()[0];
        EXPECT_NE(line.find("\"" + name + "\""), std::string::npos) << line;
        EXPECT_NE(line.find("Root/Holder"), std::string::npos) << line;
        // The field is named together with its component type, as in Probe.count.
        EXPECT_NE(line.find("Probe." + std::string(c.field)), std::string::npos) << line;
    }
}

// There are three separate mistakes and so three lines. The component with the misspelt field is
// still added, and its valid count of 4 is set even though it comes after the bad member.
TEST_F(TemplateFields, UnknownTypesFieldsAndAbstractBasesAreSkippedWithOneLineEach) {
    Write("Unknowns", R"({"name": "Root", "components": [
        {"type": "Buton"},
        {"type": "AbstractWidget"},
        {"type": "Probe", "cuont": 3, "count": 4}]})");
    LogCapture log;
    GameObject* root = Templates::Instantiate("Unknowns");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->components().size(), 1u);
    EXPECT_EQ(root->GetComponent<Probe>()->count, 4);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Count("\"Buton\""), 1);
    EXPECT_EQ(log.Count("AbstractWidget"), 1);
    EXPECT_EQ(log.Count("\"cuont\""), 1);
    for (const std::string& line : log.Lines()) EXPECT_NE(line.find("\"Unknowns\""), std::string::npos) << line;
}

TEST_F(TemplateFields, InheritTakesTheRegisteredBaseFields) {
    // One field is registered on the base and another on the derived type. An empty log shows that
    // none of the three was taken for an unknown field.
    Write("Inherit", R"({"components": [{"type": "InheritingProbe", "baseSpeed": 4, "label": "x", "extra": 2}]})");
    LogCapture log;
    GameObject* root = Templates::Instantiate("Inherit");
    ASSERT_NE(root, nullptr);
    auto* p = root->GetComponent<InheritingProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->baseSpeed, 4.0f);
    EXPECT_EQ(p->label, "x");
    EXPECT_EQ(p->extra, 2);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TemplateFields, ReferencesBindToObjectsAndComponentsByPathFromTheRoot) {
    // The root refers to a grandchild and the grandchild refers back, so neither direction can be
    // bound until all the objects and components exist. A target binds to the object at the path,
    // a peer to the Probe on that object.
    Write("Refs", R"({"name": "Screen", "components": [{"type": "Probe", "target": "Panel/Start", "peer": "Panel/Start"}],
        "children": [{"name": "Panel", "children": [
            {"name": "Start", "components": [{"type": "Probe", "target": "", "peer": "."}]}]}]})");
    LogCapture log;
    GameObject* root = Templates::Instantiate("Refs");
    ASSERT_NE(root, nullptr);
    GameObject* start = root->FindChild("Panel/Start");
    Probe* top = root->GetComponent<Probe>();
    Probe* inner = start->GetComponent<Probe>();
    EXPECT_EQ(top->target.Get(), start);
    EXPECT_EQ(top->peer.Get(), inner);
    // Paths are from the template root, and "" or "." is the root itself.
    EXPECT_EQ(inner->target.Get(), root);
    EXPECT_EQ(inner->peer.Get(), top);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TemplateFields, UnresolvedReferencesStayEmptyWithOneLineNamingTemplateAndPath) {
    // The two references fail in different ways: target has a path that leads nowhere, while peer
    // finds its object but not the component. Each logs its own line.
    Write("BadRefs", R"({"name": "Screen", "components": [{"type": "Probe", "target": "Panel/Strat", "peer": "Panel"}],
        "children": [{"name": "Panel"}]})");
    LogCapture log;
    GameObject* root = Templates::Instantiate("BadRefs");
    ASSERT_NE(root, nullptr);
    Probe* p = root->GetComponent<Probe>();
    EXPECT_FALSE(p->target.IsSet());
    EXPECT_FALSE(p->peer.IsSet());  // Panel exists but has no Probe
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Count("\"BadRefs\""), 2);
    EXPECT_EQ(log.Count("\"Panel/Strat\""), 1);
    EXPECT_EQ(log.Count("no Probe component"), 1);
}

TEST_F(TemplateFields, RegistryCreatesByNameAndRefusesUnknownOrAbstractTypes) {
    // An unknown name and an abstract type both give a null pointer and one log line each, so
    // callers have to check the result.
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    EXPECT_NE(dynamic_cast<Probe*>(r.Create("Probe").get()), nullptr);
    LogCapture log;
    EXPECT_EQ(r.Create("NoSuchType"), nullptr);
    EXPECT_EQ(r.Create("AbstractWidget"), nullptr);
    EXPECT_EQ(log.Count("NoSuchType"), 1);
    EXPECT_EQ(log.Count("AbstractWidget"), 1);
}

TEST_F(TemplateFields, RegisteringAgainReplacesFieldsByNameWithoutDuplicates) {
    // A local registry starts empty, so what is counted below comes from these two registrations
    // alone.
    engine::ComponentRegistry r;
    RegisterTestComponents(r);
    RegisterTestComponents(r);
    const engine::ComponentType* probe = r.Find("Probe");
    ASSERT_NE(probe, nullptr);
    int counts = 0;
    // Adds one for each field called count; a second registration that appended instead of
    // replacing would give 2.
    for (const auto& f : probe->fields) counts += f.name == "count";
    EXPECT_EQ(counts, 1);
    EXPECT_EQ(r.FindByType(typeid(Probe)), probe);
}

TEST_F(TemplateFields, InheritingAnUnregisteredBaseLogsOneLine) {
    engine::ComponentRegistry r;
    LogCapture log;
    // The base has to be registered before a type inherits from it. Here it is not, so one line is
    // logged and the new type is left with no fields, though it can still be found.
    r.Add<InheritingProbe>("InheritingProbe").Inherit<ProbeBase>();
    EXPECT_EQ(log.Count("InheritingProbe"), 1);
    EXPECT_TRUE(r.Find("InheritingProbe")->fields.empty());
}

}  // namespace
