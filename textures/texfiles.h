// File-system steps shared by the texture export, the import and the diagnostics.
#pragma once

#include <cstddef>
#include <cstdio>

#include "util.h"

// Creates the folder; an existing one is fine, and a failure shows up at its first file.
void MakeFolder(const char* path);

// The file's last modification time in whole seconds; false when its status cannot be had.
bool FileTimeSeconds(const char* path, long long* seconds);

// Creates or empties path (binary) and writes the bytes in one piece; the file is closed
// either way, and a failing close is a failed write.
enum WholeFileWrite { FILE_WRITTEN, FILE_NOT_CREATED, FILE_NOT_WRITTEN };
WholeFileWrite WriteWholeFile(const char* path, const unsigned char* data, size_t size);

// WriteWholeFile with its failure as a progress line: on failure writes
// " ERROR: failed to create file '%s'" or " ERROR: failed to write to file '%s'" and
// gives false; the file is closed either way.
bool SaveWholeFile(LogSink& log, const char* path, const unsigned char* data, size_t size);

// Reads the whole of the open file f into a new block (release with std::free; at least
// one byte long, so an empty file has one too).  False when its length cannot be found,
// the block cannot be had or the file cannot be read whole; nothing stays allocated then.
bool ReadWholeFile(FILE* f, unsigned char** data, unsigned int* length);
