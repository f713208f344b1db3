// Container layout from group and section structure, with the index groups' name trees.
#include "bres_layout.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "byteorder.h"

namespace {

// One name-tree node: id is the name bit it tests (0xFFFF at the reference node), and left and
// right are the node numbers for a clear and a set bit. A link to a node whose id is not below the
// current one is a back link and ends a walk.
struct TreeNode {
    unsigned int id, left, right;
};

// Bit n of a name: bit (n mod 8) of character (n div 8); past the end, 0.
int NameBit(const std::string& s, unsigned int n) {
    // Example: n = 9 reads bit 1 of character 1.
    size_t at = n / 8;
    return at < s.size() ? ((unsigned char)s[at] >> (n % 8)) & 1 : 0;
}

// The highest bit number at which two names differ (0 when they are equal).
unsigned int HighestDifference(const std::string& a, const std::string& b) {
    // Scans downward from the last bit of the longer name, and the shorter name reads as zeros
    // there; "a" (0x61) and "b" (0x62) first differ at bit 1.
    size_t n = std::max(a.size(), b.size()) * 8;
    while (n > 0) {
        --n;
        if (NameBit(a, (unsigned int)n) != NameBit(b, (unsigned int)n)) return (unsigned int)n;
    }
    return 0;
}

// The name tree of one index group: node 0 is the reference entry (empty name), node k
// the k-th entry; the entries are inserted in order.
std::vector<TreeNode> BuildNameTree(const std::vector<std::string>& entryNames) {
    std::vector<std::string> names(1);  // the reference entry's empty name
    names.insert(names.end(), entryNames.begin(), entryNames.end());
    // The reference node's id exceeds every bit number, and its left link starts at itself, so the
    // first entry's walk stops at once and meets the empty name.
    std::vector<TreeNode> t(1, TreeNode{0xFFFF, 0, 0});
    for (unsigned int k = 1; k < names.size(); k++) {
        const std::string& s = names[k];
        unsigned int p = 0, x = t[0].left;
        // First walk: follow links while ids fall, landing on the existing name that agrees with
        // the new one on every bit tested along the path.
        while (t[x].id < t[p].id) {
            p = x;
            x = NameBit(s, t[x].id) ? t[x].right : t[x].left;
        }
        const unsigned int id = HighestDifference(s, names[x]);
        p = 0;
        x = t[0].left;
        // The second walk stops above the first node that tests a bit at or below id, so ids still
        // fall along the path once the new node is put in.
        while (t[x].id < t[p].id && t[x].id > id) {
            p = x;
            x = NameBit(s, t[x].id) ? t[x].right : t[x].left;
        }
        // The new node's link on the side of its own bit points back to itself, and the other link
        // points to x, the node or back link it displaces.
        t.push_back(NameBit(s, id) ? TreeNode{id, x, k} : TreeNode{id, k, x});
        // Only the left link of the reference node is used.
        if (p == 0)
            t[0].left = k;
        else if (NameBit(s, t[p].id))
            t[p].right = k;
        else
            t[p].left = k;
    }
    return t;
}

// An 8-byte group head and 16 bytes per entry, the reference entry included: count 2 gives 8 + 48
// = 56.
unsigned int GroupLength(int count) { return 8 + 16 * (unsigned int)(count + 1); }

// Writes one index group at g: its entries' names, and the offsets of their data.
void WriteGroup(unsigned char* out, unsigned int g, const std::vector<std::string>& names,
                const std::vector<unsigned int>& nameAt, const std::vector<unsigned int>& dataAt) {
    const std::vector<TreeNode> tree = BuildNameTree(names);
    SetBE32(out + g, GroupLength((int)names.size()));
    SetBE32(out + g + 4, (unsigned int)names.size());
    for (size_t k = 0; k < tree.size(); k++) {
        unsigned char* e = out + g + 8 + 16 * k;
        SetBE16(e, tree[k].id);
        SetBE16(e + 2, 0);
        SetBE16(e + 4, tree[k].left);
        SetBE16(e + 6, tree[k].right);
        // Name and data offsets are relative to the group's start; the reference entry keeps both
        // at zero.
        SetBE32(e + 8, k ? nameAt[k - 1] - g : 0);
        SetBE32(e + 12, k ? dataAt[k - 1] - g : 0);
    }
}

}  // namespace

