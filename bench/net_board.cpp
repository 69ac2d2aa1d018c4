// The reference server's throughput: 50 concurrent clients sending add-score or top-list requests
// over loopback, each request on its own connection. Reports requests per second and p99 latency.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/zephon-board/BoardServer.h"
#include "apps/zephon-board/SqliteStorage.h"

namespace {

// Each iteration sends 50 x 40 = 2000 requests, and the three iterations registered below make
// 6000.
constexpr int kClients = 50;
constexpr int kRequestsPerClient = 40;

struct RunningBoard {
    // The process id in the name keeps two benchmark programs running at once from sharing a
    // database.
    RunningBoard() : dir(std::filesystem::temp_directory_path() / ("zk-bench-board-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        storage = std::make_unique<board::SqliteStorage>((dir / "board.db").string());
        board::BoardConfig config;
        config.log = false;
        server = std::make_unique<board::BoardServer>(*storage, config);
        // Port 0 asks the system for a free port, and the one returned is what the clients connect
        // to.
        port = server->Bind("127.0.0.1", 0);
        thread = std::thread([this] { server->Run(); });
        // One token for each client. A request without an answer adds nothing and is tried again,
        // so the loop also waits out the moment before the server thread accepts connections.
        while (tokens.size() < kClients) {
            httplib::Client c("127.0.0.1", port);
            auto r = c.Get("/Services/Talvex.aspx?gid=10000&f=r&cpid=x&os=unknown");
            if (r) tokens.push_back(nlohmann::json::parse(r->body)["data"]["t"]);
        }
    }
    ~RunningBoard() {
        // Stop comes before join, because the thread ends only when Run returns, and a std::thread
        // destroyed while still joinable ends the program.
        server->Stop();
        thread.join();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    // Declared before the server, which is built on a reference to it. Members are destroyed in
    // reverse order, so the storage outlives the server.
    std::unique_ptr<board::SqliteStorage> storage;
    std::unique_ptr<board::BoardServer> server;
    int port = 0;
    std::thread thread;
    std::vector<std::string> tokens;
};

void Load(benchmark::State& state, bool addScore) {
    // Static, so both benchmarks share one server, started on the first call before timing begins
    // and stopped at program exit.
    static RunningBoard board;
    // Shared by all client threads and kept between runs, so no two add-score requests carry the
    // same rid.
    static std::atomic<int> serial{0};
    std::vector<double> latencies;
    std::int64_t requests = 0, failures = 0;
    for (auto _ : state) {
        std::vector<std::vector<double>> perClient(kClients);
        std::atomic<int> failed{0};
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            // c is captured by value because the loop changes it while the threads run. Each
            // thread writes only to perClient[c], so the latencies need no lock; failed is shared
            // and therefore atomic.
            clients.emplace_back([&, c] {
                httplib::Client http("127.0.0.1", board.port);
                for (int i = 0; i < kRequestsPerClient; ++i) {
                    const std::string path =
                        addScore ? "/Services/Talvex.aspx?gid=10000&f=as&cpid=x&os=unknown&s=5&rid=b" +
                                       std::to_string(serial++) + "&t=" + board.tokens[c]
                                 : "/Services/Talvex.aspx?gid=10000&f=twz&rtd=10&cpid=x&os=unknown";
                    const auto start = std::chrono::steady_clock::now();
                    auto r = http.Get(path);
                    const auto end = std::chrono::steady_clock::now();
                    // A failed request still adds its latency below and is counted in the total,
                    // so read the figures together with the failures counter.
                    if (!r || r->status != 200) ++failed;
                    perClient[c].push_back(std::chrono::duration<double, std::milli>(end - start).count());
                }
            });
        }
        for (auto& t : clients) t.join();
        for (auto& l : perClient) latencies.insert(latencies.end(), l.begin(), l.end());
        requests += kClients * kRequestsPerClient;
        failures += failed;
    }
    std::sort(latencies.begin(), latencies.end());
    state.SetItemsProcessed(requests);
    state.counters["requests_per_s"] = benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kIsRate);
    // With 6000 sorted latencies the index is 6000 * 99 / 100 = 5940, and the result is always
    // below the size.
    state.counters["p99_ms"] = latencies.empty() ? 0.0 : latencies[latencies.size() * 99 / 100];
    state.counters["failures"] = static_cast<double>(failures);
}

void BM_BoardAddScore50Clients(benchmark::State& state) { Load(state, true); }
void BM_BoardTopList50Clients(benchmark::State& state) { Load(state, false); }

// The benchmark's own thread mostly waits in join, so its CPU time would be tiny and the request
// rate far too high; real time gives the true rate.
BENCHMARK(BM_BoardAddScore50Clients)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_BoardTopList50Clients)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
