// The program's own bounded LZ77 decoder.  Every source read and every output write
// goes through an accessor that tests its bounds; the working state is file-static.
#include "lz77.h"

#include <cstring>

#include "afxmsg.h"
#include "byteorder.h"

namespace {

const unsigned char* s_src;  // stream of the current call
int s_srcLen;                // readable bytes of the stream
unsigned char* s_dst;        // output of the current call
int s_dstMax;                // capacity of the output
int s_outCount;              // bytes stored so far = position of the next output byte
int s_overflow;              // bytes that did not fit
bool s_srcExhausted;         // a read at or past the source length was refused
bool s_warned;               // "LZ77 looks messed up" has been shown in this run

unsigned char LzGetByte(int pos) {
    if (pos < 0 || pos >= s_srcLen) {
        s_srcExhausted = true;
        return 0;
    }
    return s_src[pos];
}

// pos is always the output count.
void LzPutByte(int pos, unsigned char value) {
    if (pos < s_dstMax) {
        s_dst[pos] = value;
        s_outCount++;
    } else {
        s_overflow++;
    }
}

unsigned char LzGetBack(int pos) {
    if (pos >= 0 && pos < s_outCount) return s_dst[pos];
    if (!s_warned) {
        s_warned = true;
        AfxMessageBox("LZ77 looks messed up", MB_OK);
    }
    return 0xFF;
}

inline bool LzStopped() { return s_srcExhausted || s_overflow > 0; }

void LZ77DecodeStream(int srcPos, int dstPos) {
    // The header: type byte, then the decoded size in 24 bits, little-endian.
    uint32_t header;
    if (s_srcLen < 0 || !ReadLE32(s_src, (size_t)s_srcLen, (size_t)srcPos, &header)) {
        s_srcExhausted = true;
        return;
    }
    unsigned int remaining = header >> 8;
    if (remaining == 0) return;
    srcPos += 4;
    while (remaining > 0) {
        unsigned int flags = LzGetByte(srcPos++);
        if (LzStopped()) return;
        if (flags == 0) {
            // Eight literals.
            for (int i = 0; i < 8; i++) {
                unsigned char b = LzGetByte(srcPos++);
                if (LzStopped()) return;
                LzPutByte(dstPos++, b);
                if (LzStopped() || --remaining == 0) return;
            }
            continue;
        }
        for (int bit = 0; bit < 8; bit++, flags <<= 1) {
            if (flags & 0x80) {
                unsigned int b1 = LzGetByte(srcPos);
                unsigned int b2 = LzGetByte(srcPos + 1);
                srcPos += 2;
                if (LzStopped()) return;
                int length = (int)(b1 >> 4) + 3;
                int from = dstPos - (int)(((b1 & 0x0F) << 8 | b2) + 1);
                for (int i = 0; i < length; i++) {
                    LzPutByte(dstPos++, LzGetBack(from++));
                    if (LzStopped() || --remaining == 0) return;
                }
            } else {
                unsigned char b = LzGetByte(srcPos++);
                if (LzStopped()) return;
                LzPutByte(dstPos++, b);
                if (LzStopped() || --remaining == 0) return;
            }
        }
    }
}

}  // namespace

int LZ77Decode(unsigned char* dst, int dstMax, const unsigned char* src, int srcLen) {
    s_src = src;
    s_srcLen = srcLen;
    s_dst = dst;
    s_dstMax = dstMax > 0 ? dstMax : 0;
    s_outCount = 0;
    s_overflow = 0;
    s_srcExhausted = false;
    if (s_dstMax > 0) std::memset(dst, 0xFF, (size_t)s_dstMax);
    LZ77DecodeStream(0, 0);
    if (s_overflow > 0 || s_srcExhausted) return -1;
    if (s_outCount == 0) return -1;
    return s_outCount;
}

void LZ77ResetWarning() { s_warned = false; }
