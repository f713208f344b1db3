// Writes the seed inputs of the texture fuzzers into tests/textures/seeds/<fuzzer>/.
// Run by hand after a change of the formats; the seeds are committed.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bitmap.h"
#include "bres_layout.h"
#include "texture_files.h"
#include "tiles.h"

namespace {

std::string g_root;

void Seed(const std::string& fuzzer, const std::string& name, const Bytes& b) {
    mkdir((g_root + "/" + fuzzer).c_str(), 0777);
    WriteFile(g_root + "/" + fuzzer + "/" + name, b);
}

// A small container of the texture shape: palette "skin", an 8 x 8 CI4 body, an 8 x 8
// CI8 picture and a picture of another length (named third); section count 11 as in
// texture files.
Bytes SmallContainer(bool foreignSection, const char* third = "e.1") {
    const BresSectionSpec pal[1] = {{"skin", 0x60}};
    const BresSectionSpec pic[4] = {{"b0", 0x40 + 32}, {"e.0", 0x40 + 64}, {third, 0x40 + 48}, {"x", 0x10}};
    const BresGroupSpec groups[2] = {{"Palettes(NW4R)", pal, 1}, {"Textures(NW4R)", pic, foreignSection ? 4 : 3}};
    Bytes c(0x1000);
    BresLayout l;
    BresLayoutContainer(c.data(), (unsigned int)c.size(), groups, 2, &l);
    c.resize(l.fileLength);
    SetBE16(c, 0x0E, 11);
    const size_t p = l.sectionAt[0];
    std::memcpy(c.data() + p, "PLT0", 4);
    SetBE32(c, p + 4, 0x60);
    SetBE32(c, p + 0x10, 0x40);
    SetBE32(c, p + 0x18, 2);
    for (int i = 0; i < 16; i++)
        SetBE16(c, p + 0x40 + 2 * (size_t)i, 0x1111u * (unsigned int)i ^ 0x8000u * (i & 1));
    const unsigned int lengths[3] = {0x60, 0x80, 0x70};
    for (int t = 0; t < 3; t++) {
        const size_t s = l.sectionAt[t + 1];
        std::memcpy(c.data() + s, "TEX0", 4);
        SetBE32(c, s + 4, lengths[t]);
        SetBE16(c, s + 0x1C, 8);
        SetBE16(c, s + 0x1E, 8);
        for (size_t k = 0x40; k < lengths[t]; k++)
            c[s + k] = (unsigned char)(t == 1 ? k % 16 : k * 7);
    }
    if (foreignSection) {
        std::memcpy(c.data() + l.sectionAt[4], "MDL0", 4);
        SetBE32(c, l.sectionAt[4] + 4, 0x10);
    }
    return c;
}

Bytes Prefixed(unsigned char first, const Bytes& b) {
    Bytes out(1, first);
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s tests/textures/seeds\n", argv[0]);
        return 2;
    }
    mkdir(argv[1], 0777);
    char* absolute = realpath(argv[1], nullptr);  // the seeds are written from a scratch folder
    if (!absolute) return 1;
    g_root = absolute;
    free(absolute);

    Seed("fuzz_lz77_decode", "literal", {0x40, 0x00, 0x10, 0x01, 0x00, 0x00, 0x00, 0x41});
    Seed("fuzz_lz77_decode", "reference", {0x40, 0x00, 0x10, 0x13, 0x00, 0x00, 0x40, 0x41, 0xF0, 0x00});
    Seed("fuzz_lz77_decode", "before-start", {0x40, 0x00, 0x10, 0x08, 0x00, 0x00, 0x80, 0x10, 0x00, 0x00, 0x41});
    Seed("fuzz_lz77_decode", "overflow", {0x04, 0x00, 0x10, 0x08, 0x00, 0x00, 0x00, 1, 2, 3, 4, 5, 6, 7, 8});

    const Bytes small = SmallContainer(false), foreign = SmallContainer(true);
    for (unsigned char mode = 0; mode < 3; mode++) {
        Seed("fuzz_bres_walk", "small-" + std::to_string(mode), Prefixed((unsigned char)(mode | 4), small));
        Seed("fuzz_bres_walk", "foreign-" + std::to_string(mode), Prefixed(mode, foreign));
    }
    // Names refused in export and verbose modes: a device, and pieces sharing a file.
    Seed("fuzz_bres_walk", "device-0", Prefixed(4, SmallContainer(false, "COM\xB9")));
    Seed("fuzz_bres_walk", "palette-picture-1", Prefixed(5, SmallContainer(false, "Palette")));
    Seed("fuzz_bres_walk", "same-file-0", Prefixed(4, SmallContainer(false, "E.0")));

    const Bytes c = MakeTextureContainer(9, 256, 4, 2, 1);
    LoadPalette(c.data() + 0x120, 0x60);
    ScratchDir dir;
    Bytes rows(64 * 32 / 2);
    for (size_t i = 0; i < rows.size(); i++)
        rows[i] = (unsigned char)(i * 13);
    WriteBitmap4("e.bmp", 64, 32, BITMAP_EXTRA_ROWS, 4, rows.data());
    Bytes bmp;
    ReadFile("e.bmp", &bmp);
    Seed("fuzz_read_bitmap4", "picture-64x32", bmp);
    Seed("fuzz_read_bitmap4", "short", Bytes(bmp.begin(), bmp.begin() + 54));

    FILE* f = std::fopen("PALETTE.bmp", "wb");
    WritePaletteBitmap(f);
    std::fclose(f);
    Bytes pal;
    ReadFile("PALETTE.bmp", &pal);
    Seed("fuzz_read_palette_bitmap", "palette", pal);
    Seed("fuzz_read_palette_bitmap", "header-only", Bytes(pal.begin(), pal.begin() + 54));

    const std::string manifest =
        "; Manifest for NPC textures\n; Also used for change detection\n"
        "; Do not edit or 'touch' this file\nPLT0:skin.plt0\nPALETTE:PALETTE.bmp\n"
        "TEX0:b0.bmp\nTEX0:e.0.bmp\n; note\nTEX0:e.1.bmp\n";
    Seed("fuzz_read_manifest", "exported", Bytes(manifest.begin(), manifest.end()));
    const std::string odd = "K: a:b \n:\n;" + std::string(300, 'c') + "\nlast:x";
    Seed("fuzz_read_manifest", "odd", Bytes(odd.begin(), odd.end()));

    Seed("fuzz_import_plt0", "palette", Bytes(c.begin() + 0x120, c.begin() + 0x180));

    // First byte: the body flag; then the file.
    Seed("fuzz_import_tex0_bitmap", "picture-64x32", Prefixed(0, bmp));
    Bytes body(64 * 128 / 2);
    for (size_t i = 0; i < body.size(); i++)
        body[i] = (unsigned char)(i * 5);
    WriteBitmap4("b0.bmp", 64, 128, BITMAP_EXTRA_ROWS, 4, body.data());
    Bytes b0;
    ReadFile("b0.bmp", &b0);
    Seed("fuzz_import_tex0_bitmap", "body-64x128", Prefixed(1, b0));
    Seed("fuzz_import_tex0_bitmap", "body-short", Prefixed(1, Bytes(b0.begin(), b0.begin() + 24)));
    return 0;
}
