// Any text as an object template: building it (and checking it) logs its problems and either gives
// a tree or nothing; it never crashes, and a refused build leaves no object behind. The fuzzed
// template may name the helper templates written beside it, itself included.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Component.h"
#include "engine/core/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"

namespace {

// The gap leaves 1 and 2 as numbers without a name.
enum class Mode { Left = 0, Right = 3 };

// One field of every kind a template can set.
class Probe : public engine::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    double precise = 0.0;
    std::string text;
    engine::Vec2 v2{0.0f};
    engine::Vec3 v3{0.0f};
    engine::Vec4 v4{0.0f};
    engine::Color color{};
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> names;
    Mode byNumber = Mode::Left;
    Mode byName = Mode::Left;
    engine::Ease ease = engine::Ease::Linear;
    engine::Handle<engine::GameObject> target;
    engine::Handle<Probe> peer;
};

engine::ComponentRegistry& Registry() {
    // Built once, on the first call, and shared by the inputs that follow. byNumber is registered
    // without a name list and byName with one, so both ways of registering an enum are covered.
    static engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        r.Add<Probe>("Probe")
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
            .Field("byNumber", &Probe::byNumber)
            .Field("byName", &Probe::byName, {{"Left", Mode::Left}, {"Right", Mode::Right}})
            .Field("ease", &Probe::ease)
            .Field("target", &Probe::target)
            .Field("peer", &Probe::peer);
        return r;
    }();
    return registry;
}

std::filesystem::path root;

void WriteTemplate(const std::string& name, const char* data, std::size_t size) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends and a
    // build right after it reads the whole text. Truncating drops the rest of a longer earlier
    // input, and binary mode keeps the bytes as they are.
    std::ofstream(root / (name + ".json"), std::ios::binary | std::ios::trunc).write(data, static_cast<std::streamsize>(size));
}

void WriteTemplate(const std::string& name, const std::string& text) { WriteTemplate(name, text.data(), text.size()); }

void RemoveRoot() {
    // With an error code the removal reports failure without throwing; an exception that escaped
    // an exit handler would end the process.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

// Objects already marked destroyed may still be listed, so they are left out: a refused build that
// has destroyed its half-built tree counts as 0.
int LiveObjects(const engine::Runtime& runtime) {
    int n = 0;
    for (const auto& o : runtime.objects())
        if (!o->IsDestroyed()) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEnabled(false);
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char folder[] = "/tmp/zk-fuzz-template-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    root = folder;
    std::atexit(RemoveRoot);
    engine::Resources::SetRoot(root);
    WriteTemplate("Part", R"({"name":"Part","children":[{"name":"Inner","components":[{"type":"Probe","peer":"Inner","target":""}]}]})");
    // Names itself as its own child, so a build that followed it without a limit would never end.
    WriteTemplate("Loop", R"({"name":"Loop","children":[{"template":"Loop"}]})");
    WriteTemplate("Broken", R"({"name":)");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteTemplate("Fuzz", reinterpret_cast<const char*>(data), size);
    // Each input is written under the same name, so a template cached from the last one must go
    // before the build.
    engine::Templates::ClearCache();
    {
        // A fresh runtime for each input keeps the count of live objects to this build alone. The
        // block ends it before Validate runs.
        engine::Runtime runtime;
        engine::GameObject* built = engine::Templates::Instantiate("Fuzz", nullptr, Registry());
        if (!built && LiveObjects(runtime) != 0) {
            std::fprintf(stderr, "fuzz_template: a refused build left %d objects\n", LiveObjects(runtime));
            std::abort();
        }
        if (built) engine::GameObject::Destroy(built);
        runtime.Step(engine::Runtime::kFixedDelta);
    }
    engine::Templates::Validate("Fuzz", Registry());
    return 0;
}
