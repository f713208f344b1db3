// Texture containers, laid out as the game stores them: the root block with its index
// groups (radix trees over the entry names), the palette section, the picture sections and
// the string table.  Written from the layout rules, so the 8-bit layout, which the program
// never builds, comes out the same way as the two that its frames hold.
#include "container.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tiles.h"

namespace {

void Put32(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}
void Put16(unsigned char* p, unsigned v) {
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v);
}

const char* const kPictureNames[] = {"b0", "e.0", "e.1", "e.2", "e.3", "e.4", "e.5", "e.6", "e.7",
                                     "m.0", "m.1", "m.2", "m.3", "m.4", "m.5"};

std::vector<unsigned char> PaletteSection(const Palette& pal) {
    std::vector<unsigned char> s(0x60, 0);
    std::memcpy(&s[0], "PLT0", 4);
    Put32(&s[0x04], 0x60);
    Put32(&s[0x08], 3);
    Put32(&s[0x10], 0x40);
    Put32(&s[0x18], pal.format);
    Put16(&s[0x1C], 16);
    for (int i = 0; i < 16; ++i) Put16(&s[0x40 + 2 * i], pal.colours[i]);
    return s;
}

// A picture section without its two container offsets (0x0C and 0x14), which depend on
// where it lands.
std::vector<unsigned char> PictureSection(const Picture& p, bool eightBit) {
    std::vector<unsigned char> pixels;
    if (eightBit) {
        pixels = TileCI8(p);
    } else {
        // Bottom-up 4-bit rows, the form the tile converter takes.
        std::vector<unsigned char> rows(p.width * p.height / 2);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; x += 2)
                rows[((p.height - 1 - y) * p.width + x) / 2] =
                    static_cast<unsigned char>(p.At(x, y) << 4 | p.At(x + 1, y));
        pixels.resize(rows.size());
        TileCI4(pixels.data(), p.width, p.height, rows.data());
    }
    std::vector<unsigned char> s(0x40, 0);
    std::memcpy(&s[0], "TEX0", 4);
    Put32(&s[0x04], static_cast<uint32_t>(0x40 + pixels.size()));
    Put32(&s[0x08], 3);
    Put32(&s[0x10], 0x40);
    Put32(&s[0x18], 1);
    Put16(&s[0x1C], p.width);
    Put16(&s[0x1E], p.height);
    Put32(&s[0x20], eightBit ? 9 : 8);
    Put32(&s[0x24], 1);
    s.insert(s.end(), pixels.begin(), pixels.end());
    return s;
}

// The container-relative offsets of a section at file offset at, named at nameAt.
void PlaceSection(std::vector<unsigned char>& s, uint32_t at, uint32_t nameAt) {
    Put32(&s[0x0C], static_cast<uint32_t>(-static_cast<int32_t>(at)));
    Put32(&s[0x14], nameAt - at);
}

// Bit n of a name: bit n mod 8 of character n div 8, zero past the end.
int NameBit(const std::string& s, int n) {
    size_t c = static_cast<size_t>(n / 8);
    return c < s.size() ? (static_cast<unsigned char>(s[c]) >> (n % 8)) & 1 : 0;
}

struct Entry {
    unsigned id = 0xFFFF, left = 0, right = 0;
    std::string name;
};

// The ids and links of a group whose names are inserted in the given order.
std::vector<Entry> RadixGroup(const std::vector<std::string>& names) {
    std::vector<Entry> e(1);
    for (const std::string& s : names) {
        auto next = [&](unsigned x) { return NameBit(s, static_cast<int>(e[x].id)) ? e[x].right : e[x].left; };
        unsigned p = 0, x = e[0].left;
        while (e[x].id < e[p].id) { p = x; x = next(x); }
        const std::string& near = e[x].name;
        int id = -1;
        for (int n = 8 * static_cast<int>(std::max(s.size(), near.size())) - 1; n >= 0 && id < 0; --n)
            if (NameBit(s, n) != NameBit(near, n)) id = n;
        Entry ne;
        ne.id = static_cast<unsigned>(id);
        ne.name = s;
        p = 0;
        x = e[0].left;
        while (e[x].id < e[p].id && e[x].id > ne.id) { p = x; x = next(x); }
        unsigned self = static_cast<unsigned>(e.size());
        if (NameBit(s, id)) { ne.left = x; ne.right = self; } else { ne.left = self; ne.right = x; }
        if (p == 0) e[0].left = self;
        else if (NameBit(s, static_cast<int>(e[p].id))) e[p].right = self;
        else e[p].left = self;
        e.push_back(ne);
    }
    return e;
}

