// LZ77Decode on any stream, with a capacity taken from the first two bytes: the result is
// the header's size or -1, and nothing is read or written outside the two buffers.
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "lz77.h"
#include "msgbox_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int dstMax = (data[0] | data[1] << 8) % 40000;
    ExactCopy src(data + 2, size - 2);
    unsigned char* out = new unsigned char[(size_t)dstMax + 1];
    const int r = LZ77Decode(out, dstMax, src.data(), (int)src.size());
    if (r == 0 || r < -1 || r > dstMax) std::abort();
    if (r > 0 && src.size() >= 4) {
        const int declared = src.data()[1] | src.data()[2] << 8 | src.data()[3] << 16;
        if (declared != r) std::abort();
    }
    for (int i = r > 0 ? r : 0; i < dstMax && r > 0; i++)
        if (out[i] != 0xFF) std::abort();  // the rest of the capacity keeps the fill
    delete[] out;
    msgbox::Reset();
    return 0;
}
