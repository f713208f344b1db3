// Texture bitmaps and the palette bitmap: writers over file streams, bounded readers
// over files held in memory.
#include "bitmap.h"

#include <cstring>

#include "afxdebug.h"
#include "afxmsg.h"
#include "byteorder.h"
#include "tiles.h"
#include "util.h"

namespace {

// The header fields in the order they lie in the file, from "BM" on; planes and bitsPerPixel are
// held in 32 bits here, though they are stored in only 16.
struct BitmapHeader {
    uint32_t fileSize, reserved, dataOffset, infoSize, width, height;
    uint32_t planes, bitsPerPixel;
    uint32_t compression, imageSize, xPixelsPerMetre, yPixelsPerMetre, coloursUsed, coloursImportant;
};

// The header fields of a file of length bytes; false when the file is too short for them.
bool ReadBitmapHeader(const unsigned char* file, size_t length, BitmapHeader* h) {
    // The chain stops at the first field that does not fit in length and returns false. "BM" is
    // not checked here, so callers test it first.
    return ReadLE32(file, length, BMP_FILE_SIZE, &h->fileSize) && ReadLE32(file, length, BMP_RESERVED, &h->reserved) &&
           ReadLE32(file, length, BMP_DATA_OFFSET, &h->dataOffset) &&
           ReadLE32(file, length, BMP_INFO_SIZE, &h->infoSize) && ReadLE32(file, length, BMP_WIDTH, &h->width) &&
           ReadLE32(file, length, BMP_HEIGHT, &h->height) && ReadLE16(file, length, BMP_PLANES, &h->planes) &&
           ReadLE16(file, length, BMP_BITS_PER_PIXEL, &h->bitsPerPixel) &&
           ReadLE32(file, length, BMP_COMPRESSION, &h->compression) &&
           ReadLE32(file, length, BMP_IMAGE_SIZE, &h->imageSize) &&
           ReadLE32(file, length, BMP_X_PIXELS_PER_METRE, &h->xPixelsPerMetre) &&
           ReadLE32(file, length, BMP_Y_PIXELS_PER_METRE, &h->yPixelsPerMetre) &&
           ReadLE32(file, length, BMP_COLOURS_USED, &h->coloursUsed) &&
           ReadLE32(file, length, BMP_COLOURS_IMPORTANT, &h->coloursImportant);
}

// The "BM" and the header fields, as they lie in the file.
void StoreBitmapHeader(unsigned char* out, const BitmapHeader& h) {
    // out needs BMP_HEADER_SIZE bytes, because the last field ends at 50 + 4 = 54. The casts keep
    // only the low 16 bits of planes and bits per pixel.
    out[0] = 'B';
    out[1] = 'M';
    SetLE32(out + BMP_FILE_SIZE, h.fileSize);
    SetLE32(out + BMP_RESERVED, h.reserved);
    SetLE32(out + BMP_DATA_OFFSET, h.dataOffset);
    SetLE32(out + BMP_INFO_SIZE, h.infoSize);
    SetLE32(out + BMP_WIDTH, h.width);
    SetLE32(out + BMP_HEIGHT, h.height);
    SetLE16(out + BMP_PLANES, static_cast<uint16_t>(h.planes));
    SetLE16(out + BMP_BITS_PER_PIXEL, static_cast<uint16_t>(h.bitsPerPixel));
    SetLE32(out + BMP_COMPRESSION, h.compression);
    SetLE32(out + BMP_IMAGE_SIZE, h.imageSize);
    SetLE32(out + BMP_X_PIXELS_PER_METRE, h.xPixelsPerMetre);
    SetLE32(out + BMP_Y_PIXELS_PER_METRE, h.yPixelsPerMetre);
    SetLE32(out + BMP_COLOURS_USED, h.coloursUsed);
    SetLE32(out + BMP_COLOURS_IMPORTANT, h.coloursImportant);
}

// Every field counts, the pixels per metre included, so a palette bitmap saved with a resolution
// set is refused.
bool SameHeader(const BitmapHeader& a, const BitmapHeader& b) {
    return a.fileSize == b.fileSize && a.reserved == b.reserved && a.dataOffset == b.dataOffset &&
           a.infoSize == b.infoSize && a.width == b.width && a.height == b.height && a.planes == b.planes &&
           a.bitsPerPixel == b.bitsPerPixel && a.compression == b.compression && a.imageSize == b.imageSize &&
           a.xPixelsPerMetre == b.xPixelsPerMetre && a.yPixelsPerMetre == b.yPixelsPerMetre &&
           a.coloursUsed == b.coloursUsed && a.coloursImportant == b.coloursImportant;
}

// The header of a texture bitmap: a 16-entry colour table (64 bytes) before the pixels.
BitmapHeader TextureHeader(unsigned int width, unsigned int rows, unsigned int bitsPerPixel, uint32_t pixelBytes) {
    // The 14-byte file header and the 40-byte info header come first, then 16 four-byte colour
    // entries, giving 54 + 64 = 118. For example, a 64-pixel-wide, 70-row, 4-bit bitmap has 2240
    // pixel bytes, so fileSize is 2358.
    const uint32_t dataOffset = BMP_HEADER_SIZE + 64;
    return {dataOffset + pixelBytes, 0, dataOffset, 40, width, rows, 1, bitsPerPixel, 0, pixelBytes, 0, 0, 0, 0};
}

// "PALETTE.bmp": 16 rows of 256 pixels, 24 bits each, no colour table.
const BitmapHeader kPaletteHeader = {PALETTE_BITMAP_SIZE, 0, BMP_HEADER_SIZE, 40, 256, 16, 1, 24, 0, 12288, 0, 0, 0, 0};
// This is 54 header bytes + 8 rows of 768 bytes + 8 pixels of 3 bytes = 6222. Each following
// swatch lies 16 pixels, or 48 bytes, further on.
const int kPaletteSampleAt = 6222;  // ninth stored row, x = 8: centre of swatch 0
// This is the length of a PLT0 piece, which bounds the big-endian reads of its offset, its format
// and its 16 colours.
const int kPieceLength = 96;

void SetReason(char* errorText, const char* reason) { CopyReason(errorText, BITMAP_REASON_SIZE, reason); }

void PaletteBox(const char* text) { AfxMessageBox(text, MB_OK); }

}  // namespace

