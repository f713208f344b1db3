// ReadBitmap4 on any file, for the three picture heights: rows and reason stay inside
// their buffers, and every refusal leaves a terminated reason.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bitmap.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ExactCopy file(data, size);
    for (int height : {32, 128, 256}) {
        unsigned char* rows = new unsigned char[(size_t)(32 * height)];
        char* reason = new char[64];
        std::memset(reason, '#', 64);
        if (!ReadBitmap4(file.data(), (int)file.size(), 64, height, 4, rows, reason) && !std::memchr(reason, 0, 64))
            std::abort();
        delete[] reason;
        delete[] rows;
    }
    return 0;
}