bool BresLayoutContainer(unsigned char* out, unsigned int capacity, const BresGroupSpec* groups, int groupCount,
                         BresLayout* layout) {
    if (groupCount < 0 || groupCount > BRES_LAYOUT_MAX_GROUPS) return false;
    BresLayout l = {};
    std::vector<std::string> all;  // every name of the container
    // Offsets run in 64 bits so the sums below can be compared with 0xFFFFFFFF before they can
    // wrap; the root group starts at 0x18, behind the 16-byte header and the root block's tag and
    // length.
    unsigned long long at = 0x18 + GroupLength(groupCount);
    std::vector<unsigned int> groupAt;
    for (int i = 0; i < groupCount; i++) {
        // Tested before adding, so sectionAt and nameAt never get more than
        // BRES_LAYOUT_MAX_SECTIONS entries.
        if (groups[i].count < 0 || l.sections + groups[i].count > BRES_LAYOUT_MAX_SECTIONS) return false;
        l.sections += groups[i].count;
        groupAt.push_back((unsigned int)at);
        at += GroupLength(groups[i].count);
        all.push_back(groups[i].name);
        for (int j = 0; j < groups[i].count; j++)
            all.push_back(groups[i].sections[j].name);
    }
    l.dataStart = (unsigned int)at;
    l.sectionCount = 1 + (unsigned int)l.sections;
    int s = 0;
    for (int i = 0; i < groupCount; i++) {
        for (int j = 0; j < groups[i].count; j++, s++) {
            l.sectionAt[s] = (unsigned int)at;
            at += groups[i].sections[j].length;
            if (at > 0xFFFFFFFFull) return false;
        }
    }
    l.stringTable = (unsigned int)at;
    std::sort(all.begin(), all.end(),
              [](const std::string& a, const std::string& b) { return std::strcmp(a.c_str(), b.c_str()) < 0; });
    // Sorted by strcmp with repeats removed, so a name shared by several entries is stored once
    // and nameOffset finds one slot for it.
    all.erase(std::unique(all.begin(), all.end()), all.end());
    std::vector<unsigned int> stringAt;
    for (const std::string& name : all) {
        // Each string is a 4-byte length, then the text with its terminator, padded to 4 bytes:
        // "skin" takes 4 + 8 = 12 bytes, and stringAt points past the length.
        stringAt.push_back((unsigned int)at + 4);
        at += 4 + (name.size() + 1 + 3) / 4 * 4;
    }
    at = (at + 127) / 128 * 128;
    // Capacity is the last check, and every write to out comes after it, so a false result leaves
    // out untouched.
    if (at > capacity) return false;
    l.fileLength = (unsigned int)at;
    auto nameOffset = [&](const char* name) {
        return stringAt[(size_t)(std::find(all.begin(), all.end(), std::string(name)) - all.begin())];
    };

    std::memset(out, 0, l.fileLength);
    std::memcpy(out, "bres\xFE\xFF\0\0", 8);
    SetBE32(out + 0x08, l.fileLength);
    SetBE16(out + 0x0C, 0x0010);
    SetBE16(out + 0x0E, l.sectionCount);
    std::memcpy(out + 0x10, "root", 4);
    // The root block's length runs from its tag at 0x10 to the first section.
    SetBE32(out + 0x14, l.dataStart - 0x10);

    std::vector<std::string> rootNames;
    std::vector<unsigned int> rootNameAt;
    for (int i = 0; i < groupCount; i++) {
        rootNames.push_back(groups[i].name);
        rootNameAt.push_back(nameOffset(groups[i].name));
    }
    // The root group's data offsets are the positions of the index groups themselves.
    WriteGroup(out, 0x18, rootNames, rootNameAt, groupAt);
    s = 0;
    for (int i = 0; i < groupCount; i++) {
        std::vector<std::string> names;
        std::vector<unsigned int> nameAt, dataAt;
        for (int j = 0; j < groups[i].count; j++, s++) {
            names.push_back(groups[i].sections[j].name);
            l.nameAt[s] = nameOffset(groups[i].sections[j].name);
            nameAt.push_back(l.nameAt[s]);
            dataAt.push_back(l.sectionAt[s]);
        }
        WriteGroup(out, groupAt[(size_t)i], names, nameAt, dataAt);
    }
    for (size_t k = 0; k < all.size(); k++) {
        SetBE32(out + stringAt[k] - 4, (unsigned int)all[k].size());
        // Only the text is copied; the zero fill supplies the terminator and the padding.
        std::memcpy(out + stringAt[k], all[k].c_str(), all[k].size());
    }
    if (layout) *layout = l;
    return true;
}