bool WriteBitmap4(const char* path, int width, int height, int extraRows, int bitsPerPixel, const unsigned char* rows) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    // No row padding is added: 64 pixels at 4 bits give 32 bytes a row.
    const unsigned int rowBytes = (unsigned int)width * (unsigned int)bitsPerPixel / 8;
    // The bar rows are counted in the size, so with 64 + 6 rows at 32 bytes this gives 2240.
    const unsigned int total = (unsigned int)(height + extraRows) * rowBytes;
    unsigned char header[BMP_HEADER_SIZE];
    StoreBitmapHeader(header, TextureHeader((unsigned int)width, (unsigned int)(height + extraRows),
                                            (unsigned int)bitsPerPixel, total));
    std::fwrite(header, 1, sizeof header, f);
    // Each entry is stored as g_palette's third, second and first bytes, then its fourth. These 16
    // entries fill the 64 bytes that TextureHeader puts before the pixels.
    for (int i = 0; i < 16; i++) {
        unsigned char entry[4] = {g_palette[i][2], g_palette[i][1], g_palette[i][0], g_palette[i][3]};
        std::fwrite(entry, 1, 4, f);
    }
    // The bitmap is bottom-up, so these rows come first in the file and show at the picture's
    // bottom.
    if (extraRows > 0) {
        unsigned char* bars = new unsigned char[rowBytes];
        for (unsigned int i = 0; i < rowBytes / 2; i++)
            bars[2 * i] = bars[2 * i + 1] = (unsigned char)(i * 0x11);
        for (int r = 0; r < 4; r++) {
            // Only a width of 64 gives each colour exactly four pixels. Any other width traces the
            // warning once for each of the four bar rows.
            if (width != 64) TRACE("WARNING: non-normal bitmap width %d\n", width);
            std::fwrite(bars, 1, rowBytes, f);
        }
        // The rows after the four bar rows are colour 0: two of them when extraRows is 6.
        std::memset(bars, 0, rowBytes);
        for (int r = 4; r < extraRows; r++)
            std::fwrite(bars, 1, rowBytes, f);
        delete[] bars;
    }
    const size_t pixels = (size_t)height * rowBytes;
    // On a short write the partial file stays on disk.
    if (std::fwrite(rows, 1, pixels, f) != pixels) {
        std::fclose(f);
        return false;
    }
    // The stream's error flag is sticky, so it also catches failed writes of the header, the
    // colour table and the bars, whose counts were not checked.
    bool ok = !std::ferror(f);
    // Buffered bytes reach the file only at the close: a failing close is a failed write.
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

