// "Import Textures": every slot whose folder holds a file changed since the export is
// rebuilt from the built-in frame and the folder's files, compressed and put back.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "afxmsg.h"
#include "bitmap.h"
#include "bres.h"
#include "byteorder.h"
#include "imexport.h"
#include "npcsave.h"
#include "texfiles.h"

namespace {

enum : int {
    NAME_SIZE = 64,
    PATH_SIZE = 260,
    REASON_SIZE = 128,
    BOX_SIZE = 256,
    SUMMARY_SIZE = 128,
    PIECE_SIZE = 32000,
    PLT0_NAME_FIELD = 0x14,  // the section's name, relative to the section
};

unsigned char s_rebuild[MAX_BRES_SIZE];
unsigned char s_piece[PIECE_SIZE];

enum SlotResult { IMPORTED, UNCHANGED, FAILED };

// The palette name of a frame, relative to its palette section: the palettes group is the
// first sub-group of the root group at 0x18, and its first entry names the palette.
unsigned int FramePaletteName(const BresFrame& frame) {
    const unsigned int root = 0x18;
    const unsigned int palettes = root + GetBE32(frame.head + root + 0x18 + 0x0C);
    const unsigned int entry = palettes + 0x18;
    return GetBE32(frame.head + entry + 0x08) - GetBE32(frame.head + entry + 0x0C);
}

// Appends text to the string in buf (size bytes), cut to fit.
void AppendCut(char* buf, size_t size, const char* text) {
    size_t n = std::strlen(buf);
    while (*text && n + 1 < size)
        buf[n++] = *text++;
    buf[n] = '\0';
}

// Reads a listed file whole into a new block; nullptr after its line.
unsigned char* ReadListedFile(LogSink& log, const char* path, int* length) {
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        ClearManifest();
        SinkPrintfStr(log, " missing file '%s'", path);
        return nullptr;
    }
    unsigned char* block = nullptr;
    unsigned int size = 0;
    bool ok = ReadWholeFile(f, &block, &size) && size > 0;
    if (std::fclose(f) != 0) ok = false;
    if (!ok) {
        std::free(block);
        SinkPrintfStr(log, " ERROR: read error '%s'", path);
        return nullptr;
    }
    *length = (int)size;
    return block;
}

// Change detection: sets the flag of every entry whose file is newer than the manifest.
// False after the line of a missing file; *any is set when a flag was set.
bool FindNewerFiles(LogSink& log, const char* folder, long long manifestTime, bool* any) {
    *any = false;
    for (int j = 0; j < g_manifest.count; j++) {
        char path[PATH_SIZE];
        std::snprintf(path, sizeof path, "%s/%s", folder, g_manifest.files[j]);
        g_manifest.newer[j] = false;
        long long t;
        if (!FileTimeSeconds(path, &t)) {
            ClearManifest();
            SinkPrintfStr(log, " missing file '%s'", path);
            return false;
        }
        if (t > manifestTime) {
            SinkPrintfStr(log, " file '%s' is newer", path);
            g_manifest.newer[j] = true;
            *any = true;
        }
    }
    return true;
}

// Rebuilds the container from the listed files into s_rebuild; false after its line.
bool RebuildContainer(LogSink& log, const char* folder, const BresFrame& frame) {
    BresBuildBegin(s_rebuild, frame.fileLength, 1, frame.textureCount);
    if (g_manifest.newer[0] && g_manifest.newer[1])
        SinkPrintf(log, " Warning .PLT0 and PALETTE.BMP both newer, PALETTE.BMP wins");
    unsigned char* palette = nullptr;
    for (int j = 0; j < g_manifest.count; j++) {
        char path[PATH_SIZE];
        std::snprintf(path, sizeof path, "%s/%s", folder, g_manifest.files[j]);
        int length = 0;
        unsigned char* file = ReadListedFile(log, path, &length);
        if (!file) return false;
        int pieceLength;
        if (j == 0) {
            palette = BresBuildCursor(s_rebuild);
            pieceLength = ImportPlt0(s_piece, file, length);
        } else if (j == 1) {
            const bool refused = g_manifest.newer[1] && !ReadPaletteBitmap(palette, file, length);
            std::free(file);
            if (refused) {
                SinkPrintfStr(log, " ERROR: file '%s' invalid format", path);
                return false;
            }
            continue;
        } else {
            char reason[REASON_SIZE] = "";
            pieceLength = ImportTex0Bitmap(s_piece, file, length, j == 2, reason);
            if (pieceLength == -1) {
                char box[BOX_SIZE] = "";  // a long name and reason are cut to 255 characters
                for (const char* part :
                     {"Bitmap ", (const char*)path, " error\n", (const char*)reason, "\nPlease use PBrush/MSPaint"})
                    AppendCut(box, sizeof box, part);
                AfxMessageBox(box, MB_OK);
            }
        }
        std::free(file);
        if (pieceLength <= 0) {
            SinkPrintfStr(log, " ERROR: file '%s' invalid format", path);
            return false;
        }
        BresBuildAppend(s_rebuild, s_piece, (unsigned int)pieceLength);
    }
    if (!BresBuildIsComplete()) {
        SinkPrintf(log, " ERROR: internal BRES problem");
        return false;
    }
    // A palette taken from another layout (the 8-bit one) names its palette at that
    // layout's string table, past the end of this one: point it at this frame's name.
    SetBE32(palette + PLT0_NAME_FIELD, FramePaletteName(frame));
    return true;
}

