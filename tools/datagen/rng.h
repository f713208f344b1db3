// A small deterministic random generator (splitmix64), so that the data set comes out
// the same on every machine and compiler.
#pragma once

#include <cstdint>
#include <algorithm>

class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed) {}

    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in 0..n-1 (n > 0).
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

    // Uniform in lo..hi inclusive.
    int Range(int lo, int hi) { return lo + Below(hi - lo + 1); }

    bool Chance(int percent) { return Below(100) < percent; }

    template <class T, size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(static_cast<int>(N))];
    }

private:
    uint64_t m_state;
};
