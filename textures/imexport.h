// The texture exchange between the save's NPC slots and folders of bitmaps.
//
// Export writes, for every slot that holds a texture, a folder "NPC%02d" in the current
// directory: "raw.lz" (the slot's texture block as stored), "raw.bres" (the decoded
// container), the raw palette, "PALETTE.bmp", one bitmap per picture and the manifest
// "files.txt".  Import reads the manifest back, rebuilds the container of every slot in
// which a listed file is newer than the manifest, compresses it and puts it into the slot.
//
// Both report each step as a progress line into a LogSink and end with a summary message
// box.  The compressor is handed in, so that the work runs without the library.
#pragma once

#include <cstdio>

#include "util.h"

enum : int {
    WORK_BUFFER_SIZE = 100000,     // decoded container, picture rows, or compressed container
    MANIFEST_MAX_ENTRIES = 20,     // entry lines a manifest may hold
    MAX_COMPRESSED_SIZE = 0x1800,  // largest compressed container put into a slot
    PLT0_PIECE_SIZE = 0x60,        // a palette section
};

enum : unsigned int { UPLOAD_BASE = 0x90E26BE0u };  // added to a slot's offset in the upload line

// Shared by export and import; whoever uses it last leaves its bytes there.
extern unsigned char g_workBuffer[WORK_BUFFER_SIZE];

// The entries of the manifest being imported: owned copies of the file names behind the
// first colon of each entry line, and whether each file is newer than the manifest.
struct Manifest {
    char* files[MANIFEST_MAX_ENTRIES];
    int count;
    bool newer[MANIFEST_MAX_ENTRIES];
};
extern Manifest g_manifest;

// Frees the names below the count and sets the count to 0; the flags stay.
void ClearManifest();

// Reads an open manifest (text mode) to its end into the empty g_manifest, in reads of at
// most 255 characters.  A read beginning with ';' is a comment.  Any other read must end
// with its newline and hold a colon, and at most MANIFEST_MAX_ENTRIES entries are taken;
// false at the first read that breaks a rule (entries before it stay).  Names keep every
// character behind the first colon.
bool ReadManifest(FILE* file);

// The palette piece from a ".plt0" file's bytes: 96 bytes beginning with "PLT0", copied
// unchanged.  Result 96, or -1.
int ImportPlt0(unsigned char* piece, const unsigned char* file, int length);

// The picture piece from a texture bitmap's bytes: a TEX0 header from g_tex0Template with
// length and height filled in, then the pixels as CI4 tiles.  The body picture (body set)
// is 128 or 256 rows high by the bitmap's height field, every other one 32.  Result the
// piece's length, or -1 with the reason in reason (128 bytes).  Uses g_workBuffer.
int ImportTex0Bitmap(unsigned char* piece, const unsigned char* file, int length, bool body, char* reason);

// True when the slot's stream begins with a byte other than 0 and its signature is not 0.
bool SlotHoldsTexture(const unsigned char* slot);

// Stores value's four bytes, most significant first.
void PutBE32(unsigned char* dest, unsigned int value);

// Compresses srcLen bytes of src into dst (dstMax bytes); the stream's length, or below 1.
typedef int (*TextureCompressor)(unsigned char* dst, int dstMax, const unsigned char* src, int srcLen);

// The export's question (Yes/No, No by default); true only for Yes.
bool ConfirmTextureExport();
// Exports every slot that holds a texture, then shows "%d textures exported, %d errors".
void ExportTextures(LogSink& log);
// Imports every slot whose folder holds a changed file, then shows the summary.
void ImportTextures(LogSink& log, TextureCompressor compress);