SlotResult ImportSlot(LogSink& log, int i, TextureCompressor compress, int* errors) {
    char folder[NAME_SIZE], path[PATH_SIZE];
    std::snprintf(folder, sizeof folder, "NPC%02d", i + 1);
    MakeFolder(folder);
    SinkPrintfStr(log, " checking directory '%s'", folder);

    std::snprintf(path, sizeof path, "%s/files.txt", folder);
    FILE* manifest = std::fopen(path, "rt");
    if (!manifest) {
        SinkPrintfStr(log, " no manifest '%s' found, skipping", path);
        return FAILED;
    }
    ClearManifest();
    if (!ReadManifest(manifest) || g_manifest.count < 2) {
        std::fclose(manifest);
        SinkPrintfStr(log, " bogus manifest '%s' found, skipping", path);
        return FAILED;
    }
    std::fclose(manifest);
    long long manifestTime;
    if (!FileTimeSeconds(path, &manifestTime)) {
        SinkPrintfStr(log, " error checking time on manifest '%s'", path);
        return FAILED;
    }
    bool any;
    if (!FindNewerFiles(log, folder, manifestTime, &any)) return FAILED;
    if (!any) {
        ClearManifest();
        SinkPrintf(log, " nothing changed, skipping this NPC");
        return UNCHANGED;
    }
    const BresFrame* frame = g_manifest.count == 11   ? &g_bresTemplate9
                             : g_manifest.count == 17 ? &g_bresTemplate15
                                                      : nullptr;
    if (!frame) {
        ClearManifest();
        SinkPrintf(log, " bogus manifest, bad pieces");
        return FAILED;
    }
    if (!RebuildContainer(log, folder, *frame)) return FAILED;

    std::snprintf(path, sizeof path, "%s/new.bres", folder);
    SinkPrintfStr(log, " saving new uncompressed to file '%s'", path);
    if (!SaveWholeFile(log, path, s_rebuild, frame->fileLength)) return FAILED;

    const int n = compress(g_workBuffer, WORK_BUFFER_SIZE, s_rebuild, (int)frame->fileLength);
    if (n <= 0) {
        SinkPrintf(log, " ERROR: failed to compress data");
        return FAILED;
    }
    if (n > MAX_COMPRESSED_SIZE) {
        SinkPrintf(log, " ERROR: compressed data too large %d", n);
        AfxMessageBox("ERROR: Bitmaps too complex, can't compress", MB_OK);
        return FAILED;
    }
    std::snprintf(path, sizeof path, "%s/new.lz", folder);
    SinkPrintfStr(log, " saving new compressed to file '%s'", path);
    if (!SaveWholeFile(log, path, g_workBuffer, (size_t)n)) return FAILED;

    FILE* upload = std::fopen("zurideve.log", "at");
    if (!upload) {
        SinkPrintf(log, " ERROR: failed to append to file 'zurideve.log'");
        ++*errors;
    } else {
        std::fprintf(upload, "upload %s %08X\n", path, (unsigned int)NpcSlotOffset(i) + UPLOAD_BASE);
        std::fclose(upload);
    }

    unsigned char* slot = GetNpcSlot(i);
    std::memset(slot, 0, TEXTURE_AREA_SIZE);
    std::memcpy(slot, g_workBuffer, (size_t)n);
    g_bModified = 1;
    return IMPORTED;
}

}  // namespace

void ImportTextures(LogSink& log, TextureCompressor compress) {
    SinkPrintf(log, "Importing texture data");
    int imported = 0, unchanged = 0, errors = 0;
    for (int i = 0; i < NPC_SLOT_COUNT; i++) {
        if (!SlotHoldsTexture(GetNpcSlot(i))) continue;
        SinkPrintf(log, "NPC #%d:", i + 1);
        switch (ImportSlot(log, i, compress, &errors)) {
            case IMPORTED:
                imported++;
                break;
            case UNCHANGED:
                unchanged++;
                break;
            case FAILED:
                errors++;
                break;
        }
    }
    char summary[SUMMARY_SIZE];
    std::snprintf(summary, sizeof summary, "%d textures imported, %d unchanged, %d errors", imported, unchanged,
                  errors);
    AfxMessageBox(summary, MB_OK);
}
