// The two development tools behind the main dialog's hidden buttons.  Both write their
// lines into a log sink, write files relative to the current directory, change nothing in
// the save, and stop at their first conversion failure after one " ERROR: %s" line.
#pragma once

class LogSink;

enum : int {
    BODY_ERROR_SIZE = 64,      // reason of a failed body bitmap, NUL included
    SPECIAL_ERROR_SIZE = 128,  // reason of a failed loose container, NUL included
    SPECIAL_FILE_LAST = 96,    // loose containers "0.brs" to "96.brs"
};

// Diagnostic #1: decodes every prototype's standard texture into decodeBuffer
// (MAX_BRES_SIZE bytes) and writes its body picture, without colour bars, as
// "RAW/NPC%03d.bmp" (prototype index + 1).  Prototype 15, whose pictures are 8-bit, is
// decoded but skipped.
void WriteBodyBitmaps(LogSink& out, unsigned char* decodeBuffer);

// Diagnostic #2: converts each loose, uncompressed container "%d.brs" (0 to 96) into a
// folder "SPEC%02d" of bitmaps and palettes; a missing file is skipped.
void ConvertSpecialBresFiles(LogSink& out);
