// Palette loading and the tile walks.
#include "tiles.h"

#include <cstddef>

#include "afxdebug.h"
#include "byteorder.h"

unsigned char g_palette[16][4];
bool g_paletteLoaded;

namespace {

// Offset in the bitmap rows of the byte that holds pixels x and x + 1 of picture row y
// (y counted from the top).
// Pictures of up to 65535 x 65535 pixels: the offset is computed in size_t.
inline size_t RowByte(int width, int height, int x, int y) {
    return ((size_t)(height - 1 - y) * (size_t)width + (size_t)x) / 2;
}

// The CI4 tile walk: calls visit(k, at) for every tile byte k in tile order, with at the
// bitmap byte that holds the same two pixels.
template <class Visit>
void WalkCI4(int width, int height, Visit visit) {
    int xb = 0, ry = 0, tx = 0, ty = 0;
    const size_t bytes = (size_t)width * (size_t)height / 2;
    for (size_t k = 0; k < bytes; k++) {
        visit(k, RowByte(width, height, tx + xb, ty + ry));
        xb += 2;
        if (xb == 8) {
            xb = 0;
            if (++ry == 8) {
                ry = 0;
                tx += 8;
                if (tx == width) {
                    tx = 0;
                    ty += 8;
                }
            }
        }
    }
}

}  // namespace

void LoadPalette(const unsigned char* piece, int length) {
    if (length < 0) return;
    uint32_t offset, format;
    if (!ReadBE32(piece, (size_t)length, PLT0_DATA_OFFSET, &offset) ||
        !ReadBE32(piece, (size_t)length, PLT0_COLOUR_FORMAT, &format))
        return;
    if (offset > (unsigned int)length || (unsigned int)length - offset < 32) return;
    TRACE(format == PLT0_FORMAT_RGB565 ? "565 palette\n" : "**5A3 palette:\n");
    for (int i = 0; i < 16; i++) {
        unsigned int v = GetBE16(piece + offset + 2 * i);
        unsigned char* e = g_palette[i];
        if (format == PLT0_FORMAT_RGB565) {
            e[0] = (unsigned char)((v >> 8) & 0xF8);
            e[1] = (unsigned char)((v >> 3) & 0xFC);
            e[2] = (unsigned char)((v << 3) & 0xF8);
            e[3] = 0;
            continue;
        }
        if (v & 0x8000) {
            e[0] = (unsigned char)((v >> 7) & 0xF8);
            e[1] = (unsigned char)((v >> 2) & 0xF8);
            e[2] = (unsigned char)((v & 0x1F) << 3);
            e[3] = 0;
        } else {
            e[0] = (unsigned char)((v >> 4) & 0xF0);
            e[1] = (unsigned char)(v & 0xF0);
            e[2] = (unsigned char)((v & 0x0F) << 4);
            e[3] = (unsigned char)(255 - ((v >> 8) & 0x70));
        }
        TRACE("%02X:%02X:%02X:[%02X]\n", e[0], e[1], e[2], e[3]);
    }
    g_paletteLoaded = true;
}

void UntileCI4(unsigned char* rows, int width, int height, const unsigned char* tiles) {
    WalkCI4(width, height, [&](size_t k, size_t at) { rows[at] = tiles[k]; });
}

void TileCI4(unsigned char* tiles, int width, int height, const unsigned char* rows) {
    WalkCI4(width, height, [&](size_t k, size_t at) { tiles[k] = rows[at]; });
}

bool ExpandTwiggyBitmap(unsigned char* rows, int width, int height, const unsigned char* data) {
    const unsigned char* p = data;
    for (int ty = 0; ty < height; ty += 4) {
        for (int tx = 0; tx < width; tx += 8) {
            for (int y = ty; y < ty + 4; y++) {
                for (int x = tx; x < tx + 8; x += 2, p += 2) {
                    if (p[0] > 15 || p[1] > 15) return false;
                    rows[RowByte(width, height, x, y)] = (unsigned char)(p[0] << 4 | p[1]);
                }
            }
        }
    }
    return true;
}
