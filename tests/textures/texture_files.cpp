/*
 * Supports the texture tests with file-system helpers, byte-order accessors and a builder of
 * texture containers. ScratchDir moves the current directory into a fresh temporary folder for its
 * lifetime, so reads, writes and listings given relative names act inside it. The byte accessors
 * do no bounds checks, so callers keep at + 1 or at + 3 inside the buffer. MakeTextureContainer
 * lets BresLayoutTexture place the sections, then fills the palette and each picture's tiled
 * pixels.
 */
#include "texture_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

#include "bres_layout.h"
#include "byteorder.h"
#include "npc_data.h"
#include "tiles.h"

namespace fs = std::filesystem;

// create_directory with an error code returns false for an existing name and for a failure alike,
// so either leads to another random name, and the 100th miss throws. The old directory is saved
// for the destructor.
ScratchDir::ScratchDir() {
    std::random_device random;
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; path_.empty(); attempt++) {
        if (attempt == 100) throw std::runtime_error("no scratch folder");
        const fs::path p = base / ("tovrel-textures-" + std::to_string(random()));
        std::error_code ec;
        if (fs::create_directory(p, ec)) path_ = p.string();
    }
    previous_ = fs::current_path().string();
    fs::current_path(path_);
}

// The error-code overloads keep the destructor from throwing, and the folder stops being the
// current directory before it is removed.
ScratchDir::~ScratchDir() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
}

// A file that cannot be opened returns false and leaves out unchanged.
bool ReadFile(const std::string& path, Bytes* out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out->clear();
    unsigned char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out->insert(out->end(), buf, buf + n);
    std::fclose(f);
    return true;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

void WriteFile(const std::string& path, const Bytes& data) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    if (!data.empty()) std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

void MakeDir(const std::string& path) {
    std::error_code ec;
    fs::create_directory(path, ec);
}

std::vector<std::string> ListDir(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

unsigned int BE32(const Bytes& b, size_t at) {
    return (unsigned int)b[at] << 24 | (unsigned int)b[at + 1] << 16 | (unsigned int)b[at + 2] << 8 | b[at + 3];
}
unsigned int BE16(const Bytes& b, size_t at) { return (unsigned int)b[at] << 8 | b[at + 1]; }
void SetBE32(Bytes& b, size_t at, unsigned int v) {
    b[at] = (unsigned char)(v >> 24);
    b[at + 1] = (unsigned char)(v >> 16);
    b[at + 2] = (unsigned char)(v >> 8);
    b[at + 3] = (unsigned char)v;
}
void SetBE16(Bytes& b, size_t at, unsigned int v) {
    b[at] = (unsigned char)(v >> 8);
    b[at + 1] = (unsigned char)v;
}
unsigned int LE32(const Bytes& b, size_t at) {
    return (unsigned int)b[at] | (unsigned int)b[at + 1] << 8 | (unsigned int)b[at + 2] << 16 |
           (unsigned int)b[at + 3] << 24;
}

Bytes MakeTextureContainer(int pictures, int bodyHeight, int bitsPerPixel, unsigned int colourFormat,
                           unsigned int seed) {
    Bytes c(0x10000);
    BresLayout l;
    if (!BresLayoutTexture(c.data(), (unsigned int)c.size(), pictures, bodyHeight, bitsPerPixel, colourFormat, &l))
        throw std::runtime_error("layout failed");
    c.resize(l.fileLength);
    // Colours: opaque and translucent ones alike for RGB5A3.
    for (int i = 0; i < 16; i++) {
        // With seed 1, i = 0 gives 0x1357 and i = 1 gives 0x26AE; for any format but 1, colours 0,
        // 3, 6, 9, 12 and 15 also lose bit 15.
        unsigned int v = (0x1357u * (unsigned int)(i + 1) * seed) & 0xFFFF;
        if (colourFormat != 1 && i % 3 == 0) v &= 0x7FFF;
        SetBE16(c, l.sectionAt[0] + 0x40 + 2 * (size_t)i, v);
    }
    for (int p = 0; p < pictures; p++) {
        // Picture 0 is the body, bodyHeight rows tall, and the others are 32 rows; at 64 pixels
        // and two pixels a byte, a 32-row picture takes 1024 bytes.
        const int height = p ? 32 : bodyHeight;
        Bytes rows((size_t)(64 * height / 2));
        // Rows are 32 bytes, so k >> 5 is the row index.
        for (size_t k = 0; k < rows.size(); k++)
            rows[k] = (unsigned char)(((k * 7 + (size_t)p * 13 + seed) & 0xFF) ^ (k >> 5));
        // Pixel data starts 0x40 bytes into each picture's section.
        unsigned char* data = c.data() + l.sectionAt[p + 1] + 0x40;
        if (bitsPerPixel == 4)
            TileCI4(data, 64, height, rows.data());
        else
            TileCI8(data, 64, height, rows.data());
    }
    return c;
}

unsigned int StandardBodyHeight(int p) {
    // Drops the low byte of the first little-endian word: 0x00448010 gives 0x4480, which is 17536.
    const unsigned int size = GetLE32(g_standardTextures[p].data) >> 8;
    return size == 17536 ? 256 : size == 20096 ? 128 : 0;
}
