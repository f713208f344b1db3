// Texture containers, laid out by the program's own layout rules (the same that give its
// frames), with the pictures tiled by its tile converters.
#include "container.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bres.h"
#include "bres_layout.h"
#include "byteorder.h"
#include "tiles.h"

namespace {

// Prints the message to stderr and ends the program with exit status 1; it never returns, so
// callers need no error path after it.
void Fail(const char* what) {
    std::fprintf(stderr, "datagen: %s\n", what);
    std::exit(1);
}

// Bottom-up 4-bit rows, the form the tile converters take.
std::vector<unsigned char> Rows(const Picture& p) {
    // Two 4-bit pixels per byte, so a 128 by 128 picture gives 8192 bytes. Pixel x goes in the
    // high nibble and x+1 in the low one, so the width must be even. Picture row y lands at row
    // height-1-y: the top row is stored last.
    std::vector<unsigned char> rows(static_cast<size_t>(p.width) * p.height / 2);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; x += 2)
            rows[((p.height - 1 - y) * p.width + x) / 2] = static_cast<unsigned char>(p.At(x, y) << 4 | p.At(x + 1, y));
    return rows;
}

}  // namespace

// Offset is where the string table ends. That table is 0xAC bytes long in the Fifteen layout and
// 0x7C in the other two. Length is everything from there to the layout's file size.
void PaddingArea(Layout layout, int* offset, int* length) {
    // The string table of every layout ends 0x7C bytes behind its start.
    const int table = layout == Layout::Nine ? 0x43C0 : layout == Layout::Fifteen ? 0x4DA0 : 0x83C0;
    const int size = layout == Layout::Nine ? BRES_SIZE_9 : layout == Layout::Fifteen ? BRES_SIZE_15 : MAX_BRES_SIZE;
    const int tableLength = layout == Layout::Fifteen ? 0xAC : 0x7C;
    *offset = table + tableLength;
    *length = size - *offset;
}

std::vector<unsigned char> BuildContainer(Layout layout, const Art& art, const std::vector<unsigned char>& padding) {
    const bool eightBit = layout == Layout::EightBit;
    const int pictures = static_cast<int>(art.pictures.size());
    int offset, length;
    PaddingArea(layout, &offset, &length);
    std::vector<unsigned char> c(static_cast<size_t>(offset + length), 0);
    BresLayout l;
    // The build stops unless three things hold. The layout call must succeed, its file length must
    // equal the buffer, and its string table must end exactly where PaddingArea says. That keeps
    // the section offsets used below in agreement with the padding area. All pictures are
    // described by the first one's height; the bit depth is 8 only for EightBit.
    if (!BresLayoutTexture(c.data(), static_cast<unsigned>(c.size()), pictures, art.pictures[0].height,
                           eightBit ? 8 : 4, art.palette.format, &l) ||
        l.fileLength != c.size() ||
        static_cast<int>(l.stringTable) + (layout == Layout::Fifteen ? 0xAC : 0x7C) != offset)
        Fail("pictures do not fit the layout");
    // The 16 palette colours go big-endian into section 0, 0x40 bytes into it.
    for (int i = 0; i < 16; ++i) {
        SetBE16(&c[l.sectionAt[0] + 0x40 + 2 * i], art.palette.colours[i]);
    }
    // Picture i is tiled into section i+1, again 0x40 bytes past the section's start.
    for (int i = 0; i < pictures; ++i) {
        const Picture& p = art.pictures[i];
        std::vector<unsigned char> rows = Rows(p);
        unsigned char* data = &c[l.sectionAt[i + 1] + 0x40];
        if (eightBit)
            TileCI8(data, p.width, p.height, rows.data());
        else
            TileCI4(data, p.width, p.height, rows.data());
    }
    // The padding is cut to the area's length. An empty padding leaves the zero bytes as they are.
    if (!padding.empty()) std::memcpy(&c[offset], padding.data(), std::min<size_t>(padding.size(), length));
    return c;
}
