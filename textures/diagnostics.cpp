// The hidden diagnostics: body bitmaps of the standard textures, and loose containers
// turned into folders of bitmaps.
#include "diagnostics.h"

#include <cstdio>
#include <cstdlib>

#include "bres.h"
#include "texfiles.h"
#include "lz77.h"
#include "npc_data.h"
#include "npcsave.h"
#include "util.h"

namespace {

enum : int {
    PATH_SIZE = 260,
    FOLDER_NAME_SIZE = 64,
    EIGHT_BIT_PROTOTYPE = 15,  // its pictures are 8-bit: no body bitmap for it
};

// One loose container k; false after its " ERROR: %s" line.
bool ConvertSpecial(LogSink& out, int k) {
    char name[PATH_SIZE];
    std::snprintf(name, sizeof name, "%d.brs", k);
    FILE* f = std::fopen(name, "rb");
    if (!f) {
        SinkPrintf(out, "skipping special #%d:", k);
        return true;
    }
    unsigned char* data = nullptr;
    unsigned int length = 0;
    const bool read = ReadWholeFile(f, &data, &length);
    std::fclose(f);
    SinkPrintf(out, "Special #%d:", k);

    char error[SPECIAL_ERROR_SIZE];
    if (!read) {
        // Only a whole file goes to the converter.
        std::snprintf(error, sizeof error, "Can't read '%d.brs'", k);
        SinkPrintfStr(out, " ERROR: %s", error);
        return false;
    }
    char folder[FOLDER_NAME_SIZE];
    std::snprintf(folder, sizeof folder, "SPEC%02d", k);
    MakeFolder(folder);
    SinkPrintfStr(out, " created directory '%s'", folder);
    const bool ok = BresToBitmaps(folder, data, length, error, sizeof error, nullptr, true);
    std::free(data);
    if (!ok) SinkPrintfStr(out, " ERROR: %s", error);
    return ok;
}

}  // namespace

void WriteBodyBitmaps(LogSink& out, unsigned char* decodeBuffer) {
    SinkPrintf(out, "Exporting Bitmaps for all body textures");
    unsigned char block[TEXTURE_BLOCK_SIZE];
    for (int p = 0; p < PROTOTYPE_COUNT; p++) {
        GetStandardTexture(block, p);
        const int n = LZ77Decode(decodeBuffer, MAX_BRES_SIZE, block, TEXTURE_AREA_SIZE);
        if (p == EIGHT_BIT_PROTOTYPE) {
            SinkPrintf(out, "NPC%d skipped\n", p + 1);
            continue;
        }
        if (n <= 0) {
            // Not with the built-in tables; a failed decode is never walked.
            SinkPrintfStr(out, " ERROR: %s", "failed to uncompress data");
            return;
        }
        SinkPrintf(out, "NPC%d decompressed ok\n", p + 1);
        MakeFolder("RAW");
        char path[PATH_SIZE];
        std::snprintf(path, sizeof path, "RAW/NPC%03d.bmp", p + 1);
        char error[BODY_ERROR_SIZE];
        if (!BresToBitmaps(path, decodeBuffer, (unsigned int)n, error, sizeof error, nullptr, false)) {
            SinkPrintfStr(out, " ERROR: %s", error);
            return;
        }
    }
}

void ConvertSpecialBresFiles(LogSink& out) {
    SinkPrintf(out, "Processing Special BRES files");
    for (int k = 0; k <= SPECIAL_FILE_LAST; k++)
        if (!ConvertSpecial(out, k)) return;
}
