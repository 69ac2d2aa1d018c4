// The web client's cost per frame: one Poll with 5 requests in flight to a server that holds
// each reply for a second, as a slow service would.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <thread>

#include "engine/net/HttpClient.h"

namespace {

void BM_ClientPollWithFiveInFlight(benchmark::State& state) {
    httplib::Server server;
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        res.set_content(R"({"rr":"true","data":{}})", "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    engine::HttpClient client(5);
    engine::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/slow";
    std::vector<engine::HttpHandle> handles(5);
    int replies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& h : handles)
            if (!h.Pending()) h = client.Send(request, [&](const engine::HttpReply&) { ++replies; });
        state.ResumeTiming();
        client.Poll();
    }
    state.counters["in_flight"] = client.InFlight();
    state.counters["replies"] = replies;
    handles.clear();
    server.stop();
    serving.join();
}

BENCHMARK(BM_ClientPollWithFiveInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
