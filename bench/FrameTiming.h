#pragma once
// Times one drawn frame per benchmark iteration and reports the median, the 95th percentile and
// the renderer's last-frame counts: frame time is a distribution, not a mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

namespace zk::bench {

template <typename DrawFrame>
void TimeFrames(benchmark::State& state, engine::Renderer& renderer, const engine::RenderContext& context,
                DrawFrame draw) {
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        draw();
        renderer.Finish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters["draw_calls"] = renderer.LastFrame().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.LastFrame().triangles);
    state.SetLabel(context.Describe());
}

}  // namespace zk::bench
