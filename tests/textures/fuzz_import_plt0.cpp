// ImportPlt0 on any file: 96 or -1, never a read past the file or a write past the piece.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_support.h"
#include "imexport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ExactCopy file(data, size);
    unsigned char* out = new unsigned char[PLT0_PIECE_SIZE];
    const int r = ImportPlt0(out, file.data(), (int)file.size());
    if (r != -1 && (r != PLT0_PIECE_SIZE || std::memcmp(out, file.data(), PLT0_PIECE_SIZE) != 0)) std::abort();
    delete[] out;
    return 0;
}
