// The shared state of the texture exchange and the readers of the import: the manifest
// and the two kinds of piece built from the folder's files.
#include "imexport.h"

#include <cstdlib>
#include <cstring>

#include "bitmap.h"
#include "bres.h"
#include "npcsave.h"
#include "byteorder.h"
#include "tiles.h"

unsigned char g_workBuffer[WORK_BUFFER_SIZE];
Manifest g_manifest;

namespace {

enum : int {
    MANIFEST_READ_SIZE = 256,  // one read: at most 255 characters
    BITMAP_HEIGHT_FIELD = 22,  // little-endian u32 in a bitmap file
    PICTURE_WIDTH = 64,
    PICTURE_HEIGHT = 32,  // every picture but the body
    TEX0_HEADER_SIZE = 0x40,
    TEX0_HEIGHT_FIELD = 0x1E,
    REASON_SIZE = 128,
};

void SetReason(char* reason, const char* text) { CopyReason(reason, REASON_SIZE, text); }

}  // namespace

bool SlotHoldsTexture(const unsigned char* slot) { return slot[0] != 0 && GetBE32(slot + TEXTURE_AREA_SIZE) != 0; }

void PutBE32(unsigned char* dest, unsigned int value) { SetBE32(dest, value); }

void ClearManifest() {
    for (int i = 0; i < g_manifest.count; i++) {
        std::free(g_manifest.files[i]);
        g_manifest.files[i] = nullptr;
    }
    g_manifest.count = 0;
}

bool ReadManifest(FILE* file) {
    char line[MANIFEST_READ_SIZE];
    while (std::fgets(line, sizeof line, file)) {
        if (line[0] == ';') continue;  // a comment
        char* end = std::strchr(line, '\n');
        if (!end) return false;  // too long, or the last line without its end
        *end = '\0';
        const char* colon = std::strchr(line, ':');
        if (!colon) return false;
        if (g_manifest.count >= MANIFEST_MAX_ENTRIES) return false;
        const size_t n = std::strlen(colon + 1);
        char* name = static_cast<char*>(std::malloc(n + 1));
        if (!name) return false;
        std::memcpy(name, colon + 1, n + 1);
        g_manifest.files[g_manifest.count++] = name;
    }
    return true;
}

int ImportPlt0(unsigned char* piece, const unsigned char* file, int length) {
    if (length != PLT0_PIECE_SIZE) return -1;
    if (std::memcmp(file, "PLT0", 4) != 0) return -1;
    std::memcpy(piece, file, PLT0_PIECE_SIZE);
    return PLT0_PIECE_SIZE;
}

int ImportTex0Bitmap(unsigned char* piece, const unsigned char* file, int length, bool body, char* reason) {
    int h = PICTURE_HEIGHT;
    if (body) {
        // A file too short for the height field has no height a body could have.
        uint32_t rows = 0;
        if (length < 0 || !ReadLE32(file, (size_t)length, BITMAP_HEIGHT_FIELD, &rows)) rows = 0;
        if (rows == 128 + BITMAP_EXTRA_ROWS)
            h = 128;
        else if (rows == 256 + BITMAP_EXTRA_ROWS)
            h = 256;
        else {
            SetReason(reason, "Invalid bitmap height for body");
            return -1;
        }
    }
    const int dataSize = PICTURE_WIDTH / 2 * h;
    std::memcpy(piece, "TEX0", 4);
    PutBE32(piece + 4, (unsigned int)(dataSize + TEX0_HEADER_SIZE));
    std::memcpy(piece + 8, g_tex0Template, TEX0_TEMPLATE_SIZE);
    SetBE16(piece + TEX0_HEIGHT_FIELD, (uint16_t)h);
    if (!ReadBitmap4(file, length, PICTURE_WIDTH, h, 4, g_workBuffer, reason)) return -1;
    TileCI4(piece + TEX0_HEADER_SIZE, PICTURE_WIDTH, h, g_workBuffer);
    return dataSize + TEX0_HEADER_SIZE;
}
