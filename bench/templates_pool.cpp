// Building a template tree and the pooled spawn/despawn cycle that track items and effects run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PoolManager.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"

namespace {

namespace fs = std::filesystem;

// Gives the template reader one field of each kind it has to fill here: a number, a vector and a
// reference to another object. It adds no behaviour, so the benchmarks measure building and
// pooling rather than component logic.
class Spinner : public engine::Component {
public:
    float speed = 0;
    engine::Vec3 axis{0, 1, 0};
    engine::Handle<engine::GameObject> model;
};

// A car-sized template: a root with ten children, each with a component and a reference.
struct Fixture {
    fs::path root;
    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "zk-bench-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer; root
        // copies the result before pattern goes away.
        root = mkdtemp(pattern.data());
        std::string children;
        for (int i = 0; i < 10; ++i) {
            // JSON allows no trailing comma, so the separator goes before each part except the
            // first.
            if (i) children += ",";
            // For i = 3 this writes "Part3" with a child "Model" and the reference "Part3/Model",
            // the same spelling the root's own Spinner uses below.
            children += R"({"name": "Part)" + std::to_string(i) +
                        R"(", "transform": {"position": [1, 0, 2]}, "components": [{"type": "Spinner", "speed": 2.5,
                            "axis": [0, 0, 1], "model": "Part)" + std::to_string(i) + R"(/Model"}],
                            "children": [{"name": "Model"}]})";
        }
        fs::create_directories(root / "Bench");
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a benchmark can read it.
        std::ofstream(root / "Bench/Car.json") << R"({"components": [{"type": "Spinner", "model": "Part3/Model"}],
            "children": [)" + children + "]}";
        engine::Resources::SetRoot(root);
        engine::ComponentRegistry::Global()
            .Add<Spinner>("Spinner")
            .Field("speed", &Spinner::speed)
            .Field("axis", &Spinner::axis)
            .Field("model", &Spinner::model);
    }
    ~Fixture() {
        engine::Resources::ResetRoot();
        std::error_code ec;
        // The error_code overload reports a failed removal instead of throwing a filesystem error,
        // which would end the program if it left a destructor.
        fs::remove_all(root, ec);
    }
};

void BM_InstantiateTemplate(benchmark::State& state) {
    Fixture fixture;
    // Declared after the fixture and so destroyed before it: the template folder and resource root
    // outlast the runtime.
    engine::Runtime runtime;
    for (auto _ : state) {
        engine::GameObject* car = engine::Templates::Instantiate("Bench/Car");
        benchmark::DoNotOptimize(car);
        engine::GameObject::Destroy(car);
        // Flushing inside the loop charges teardown to the same iteration as the build.
        runtime.FlushDestroyed();
    }
}
BENCHMARK(BM_InstantiateTemplate);

void BM_SpawnDespawnReused(benchmark::State& state) {
    Fixture fixture;
    engine::Runtime runtime;
    engine::Pool& pool = engine::Pools().Get("ItemPool");
    engine::GameObject* track = engine::GameObject::Create("Track");
    // Runs before the timed loop, so its cost stays out of the result. The loop has one car out at
    // a time, well under the 16 asked for.
    pool.Prewarm("Bench/Car", 16);
    for (auto _ : state) {
        engine::GameObject* car = pool.Spawn("Bench/Car", track);
        benchmark::DoNotOptimize(car);
        pool.Despawn(car);
    }
}
BENCHMARK(BM_SpawnDespawnReused);

}  // namespace
