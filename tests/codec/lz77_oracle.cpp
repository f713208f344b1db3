/*
 * Writes an LZ77 stream by exhaustive search: a head of type byte 0x10 and the size's low 24 bits,
 * little-endian, then groups of one flag byte, whose set bits mark references from the top bit
 * down, followed by up to eight literals or two-byte references.
 */
#include "lz77_oracle.h"

uint32_t BruteForceLZ77Comp(uint32_t size, const uint8_t* src, uint8_t* dst) {
    dst[0] = 0x10;
    dst[1] = uint8_t(size);
    dst[2] = uint8_t(size >> 8);
    dst[3] = uint8_t(size >> 16);
    uint32_t out = 4;
    uint32_t p = 0;
    while (p < size) {
        uint8_t flags = 0;
        uint8_t tokens[16];
        uint32_t used = 0;
        for (int k = 0; k < 8; ++k) {
            uint32_t bestLen = 0, bestDist = 0;
            const uint32_t farthest = p < 4096 ? p : 4096;
            // Strict > keeps the farthest of equal lengths. Distance 1 is never tried, so twenty
            // zeros give two literals and then one 18-byte reference at distance 2.
            for (uint32_t d = farthest; d >= 2 && bestLen < 18; --d) {
                uint32_t n = 0;
                while (n < 18 && p + n < size && src[p + n] == src[p - d + n])
                    ++n;
                if (n > bestLen) {
                    bestLen = n;
                    bestDist = d;
                }
            }
            if (bestLen >= 3) {
                const uint32_t len = bestLen;
                flags |= uint8_t(0x80 >> k);
                tokens[used++] = uint8_t((len - 3) << 4 | (bestDist - 1) >> 8);
                tokens[used++] = uint8_t(bestDist - 1);
                p += len;
            } else {
                tokens[used++] = src[p++];
            }
            // Stops mid-group once the input ends, leaving the unused flag bits 0.
            if (p >= size) break;
        }
        dst[out++] = flags;
        for (uint32_t i = 0; i < used; ++i)
            dst[out++] = tokens[i];
    }
    return out;
}
