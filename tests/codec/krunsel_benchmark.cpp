// LZ77Comp measured against the brute-force search (lz77_oracle) and against LZ77UnComp, on
// the built-in texture containers and on classes of general data.
//
// Full figures (about a minute; use an otherwise quiet machine if you can):
//   cmake --preset native && cmake --build --preset native -j4 --target krunsel_benchmark
//   build/native/tests/codec/krunsel_benchmark --benchmark_filter=none
// Without the filter the Google Benchmark throughput runs follow the figures (LZ77Comp
// alone per class, for profiling: --benchmark_filter=BM_Compress/text for one class).
// `--quick` (the test command's smoke run) uses small inputs and one round: its figures
// are not meaningful, only the output check is.
//
// Every figure is a ratio of two times taken in the same round, so that a loaded machine
// moves it little; rounds interleave the functions and the median is reported:
//   vs brute   brute-force time / LZ77Comp time on the same input (higher is better)
//   vs uncomp  LZ77Comp time / LZ77UnComp time on the same data (lower is better)
//   growth     LZ77Comp time per byte at the large size / at the small size
// Every LZ77Comp stream of the ratio runs is compared with the brute force's, and every
// stream of the growth runs is decoded back; any difference fails the run (exit 1).  The
// targets are printed beside the figures but do not decide the exit status.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

#include "Krunsel.h"
#include "lz77_oracle.h"
#include "sample_data.h"

