// Texture bitmaps and the palette bitmap: writers over file streams, bounded readers
// over files held in memory.
#include "bitmap.h"

#include <cstring>

#include "afxdebug.h"
#include "afxmsg.h"
#include "tiles.h"

namespace {

const unsigned int kPaletteHeader[13] = {
    PALETTE_BITMAP_SIZE, 0, 54, 40, 256, 16, (24u << 16) | 1, 0, 12288, 0, 0, 0, 0};
const int kPaletteSampleAt = 6222;  // ninth stored row, x = 8: centre of swatch 0
const int kPieceLength = 96;

void CopyReason(char* errorText, const char* reason) { std::strcpy(errorText, reason); }

void PaletteBox(const char* text) { AfxMessageBox(text, MB_OK); }

}  // namespace

void WriteLong(FILE* file, unsigned int value) {
    unsigned char b[4] = {(unsigned char)value, (unsigned char)(value >> 8), (unsigned char)(value >> 16),
                          (unsigned char)(value >> 24)};
    std::fwrite(b, 1, 4, file);
}

unsigned int ReadLong(const unsigned char*& pos) {
    unsigned int v =
        (unsigned int)pos[0] | (unsigned int)pos[1] << 8 | (unsigned int)pos[2] << 16 | (unsigned int)pos[3] << 24;
    pos += 4;
    return v;
}

bool WriteBitmap4(const char* path, int width, int height, int extraRows, int bitsPerPixel, const unsigned char* rows) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const unsigned int rowBytes = (unsigned int)width * (unsigned int)bitsPerPixel / 8;
    const unsigned int total = (unsigned int)(height + extraRows) * rowBytes;
    std::fwrite("BM", 1, 2, f);
    const unsigned int header[13] = {118 + total,
                                     0,
                                     118,
                                     40,
                                     (unsigned int)width,
                                     (unsigned int)(height + extraRows),
                                     ((unsigned int)bitsPerPixel << 16) | 1,
                                     0,
                                     total,
                                     0,
                                     0,
                                     0,
                                     0};
    for (unsigned int v : header)
        WriteLong(f, v);
    for (int i = 0; i < 16; i++) {
        unsigned char entry[4] = {g_palette[i][2], g_palette[i][1], g_palette[i][0], g_palette[i][3]};
        std::fwrite(entry, 1, 4, f);
    }
    if (extraRows > 0) {
        unsigned char* bars = new unsigned char[rowBytes];
        for (unsigned int i = 0; i < rowBytes / 2; i++)
            bars[2 * i] = bars[2 * i + 1] = (unsigned char)(i * 0x11);
        for (int r = 0; r < 4; r++) {
            if (width != 64) TRACE("WARNING: non-normal bitmap width %d\n", width);
            std::fwrite(bars, 1, rowBytes, f);
        }
        std::memset(bars, 0, rowBytes);
        for (int r = 4; r < extraRows; r++)
            std::fwrite(bars, 1, rowBytes, f);
        delete[] bars;
    }
    const size_t pixels = (size_t)height * rowBytes;
    if (std::fwrite(rows, 1, pixels, f) != pixels) {
        std::fclose(f);
        return false;
    }
    bool ok = !std::ferror(f);
    // Buffered bytes reach the file only at the close: a failing close is a failed write.
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