bool BresLayoutTexture(unsigned char* out, unsigned int capacity, int pictureCount, int bodyHeight, int bitsPerPixel,
                       unsigned int colourFormat, BresLayout* layout) {
    static const char* const kPictureNames[15] = {"b0",  "e.0", "e.1", "e.2", "e.3", "e.4", "e.5", "e.6",
                                                  "e.7", "m.0", "m.1", "m.2", "m.3", "m.4", "m.5"};
    if ((pictureCount != 9 && pictureCount != 15) || (bitsPerPixel != 4 && bitsPerPixel != 8) || bodyHeight <= 0 ||
        bodyHeight > 1024 || bodyHeight % 8 != 0)
        return false;
    const BresSectionSpec palette[1] = {{"skin", 0x60}};
    BresSectionSpec pictures[15];
    for (int i = 0; i < pictureCount; i++)
        pictures[i] = {kPictureNames[i], 0x40 + 64u * (unsigned int)(i ? 32 : bodyHeight) * bitsPerPixel / 8};
    // The palette group comes first, so section 0 is the PLT0 and picture i is section i + 1.
    const BresGroupSpec groups[2] = {{"Palettes(NW4R)", palette, 1}, {"Textures(NW4R)", pictures, pictureCount}};
    BresLayout l;
    if (!BresLayoutContainer(out, capacity, groups, 2, &l)) return false;

    unsigned char* p = out + l.sectionAt[0];
    std::memcpy(p, "PLT0", 4);
    SetBE32(p + 0x04, 0x60);
    SetBE32(p + 0x08, 3);
    // 0u - offset wraps to the section's distance back to the file start, as a two's-complement
    // negative.
    SetBE32(p + 0x0C, 0u - l.sectionAt[0]);
    SetBE32(p + 0x10, 0x40);
    SetBE32(p + 0x14, l.nameAt[0] - l.sectionAt[0]);
    SetBE32(p + 0x18, colourFormat);
    SetBE16(p + 0x1C, 16);
    for (int i = 0; i < pictureCount; i++) {
        const unsigned int at = l.sectionAt[i + 1];
        unsigned char* t = out + at;
        std::memcpy(t, "TEX0", 4);
        SetBE32(t + 0x04, pictures[i].length);
        SetBE32(t + 0x08, 3);
        SetBE32(t + 0x0C, 0u - at);
        SetBE32(t + 0x10, 0x40);
        SetBE32(t + 0x14, l.nameAt[i + 1] - at);
        SetBE32(t + 0x18, 1);
        SetBE16(t + 0x1C, 64);
        SetBE16(t + 0x1E, (unsigned int)(i ? 32 : bodyHeight));
        SetBE32(t + 0x20, bitsPerPixel == 4 ? 8 : 9);
        SetBE32(t + 0x24, 1);
    }
    if (layout) *layout = l;
    return true;
}

void TileCI8(unsigned char* data, int width, int height, const unsigned char* rows) {
    unsigned char* p = data;
    for (int ty = 0; ty < height; ty += 4)
        for (int tx = 0; tx < width; tx += 8)
            for (int y = ty; y < ty + 4; y++)
                for (int x = tx; x < tx + 8; x += 2) {
                    // Each output byte holds one pixel in its low nibble, so a tile of eight
                    // pixels by four rows takes 32 bytes; this index is computed in int, unlike
                    // RowByte.
                    const unsigned char b = rows[((height - 1 - y) * width + x) / 2];
                    *p++ = (unsigned char)(b >> 4);
                    *p++ = (unsigned char)(b & 0x0F);
                }
}
