// make_sample_save OUT [SIZE]: writes the default sample save (4 MiB unless SIZE, in bytes,
// decimal or 0x-hex, is given) to OUT.
#include <cstdio>
#include <cstdlib>

#include "sample_save.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make_sample_save OUT [SIZE]\n");
        return 2;
    }
    sample::SaveSpec spec = sample::DefaultSpec();
    if (argc == 3) {
        char* end = nullptr;
        unsigned long long size = std::strtoull(argv[2], &end, 0);
        if (!end || *end || size > (1ull << 30)) {
            std::fprintf(stderr, "make_sample_save: bad size '%s'\n", argv[2]);
            return 2;
        }
        spec.size = static_cast<std::size_t>(size);
    }
    if (!sample::WriteFile(argv[1], sample::MakeSave(spec))) {
        std::fprintf(stderr, "make_sample_save: cannot write '%s'\n", argv[1]);
        return 1;
    }
    return 0;
}
