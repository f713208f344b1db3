// ImportTex0Bitmap on any file, as body and as another picture (first input byte): the
// piece stays inside its largest size, a refusal leaves a terminated reason, and an
// accepted file gives one of the three piece lengths.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_support.h"
#include "imexport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool body = data[0] & 1;
    ExactCopy file(data + 1, size - 1);
    unsigned char* piece = new unsigned char[8256];
    char* reason = new char[128];
    std::memset(reason, '#', 128);
    const int r = ImportTex0Bitmap(piece, file.data(), (int)file.size(), body, reason);
    if (r == -1 && !std::memchr(reason, 0, 128)) std::abort();
    if (r != -1 && r != 1088 && r != 4160 && r != 8256) std::abort();
    if (r != -1 && !body && r != 1088) std::abort();
    delete[] reason;
    delete[] piece;
    return 0;
}