bool ReadBitmap4(const unsigned char* file, int length, int width, int height, int bitsPerPixel, unsigned char* rows,
                 char* errorText) {
    if (length < 2 || file[0] != 'B' || file[1] != 'M') {
        CopyReason(errorText, "Bitmap format unknown (not a BMP file)");
        return false;
    }
    if (length < 54) {
        CopyReason(errorText, "Bitmap format wrong data size");
        return false;
    }
    const unsigned char* pos = file + 2;
    unsigned int h[13];
    for (unsigned int& v : h)
        v = ReadLong(pos);
    const unsigned long long rowBytes = (unsigned long long)(unsigned int)width * (unsigned int)bitsPerPixel / 8;
    const unsigned long long total = (unsigned long long)(unsigned int)(height + BITMAP_EXTRA_ROWS) * rowBytes;
    if (h[4] != (unsigned int)width) {
        CopyReason(errorText, "Bitmap format wrong width");
        return false;
    }
    if (h[5] != (unsigned int)(height + BITMAP_EXTRA_ROWS)) {
        CopyReason(errorText, "Bitmap format wrong height (don't remove color bars at bottom)");
        return false;
    }
    if (h[6] != (((unsigned int)bitsPerPixel << 16) | 1)) {
        CopyReason(errorText, "Bitmap format wrong depth (keep a 16-color bitmap)");
        return false;
    }
    if (h[0] != 118 + total || h[1] != 0 || h[2] != 118 || h[3] != 40 || h[7] != 0 || h[8] != total || h[11] != 0 ||
        h[12] != 0) {
        CopyReason(errorText, "Bitmap format incorrect");
        return false;
    }
    if ((unsigned long long)length != 54 + 64 + total) {
        CopyReason(errorText, "Bitmap format wrong data size");
        return false;
    }
    std::memcpy(rows, file + 118 + BITMAP_EXTRA_ROWS * rowBytes, (size_t)(height * rowBytes));
    return true;
}

bool WritePaletteBitmap(FILE* file) {
    if (std::fwrite("BM", 1, 2, file) != 2) return false;
    for (unsigned int v : kPaletteHeader)
        WriteLong(file, v);
    for (int row = 0; row < 16; row++) {
        for (int i = 0; i < 16; i++) {
            const unsigned char pixel[3] = {g_palette[i][2], g_palette[i][1], g_palette[i][0]};
            for (int x = 0; x < 16; x++)
                if (std::fwrite(pixel, 1, 3, file) != 3) return false;
        }
    }
    return true;
}

bool ReadPaletteBitmap(unsigned char* piece, const unsigned char* file, int length) {
    if (length < 2 || file[0] != 'B' || file[1] != 'M') {
        PaletteBox("Bitmap format not understood, use PBrush");
        return false;
    }
    if (length < 54) {
        PaletteBox("Bitmap format not understood (size), use PBrush");
        return false;
    }
    const unsigned char* pos = file + 2;
    for (unsigned int want : kPaletteHeader) {
        if (ReadLong(pos) != want) {
            PaletteBox("Bitmap format not understood, use PBrush");
            return false;
        }
    }
    if (length != PALETTE_BITMAP_SIZE) {
        PaletteBox("Bitmap format not understood (size), use PBrush");
        return false;
    }
    // The piece's colours must lie inside its 96 bytes; a piece whose data offset does
    // not leave room for them is not changed.
    const unsigned int offset = (unsigned int)piece[0x10] << 24 | (unsigned int)piece[0x11] << 16 |
                                (unsigned int)piece[0x12] << 8 | piece[0x13];
    if (offset > kPieceLength - 32) {
        PaletteBox("Bitmap format not understood, use PBrush");
        return false;
    }
    const bool rgb565 = ((unsigned int)piece[0x18] << 24 | (unsigned int)piece[0x19] << 16 |
                         (unsigned int)piece[0x1A] << 8 | piece[0x1B]) == PLT0_FORMAT_RGB565;
    unsigned char* colours = piece + offset;
    for (int i = 0; i < 16; i++) {
        const unsigned char* px = file + kPaletteSampleAt + 48 * i;
        const unsigned int b = px[0], g = px[1], r = px[2];
        const unsigned int old = (unsigned int)colours[2 * i] << 8 | colours[2 * i + 1];
        unsigned int now;
        if (rgb565)
            now = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
        else if (old & 0x8000)
            now = 0x8000 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
        else
            now = (old & 0x7000) | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4;
        if (now != old)
            TRACE(rgb565 ? "RGB565 color #%d changed %04X -> %04X\n" : "RGB5A3 color #%d changed %04X -> %04X\n", i,
                  old, now);
        colours[2 * i] = (unsigned char)(now >> 8);
        colours[2 * i + 1] = (unsigned char)now;
    }
    return true;
}
