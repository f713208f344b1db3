// BresToBitmaps on any container in all three modes, writing into a scratch folder.
// First byte: bits 0-1 the mode (0 export, 1 verbose, 2 body), bit 2 set: the header's
// file length is made to match, so that mutations reach the walk.  The rest is the
// container.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bres.h"
#include "fuzz_support.h"
#include "msgbox_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    EnterFuzzScratch();
    const int mode = data[0] & 3;
    ExactCopy c(data + 1, size - 1);
    if ((data[0] & 4) && c.size() >= 12) {
        const size_t n = c.size();
        c.data()[8] = (unsigned char)(n >> 24);
        c.data()[9] = (unsigned char)(n >> 16);
        c.data()[10] = (unsigned char)(n >> 8);
        c.data()[11] = (unsigned char)n;
    }
    mkdir("out", 0777);
    FILE* manifest = mode == 0 ? std::fopen("out/files.txt", "w") : nullptr;
    char* error = new char[64];
    std::memset(error, '#', 64);
    const bool ok = BresToBitmaps(mode == 2 ? "out/body.bmp" : "out", c.data(), (unsigned int)c.size(), error, 64,
                                  manifest, mode == 1);
    if (!ok && !std::memchr(error, 0, 64)) std::abort();  // the reason is always terminated
    if (manifest) std::fclose(manifest);
    delete[] error;
    EmptyFuzzScratch();
    msgbox::Reset();
    return 0;
}
