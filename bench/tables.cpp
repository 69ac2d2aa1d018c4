// Cost of parsing a configuration table and of one cell lookup.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/IData.h"

namespace {

// A 40-row table shaped like the hero table: 23 columns of short texts and numbers.
std::string MakeTable(int rows) {
    std::string text = "Id";
    for (int c = 1; c <= 23; ++c) text += ",Column" + std::to_string(c);
    text += "\r\n";
    for (int r = 0; r < rows; ++r) {
        // Ids come in groups of five, a hundred apart: rows 0 to 4 are 101 to 105, row 5 is 201
        // and row 39 is 805.
        text += std::to_string(101 + (r / 5) * 100 + r % 5);
        // The float makes the cells fractional text: Column3 in row 6 is 3.75 + 6, written
        // 9.750000.
        for (int c = 1; c <= 23; ++c) text += "," + std::to_string(c * 1.25f + r);
        text += "\r\n";
    }
    return text;
}

void BM_LoadTable40Rows(benchmark::State& state) {
    const std::string text = MakeTable(40);
    for (auto _ : state) {
        zk::IData table;
        benchmark::DoNotOptimize(table.InitDataFromText("Data/Bench", text));
    }
    // Lets the report show parsing speed in bytes per second as well as time per table.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadTable40Rows);

void BM_GetPropertyByIntId(benchmark::State& state) {
    zk::IData table;
    table.InitDataFromText("Data/Bench", MakeTable(40));
    int i = 0;
    for (auto _ : state) {
        // 8 and 5 share no factor, so i visits all 40 ids before one repeats, and each is in the
        // table: i = 7 gives 101 + 700 + 2 = 803.
        const int id = 101 + (i % 8) * 100 + i % 5;
        benchmark::DoNotOptimize(table.GetProperty("Column17", id).size());
        ++i;
    }
}
BENCHMARK(BM_GetPropertyByIntId);

void BM_ReadFloat(benchmark::State& state) {
    zk::IData table;
    table.InitDataFromText("Data/Bench", MakeTable(40));
    // Id 302 is row 11, so the cell read each time holds 3.75 + 11 = 14.75.
    for (auto _ : state) benchmark::DoNotOptimize(table.ReadFloat("Column3", 302));
}
BENCHMARK(BM_ReadFloat);

}  // namespace
