// The working palette and the pixel conversions between a texture container's tiled
// data and 4-bit bitmap rows.
//
// 4-bit bitmap rows: height rows of width / 2 bytes, the bottom row of the picture
// first, the left pixel of each byte in the high nibble (the pixel block of an
// uncompressed bottom-up 4-bit bitmap).  Widths and heights handed to the conversions
// are positive multiples of 8.  Every buffer belongs to the caller.
#pragma once

// The palette of the last PLT0 loaded: red, green, blue and inverse alpha (0 opaque,
// 255 - 16 * a for a translucent RGB5A3 colour of alpha a).  All zero at start.
extern unsigned char g_palette[16][4];
// Set by every LoadPalette that loads; never cleared.
extern bool g_paletteLoaded;

// Fields of a PLT0 piece, offsets from its magic: big-endian u32 each.
enum : int {
    PLT0_DATA_OFFSET = 0x10,    // where the colours begin
    PLT0_COLOUR_FORMAT = 0x18,  // PLT0_FORMAT_*
};

enum : unsigned int {
    PLT0_FORMAT_RGB565 = 1,  // any other colour format is read as RGB5A3
    PLT0_FORMAT_RGB5A3 = 2,
};

// Loads the 16 colours of a PLT0 piece (from its magic; length bytes readable) into
// g_palette and sets g_paletteLoaded.  A piece too short for its header fields or for
// 16 colours at its data offset leaves both as they are.
void LoadPalette(const unsigned char* piece, int length);

// CI4 tiles (8 x 8 pixels, 32 bytes a tile) into 4-bit bitmap rows, and back.
void UntileCI4(unsigned char* rows, int width, int height, const unsigned char* tiles);
void TileCI4(unsigned char* tiles, int width, int height, const unsigned char* rows);

// 8-bit data (tiles of 8 pixels by 4 rows, 32 bytes a tile) into 4-bit bitmap rows.
// False at the first value of 16 or more; the rows are then incomplete.
bool ExpandTwiggyBitmap(unsigned char* rows, int width, int height, const unsigned char* data);