bool ReadBitmap4(const unsigned char* file, int length, int width, int height, int bitsPerPixel, unsigned char* rows,
                 char* errorText) {
    // Length is tested before the two signature bytes are read.
    if (length < 2 || file[0] != 'B' || file[1] != 'M') {
        SetReason(errorText, "Bitmap format unknown (not a BMP file)");
        return false;
    }
    BitmapHeader h;
    if (!ReadBitmapHeader(file, (size_t)length, &h)) {
        SetReason(errorText, "Bitmap format wrong data size");
        return false;
    }
    // The sizes are widened so that the product and the comparisons with 32-bit header fields
    // cannot wrap.
    const unsigned long long rowBytes = (unsigned long long)(unsigned int)width * (unsigned int)bitsPerPixel / 8;
    const unsigned long long total = (unsigned long long)(unsigned int)(height + BITMAP_EXTRA_ROWS) * rowBytes;
    const unsigned long long dataOffset = BMP_HEADER_SIZE + 64;
    // Width, height and depth are checked before the remaining fields, so the reason named is the
    // most specific one.
    if (h.width != (unsigned int)width) {
        SetReason(errorText, "Bitmap format wrong width");
        return false;
    }
    if (h.height != (unsigned int)(height + BITMAP_EXTRA_ROWS)) {
        SetReason(errorText, "Bitmap format wrong height (don't remove color bars at bottom)");
        return false;
    }
    if (h.planes != 1 || h.bitsPerPixel != (unsigned int)bitsPerPixel) {
        SetReason(errorText, "Bitmap format wrong depth (keep a 16-color bitmap)");
        return false;
    }
    // The pixels per metre are not checked.
    if (h.fileSize != dataOffset + total || h.reserved != 0 || h.dataOffset != dataOffset || h.infoSize != 40 ||
        h.compression != 0 || h.imageSize != total || h.coloursUsed != 0 || h.coloursImportant != 0) {
        SetReason(errorText, "Bitmap format incorrect");
        return false;
    }
    // The length must match exactly, which keeps the copy below inside the file.
    if ((unsigned long long)length != dataOffset + total) {
        SetReason(errorText, "Bitmap format wrong data size");
        return false;
    }
    // The copy skips the six bottom rows, the bars and the colour-0 rows. For 64 x 64 at 4 bits it
    // starts at 118 + 6 x 32 = 310 and copies 2048 bytes.
    std::memcpy(rows, file + dataOffset + BITMAP_EXTRA_ROWS * rowBytes, (size_t)(height * rowBytes));
    return true;
}

// Each of the 16 rows holds the 16 colours as swatches of 16 pixels, so every row is 768 bytes.
// The stream is not closed here.
bool WritePaletteBitmap(FILE* file) {
    unsigned char header[BMP_HEADER_SIZE];
    StoreBitmapHeader(header, kPaletteHeader);
    if (std::fwrite(header, 1, sizeof header, file) != sizeof header) return false;
    for (int row = 0; row < 16; row++) {
        for (int i = 0; i < 16; i++) {
            // The bytes are written in g_palette's reverse order, as the 24-bit pixels are stored.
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
    BitmapHeader h;
    if (!ReadBitmapHeader(file, (size_t)length, &h)) {
        PaletteBox("Bitmap format not understood (size), use PBrush");
        return false;
    }
    // Any header that differs from the one WritePaletteBitmap stores is refused.
    if (!SameHeader(h, kPaletteHeader)) {
        PaletteBox("Bitmap format not understood, use PBrush");
        return false;
    }
    // With the exact length, the last sample read, at 6222 + 48 x 15 + 2, lies inside the file.
    if (length != PALETTE_BITMAP_SIZE) {
        PaletteBox("Bitmap format not understood (size), use PBrush");
        return false;
    }
    // The piece's colours must lie inside its 96 bytes; a piece whose data offset does
    // not leave room for them is not changed.
    uint32_t offset = 0, format = 0;
    // The 16 colours take 32 bytes from offset, so the largest offset allowed is 96 - 32 = 64.
    if (!ReadBE32(piece, kPieceLength, PLT0_DATA_OFFSET, &offset) ||
        !ReadBE32(piece, kPieceLength, PLT0_COLOUR_FORMAT, &format) || offset > kPieceLength - 32) {
        PaletteBox("Bitmap format not understood, use PBrush");
        return false;
    }
    const bool rgb565 = format == PLT0_FORMAT_RGB565;
    unsigned char* colours = piece + offset;
    for (int i = 0; i < 16; i++) {
        const unsigned char* px = file + kPaletteSampleAt + 48 * i;
        // The pixel is stored in reverse order: blue, green, red.
        const unsigned int b = px[0], g = px[1], r = px[2];
        const unsigned int old = GetBE16(colours + 2 * i);
        unsigned int now;
        // RGB565 keeps the top 5, 6 and 5 bits: red 255, green 128, blue 0 give 0xFC00. An RGB5A3
        // colour with its top bit set takes 5 bits a channel. Otherwise it keeps its 3 alpha bits
        // and takes 4 bits a channel.
        if (rgb565)
            now = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
        else if (old & 0x8000)
            now = 0x8000 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
        else
            now = (old & 0x7000) | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4;
        // A trace is written only for colours that change.
        if (now != old)
            TRACE(rgb565 ? "RGB565 color #%d changed %04X -> %04X\n" : "RGB5A3 color #%d changed %04X -> %04X\n", i,
                  old, now);
        // Every colour is written back in place, including unchanged ones.
        SetBE16(colours + 2 * i, (uint16_t)now);
    }
    return true;
}
