// Fuzzes Krunsel with the input taken two ways:
//  - as data: LZ77Comp must write exactly the stream of the brute-force search, and both
//    compressors' streams must decode back and measure their own length;
//  - as a stream for every decoder, its decoded size cut to keep each run short, the source
//    padded so that the whole stream lies in it, the destination exactly the decoded size
//    (so that ASan sees any access outside it).
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "Krunsel.h"
#include "lz77_oracle.h"
#include "sample_data.h"

namespace {

void Check(bool ok) {
    if (!ok) abort();
}

void CompressAndCompare(const uint8_t* data, size_t size) {
    const uint32_t n = uint32_t(size);
    Bytes fast(Lz77Bound(size)), slow(Lz77Bound(size));
    const uint32_t fastLen = LZ77Comp(n, data, fast.data());
    const uint32_t slowLen = BruteForceLZ77Comp(n, data, slow.data());
    Check(fastLen == slowLen && memcmp(fast.data(), slow.data(), fastLen) == 0);
    Check(LZ77GetCompSize(fast.data()) == fastLen);
    Bytes back(size);
    LZ77UnComp(fast.data(), back.data());
    Check(size == 0 || memcmp(back.data(), data, size) == 0);

    Bytes rl(RlBound(size));
    const uint32_t rlLen = RLComp(n, data, rl.data());
    Check(rlLen <= rl.size() && RLGetCompSize(rl.data()) == rlLen);
    Bytes rlBack(size);
    RLUnComp(rl.data(), rlBack.data());
    Check(size == 0 || memcmp(rlBack.data(), data, size) == 0);
}

// The input as a stream with its decoded size cut to `maxSize`, padded with zeros to
// `perByte` source bytes per decoded byte.
Bytes AsStream(const uint8_t* data, size_t size, uint32_t maxSize, size_t perByte, uint32_t* decoded) {
    Bytes stream(data, data + size);
    stream.resize(size < 4 ? 4 : size);
    const uint32_t header =
        uint32_t(stream[0]) | uint32_t(stream[1]) << 8 | uint32_t(stream[2]) << 16 | uint32_t(stream[3]) << 24;
    *decoded = (header >> 8) % (maxSize + 1);
    stream[1] = uint8_t(*decoded);
    stream[2] = uint8_t(*decoded >> 8);
    stream[3] = uint8_t(*decoded >> 16);
    stream.resize(stream.size() + 600 + perByte * *decoded);
    return stream;
}

void DecodeAll(const uint8_t* data, size_t size) {
    uint32_t decoded = 0;
    // LZ77: at most a flag byte and two token bytes per decoded byte.
    Bytes lz = AsStream(data, size, 8192, 3, &decoded);
    {
        Bytes dst(decoded);
        LZ77UnComp(lz.data(), dst.data());
        Check(LZ77GetCompSize(lz.data()) <= lz.size());
    }
    Bytes rl = AsStream(data, size, 8192, 2, &decoded);
    {
        Bytes dst(decoded);
        RLUnComp(rl.data(), dst.data());
        Check(RLGetCompSize(rl.data()) <= rl.size());
    }
    // Huffman: two symbols per byte, each at most one bit per tree level (under 260 levels).
    Bytes huff = AsStream(data, size, 512, 2 * 260 / 8 + 8, &decoded);
    {
        Bytes dst(decoded);
        HuffUnComp(huff.data(), dst.data());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CompressAndCompare(data, size);
    DecodeAll(data, size);
    return 0;
}
