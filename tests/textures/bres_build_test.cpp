// The built-in frames against the layout rules and their field tables, the builder's
// bounds, and the layout of the 8-bit container.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bres.h"
#include "bres_layout.h"
#include "texture_files.h"

namespace {

// Copies the frame's headLength head bytes into a Bytes, so gtest can compare whole vectors and
// print where they differ.
Bytes FrameHead(const BresFrame& f) { return Bytes(f.head, f.head + f.headLength); }
// The string-table counterpart of FrameHead: stringsLength bytes from the frame's strings pointer.
Bytes FrameStrings(const BresFrame& f) { return Bytes(f.strings, f.strings + f.stringsLength); }

// Pairs a built-in frame with the picture count and body height whose laid-out container it must
// reproduce.
struct FrameCase {
    const BresFrame* frame;
    int pictures, bodyHeight;
};

class FrameLayoutTest : public ::testing::TestWithParam<FrameCase> {};

// The frames are what the name-tree rule and the layout give for their layouts.
TEST_P(FrameLayoutTest, FrameEqualsTheLaidOutContainer) {
    // The 0xCC fill shows up in the byte comparisons below if the layout leaves any head or
    // string-table byte unwritten.
    const FrameCase& c = GetParam();
    Bytes out(0x10000, 0xCC);
    BresLayout l;
    // ASSERT rather than EXPECT, because the layout fields read below are only meaningful after a
    // successful layout.
    ASSERT_TRUE(BresLayoutTexture(out.data(), (unsigned int)out.size(), c.pictures, c.bodyHeight, 4, 2, &l));
    EXPECT_EQ(c.frame->fileLength, l.fileLength);
    EXPECT_EQ(c.frame->limit, l.stringTable);
    EXPECT_EQ(c.frame->headLength, l.dataStart);
    // The string table runs from the frame's limit to the end of the file, so nothing follows it.
    EXPECT_EQ(c.frame->limit + c.frame->stringsLength, c.frame->fileLength);
    EXPECT_EQ(c.pictures, c.frame->textureCount);
    // The head covers every byte before the data area, and the strings every byte from the string
    // table to the file's end. Between them the two frames pin down everything in the file except
    // the section data.
    EXPECT_EQ(FrameHead(*c.frame), Bytes(out.begin(), out.begin() + l.dataStart));
    EXPECT_EQ(FrameStrings(*c.frame), Bytes(out.begin() + l.stringTable, out.begin() + l.fileLength));
}

// The 9-picture frame goes with a 256-row body and the 15-picture frame with a 128-row body.
INSTANTIATE_TEST_SUITE_P(Frames, FrameLayoutTest,
                         ::testing::Values(FrameCase{&g_bresTemplate9, 9, 256}, FrameCase{&g_bresTemplate15, 15, 128}));

// ----- field by field -----

struct EntryRow {
    // The expected fields of one 16-byte index-group entry. Name and data offsets count from the
    // group's start, as the lookups of StringTableMatchesTheTable show (0x18 + nameOffset).
    const char* name;
    unsigned int id, left, right, nameOffset, dataOffset;
};

void ExpectEntry(const Bytes& head, unsigned int group, int index, const EntryRow& want) {
    // Entry index 0 is the group's reference entry, just after the group's 8-byte length and
    // count. Entry 1 of the textures group at 0x78 therefore lies at 0x78 + 8 + 16 = 0x90, the
    // "b0" entry.
    const size_t e = group + 8 + 16 * (size_t)index;
    // Puts the entry's name into every failure message below.
    SCOPED_TRACE(std::string("entry ") + want.name);
    EXPECT_EQ(want.id, BE16(head, e));
    // The half-word after the id is expected to be zero in every entry.
    EXPECT_EQ(0u, BE16(head, e + 2));
    EXPECT_EQ(want.left, BE16(head, e + 4));
    EXPECT_EQ(want.right, BE16(head, e + 6));
    EXPECT_EQ(want.nameOffset, BE32(head, e + 8));
    EXPECT_EQ(want.dataOffset, BE32(head, e + 12));
}

// The expected head fields and string rows of one frame. strings has room for 15 pictures plus
// three other names. kFrame9 fills only 12 rows and leaves the rest zero, which the loops never
// read because they stop at textures + 3.
struct FrameTable {
    const BresFrame* frame;
    unsigned int fileLength, sections, rootLength, texturesGroupLength, textures;
    EntryRow root[2];
    EntryRow skin;
    EntryRow pictures[15];
    struct StringRow {
        unsigned int at, length;
        const char* name;
    } strings[18];
};

// The textures group length 0xA8 is 8 + 16 × (9 + 1). Offsets add up from the group start: "b0"
// names 0x78 + 0x4374 = 0x43EC, the text just after its length word at 0x43E8, and its data sits
// at 0x78 + 0x108 = 0x180, right behind the 0x60-byte palette at 0x120. e.0 follows the
// 0x2040-byte body at 0x21C0, and each later picture lies 0x440 further on.
const FrameTable kFrame9 = {
    &g_bresTemplate9,
    0x4480,
    11,
    0x110,
    0xA8,
    9,
    {{"Palettes(NW4R)", 0x6D, 0, 2, 0x43AC, 0x38}, {"Textures(NW4R)", 0x2A, 2, 1, 0x43C0, 0x60}},
    {"skin", 0x1E, 0, 1, 0x43E4, 0xD0},
    {{"b0", 0x0D, 0, 1, 0x4374, 0x0108},
     {"e.0", 0x15, 1, 6, 0x437C, 0x2148},
     {"e.1", 0x10, 2, 3, 0x4384, 0x2588},
     {"e.2", 0x11, 3, 5, 0x438C, 0x29C8},
     {"e.3", 0x10, 4, 5, 0x4394, 0x2E08},
     {"e.4", 0x12, 4, 8, 0x439C, 0x3248},
     {"e.5", 0x10, 6, 7, 0x43A4, 0x3688},
     {"e.6", 0x11, 7, 9, 0x43AC, 0x3AC8},
     {"e.7", 0x10, 8, 9, 0x43B4, 0x3F08}},
    {{0x43C0, 14, "Palettes(NW4R)"},
     {0x43D4, 14, "Textures(NW4R)"},
     {0x43E8, 2, "b0"},
     {0x43F0, 3, "e.0"},
     {0x43F8, 3, "e.1"},
     {0x4400, 3, "e.2"},
     {0x4408, 3, "e.3"},
     {0x4410, 3, "e.4"},
     {0x4418, 3, "e.5"},
     {0x4420, 3, "e.6"},
     {0x4428, 3, "e.7"},
     {0x4430, 4, "skin"}},
};

// The textures group length is 8 + 16 × 16 = 0x108, so the head ends at 0x180. The 128-row body
// section is 0x1040 bytes, putting e.0 at 0x78 + 0x11A8 = 0x1220 = 0x180 + 0x60 + 0x1040.
const FrameTable kFrame15 = {
    &g_bresTemplate15,
    0x4E80,
    17,
    0x170,
    0x108,
    15,
    {{"Palettes(NW4R)", 0x6D, 0, 2, 0x4D8C, 0x38}, {"Textures(NW4R)", 0x2A, 2, 1, 0x4DA0, 0x60}},
    {"skin", 0x1E, 0, 1, 0x4DF4, 0x130},
    {{"b0", 0x0D, 0, 1, 0x4D54, 0x0168},
     {"e.0", 0x15, 1, 6, 0x4D5C, 0x11A8},
     {"e.1", 0x10, 10, 11, 0x4D64, 0x15E8},
     {"e.2", 0x11, 3, 5, 0x4D6C, 0x1A28},
     {"e.3", 0x10, 12, 13, 0x4D74, 0x1E68},
     {"e.4", 0x12, 4, 8, 0x4D7C, 0x22A8},
     {"e.5", 0x10, 14, 15, 0x4D84, 0x26E8},
     {"e.6", 0x11, 7, 9, 0x4D8C, 0x2B28},
     {"e.7", 0x10, 8, 9, 0x4D94, 0x2F68},
     {"m.0", 0x03, 2, 10, 0x4D9C, 0x33A8},
     {"m.1", 0x03, 3, 11, 0x4DA4, 0x37E8},
     {"m.2", 0x03, 4, 12, 0x4DAC, 0x3C28},
     {"m.3", 0x03, 5, 13, 0x4DB4, 0x4068},
     {"m.4", 0x03, 6, 14, 0x4DBC, 0x44A8},
     {"m.5", 0x03, 7, 15, 0x4DC4, 0x48E8}},
    {{0x4DA0, 14, "Palettes(NW4R)"},
     {0x4DB4, 14, "Textures(NW4R)"},
     {0x4DC8, 2, "b0"},
     {0x4DD0, 3, "e.0"},
     {0x4DD8, 3, "e.1"},
     {0x4DE0, 3, "e.2"},
     {0x4DE8, 3, "e.3"},
     {0x4DF0, 3, "e.4"},
     {0x4DF8, 3, "e.5"},
     {0x4E00, 3, "e.6"},
     {0x4E08, 3, "e.7"},
     {0x4E10, 3, "m.0"},
     {0x4E18, 3, "m.1"},
     {0x4E20, 3, "m.2"},
     {0x4E28, 3, "m.3"},
     {0x4E30, 3, "m.4"},
     {0x4E38, 3, "m.5"},
     {0x4E40, 4, "skin"}},
};

class FrameFieldTest : public ::testing::TestWithParam<const FrameTable*> {};

TEST_P(FrameFieldTest, HeadFieldsMatchTheTable) {
    const FrameTable& t = *GetParam();
    const Bytes h = FrameHead(*t.frame);
    // The file opens with "bres", the bytes FE FF and two zero bytes.
    EXPECT_EQ(0, std::memcmp(h.data(), "bres\xFE\xFF\0\0", 8));
    EXPECT_EQ(t.fileLength, BE32(h, 0x08));
    EXPECT_EQ(0x10u, BE16(h, 0x0C));
    // The section count equals the picture count plus 2 in both tables (11 and 17).
    EXPECT_EQ(t.sections, BE16(h, 0x0E));
    EXPECT_EQ(0, std::memcmp(h.data() + 0x10, "root", 4));
    EXPECT_EQ(t.rootLength, BE32(h, 0x14));
    // Root group at 0x18, palettes group at 0x50, textures group at 0x78.
    const struct {
        unsigned int at, length, count, top;
    } groups[3] = {{0x18, 0x38, 2, 1}, {0x50, 0x28, 1, 1}, {0x78, t.texturesGroupLength, t.textures, 2}};
    for (const auto& g : groups) {
        EXPECT_EQ(g.length, BE32(h, g.at));
        EXPECT_EQ(g.count, BE32(h, g.at + 4));
        ExpectEntry(h, g.at, 0, EntryRow{"reference", 0xFFFF, g.top, 0, 0, 0});
    }
    ExpectEntry(h, 0x18, 1, t.root[0]);
    ExpectEntry(h, 0x18, 2, t.root[1]);
    ExpectEntry(h, 0x50, 1, t.skin);
    for (unsigned int i = 0; i < t.textures; i++)
        ExpectEntry(h, 0x78, (int)i + 1, t.pictures[i]);
    // The head ends exactly where the textures group ends, so the first section follows the group
    // with no gap.
    EXPECT_EQ(0x78 + t.texturesGroupLength, t.frame->headLength);
}

TEST_P(FrameFieldTest, StringTableMatchesTheTable) {
    const FrameTable& t = *GetParam();
    const Bytes s = FrameStrings(*t.frame);
    // Row offsets are file offsets, so the frame's limit is subtracted to index the string bytes
    // alone.
    const unsigned int base = t.frame->limit;
    size_t end = 0;
    for (unsigned int i = 0; i < t.textures + 3; i++) {
        const auto& row = t.strings[i];
        const size_t at = row.at - base;
        EXPECT_EQ(row.length, BE32(s, at)) << row.name;
        // Building a std::string from the text stops at the first NUL, so this also checks that
        // the name is terminated right after its length.
        EXPECT_EQ(std::string(row.name), std::string((const char*)s.data() + at + 4)) << row.name;
        // Each name takes its 4-byte length plus the text and at least one NUL, rounded to a
        // multiple of 4. "Palettes(NW4R)" takes 4 + 16 = 0x14 bytes (0x43C0 to 0x43D4), "b0" takes
        // 8, and "skin" ends at 0x4430 + 12.
        end = at + 4 + (row.length + 4) / 4 * 4;
    }
    // Everything after the last row, "skin", must be zero padding up to the file's length.
    for (size_t i = end; i < s.size(); i++)
        ASSERT_EQ(0, s[i]) << "padding at " << i;
    // Every name offset of the head points at its name in the string table.
    Bytes whole(t.frame->fileLength, 0);
    std::memcpy(whole.data(), t.frame->head, t.frame->headLength);
    std::memcpy(whole.data() + base, t.frame->strings, t.frame->stringsLength);
    for (int i = 0; i < 2; i++)
        EXPECT_STREQ(t.root[i].name, (const char*)whole.data() + 0x18 + t.root[i].nameOffset);
    EXPECT_STREQ("skin", (const char*)whole.data() + 0x50 + t.skin.nameOffset);
    for (unsigned int i = 0; i < t.textures; i++)
        EXPECT_STREQ(t.pictures[i].name, (const char*)whole.data() + 0x78 + t.pictures[i].nameOffset);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameFieldTest, ::testing::Values(&kFrame9, &kFrame15));

TEST(BresLayoutTexture, EightBitContainer) {
    // The 8-bit layout fills MAX_BRES_SIZE exactly, as the fileLength check shows.
    Bytes out(MAX_BRES_SIZE);
    BresLayout l;
    ASSERT_TRUE(BresLayoutTexture(out.data(), (unsigned int)out.size(), 9, 256, 8, 2, &l));
    EXPECT_EQ((unsigned int)MAX_BRES_SIZE, l.fileLength);
    EXPECT_EQ(11u, BE16(out, 0x0E));
    // Only section lengths grow with the depth. The head keeps the size of the 4-bit frame, and
    // the string table moves from 0x43C0 to 0x83C0.
    EXPECT_EQ(0x120u, l.dataStart);
    EXPECT_EQ(0x83C0u, l.stringTable);
    EXPECT_EQ(0x8434u, l.nameAt[0]);
    EXPECT_STREQ("skin", (const char*)out.data() + 0x8434);
    // The PLT0 name offset counts from its section at 0x120: 0x120 + 0x8314 = 0x8434, the "skin"
    // text.
    EXPECT_EQ(0x8314u, BE32(out, 0x120 + 0x14)) << "PLT0 name offset";
    // The body section is 0x40 header bytes plus 64 × 256 one-byte pixels, 0x4040. Each 64 × 32
    // picture below takes 0x40 + 0x800 = 0x840.
    EXPECT_EQ(0x4040u, BE32(out, l.sectionAt[1] + 4));
    EXPECT_EQ(9u, BE32(out, l.sectionAt[1] + 0x20)) << "CI8";
    for (int i = 2; i <= 9; i++)
        EXPECT_EQ(0x840u, BE32(out, l.sectionAt[i] + 4));
    // The same structure as the 9-picture frame but for the offsets that follow from the
    // larger sections.
    EXPECT_EQ(FrameHead(g_bresTemplate9).size(), (size_t)l.dataStart);
    // The string table holds only lengths and names, no offsets, so it is byte for byte the
    // 9-picture frame's.
    EXPECT_EQ(FrameStrings(g_bresTemplate9), Bytes(out.begin() + l.stringTable, out.end()));
}

TEST(BresLayoutTexture, SectionHeaders) {
    // The buffer is exactly BRES_SIZE_9, so the 9-picture 4-bit layout fills it with nothing to
    // spare.
    Bytes c(BRES_SIZE_9);
    BresLayout l;
    ASSERT_TRUE(BresLayoutTexture(c.data(), (unsigned int)c.size(), 9, 256, 4, 1, &l));
    EXPECT_EQ(0, std::memcmp(c.data() + 0x120, "PLT0", 4));
    EXPECT_EQ(0x60u, BE32(c, 0x124));
    EXPECT_EQ(3u, BE32(c, 0x128));
    // The section stores the offset back to the file start, relative to itself, so it wraps to 0 −
    // 0x120 in 32 bits.
    EXPECT_EQ(0u - 0x120u, BE32(c, 0x12C));
    EXPECT_EQ(0x40u, BE32(c, 0x130));
    // The name offset is relative to the section. 0x4434 is the "skin" text, 4 bytes after its
    // length at 0x4430.
    EXPECT_EQ(0x4434u - 0x120u, BE32(c, 0x134));
    EXPECT_EQ(1u, BE32(c, 0x138));
    EXPECT_EQ(16u, BE16(c, 0x13C));
    // e.0 follows the palette (0x120, 0x60 bytes) and the 0x2040-byte body: 0x180 + 0x2040 =
    // 0x21C0.
    const unsigned int e0 = 0x21C0;
    EXPECT_EQ(e0, l.sectionAt[2]);
    EXPECT_EQ(0, std::memcmp(c.data() + e0, "TEX0", 4));
    // 0x40 header bytes plus 64 × 32 pixels at 4 bits: 0x40 + 0x400.
    EXPECT_EQ(0x440u, BE32(c, e0 + 4));
    EXPECT_EQ(0u - e0, BE32(c, e0 + 0x0C));
    EXPECT_EQ(0x43F4u - e0, BE32(c, e0 + 0x14));
    EXPECT_EQ(64u, BE16(c, e0 + 0x1C));
    EXPECT_EQ(32u, BE16(c, e0 + 0x1E));
    // The 4-bit picture carries 8 in this field, where the 8-bit layout wrote 9.
    EXPECT_EQ(8u, BE32(c, e0 + 0x20));
}

TEST(BresLayoutTexture, RefusesWhatDoesNotFit) {
    Bytes c(BRES_SIZE_9 - 1, 0xCC);
    EXPECT_FALSE(BresLayoutTexture(c.data(), (unsigned int)c.size(), 9, 256, 4, 2, nullptr));
    EXPECT_EQ(Bytes(c.size(), 0xCC), c);
    Bytes big(0x10000);
    // Refused in turn: 10 pictures, a 100-row body, and a depth of 2.
    EXPECT_FALSE(BresLayoutTexture(big.data(), (unsigned int)big.size(), 10, 256, 4, 2, nullptr));
    EXPECT_FALSE(BresLayoutTexture(big.data(), (unsigned int)big.size(), 9, 100, 4, 2, nullptr));
    EXPECT_FALSE(BresLayoutTexture(big.data(), (unsigned int)big.size(), 9, 256, 2, 2, nullptr));
}

// ----- the builder -----

// The sections of a container in container order.
std::vector<Bytes> Sections(const Bytes& c, int pictures, int bodyHeight) {
    // Collects the palette section and then each picture section, walking by each section's own
    // length word at +4. The first section sits at 0x120 in the 9-picture layout and at 0x180 in
    // the 15-picture one.
    std::vector<Bytes> s;
    size_t at = pictures == 9 ? 0x120 : 0x180;
    for (int i = 0; i <= pictures; i++) {
        size_t len = BE32(c, at + 4);
        s.emplace_back(c.begin() + (long)at, c.begin() + (long)(at + len));
        at += len;
    }
    return s;
}

TEST(BresBuild, BeginLaysTheFrame) {
    Bytes b(BRES_SIZE_9, 0);
    // Begin with one palette and 9 pictures lays the 9-picture frame's head and strings, and fills
    // the data area between them with 0x55.
    BresBuildBegin(b.data(), BRES_SIZE_9, 1, 9);
    EXPECT_EQ(FrameHead(g_bresTemplate9), Bytes(b.begin(), b.begin() + 0x120));
    for (size_t i = 0x120; i < 0x43C0; i++)
        ASSERT_EQ(0x55, b[i]) << i;
    EXPECT_EQ(FrameStrings(g_bresTemplate9), Bytes(b.begin() + 0x43C0, b.end()));
    // The cursor starts at the data area, and the container is not complete until appended pieces
    // fill it.
    EXPECT_EQ(b.data() + 0x120, BresBuildCursor(b.data()));
    EXPECT_FALSE(BresBuildIsComplete());
}

TEST(BresBuild, OwnSectionsRebuildTheContainer) {
    for (int pictures : {9, 15}) {
        const int body = pictures == 9 ? 256 : 128;
        const Bytes c = MakeTextureContainer(pictures, body, 4);
        Bytes b(c.size(), 0);
        // Appending the container's own sections in order must give back the whole container byte
        // for byte and complete it.
        BresBuildBegin(b.data(), (unsigned int)c.size(), 1, pictures);
        for (const Bytes& s : Sections(c, pictures, body))
            BresBuildAppend(b.data(), s.data(), (unsigned int)s.size());
        EXPECT_TRUE(BresBuildIsComplete()) << pictures;
        EXPECT_EQ(c, b) << pictures;
    }
}

// Pieces of the other layout: the 9-picture body in the 15-picture frame overflows,
// the 15-picture body in the 9-picture frame leaves the data area short.
TEST(BresBuild, BodyOfTheOtherLayout) {
    // A 256-row body (0x2040 bytes) placed in the smaller 15-picture frame, whose data area ends
    // at 0x4DA0.
    const Bytes big = MakeTextureContainer(15, 256, 4);  // 64 x 256 body, 15 pictures
    std::vector<Bytes> pieces = Sections(big, 15, 256);
    Bytes b(BRES_SIZE_15, 0);
    BresBuildBegin(b.data(), BRES_SIZE_15, 1, 15);
    size_t expectCursor = 0x180;
    for (size_t i = 0; i < pieces.size(); i++) {
        BresBuildAppend(b.data(), pieces[i].data(), (unsigned int)pieces[i].size());
        // Pieces 0 to 11 fit: 0x180 + 0x60 + 0x2040 + 10 × 0x440 = 0x4CA0. m.2 would end at
        // 0x50E0, past the limit, so it and every later piece leave the cursor where it is.
        if (i <= 11) expectCursor += pieces[i].size();  // palette, body, e.0..e.7, m.0, m.1
        EXPECT_EQ(b.data() + expectCursor, BresBuildCursor(b.data())) << "piece " << i;
    }
    EXPECT_EQ(0x50E0u, expectCursor + 0x440u) << "where m.2 would end";
    EXPECT_FALSE(BresBuildIsComplete());
    // The string table after the data area stays intact even though pieces were refused.
    EXPECT_EQ(FrameStrings(g_bresTemplate15), Bytes(b.begin() + 0x4DA0, b.end()));

    const Bytes small = MakeTextureContainer(9, 128, 4);  // 64 x 128 body, 9 pictures
    Bytes b9(BRES_SIZE_9, 0);
    BresBuildBegin(b9.data(), BRES_SIZE_9, 1, 9);
    for (const Bytes& s : Sections(small, 9, 128))
        BresBuildAppend(b9.data(), s.data(), (unsigned int)s.size());
    // The 128-row body section is 0x1000 bytes shorter than the frame's 256-row body, so every
    // piece fits but the data area stays 0x1000 short and incomplete.
    EXPECT_EQ(b9.data() + 0x43C0 - 0x1000, BresBuildCursor(b9.data()));
    EXPECT_FALSE(BresBuildIsComplete());
}

TEST(BresBuild, PieceEndingAtTheLimit) {
    // 0x43C0 − 0x120 = 0x42A0, exactly the data area, so one piece that ends at the limit
    // completes the container.
    const Bytes piece(0x42A0, 0xAB);  // the whole data area of the 9-picture frame
    Bytes b(BRES_SIZE_9, 0);
    BresBuildBegin(b.data(), BRES_SIZE_9, 1, 9);
    BresBuildAppend(b.data(), piece.data(), (unsigned int)piece.size());
    EXPECT_TRUE(BresBuildIsComplete());

    Bytes longer(0x42A1, 0xAB);
    BresBuildBegin(b.data(), BRES_SIZE_9, 1, 9);
    BresBuildAppend(b.data(), longer.data(), (unsigned int)longer.size());
    EXPECT_FALSE(BresBuildIsComplete());
    // The new begin refilled 0x55, and the refused piece left it there.
    EXPECT_EQ(0x55, b[0x120]) << "a refused piece is not copied";
    // Once failed, even a fitting piece is refused until the next begin.
    BresBuildAppend(b.data(), piece.data(), (unsigned int)piece.size());
    EXPECT_FALSE(BresBuildIsComplete());
    EXPECT_EQ(0x55, b[0x120]);
    BresBuildBegin(b.data(), BRES_SIZE_9, 1, 9);
    BresBuildAppend(b.data(), piece.data(), (unsigned int)piece.size());
    EXPECT_TRUE(BresBuildIsComplete());
    // A huge length does not wrap around the limit.
    BresBuildBegin(b.data(), BRES_SIZE_9, 1, 9);
    // With a length of 0xFFFFFFFF, cursor + length would wrap in 32 bits; the append is still
    // refused.
    BresBuildAppend(b.data(), piece.data(), 0xFFFFFFFFu);
    EXPECT_FALSE(BresBuildIsComplete());
}

struct BadBegin {
    // Begin arguments that must be refused: a size with a palette count and a picture count.
    unsigned int size;
    int palettes, textures;
};

class BresBuildBadBeginTest : public ::testing::TestWithParam<BadBegin> {};

TEST_P(BresBuildBadBeginTest, WritesNothingAndFails) {
    const BadBegin& c = GetParam();
    Bytes b(0x10000, 0xCC);
    // Each case pairs a size with a wrong palette count or a wrong picture count, or a wrong size
    // with 9 pictures. The unchanged 0xCC buffer shows that neither begin nor the append after it
    // writes anything.
    BresBuildBegin(b.data(), c.size, c.palettes, c.textures);
    const Bytes piece(0x60, 1);
    BresBuildAppend(b.data(), piece.data(), (unsigned int)piece.size());
    EXPECT_FALSE(BresBuildIsComplete());
    EXPECT_EQ(Bytes(0x10000, 0xCC), b);
}

INSTANTIATE_TEST_SUITE_P(Arguments, BresBuildBadBeginTest,
                         ::testing::Values(BadBegin{BRES_SIZE_9, 1, 15}, BadBegin{BRES_SIZE_15, 1, 9},
                                           BadBegin{BRES_SIZE_9, 2, 9}, BadBegin{BRES_SIZE_9, 0, 9},
                                           BadBegin{MAX_BRES_SIZE, 1, 9}, BadBegin{BRES_SIZE_9 + 1, 1, 9}));

// A picture piece made from the header frame differs from the section of a laid-out
// container only in the two offsets that the builder does not patch (and its pixels).
TEST(Tex0Template, DiffersFromAStandardSectionOnlyInTheOffsets) {
    const Bytes c = MakeTextureContainer(9, 256, 4);
    // e.3 of the 9-picture 4-bit layout: 0x78 + 0x2E08 = 0x2E80, the kFrame9 data offset.
    const size_t e3 = 0x2E80;
    Bytes piece(0x440, 0);
    std::memcpy(piece.data(), "TEX0", 4);
    SetBE32(piece, 4, 0x440);
    std::memcpy(piece.data() + 8, g_tex0Template, TEX0_TEMPLATE_SIZE);
    for (size_t i = 0; i < 0x40; i++) {
        // Bytes 0x0C–0x0F and 0x14–0x17 are the offsets back to the file start and to the name, as
        // SectionHeaders shows. The builder leaves them as the template has them, and only the
        // first 0x40 header bytes are compared, not the pixels.
        const bool patched = (i >= 0x0C && i < 0x10) || (i >= 0x14 && i < 0x18);
        if (!patched) {
            EXPECT_EQ(c[e3 + i], piece[i]) << "header byte " << i;
        }
    }
    EXPECT_EQ(0xFFFFFFFFu, BE32(piece, 0x0C));
    EXPECT_EQ(0x0000FFFFu, BE32(piece, 0x14));
}

}  // namespace