// A whole container: the root block with its groups, the palette and picture sections,
// the string table, and zeros up to a multiple of 128 bytes.
std::vector<unsigned char> RuleContainer(const Art& art, bool eightBit) {
    const std::vector<std::string> roots = {"Palettes(NW4R)", "Textures(NW4R)"};
    const std::vector<std::string> pals = {"skin"};
    const std::vector<std::string> texs(kPictureNames, kPictureNames + art.pictures.size());
    std::vector<std::vector<unsigned char>> sections;
    sections.push_back(PaletteSection(art.palette));
    for (const Picture& p : art.pictures) sections.push_back(PictureSection(p, eightBit));

    const uint32_t g0 = 0x18, g1 = g0 + 8 + 16 * 3, g2 = g1 + 8 + 16 * 2;
    const uint32_t end = g2 + 8 + 16 * static_cast<uint32_t>(texs.size() + 1);
    uint32_t table = end;
    for (const auto& s : sections) table += static_cast<uint32_t>(s.size());
    // String table: every name once, ascending.
    std::vector<std::string> all = roots;
    all.insert(all.end(), pals.begin(), pals.end());
    all.insert(all.end(), texs.begin(), texs.end());
    std::sort(all.begin(), all.end());
    uint32_t size = table;
    for (const std::string& n : all) size += (4 + static_cast<uint32_t>(n.size()) + 1 + 3) & ~3u;
    size = (size + 127) & ~127u;

    std::vector<unsigned char> c(size, 0);
    std::vector<uint32_t> nameAt(all.size());
    uint32_t at = table;
    for (size_t i = 0; i < all.size(); ++i) {
        Put32(&c[at], static_cast<uint32_t>(all[i].size()));
        std::memcpy(&c[at + 4], all[i].data(), all[i].size());
        nameAt[i] = at + 4;
        at += (4 + static_cast<uint32_t>(all[i].size()) + 1 + 3) & ~3u;
    }
    auto nameOf = [&](const std::string& s) {
        return nameAt[std::find(all.begin(), all.end(), s) - all.begin()];
    };
    std::memcpy(&c[0], "bres", 4);
    Put16(&c[4], 0xFEFF);
    Put32(&c[8], size);
    Put16(&c[0xC], 0x10);
    Put16(&c[0xE], static_cast<unsigned>(sections.size() + 1));
    std::memcpy(&c[0x10], "root", 4);
    Put32(&c[0x14], end - 0x10);
    std::vector<uint32_t> sectionAt;
    at = end;
    for (size_t i = 0; i < sections.size(); ++i) {
        sectionAt.push_back(at);
        PlaceSection(sections[i], at, nameOf(i == 0 ? "skin" : kPictureNames[i - 1]));
        std::memcpy(&c[at], sections[i].data(), sections[i].size());
        at += static_cast<uint32_t>(sections[i].size());
    }
    auto writeGroup = [&](uint32_t g, const std::vector<std::string>& names, const std::vector<uint32_t>& targets) {
        std::vector<Entry> e = RadixGroup(names);
        Put32(&c[g], 8 + 16 * static_cast<uint32_t>(e.size()));
        Put32(&c[g + 4], static_cast<uint32_t>(names.size()));
        for (size_t k = 0; k < e.size(); ++k) {
            unsigned char* p = &c[g + 8 + 16 * k];
            Put16(p, e[k].id);
            Put16(p + 4, e[k].left);
            Put16(p + 6, e[k].right);
            if (k > 0) {
                Put32(p + 8, nameOf(names[k - 1]) - g);
                Put32(p + 12, targets[k - 1] - g);
            }
        }
    };
    writeGroup(g0, roots, {g1, g2});
    writeGroup(g1, pals, {sectionAt[0]});
    writeGroup(g2, texs, std::vector<uint32_t>(sectionAt.begin() + 1, sectionAt.end()));
    return c;
}

}  // namespace

std::vector<unsigned char> TileCI8(const Picture& p) {
    std::vector<unsigned char> out;
    for (int ty = 0; ty < p.height; ty += 4)
        for (int tx = 0; tx < p.width; tx += 8)
            for (int y = ty; y < ty + 4; ++y)
                for (int x = tx; x < tx + 8; ++x) out.push_back(p.At(x, y));
    return out;
}

void PaddingArea(Layout layout, int* offset, int* length) {
    switch (layout) {
    case Layout::Nine: *offset = 0x443C; *length = 0x4480 - 0x443C; break;
    case Layout::Fifteen: *offset = 0x4E4C; *length = 0x4E80 - 0x4E4C; break;
    default: *offset = 0x843C; *length = 0x8480 - 0x843C; break;
    }
}

std::vector<unsigned char> BuildContainer(Layout layout, const Art& art,
                                          const std::vector<unsigned char>& padding) {
    std::vector<unsigned char> c = RuleContainer(art, layout == Layout::EightBit);
    int offset, length;
    PaddingArea(layout, &offset, &length);
    if (c.size() != static_cast<size_t>(offset + length)) {
        std::fprintf(stderr, "datagen: pictures do not fit the layout\n");
        std::exit(1);
    }
    std::memcpy(&c[offset], padding.data(), std::min<size_t>(padding.size(), length));
    return c;
}
