// Deterministic inputs for the codec tests and the benchmark.
#ifndef SAMPLE_DATA_H
#define SAMPLE_DATA_H

#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

#include "Krunsel.h"

using Bytes = std::vector<uint8_t>;

// "10 01 00 00" -> {0x10, 0x01, 0x00, 0x00}
Bytes Hex(const std::string& text);

// n bytes drawn from the first `alphabet` byte values (1 to 256).
Bytes RandomBytes(size_t n, unsigned alphabet, uint32_t seed);

// n bytes repeating one random pattern of `period` bytes.
Bytes Periodic(size_t n, size_t period, uint32_t seed);

// n bytes of text: words of a small vocabulary with spaces, commas, full stops and line
// breaks.
Bytes Text(size_t n, uint32_t seed);

// A texture container of `size` bytes: a big-endian header with section names, a 16-colour
// palette, then 4-bit pictures in 8x8 tiles of 32 bytes mixing flat areas, shapes with
// dithered shading, noisy detail and outlines.
Bytes TextureContainer(size_t size, uint32_t seed);

// Worst-case destination sizes of the compressors, as Krunsel.h states them.
inline size_t Lz77Bound(size_t n) { return LZ77_COMP_BOUND(n); }
inline size_t RlBound(size_t n) { return RL_COMP_BOUND(n); }

#endif
