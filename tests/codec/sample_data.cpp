/*
 * Builds deterministic test inputs: each generator seeds its own xorshift Rng, so a given size and
 * seed give the same bytes on every run. Text strings words and punctuation together.
 * TextureContainer writes a big-endian header and palette, then sections whose tiled 4-bit
 * pictures come from AppendPicture drawing on the same Rng. Both build past the size and then
 * resize to it.
 */
#include "sample_data.h"

#include <stdlib.h>

namespace {

struct Rng {
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // n must not be 0, and the modulo leans slightly toward low values unless n divides 2^32.
    uint32_t Below(uint32_t n) { return Next() % n; }
};

void PutBE32(Bytes& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(uint8_t(v >> s));
}

void PutText(Bytes& b, const char* text) {
    while (*text)
        b.push_back(uint8_t(*text++));
}

// One picture of width x height pixels as CI4 tiles of 8x8 pixels.
void AppendPicture(Bytes& out, unsigned width, unsigned height, Rng& rng) {
    // The shape comes from the shared Rng, and pixels in the detail rectangle draw from it too, so
    // each picture shifts every later one.
    const unsigned background = rng.Below(16);
    const unsigned shapeColour = rng.Below(16);
    const unsigned cx = rng.Below(width), cy = rng.Below(height);
    const unsigned radius = 8 + rng.Below(width / 2);
    const unsigned detailX = rng.Below(width), detailY = rng.Below(height);
    const unsigned detailW = 4 + rng.Below(20), detailH = 4 + rng.Below(12);
    auto pixel = [&](unsigned x, unsigned y) -> unsigned {
        const int dx = int(x) - int(cx), dy = int(y) - int(cy);
        const unsigned dist2 = unsigned(dx * dx + dy * dy);
        if (x >= detailX && x < detailX + detailW && y >= detailY && y < detailY + detailH)
            return (shapeColour + rng.Below(4)) & 15;        // noisy detail
        if (dist2 > radius * radius) return background;      // flat area
        // Example with radius 10: dist2 up to 100 lies inside the circle, and dist2 from 81 to 100
        // is the outline, a ring about one pixel wide.
        if (dist2 + 2 * radius > radius * radius) return 0;  // outline
        // shading: bands of two colours dithered in a 2x2 pattern
        const unsigned band = (dist2 * 3) / (radius * radius + 1);
        return (shapeColour + band + ((x ^ y) & 1) * (band & 1)) & 15;
    };
    for (unsigned ty = 0; ty < height; ty += 8)
        for (unsigned tx = 0; tx < width; tx += 8)
            for (unsigned y = ty; y < ty + 8; ++y)
                for (unsigned x = tx; x < tx + 8; x += 2)
                    out.push_back(uint8_t(pixel(x, y) << 4 | pixel(x + 1, y)));
}

}  // namespace

Bytes Hex(const std::string& text) {
    Bytes out;
    const char* p = text.c_str();
    // strtoul skips leading whitespace. The loop ends at the first text that is not a hex number,
    // and a value above FF keeps only its low byte.
    while (*p) {
        char* end = nullptr;
        const unsigned long v = strtoul(p, &end, 16);
        if (end == p) break;
        out.push_back(uint8_t(v));
        p = end;
    }
    return out;
}

Bytes RandomBytes(size_t n, unsigned alphabet, uint32_t seed) {
    Rng rng(seed);
    Bytes out(n);
    for (auto& b : out)
        b = uint8_t(rng.Below(alphabet));
    return out;
}

Bytes Periodic(size_t n, size_t period, uint32_t seed) {
    const Bytes pattern = RandomBytes(period, 256, seed);
    Bytes out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = pattern[i % period];
    return out;
}

Bytes Text(size_t n, uint32_t seed) {
    static const char* const kWords[] = {
        "the",    "town",  "neighbour", "house",   "garden",  "river",  "bridge", "market", "of",    "and",
        "a",      "to",    "in",        "morning", "evening", "she",    "he",     "walks",  "sings", "plants",
        "apples", "fish",  "letters",   "window",  "quiet",   "bright", "old",    "new",    "with",  "under",
        "over",   "light", "rain",      "paints",  "kitchen", "road",   "hill",   "forest", "stone", "visits"};
    const uint32_t count = sizeof kWords / sizeof kWords[0];
    Rng rng(seed);
    Bytes out;
    // The last word overshoots n by at most 11 bytes ("neighbour" plus two punctuation bytes), so
    // 16 spare bytes avoid regrowing before the cut.
    out.reserve(n + 16);
    bool capital = true;
    while (out.size() < n) {
        const char* w = kWords[rng.Below(count)];
        out.push_back(uint8_t(capital ? *w - 'a' + 'A' : *w));
        PutText(out, w + 1);
        capital = false;
        // Of the 24 values, 1 ends a sentence with a line break, 2 end one with a space, 2 add a
        // comma, and the other 19 add a space.
        const uint32_t r = rng.Below(24);
        if (r == 0) {
            PutText(out, ".\n");
            capital = true;
        } else if (r < 3) {
            PutText(out, ". ");
            capital = true;
        } else if (r < 5) {
            PutText(out, ", ");
        } else {
            out.push_back(' ');
        }
    }
    out.resize(n);
    return out;
}

Bytes TextureContainer(size_t size, uint32_t seed) {
    Rng rng(seed);
    Bytes out;
    PutText(out, "bres");
    out.insert(out.end(), {0xFE, 0xFF, 0x00, 0x00});
    PutBE32(out, uint32_t(size));
    PutBE32(out, 0x00100002);
    PutText(out, "root");
    PutBE32(out, 0x00000040);
    while (out.size() < 0x40)
        out.push_back(0);
    // The 24 header bytes are padded to 0x40. The palette section's name, length word and 16
    // two-byte colours then end at 0x68.
    PutText(out, "PLT0");
    PutBE32(out, 0x40);
    for (int i = 0; i < 16; ++i) {
        const uint16_t colour = uint16_t(0x8000 | rng.Below(0x8000));
        out.push_back(uint8_t(colour >> 8));
        out.push_back(uint8_t(colour));
    }
    // Each section is a 20-byte head padded to a 32-byte boundary, then a 64-pixel-wide picture of
    // 1024 or 2048 bytes, which keeps the next head aligned.
    while (out.size() < size) {
        PutText(out, "TEX0");
        PutBE32(out, 0x840);
        PutBE32(out, 0x00000003);
        out.insert(out.end(), {0x00, 0x40, 0x00, 0x40, 0x00, 0x00, 0x00, 0x08});
        while (out.size() % 0x20)
            out.push_back(0);
        const unsigned height = (rng.Below(2) ? 64 : 32);
        AppendPicture(out, 64, height, rng);
    }
    out.resize(size);
    return out;
}
