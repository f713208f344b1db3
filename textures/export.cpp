// "Export Textures": every slot that holds a texture into its folder of files.
#include <cstdio>

#include "afxmsg.h"
#include "bres.h"
#include "imexport.h"
#include "lz77.h"
#include "npcsave.h"
#include "texfiles.h"

namespace {

enum : int { NAME_SIZE = 64, PATH_SIZE = 260, REASON_SIZE = 64, SUMMARY_SIZE = 128 };

bool IsTextureSize(int length) {
    return length == (int)BRES_SIZE_9 || length == (int)BRES_SIZE_15 || length == (int)MAX_BRES_SIZE;
}

// One slot's folder; false after the line of the step that failed.
bool ExportSlot(LogSink& log, const unsigned char* slot, int n) {
    char folder[NAME_SIZE], path[PATH_SIZE];
    std::snprintf(folder, sizeof folder, "NPC%02d", n);
    MakeFolder(folder);
    SinkPrintfStr(log, " creating directory '%s'", folder);

    std::snprintf(path, sizeof path, "%s/raw.lz", folder);
    SinkPrintfStr(log, " saving raw to file '%s'", path);
    if (!SaveWholeFile(log, path, slot, TEXTURE_BLOCK_SIZE)) return false;

    const int length = LZ77Decode(g_workBuffer, WORK_BUFFER_SIZE, slot, TEXTURE_AREA_SIZE);
    if (length < 0) {
        SinkPrintf(log, " ERROR: failed to uncompress data");
        return false;
    }
    std::snprintf(path, sizeof path, "%s/raw.bres", folder);
    SinkPrintfStr(log, " saving uncompressed to file '%s'", path);
    if (!SaveWholeFile(log, path, g_workBuffer, (size_t)length)) return false;
    if (!IsTextureSize(length)) {
        SinkPrintf(log, " ERROR: unexpected BRES format (size)");
        return false;
    }

    std::snprintf(path, sizeof path, "%s/files.txt", folder);
    FILE* manifest = std::fopen(path, "wt");
    if (!manifest) {
        SinkPrintfStr(log, " ERROR: failed to create manifest file '%s'", path);
        return false;
    }
    std::fprintf(manifest, "; Manifest for NPC textures\n");
    std::fprintf(manifest, "; Also used for change detection\n");
    std::fprintf(manifest, "; Do not edit or 'touch' this file\n");
    char reason[REASON_SIZE] = "";
    if (!BresToBitmaps(folder, g_workBuffer, (unsigned int)length, reason, sizeof reason, manifest, false)) {
        std::fclose(manifest);
        SinkPrintfStr(log, " ERROR: %s", reason);
        return false;
    }
    if (std::fclose(manifest) != 0) {
        SinkPrintfStr(log, " ERROR: failed to write to file '%s'", path);
        return false;
    }
    return true;
}

}  // namespace

bool ConfirmTextureExport() {
    return AfxMessageBox(
               "Exporting Textures will replace data in NPC?? subfolders\nIf you say Yes, old edits may be lost",
               MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

void ExportTextures(LogSink& log) {
    SinkPrintf(log, "Exporting texture data");
    int exported = 0, errors = 0;
    for (int i = 0; i < NPC_SLOT_COUNT; i++) {
        const unsigned char* slot = GetNpcSlot(i);
        if (!SlotHoldsTexture(slot)) continue;
        SinkPrintf(log, "NPC #%d:", i + 1);
        if (ExportSlot(log, slot, i + 1))
            exported++;
        else
            errors++;
    }
    char summary[SUMMARY_SIZE];
    std::snprintf(summary, sizeof summary, "%d textures exported, %d errors", exported, errors);
    AfxMessageBox(summary, MB_OK);
}
