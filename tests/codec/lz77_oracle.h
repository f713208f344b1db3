// The LZ77 compressor as a plain brute-force search: for every token, every distance from
// the farthest down to 2, compared byte by byte
// (counting stops at 18 bytes, the longest token, which changes no choice).  It defines the stream that LZ77Comp must
// write and serves as the reference of the tests, the fuzzer and the benchmark.
#ifndef LZ77_ORACLE_H
#define LZ77_ORACLE_H

#include <stdint.h>

uint32_t BruteForceLZ77Comp(uint32_t size, const uint8_t* src, uint8_t* dst);

#endif
