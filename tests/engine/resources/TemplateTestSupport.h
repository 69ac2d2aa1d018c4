/*
 * Supplies the components that template tests build from JSON, and the fixture that gives each
 * test its own folder and runtime. A test writes template files, instantiates them by name and
 * reads the result back from the public fields of a Probe. The registry is shared by the whole
 * process by default, and so is the template cache, whereas the folder and the runtime live in the
 * fixture and last for one test. That is why the cache is cleared on both sides of a test.
 */
#pragma once
// Test components registered for template tests, and a fixture that points the resource root
// at a fresh folder where each test writes its own template files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "tests/support/TempDir.h"

namespace templatetest {

// The values have gaps, so a value cannot be mistaken for a position: Right is second in the list
// but has the value 3.
enum class Mode { Left = 0, Right = 3, Top = 7 };

// A base class whose fields are registered once and shared by derived types.
class ProbeBase : public engine::Component {
public:
    float baseSpeed = 1.0f;
    std::string label = "none";
};

class Probe : public ProbeBase {
public:
    bool flag = false;
    // The defaults differ from what templates usually set: a count that was left alone stays -1,
    // which is not the same as one set to 0.
    int count = -1;
    float speed = -1.0f;
    double precise = -1.0;
    std::string text = "default";
    engine::Vec2 v2{-1.0f};
    engine::Vec3 v3{-1.0f};
    engine::Vec4 v4{-1.0f};
    engine::Color color{0, 0, 0, 0};
    std::vector<int> ints{-1};
    std::vector<float> floats{-1.0f};
    std::vector<std::string> names{"default"};
    Mode modeByNumber = Mode::Left;
    Mode modeByName = Mode::Left;
    engine::Ease ease = engine::Ease::Linear;
    int custom = 0;
    engine::Handle<engine::GameObject> target;
    engine::Handle<Probe> peer;

    // What the object looked like when Awake and OnEnable ran.
    int awakeCount = -100;
    bool awakeSawTarget = false;
    bool awakeSawPeer = false;
    int awakeCalls = 0;
    int enableCalls = 0;
    // Static, so it also counts Awake calls on objects a test holds no pointer to. Nothing here
    // resets it, so compare it before and after a step, not with a fixed number.
    static inline int awakesEverywhere = 0;

    void Awake() override {
        ++awakesEverywhere;
        ++awakeCalls;
        // Tells three cases apart: -100 means Awake never ran, -1 that it ran before count was
        // filled in, and the template's own number that it ran afterwards.
        awakeCount = count;
        awakeSawTarget = static_cast<bool>(target);
        awakeSawPeer = static_cast<bool>(peer);
    }
    void OnEnable() override { ++enableCalls; }
};

// Inherits the base's fields through the registry instead of naming them again.
class InheritingProbe : public ProbeBase {
public:
    int extra = 0;
};

class AbstractWidget : public engine::Component {
public:
    virtual void Draw() = 0;
};

// Runs in each SetUp, against the same global registry, so the registry has to accept these names
// again and again.
inline void RegisterTestComponents(engine::ComponentRegistry& r = engine::ComponentRegistry::Global()) {
    r.Add<ProbeBase>("ProbeBase").Field("baseSpeed", &ProbeBase::baseSpeed).Field("label", &ProbeBase::label);
    r.Add<Probe>("Probe")
        .Field("baseSpeed", &ProbeBase::baseSpeed)  // a member pointer of the base, named directly
        .Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("precise", &Probe::precise)
        .Field("text", &Probe::text)
        .Field("v2", &Probe::v2)
        .Field("v3", &Probe::v3)
        .Field("v4", &Probe::v4)
        .Field("color", &Probe::color)
        .Field("ints", &Probe::ints)
        .Field("floats", &Probe::floats)
        .Field("names", &Probe::names)
        .Field("modeByNumber", &Probe::modeByNumber)
        .Field("modeByName", &Probe::modeByName,
               {{"Left", Mode::Left}, {"Right", Mode::Right}, {"Top", Mode::Top}})
        .Field("ease", &Probe::ease)
        .Field("custom",
               std::function<std::string(Probe&, const engine::json::Value&)>(
                   [](Probe& p, const engine::json::Value& v) -> std::string {
                       // The returned text is the complaint and an empty one means success. "abc"
                       // sets custom to 3, while a number or a text of ten bytes leaves it
                       // untouched.
                       if (!v.is_string() || v.get<std::string>().size() > 9) return "expected a short text";
                       p.custom = static_cast<int>(v.get<std::string>().size());
                       return {};
                   }))
        .Field("target", &Probe::target)
        .Field("peer", &Probe::peer);
    r.Add<InheritingProbe>("InheritingProbe").Inherit<ProbeBase>().Field("extra", &InheritingProbe::extra);
    // Nothing can construct an abstract type, so this line also checks that Add compiles for one.
    r.Add<AbstractWidget>("AbstractWidget");
}

class TemplateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(dir.Path());
        // Two tests may use the same template name in different folders; a cached document from
        // the earlier one would hide the new file.
        engine::Templates::ClearCache();
        RegisterTestComponents();
    }
    void TearDown() override {
        engine::Templates::ClearCache();
        engine::Resources::ResetRoot();
    }
    void Write(const std::string& name, const std::string& json) {
        const std::filesystem::path path = dir.Path() / (name + ".json");
        // The name may hold folders: "UIScene/Menu" needs the folder UIScene before the file can
        // be opened.
        std::filesystem::create_directories(path.parent_path());
        // The unnamed stream is closed at the end of the statement, so the text is on file before
        // the test reads it.
        std::ofstream(path, std::ios::binary) << json;
    }
    // How many objects the runtime holds that are not on their way out.
    int LiveObjects() const {
        int n = 0;
        for (const auto& o : runtime.objects())
            if (!o->IsDestroyed()) ++n;
        return n;
    }

    // Members are destroyed in reverse order, so the runtime and its objects go before the folder
    // does.
    zk::test::TempDir dir;
    engine::Runtime runtime;
};

}  // namespace templatetest
