// The duplicate-name check of BresToBitmaps on loose containers of many pieces, as the
// diagnostics hand it files of any length.  Each container holds n palettes and pictures
// (alternating, PLT0 first) of distinct names in index groups of up to 50,000 entries;
// every section is an 8-byte head.  The check passes, and the walk then stops at the
// first palette, whose file cannot be written into a missing folder: what is timed is
// the check over all n pieces plus one step of the walk.
//
// Figures (one call is enough at these sizes):
//   cmake --preset native && cmake --build --preset native -j4 --target bres_check_benchmark
//   build/native/tests/textures/bres_check_benchmark
// The test command's smoke run calls each size once.  A run whose outcome differs from
// the one above, or that does not refuse a container whose last piece shares the first
// one's file, exits with 1.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bres.h"
#include "texture_files.h"

namespace {

const char kMissingFolder[] = "missing";

// A container of n pieces named "p000000", "p000001", ... in groups of up to groupEntries
// (an index group counts its entries in 16 bits); the last one is named lastName when that
// is given.
Bytes LooseContainer(unsigned int n, unsigned int groupEntries = 50000, const char* lastName = nullptr) {
    const unsigned int groups = (n + groupEntries - 1) / groupEntries;
    const unsigned int groupsAt = 0x30 + 16 * groups;
    const unsigned int sectionsAt = groupsAt + 0x18 * groups + 16 * n;
    const unsigned int namesAt = sectionsAt + 8 * n;
    const unsigned int nameSize = 12;  // a BE32 length, then up to 7 characters and a NUL
    Bytes b(namesAt + nameSize * n, 0);

    std::memcpy(b.data(), "bres\xFE\xFF\0\0", 8);
    SetBE32(b, 0x08, (unsigned int)b.size());
    SetBE16(b, 0x0C, 0x10);
    SetBE16(b, 0x0E, n + 1 > 0xFFFF ? 0xFFFF : n + 1);
    std::memcpy(b.data() + 0x10, "root", 4);
    SetBE32(b, 0x14, sectionsAt - 0x10);
    SetBE32(b, 0x18, 8 + 16 * (groups + 1));
    SetBE32(b, 0x1C, groups);
    SetBE32(b, 0x20, 0xFFFF0000);

    unsigned int g = groupsAt, i = 0;
    for (unsigned int group = 0; group < groups; group++) {
        const unsigned int count = n - i < groupEntries ? n - i : groupEntries;
        SetBE32(b, g, 8 + 16 * (count + 1));
        SetBE32(b, g + 4, count);
        SetBE32(b, g + 8, 0xFFFF0000);
        for (unsigned int k = 0; k < count; k++, i++) {
            const size_t entry = g + 0x18 + 16 * k;
            const unsigned int section = sectionsAt + 8 * i, name = namesAt + nameSize * i + 4;
            SetBE32(b, entry + 8, name - g);
            SetBE32(b, entry + 12, section - g);
            std::memcpy(b.data() + section, i % 2 == 0 ? "PLT0" : "TEX0", 4);
            SetBE32(b, section + 4, 8);
            char text[8];
            std::snprintf(text, sizeof text, "p%06u", i % 1000000);
            if (i + 1 == n && lastName) std::snprintf(text, sizeof text, "%s", lastName);
            SetBE32(b, name - 4, (unsigned int)std::strlen(text));
            std::memcpy(b.data() + name, text, std::strlen(text));
        }
        g += 0x18 + 16 * count;
    }
    return b;
}

// The walker in verbose mode into the missing folder; its error text.
std::string Walk(const Bytes& b, bool* ok) {
    char error[128] = "";
    *ok = BresToBitmaps(kMissingFolder, b.data(), (unsigned int)b.size(), error, sizeof error, nullptr, true);
    return error;
}

bool g_failed = false;

void BM_DuplicateNameCheck(benchmark::State& state) {
    const unsigned int n = (unsigned int)state.range(0);
    const Bytes b = LooseContainer(n);
    const std::string expected = std::string("Can't write to '") + kMissingFolder + "/p000000.plt0'";
    for (auto _ : state) {
        bool ok;
        const std::string error = Walk(b, &ok);
        if (ok || error != expected) {
            state.SkipWithError(("unexpected outcome: " + error).c_str());
            g_failed = true;
            break;
        }
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_DuplicateNameCheck)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace

int main(int argc, char** argv) {
    ScratchDir dir;
    // The check reaches the last piece, in the third group: a palette named as the first one
    // in other case shares its file, a picture does not.
    bool refusedOk, passedOk;
    const std::string refused = Walk(LooseContainer(7, 3, "P000000"), &refusedOk);
    const std::string passed = Walk(LooseContainer(8, 3, "P000000"), &passedOk);
    if (refusedOk || refused != "Invalid BRES format" || passedOk ||
        passed != std::string("Can't write to '") + kMissingFolder + "/p000000.plt0'") {
        std::printf("the check does not reach the last piece: '%s', '%s'\n", passed.c_str(), refused.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}
