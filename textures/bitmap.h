// Bitmap files of the texture exchange: the 16-colour texture bitmap with its colour
// bars, and the 24-bit palette bitmap "PALETTE.bmp" of 16 swatches.  All multi-byte
// fields little-endian.
#pragma once

#include <cstdio>

enum : int {
    BITMAP_EXTRA_ROWS = 6,        // four colour-bar rows and two rows of colour 0
    PALETTE_BITMAP_SIZE = 12342,  // 54 header bytes + 16 rows of 256 24-bit pixels
};

// Writes value's 4 bytes, least significant first; a failure shows in ferror(file).
void WriteLong(FILE* file, unsigned int value);
// The little-endian u32 at pos; pos moves on by 4.
unsigned int ReadLong(const unsigned char*& pos);

// Creates or replaces path with a bottom-up 4-bit bitmap of width x (height + extraRows)
// pixels: colour table from g_palette, then (extraRows 6) four colour-bar rows and two
// rows of colour 0, then the height rows of the texture (4-bit bitmap rows).
// False when the file cannot be created, a write fails or its close fails.
bool WriteBitmap4(const char* path, int width, int height, int extraRows, int bitsPerPixel, const unsigned char* rows);

// Checks a texture bitmap read whole into memory (width x (height + 6) pixels, 4 bits)
// and copies its height texture rows into rows.  False: the file is refused and
// errorText (at least 64 bytes) holds the reason; rows are written only on success.
bool ReadBitmap4(const unsigned char* file, int length, int width, int height, int bitsPerPixel, unsigned char* rows,
                 char* errorText);

// Writes "PALETTE.bmp" from g_palette into a stream opened for binary writing.
// False when the signature or a pixel cannot be written.
bool WritePaletteBitmap(FILE* file);

// Applies a palette bitmap read whole into memory to the 16 colours of a 96-byte PLT0
// piece, in the piece's colour format (translucent RGB5A3 colours keep their alpha).
// False after a message box when the file is refused; the piece is then unchanged.
bool ReadPaletteBitmap(unsigned char* piece, const unsigned char* file, int length);
