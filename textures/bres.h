// BRES texture containers: big-endian files of sections (one PLT0 palette and 9 or 15
// TEX0 pictures) found through index groups under a root block and named through a
// string table.  The walker turns a container into bitmap files; the builder lays a
// built-in frame into a buffer and appends the sections of a rebuilt container.
#pragma once

#include <cstdio>

enum : unsigned int {
    BRES_SIZE_9 = 0x4480,    // 9 pictures (11 sections)
    BRES_SIZE_15 = 0x4E80,   // 15 pictures (17 sections)
    MAX_BRES_SIZE = 0x8480,  // 9 pictures of 8 bits per pixel, the largest that occurs
};

// Walks the container bres (length valid bytes, read in place) and writes its pieces.
//   export mode (manifest given): into the folder target, for each PLT0 the raw section
//     "<name>.plt0" and "PALETTE.bmp", for each TEX0 "<name>.bmp" with colour bars, and
//     one manifest line after each file;
//   verbose mode (verbose, no manifest): the same files without manifest lines, for a
//     container of any section count, passing over other section types silently;
//   body mode (neither): only the first TEX0, written to the path target without bars.
// In export and verbose modes a container whose pieces would share a file (two pictures or
// two palettes whose names differ only in the case of ASCII letters, or a picture named
// "PALETTE" beside a palette) is refused before anything is written.
// False with the reason in errorText (cut to errorCapacity bytes) at the first failure;
// files written before it stay.
bool BresToBitmaps(const char* target, const unsigned char* bres, unsigned int length, char* errorText,
                   int errorCapacity, FILE* manifest, bool verbose);

// A built-in frame: everything of a container but its sections.  The head is copied to
// offset 0, the string table to the limit, the end of the data area.
struct BresFrame {
    const unsigned char* head;
    unsigned int headLength;  // also where the first section goes
    const unsigned char* strings;
    unsigned int stringsLength;
    unsigned int limit;       // offset of the string table
    unsigned int fileLength;  // limit + stringsLength
    int textureCount;
};

extern const BresFrame g_bresTemplate9;   // 9 pictures: PLT0 0x60, body 64x256, 8 x 64x32, CI4
extern const BresFrame g_bresTemplate15;  // 15 pictures: PLT0 0x60, body 64x128, 14 x 64x32, CI4

enum : int { TEX0_TEMPLATE_SIZE = 56 };
// Bytes 0x08 to 0x3F of a TEX0 header for a 64 x 32 CI4 picture, with placeholder
// offsets of the container's start (0xFFFFFFFF) and of the name (0x0000FFFF).
extern const unsigned char g_tex0Template[TEX0_TEMPLATE_SIZE];

// One build at a time.  Begin: palette count 1 with texture count 9 and size BRES_SIZE_9,
// or 15 and BRES_SIZE_15; the buffer is filled with 0x55 and the frame laid in.  Any
// other combination writes nothing and fails the build.
void BresBuildBegin(unsigned char* buffer, unsigned int size, int paletteCount, int textureCount);
// Where the next piece will go.
unsigned char* BresBuildCursor(unsigned char* buffer);
// Copies the piece to the cursor, or refuses it (and fails the build) when the build has
// failed or the piece would pass the string table.
void BresBuildAppend(unsigned char* buffer, const unsigned char* piece, unsigned int length);
// True when the data area is exactly full and nothing was refused.
bool BresBuildIsComplete();
