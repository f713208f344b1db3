// LZ77Comp against the brute-force search on texture containers of the two sizes that the
// program compresses (9 and 15 pictures).  "speedup" is the median, over containers made
// from different seeds, of brute-force time / LZ77Comp time, with identical output checked
// on each container.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string.h>
#include <vector>

#include "Krunsel.h"
#include "lz77_oracle.h"
#include "sample_data.h"

namespace {

using Compressor = uint32_t (*)(uint32_t, const uint8_t*, uint8_t*);

const uint32_t kContainers = 7;

std::vector<Bytes> Containers(size_t size) {
    std::vector<Bytes> all;
    for (uint32_t seed = 1; seed <= kContainers; ++seed)
        all.push_back(TextureContainer(size, seed * 101 + uint32_t(size)));
    return all;
}

void BM_Compress(benchmark::State& state, Compressor comp) {
    const auto containers = Containers(size_t(state.range(0)));
    Bytes dst(Lz77Bound(containers[0].size()));
    size_t i = 0, bytes = 0;
    for (auto _ : state) {
        const Bytes& src = containers[i++ % kContainers];
        benchmark::DoNotOptimize(comp(uint32_t(src.size()), src.data(), dst.data()));
        bytes += src.size();
    }
    state.SetBytesProcessed(int64_t(bytes));
}

double Seconds(Compressor comp, const Bytes& src, Bytes& dst, uint32_t* length) {
    const auto start = std::chrono::steady_clock::now();
    *length = comp(uint32_t(src.size()), src.data(), dst.data());
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Speedup(benchmark::State& state) {
    const auto containers = Containers(size_t(state.range(0)));
    Bytes fast(Lz77Bound(containers[0].size())), slow(fast.size());
    std::vector<double> ratios;
    size_t i = 0;
    for (auto _ : state) {
        const Bytes& src = containers[i++ % kContainers];
        uint32_t fastLen = 0, slowLen = 0;
        const double tFast = Seconds(LZ77Comp, src, fast, &fastLen);
        const double tSlow = Seconds(BruteForceLZ77Comp, src, slow, &slowLen);
        if (fastLen != slowLen || memcmp(fast.data(), slow.data(), fastLen) != 0) {
            state.SkipWithError("LZ77Comp differs from the brute-force search");
            return;
        }
        state.SetIterationTime(tFast);
        ratios.push_back(tSlow / tFast);
        state.counters["ratio_compressed"] = double(fastLen) / double(src.size());
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["speedup"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
}

}  // namespace

BENCHMARK_CAPTURE(BM_Compress, LZ77Comp, LZ77Comp)->Arg(17536)->Arg(20096)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Compress, brute_force, BruteForceLZ77Comp)->Arg(17536)->Arg(20096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Speedup)
    ->Arg(17536)
    ->Arg(20096)
    ->UseManualTime()
    ->Iterations(3 * kContainers)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
