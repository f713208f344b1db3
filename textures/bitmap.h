// Bitmap files of the texture exchange: the 16-colour texture bitmap with its colour
// bars, and the 24-bit palette bitmap "PALETTE.bmp" of 16 swatches.  All multi-byte
// fields little-endian.
#pragma once

#include <cstdio>

// Fields of a bitmap file's header, offsets from its "BM": little-endian u32 each, but
// for the two u16 of planes and bits per pixel.
enum : int {
    BMP_FILE_SIZE = 2,
    BMP_RESERVED = 6,
    BMP_DATA_OFFSET = 10,
    BMP_INFO_SIZE = 14,  // 40: the classic info header
    BMP_WIDTH = 18,
    BMP_HEIGHT = 22,
    BMP_PLANES = 26,
    BMP_BITS_PER_PIXEL = 28,
    BMP_COMPRESSION = 30,
    BMP_IMAGE_SIZE = 34,
    BMP_X_PIXELS_PER_METRE = 38,
    BMP_Y_PIXELS_PER_METRE = 42,
    BMP_COLOURS_USED = 46,
    BMP_COLOURS_IMPORTANT = 50,
    BMP_HEADER_SIZE = 54,
};

enum : int {
    BITMAP_EXTRA_ROWS = 6,        // four colour-bar rows and two rows of colour 0
    PALETTE_BITMAP_SIZE = 12342,  // 54 header bytes + 16 rows of 256 24-bit pixels
    BITMAP_REASON_SIZE = 64,      // the reason buffer of ReadBitmap4
};

// Creates or replaces path with a bottom-up 4-bit bitmap of width x (height + extraRows)
// pixels: colour table from g_palette, then (extraRows 6) four colour-bar rows and two
// rows of colour 0, then the height rows of the texture (4-bit bitmap rows).
// False when the file cannot be created, a write fails or its close fails.
bool WriteBitmap4(const char* path, int width, int height, int extraRows, int bitsPerPixel, const unsigned char* rows);

// Checks a texture bitmap read whole into memory (width x (height + 6) pixels, 4 bits)
// and copies its height texture rows into rows.  False: the file is refused and
// errorText (BITMAP_REASON_SIZE bytes) holds the reason; rows are written only on success.
bool ReadBitmap4(const unsigned char* file, int length, int width, int height, int bitsPerPixel, unsigned char* rows,
                 char* errorText);

// Writes "PALETTE.bmp" from g_palette into a stream opened for binary writing.
// False when the signature or a pixel cannot be written.
bool WritePaletteBitmap(FILE* file);

// Applies a palette bitmap read whole into memory to the 16 colours of a 96-byte PLT0
// piece, in the piece's colour format (translucent RGB5A3 colours keep their alpha).
// False after a message box when the file is refused; the piece is then unchanged.
bool ReadPaletteBitmap(unsigned char* piece, const unsigned char* file, int length);