namespace {

using Compressor = uint32_t (*)(uint32_t, const uint8_t*, uint8_t*);

struct Settings {
    size_t classSize;       // input size of the ratio runs
    size_t smallSize;       // growth: the small size
    size_t largeSize;       // growth: the large size
    int rounds;             // ratio and growth rounds
    size_t containerLimit;  // built-in containers used
    double minSeconds;      // a timed call is repeated until this much time has passed
};

const Settings kFull = {96 * 1024, 64 * 1024, 8 * 1024 * 1024, 5, 1000, 0.02};
const Settings kQuick = {12 * 1024, 16 * 1024, 256 * 1024, 1, 8, 0.0005};

// Seconds per call of f, called until minSeconds have passed (at least once).
double TimePerCall(const std::function<void()>& f, double minSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int calls = 0;
    double elapsed = 0;
    do {
        f();
        benchmark::ClobberMemory();
        ++calls;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < minSeconds);
    return elapsed / calls;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The decoded standard textures of data/textures.bin (stream lengths in textures.txt).
std::vector<Bytes> BuiltInContainers(size_t limit) {
    const std::string dir = KRUNSEL_DATA_DIR;
    std::ifstream binFile(dir + "/textures.bin", std::ios::binary);
    const Bytes bin((std::istreambuf_iterator<char>(binFile)), std::istreambuf_iterator<char>());
    std::ifstream index(dir + "/textures.txt");
    std::vector<Bytes> all;
    std::string line;
    while (all.size() < limit && std::getline(index, line)) {
        std::istringstream fields(line);
        size_t number = 0, offset = 0, length = 0;
        if (!(fields >> number >> offset >> length) || offset + length > bin.size() || length < 4) continue;
        // The stored stream leaves out the zero bytes that may end it.
        Bytes stream(bin.begin() + long(offset), bin.begin() + long(offset + length));
        const uint32_t size = uint32_t(stream[1] | stream[2] << 8 | stream[3] << 16);
        stream.resize(Lz77Bound(size), 0);
        Bytes container(size);
        LZ77UnComp(stream.data(), container.data());
        all.push_back(container);
    }
    return all;
}

// One input class: a generator for any size.
struct InputClass {
    std::string name;
    std::function<Bytes(size_t)> make;
    double minVsBrute;  // target: brute-force time / LZ77Comp time at least this
};

std::vector<InputClass> Classes() {
    std::vector<InputClass> classes;
    classes.push_back({"zeros", [](size_t n) { return Bytes(n, 0); }, 1.0});
    for (size_t period = 2; period <= 19; ++period)
        classes.push_back({"period " + std::to_string(period),
                           [period](size_t n) { return Periodic(n, period, uint32_t(period)); }, 1.0});
    classes.push_back({"2-symbol noise", [](size_t n) { return RandomBytes(n, 2, 21); }, 10.0});
    classes.push_back({"3-symbol noise", [](size_t n) { return RandomBytes(n, 3, 22); }, 10.0});
    classes.push_back({"random bytes", [](size_t n) { return RandomBytes(n, 256, 23); }, 10.0});
    classes.push_back({"text", [](size_t n) { return Text(n, 24); }, 10.0});
    return classes;
}

bool SameAsBruteForce(const Bytes& input) {
    Bytes fast(Lz77Bound(input.size())), slow(fast.size());
    const uint32_t fastLen = LZ77Comp(uint32_t(input.size()), input.data(), fast.data());
    const uint32_t slowLen = BruteForceLZ77Comp(uint32_t(input.size()), input.data(), slow.data());
    return fastLen == slowLen && memcmp(fast.data(), slow.data(), fastLen) == 0;
}

bool RoundTrips(const Bytes& input) {
    Bytes stream(Lz77Bound(input.size())), back(input.size());
    const uint32_t len = LZ77Comp(uint32_t(input.size()), input.data(), stream.data());
    LZ77UnComp(stream.data(), back.data());
    return LZ77GetCompSize(stream.data()) == len && back == input;
}

// Compresses (or decompresses) every input of a set once.
struct Batch {
    const std::vector<Bytes>& inputs;
    std::vector<Bytes> streams;
    Bytes scratch;

    explicit Batch(const std::vector<Bytes>& in) : inputs(in) {
        size_t largest = 0;
        for (const auto& b : inputs) {
            largest = std::max(largest, b.size());
            Bytes s(Lz77Bound(b.size()));
            s.resize(LZ77Comp(uint32_t(b.size()), b.data(), s.data()));
            streams.push_back(s);
        }
        scratch.resize(Lz77Bound(largest));
    }
    void Compress(Compressor comp) {
        for (const auto& b : inputs)
            benchmark::DoNotOptimize(comp(uint32_t(b.size()), b.data(), scratch.data()));
    }
    void Decompress() {
        for (const auto& s : streams)
            LZ77UnComp(s.data(), scratch.data());
    }
};

struct Figure {
    double vsBrute = 0, vsUnComp = 0;
};

Figure Ratios(const std::vector<Bytes>& inputs, const Settings& s) {
    Batch batch(inputs);
    std::vector<double> vsBrute, vsUnComp;
    for (int round = 0; round < s.rounds; ++round) {
        const double fast = TimePerCall([&] { batch.Compress(LZ77Comp); }, s.minSeconds);
        const double slow = TimePerCall([&] { batch.Compress(BruteForceLZ77Comp); }, s.minSeconds);
        const double un = TimePerCall([&] { batch.Decompress(); }, s.minSeconds);
        vsBrute.push_back(slow / fast);
        vsUnComp.push_back(fast / un);
    }
    return {Median(vsBrute), Median(vsUnComp)};
}

double Growth(const Bytes& small, const Bytes& large, const Settings& s) {
    std::vector<double> growth;
    Bytes dst(Lz77Bound(large.size()));
    for (int round = 0; round < s.rounds; ++round) {
        const double tSmall =
            TimePerCall([&] { LZ77Comp(uint32_t(small.size()), small.data(), dst.data()); }, s.minSeconds);
        const double tLarge =
            TimePerCall([&] { LZ77Comp(uint32_t(large.size()), large.data(), dst.data()); }, s.minSeconds);
        growth.push_back((tLarge / double(large.size())) / (tSmall / double(small.size())));
    }
    return Median(growth);
}

// The first n bytes of the containers one after the other, repeated as needed.
Bytes Concatenated(const std::vector<Bytes>& containers, size_t n) {
    Bytes out;
    out.reserve(n);
    for (size_t i = 0; out.size() < n; ++i) {
        const Bytes& c = containers[i % containers.size()];
        out.insert(out.end(), c.begin(), c.begin() + long(std::min(c.size(), n - out.size())));
    }
    return out;
}

const char* Verdict(bool met) { return met ? "ok" : "MISSED"; }

const double kMaxGrowth = 1.5;
const double kMinContainersVsBrute = 40.0;
const double kMaxContainersVsUnComp = 6.0;

// Prints the figures; false when an output differs.
bool RunFigures(const Settings& s) {
    bool same = true;
    const std::vector<Bytes> containers = BuiltInContainers(s.containerLimit);
    printf("LZ77Comp figures (%d round%s, median; sizes: classes %zu, growth %zu -> %zu bytes)\n", s.rounds,
           s.rounds == 1 ? "" : "s", s.classSize, s.smallSize, s.largeSize);
    printf("%-22s %9s %7s %9s %7s %7s %7s  %s\n", "input", "vs brute", "target", "vs uncomp", "target", "growth",
           "target", "verdict");
    {
        for (const auto& c : containers)
            same = SameAsBruteForce(c) && same;
        const Figure f = Ratios(containers, s);
        // Both sizes from the same concatenation: the first container alone compresses
        // faster per byte than the average one, which is not growth.
        const double g = Growth(Concatenated(containers, s.smallSize), Concatenated(containers, s.largeSize), s);
        const bool met = f.vsBrute >= kMinContainersVsBrute && f.vsUnComp <= kMaxContainersVsUnComp && g <= kMaxGrowth;
        printf("%-22s %9.1f %7.0f %9.2f %7.1f %7.2f %7.1f  %s\n",
               ("built-in containers (" + std::to_string(containers.size()) + ")").c_str(), f.vsBrute,
               kMinContainersVsBrute, f.vsUnComp, kMaxContainersVsUnComp, g, kMaxGrowth, Verdict(met));
        same = RoundTrips(Concatenated(containers, s.largeSize)) && same;
    }
    for (const auto& c : Classes()) {
        const Bytes input = c.make(s.classSize);
        const bool ok = SameAsBruteForce(input);
        same = ok && same;
        const Figure f = Ratios({input}, s);
        const Bytes large = c.make(s.largeSize);
        same = RoundTrips(large) && same;
        const double g = Growth(c.make(s.smallSize), large, s);
        const bool met = ok && f.vsBrute >= c.minVsBrute && g <= kMaxGrowth;
        printf("%-22s %9.2f %7.0f %9.2f %7s %7.2f %7.1f  %s\n", c.name.c_str(), f.vsBrute, c.minVsBrute, f.vsUnComp,
               "-", g, kMaxGrowth, ok ? Verdict(met) : "DIFFERS");
    }
    printf("output %s\n\n", same ? "identical to the brute force on every input" : "DIFFERS from the brute force");
    fflush(stdout);
    return same;
}

void BM_Compress(benchmark::State& state, const Bytes* input) {
    Bytes dst(Lz77Bound(input->size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(LZ77Comp(uint32_t(input->size()), input->data(), dst.data()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(input->size()));
}

}  // namespace

int main(int argc, char** argv) {
    bool quick = false;
    for (int i = 1; i < argc; ++i)
        if (strcmp(argv[i], "--quick") == 0) quick = true;
    benchmark::Initialize(&argc, argv);
    const Settings& s = quick ? kQuick : kFull;
    if (!RunFigures(s)) return 1;

    static std::vector<std::pair<std::string, Bytes>> inputs;
    inputs.push_back({"built-in containers", Concatenated(BuiltInContainers(s.containerLimit), s.smallSize)});
    for (const auto& c : Classes())
        inputs.push_back({c.name, c.make(s.smallSize)});
    for (const auto& [name, input] : inputs)
        benchmark::RegisterBenchmark(("BM_Compress/" + name).c_str(), BM_Compress, &input)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
