// Folders, file times and whole-file writes through the C runtime of either platform.
#include "texfiles.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <direct.h>
#endif

void MakeFolder(const char* path) {
#ifdef _WIN32
    // The result is not checked on either platform; on POSIX the 0777 mode is further narrowed by
    // the process umask.
    _mkdir(path);
#else
    mkdir(path, 0777);
#endif
}

bool FileTimeSeconds(const char* path, long long* seconds) {
#ifdef _WIN32
    // On Windows the 64-bit stat form keeps st_mtime wide enough for times past 2038 before the
    // cast to long long.
    struct _stat64 st;
    if (_stat64(path, &st) != 0) return false;
#else
    struct stat st;
    if (stat(path, &st) != 0) return false;
#endif
    *seconds = (long long)st.st_mtime;
    return true;
}

WholeFileWrite WriteWholeFile(const char* path, const unsigned char* data, size_t size) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return FILE_NOT_CREATED;
    const bool written = std::fwrite(data, 1, size, f) == size;
    // fclose is evaluated before written is tested, so the file is closed even after a short
    // fwrite, and either failure gives FILE_NOT_WRITTEN.
    return std::fclose(f) == 0 && written ? FILE_WRITTEN : FILE_NOT_WRITTEN;
}

bool SaveWholeFile(LogSink& log, const char* path, const unsigned char* data, size_t size) {
    switch (WriteWholeFile(path, data, size)) {
        case FILE_WRITTEN:
            return true;
        case FILE_NOT_CREATED:
            SinkPrintfStr(log, " ERROR: failed to create file '%s'", path);
            return false;
        case FILE_NOT_WRITTEN:
            break;
    }
    SinkPrintfStr(log, " ERROR: failed to write to file '%s'", path);
    return false;
}

bool ReadWholeFile(FILE* f, unsigned char** data, unsigned int* length) {
    if (std::fseek(f, 0, SEEK_END) != 0) return false;
    const long size = std::ftell(f);
    // A negative ftell is its failure result; the upper limit keeps the size within a non-negative
    // int, so the cast to unsigned int below cannot truncate.
    if (size < 0 || size > 0x7FFFFFFF || std::fseek(f, 0, SEEK_SET) != 0) return false;
    // A one-byte block for an empty file means that a null from malloc can only be a failure.
    unsigned char* block = static_cast<unsigned char*>(std::malloc(size > 0 ? (size_t)size : 1));
    if (!block) return false;
    if (std::fread(block, 1, (size_t)size, f) != (size_t)size) {
        std::free(block);
        return false;
    }
    *data = block;
    *length = (unsigned int)size;
    return true;
}
