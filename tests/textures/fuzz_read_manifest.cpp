// ReadManifest on any text: names stay inside their reads, at most 20 are taken, and
// every name taken is a terminated copy without a line end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz_support.h"
#include "imexport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ExactCopy text(data, size);
    FILE* f = fmemopen(size ? text.data() : nullptr, size ? size : 1, "r");
    if (!f) return 0;
    if (size == 0) std::fgetc(f);  // an empty file: at its end at once
    ClearManifest();
    ReadManifest(f);
    std::fclose(f);
    if (g_manifest.count < 0 || g_manifest.count > MANIFEST_MAX_ENTRIES) std::abort();
    for (int i = 0; i < g_manifest.count; i++)
        if (std::strlen(g_manifest.files[i]) > 253 || std::strchr(g_manifest.files[i], '\n')) std::abort();
    ClearManifest();
    return 0;
}
