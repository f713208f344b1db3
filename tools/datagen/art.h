// Procedural pictures of the standard textures: a body picture in the species' colours,
// eight eye states and six mouth states, with a 16-colour palette.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture of palette indexes 0..15, one byte per pixel, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    Picture(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
    unsigned char& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    unsigned char At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct Palette {
    uint32_t format;           // 1 = RGB565, 2 = RGB5A3
    uint16_t colours[16];      // as stored, big-endian values
    unsigned char rgb[16][3];  // the same colours, for previews
};

struct ArtParams {
    int species;         // 0..32
    int variant;         // prototype index: varies colours and details
    int bodyHeight;      // 256 or 128
    int mouths;          // 0 or 6
    int detail;          // speckles in the fur, 0..1000 per mille
    int extra = 0;       // further single speckles, for fine size steps
    int look = 0;        // another draw of shapes and colours
    bool plain = false;  // no pattern and no mark: the simplest body
};

struct Art {
    Palette palette;
    std::vector<Picture> pictures;  // body, e.0..e.7, then m.0..m.5 when asked for
};

Art MakeArt(const ArtParams& params);
