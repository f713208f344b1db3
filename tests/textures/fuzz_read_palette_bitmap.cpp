// ReadPaletteBitmap on any file, into RGB565 and RGB5A3 pieces and into a piece whose
// data offset comes from the input: nothing is written outside the 96-byte piece, and a
// refused file leaves it unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bitmap.h"
#include "fuzz_support.h"
#include "msgbox_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ExactCopy file(data, size);
    const unsigned int offsets[3] = {0x40, 0x40, size ? data[size - 1] : 0x40u};
    for (int k = 0; k < 3; k++) {
        unsigned char* piece = new unsigned char[96];
        for (int i = 0; i < 96; i++)
            piece[i] = (unsigned char)(i * 37 + k);
        std::memcpy(piece, "PLT0", 4);
        piece[0x10] = piece[0x11] = piece[0x12] = 0;
        piece[0x13] = (unsigned char)offsets[k];
        piece[0x18] = piece[0x19] = piece[0x1A] = 0;
        piece[0x1B] = k == 0 ? 1 : 2;
        unsigned char before[96];
        std::memcpy(before, piece, 96);
        if (!ReadPaletteBitmap(piece, file.data(), (int)file.size()) && std::memcmp(before, piece, 96) != 0)
            std::abort();
        delete[] piece;
    }
    msgbox::Reset();
    return 0;
}
