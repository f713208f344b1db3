// Texture bitmaps and the palette bitmap: what is written, what is accepted on reading,
// and every reason for a refusal.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "afxmsg.h"
#include "bitmap.h"
#include "msgbox_script.h"
#include "texture_files.h"
#include "tiles.h"

namespace {

// Two 4-bit pixels share a byte, so 64 × 32 pixels give 1024 bytes. Each byte holds i × 29 + seed
// cut to 8 bits, so the rows are not uniform and different seeds give different rows.
Bytes Rows(int width, int height, unsigned int seed) {
    Bytes r((size_t)(width * height / 2));
    for (size_t i = 0; i < r.size(); i++)
        r[i] = (unsigned char)(i * 29 + seed);
    return r;
}

// Loads the 0x60 bytes at 0x120 of a made container as the palette, so g_palette holds known
// colours before anything is written.
void LoadSomePalette() {
    Bytes c = MakeTextureContainer(9, 256, 4, 2, 3);
    LoadPalette(c.data() + 0x120, 0x60);
}

// Uses EXPECT rather than ASSERT, so the caller still gets whatever was read and its own checks
// report the details.
Bytes WriteAndRead(const char* path, int width, int height, int extra, const Bytes& rows) {
    EXPECT_TRUE(WriteBitmap4(path, width, height, extra, 4, rows.data()));
    Bytes file;
    EXPECT_TRUE(ReadFile(path, &file));
    return file;
}

// Traced: the header is 14 + 40 bytes, and 16 colours × 4 bytes put the pixels at 118. The 32 rows
// plus 6 extra give a height of 38. Each row is 64 / 2 = 32 bytes, so 38 × 32 = 1216 bytes of
// image and 118 + 1216 = 1334 bytes of file.
TEST(WriteBitmap4, TextureWithColourBars) {
    ScratchDir dir;
    LoadSomePalette();
    const Bytes rows = Rows(64, 32, 1);
    const Bytes f = WriteAndRead("t.bmp", 64, 32, 6, rows);
    ASSERT_EQ(1334u, f.size());
    EXPECT_EQ('B', f[0]);
    EXPECT_EQ('M', f[1]);
    // These are the little-endian words from offset 2: file size, reserved, pixel offset, header
    // size, width, height, planes 1 with 4 bits, no compression, image size, then four zero
    // fields.
    const unsigned int header[13] = {1334, 0, 118, 40, 64, 38, 0x00040001, 0, 1216, 0, 0, 0, 0};
    for (int i = 0; i < 13; i++)
        EXPECT_EQ(header[i], LE32(f, 2 + 4 * (size_t)i)) << "header value " << i;
    for (int i = 0; i < 16; i++) {
        // Each colour is written blue, green, red, then the fourth byte, which reverses the first
        // three bytes of g_palette.
        EXPECT_EQ(g_palette[i][2], f[54 + 4 * (size_t)i]);
        EXPECT_EQ(g_palette[i][1], f[55 + 4 * (size_t)i]);
        EXPECT_EQ(g_palette[i][0], f[56 + 4 * (size_t)i]);
        EXPECT_EQ(g_palette[i][3], f[57 + 4 * (size_t)i]);
    }
    // The 6 extra rows come first because rows are stored bottom up. Four rows of bars follow, in
    // which byte i holds colour i / 2 in both nibbles, so each of the 16 colours spans 4 of the 64
    // pixels.
    for (int bar = 0; bar < 4; bar++)
        for (int i = 0; i < 32; i++)
            ASSERT_EQ((i / 2) * 0x11, f[118 + 32 * (size_t)bar + (size_t)i]) << bar;
    // Bytes 246 to 309 are the other two extra rows (2 × 32 bytes), all zero.
    for (size_t i = 246; i < 310; i++)
        ASSERT_EQ(0, f[i]) << i;
    // The picture's own rows follow unchanged from 310 to the end.
    EXPECT_EQ(rows, Bytes(f.begin() + 310, f.end()));
}

// fileSize is 118 + width / 2 × (height + extra), and heightField is height + extra. For example,
// 64, 128, 6 gives 32 × 134 + 118 = 4406 and 134.
struct SizeCase {
    int width, height, extra;
    size_t fileSize;
    unsigned int heightField;
};

class WriteBitmap4SizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WriteBitmap4SizeTest, SizesAndBars) {
    const SizeCase& c = GetParam();
    ScratchDir dir;
    const Bytes rows = Rows(c.width, c.height, 2);
    const Bytes f = WriteAndRead("t.bmp", c.width, c.height, c.extra, rows);
    ASSERT_EQ(c.fileSize, f.size());
    EXPECT_EQ(c.fileSize, LE32(f, 2));
    EXPECT_EQ(c.heightField, LE32(f, 22));
    // The image size field is everything after the 118 header and colour bytes.
    EXPECT_EQ(c.fileSize - 118, LE32(f, 34));
    EXPECT_EQ(rows, Bytes(f.end() - (long)rows.size(), f.end()));
    if (c.extra) {
        // The loop reads the first stored row, width / 2 bytes, two at a time, each pair holding i
        // × 0x11 cut to a byte. For width 32 it covers colours 0 to 7 in 16 bytes.
        for (int i = 0; i < c.width / 4; i++) {
            EXPECT_EQ((unsigned char)(i * 0x11), f[118 + 2 * (size_t)i]);
            EXPECT_EQ((unsigned char)(i * 0x11), f[119 + 2 * (size_t)i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WriteBitmap4SizeTest,
                         ::testing::Values(SizeCase{64, 128, 6, 4406, 134}, SizeCase{64, 256, 6, 8502, 262},
                                           SizeCase{64, 256, 0, 8310, 256}, SizeCase{32, 8, 6, 342, 14},
                                           SizeCase{128, 8, 6, 1014, 14}));

// The first call fails at once on the missing folder.
TEST(WriteBitmap4, FailsWhenTheFileCannotBeWritten) {
    ScratchDir dir;
    const Bytes rows = Rows(64, 32, 3);
    EXPECT_FALSE(WriteBitmap4("missing-folder/t.bmp", 64, 32, 6, 4, rows.data()));
    // The whole file fits the stream's buffer: the failure shows only when it is closed.
    if (FileExists("/dev/full")) {
        EXPECT_FALSE(WriteBitmap4("/dev/full", 64, 32, 6, 4, rows.data()));
    }
}

// ReadBitmap4 on a file that WriteBitmap4 wrote, then changed by `edit`.
struct ReadCase {
    // The name that becomes the test name.
    const char* what;
    // Changes the freshly written 64 × 32 file with 6 extra rows.
    std::function<void(Bytes&)> edit;
    bool accepted;
    // The exact text expected in the reason buffer; it is empty for files that are accepted.
    const char* reason;
};

// Writes v little-endian into four bytes from at, the byte order of BMP header fields.
void SetLE32(Bytes& f, size_t at, unsigned int v) {
    for (int i = 0; i < 4; i++)
        f[at + (size_t)i] = (unsigned char)(v >> (8 * i));
}

class ReadBitmap4Test : public ::testing::TestWithParam<ReadCase> {};

// got is filled with 0xEE and reason with 'x'. This shows whether a refused read touches the rows,
// and whether the reason is terminated within 64 bytes.
TEST_P(ReadBitmap4Test, AcceptsOrGivesTheReason) {
    const ReadCase& c = GetParam();
    ScratchDir dir;
    LoadSomePalette();
    const Bytes rows = Rows(64, 32, 4);
    Bytes f = WriteAndRead("t.bmp", 64, 32, 6, rows);
    c.edit(f);
    Bytes got(rows.size(), 0xEE);
    char reason[128];
    std::memset(reason, 'x', sizeof reason);
    // The width, height and 4 passed here match what WriteAndRead wrote, so only the edit can make
    // the read fail.
    const bool ok = ReadBitmap4(f.data(), (int)f.size(), 64, 32, 4, got.data(), reason);
    ASSERT_EQ(c.accepted, ok);
    if (ok) {
        EXPECT_EQ(rows, got);
    } else {
        ASSERT_NE(nullptr, std::memchr(reason, 0, 64)) << "reason not terminated within 64 bytes";
        EXPECT_STREQ(c.reason, reason);
        EXPECT_EQ(Bytes(rows.size(), 0xEE), got) << "rows written on refusal";
    }
}

// The reasons are compared character for character.
const char kWidth[] = "Bitmap format wrong width";
const char kHeight[] = "Bitmap format wrong height (don't remove color bars at bottom)";
const char kDepth[] = "Bitmap format wrong depth (keep a 16-color bitmap)";
const char kIncorrect[] = "Bitmap format incorrect";
const char kDataSize[] = "Bitmap format wrong data size";
const char kNotBitmap[] = "Bitmap format unknown (not a BMP file)";

INSTANTIATE_TEST_SUITE_P(
    Files, ReadBitmap4Test,
    ::testing::Values(ReadCase{"unchanged", [](Bytes&) {}, true, ""},
                      ReadCase{"resolution colours and bars repainted",
                               [](Bytes& f) {
                                   // The two resolution fields and bytes 54 to 309 (the colour
                                   // table and the four bar rows) may change freely, and the file
                                   // is still accepted.
                                   SetLE32(f, 38, 2835);
                                   SetLE32(f, 42, 2835);
                                   for (size_t i = 54; i < 310; i++)
                                       f[i] = (unsigned char)i;
                               },
                               true, ""},
                      ReadCase{"bars cut off", [](Bytes& f) { SetLE32(f, 22, 32); }, false, kHeight},
                      ReadCase{"top-down", [](Bytes& f) { SetLE32(f, 22, (unsigned int)-38); }, false, kHeight},
                      ReadCase{"other width", [](Bytes& f) { SetLE32(f, 18, 32); }, false, kWidth},
                      ReadCase{"8-bit", [](Bytes& f) { SetLE32(f, 26, 0x00080001); }, false, kDepth},
                      ReadCase{"24-bit", [](Bytes& f) { SetLE32(f, 26, 0x00180001); }, false, kDepth},
                      ReadCase{"two planes", [](Bytes& f) { SetLE32(f, 26, 0x00040002); }, false, kDepth},
                      ReadCase{"colours used 16", [](Bytes& f) { SetLE32(f, 46, 16); }, false, kIncorrect},
                      ReadCase{"important colours 16", [](Bytes& f) { SetLE32(f, 50, 16); }, false, kIncorrect},
                      ReadCase{"image size 0", [](Bytes& f) { SetLE32(f, 34, 0); }, false, kIncorrect},
                      ReadCase{"run-length compressed", [](Bytes& f) { SetLE32(f, 30, 2); }, false, kIncorrect},
                      ReadCase{"file size field", [](Bytes& f) { SetLE32(f, 2, 1335); }, false, kIncorrect},
                      ReadCase{"reserved", [](Bytes& f) { SetLE32(f, 6, 1); }, false, kIncorrect},
                      ReadCase{"pixel offset", [](Bytes& f) { SetLE32(f, 10, 122); }, false, kIncorrect},
                      ReadCase{"header size", [](Bytes& f) { SetLE32(f, 14, 108); }, false, kIncorrect},
                      ReadCase{"one byte appended", [](Bytes& f) { f.push_back(0); }, false, kDataSize},
                      ReadCase{"one byte missing", [](Bytes& f) { f.pop_back(); }, false, kDataSize},
                      ReadCase{"53 bytes", [](Bytes& f) { f.resize(53); }, false, kDataSize},
                      ReadCase{"2 bytes", [](Bytes& f) { f.resize(2); }, false, kDataSize},
                      ReadCase{"1 byte", [](Bytes& f) { f.resize(1); }, false, kNotBitmap},
                      ReadCase{"empty", [](Bytes& f) { f.clear(); }, false, kNotBitmap},
                      ReadCase{"no signature", [](Bytes& f) { f[0] = 'X'; }, false, kNotBitmap}),
    [](const ::testing::TestParamInfo<ReadCase>& info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_': for example, "8-bit" becomes "8_bit".
        std::string name;
        for (const char* p = info.param.what; *p; p++)
            name += std::isalnum((unsigned char)*p) ? *p : '_';
        return name;
    });

// The two body heights, 128 and 256, sum to 384, so 384 - height is always the other one and must
// be refused with the height reason.
TEST(ReadBitmap4, ReadsBackBodyPictures) {
    ScratchDir dir;
    for (int height : {128, 256}) {
        const Bytes rows = Rows(64, height, 5);
        const Bytes f = WriteAndRead("b0.bmp", 64, height, 6, rows);
        Bytes got(rows.size());
        char reason[128];
        ASSERT_TRUE(ReadBitmap4(f.data(), (int)f.size(), 64, height, 4, got.data(), reason));
        EXPECT_EQ(rows, got);
        // The same file is refused for the other body height.
        EXPECT_FALSE(ReadBitmap4(f.data(), (int)f.size(), 64, 384 - height, 4, got.data(), reason));
        EXPECT_STREQ(kHeight, reason);
    }
}

// ----- palette bitmap -----

// A 96-byte PLT0 piece in the given format with the colours of a made container.
Bytes PalettePiece(unsigned int format, unsigned int seed) {
    Bytes c = MakeTextureContainer(9, 256, 4, format, seed);
    return Bytes(c.begin() + 0x120, c.begin() + 0x180);
}

// LoadPalette fills g_palette from the piece first, so the file shows that piece's colours.
Bytes WritePaletteFile(const Bytes& piece) {
    LoadPalette(piece.data(), (int)piece.size());
    FILE* f = std::fopen("PALETTE.bmp", "wb");
    EXPECT_NE(nullptr, f);
    EXPECT_TRUE(WritePaletteBitmap(f));
    std::fclose(f);
    Bytes file;
    ReadFile("PALETTE.bmp", &file);
    return file;
}

// The file has a 54-byte header, no colour table and 24-bit rows of 256 × 3 = 768 bytes. That is a
// multiple of 4, so rows need no padding. storedRow counts from the first row in the file.
size_t PixelAt(int x, int storedRow) { return 54 + 768 * (size_t)storedRow + 3 * (size_t)x; }

// Traced: 256 × 3 × 16 = 12288 image bytes and 54 + 12288 = 12342 bytes of file, written with 24
// bits and 1 plane. Each colour fills a swatch 16 pixels wide in every row, so x / 16 picks the
// colour, stored blue, green, red.
TEST(WritePaletteBitmap, SixteenSwatches) {
    ScratchDir dir;
    const Bytes f = WritePaletteFile(PalettePiece(1, 7));
    ASSERT_EQ((size_t)PALETTE_BITMAP_SIZE, f.size());
    const unsigned int header[13] = {12342, 0, 54, 40, 256, 16, 0x00180001, 0, 12288, 0, 0, 0, 0};
    for (int i = 0; i < 13; i++)
        EXPECT_EQ(header[i], LE32(f, 2 + 4 * (size_t)i)) << "header value " << i;
    for (int row = 0; row < 16; row++)
        for (int x = 0; x < 256; x++) {
            const size_t at = PixelAt(x, row);
            ASSERT_EQ(g_palette[x / 16][2], f[at]);
            ASSERT_EQ(g_palette[x / 16][1], f[at + 1]);
            ASSERT_EQ(g_palette[x / 16][0], f[at + 2]);
        }
}

TEST(WritePaletteBitmap, FailsOnAFullDevice) {
    if (!FileExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    FILE* f = std::fopen("/dev/full", "wb");
    ASSERT_NE(nullptr, f);
    EXPECT_FALSE(WritePaletteBitmap(f));
    std::fclose(f);
}

// Written from a PLT0 and read back unchanged, every colour gets its stored value back,
// also into a piece whose colour bits were lost (the alpha of translucent colours and
// the opaque bit are what the piece keeps).
TEST(ReadPaletteBitmap, RoundTripRestoresEveryColour) {
    ScratchDir dir;
    for (unsigned int format : {1u, 2u}) {
        const Bytes piece = PalettePiece(format, 9);
        const Bytes f = WritePaletteFile(piece);
        Bytes target = piece;
        for (int i = 0; i < 16; i++) {
            const unsigned int v = BE16(piece, 0x40 + 2 * (size_t)i);
            // For format 2 the target keeps bit 15, plus bits 12 to 14 only when bit 15 is clear.
            // Every other bit is inverted, so a correct result can come only from the file. For
            // example, 0x3ABC becomes 0x3000 | 0x543 = 0x3543. Format 1 inverts all 16 bits.
            const unsigned int keep = format == 1 ? 0 : (v & 0x8000 ? 0x8000 : v & 0x7000);
            SetBE16(target, 0x40 + 2 * (size_t)i, keep | (~v & (format == 1 ? 0xFFFF : 0x0FFF)));
        }
        // Cleared here so that Texts checks only the boxes of this read.
        msgbox::Reset();
        ASSERT_TRUE(ReadPaletteBitmap(target.data(), f.data(), (int)f.size()));
        EXPECT_EQ(piece, target) << "format " << format;
        EXPECT_TRUE(msgbox::Texts().empty());
    }
}

// old is colour 5's value before the read, r, g and b are written at its swatch centre, and now is
// the value expected after.
struct ConvertCase {
    unsigned int format, old;
    unsigned char r, g, b;
    unsigned int now;
};

class ReadPaletteColourTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ReadPaletteColourTest, SamplesTheSwatchCentre) {
    const ConvertCase& c = GetParam();
    ScratchDir dir;
    Bytes piece = PalettePiece(c.format, 2);
    Bytes f = WritePaletteFile(piece);
    // Colour 5: its whole swatch but the centre is painted over, then the centre.
    for (int row = 0; row < 16; row++)
        for (int x = 80; x < 96; x++) {
            f[PixelAt(x, row)] = 0x12;
            f[PixelAt(x, row) + 1] = 0x34;
            f[PixelAt(x, row) + 2] = 0x56;
        }
    // 6222 is PixelAt(8, 8), the centre of swatch 0, and each swatch adds 16 × 3 = 48 bytes. So
    // swatch 5 is at 6222 + 240 = 6462, which is PixelAt(88, 8).
    const size_t centre = 6222 + 48 * 5;
    ASSERT_EQ(PixelAt(88, 8), centre);
    f[centre] = c.b;
    f[centre + 1] = c.g;
    f[centre + 2] = c.r;
    // Colour 5 sits at 0x40 + 2 × 5.
    SetBE16(piece, 0x40 + 10, c.old);
    Bytes expected = piece;
    SetBE16(expected, 0x40 + 10, c.now);
    ASSERT_TRUE(ReadPaletteBitmap(piece.data(), f.data(), (int)f.size()));
    EXPECT_EQ(expected, piece);
}

// The format 1 results fit the top bits in 5-6-5 fields: 136, 140, 8 gives 17, 35, 1, which is
// 0x8C61. For format 2, an opaque value takes 5-5-5 with bit 15 kept (red gives 0xFC00), and a
// translucent one keeps bits 12 to 14 and takes 4-4-4 (0x3ABC with white gives 0x3FFF). Format 5
// answers black as format 2 does.
INSTANTIATE_TEST_SUITE_P(
    Colours, ReadPaletteColourTest,
    ::testing::Values(ConvertCase{1, 0x1234, 255, 255, 255, 0xFFFF}, ConvertCase{1, 0x1234, 248, 252, 248, 0xFFFF},
                      ConvertCase{1, 0x1234, 7, 3, 7, 0x0000}, ConvertCase{1, 0x1234, 136, 140, 8, 0x8C61},
                      ConvertCase{2, 0x8000, 255, 0, 0, 0xFC00}, ConvertCase{2, 0x3ABC, 255, 255, 255, 0x3FFF},
                      ConvertCase{2, 0x0000, 255, 255, 255, 0x0FFF}, ConvertCase{2, 0xFFFF, 0, 0, 0, 0x8000},
                      ConvertCase{5, 0xFFFF, 0, 0, 0, 0x8000}));

struct PaletteRefusal {
    const char* what;
    std::function<void(Bytes&)> edit;
    // The exact text of the one box the refusal must show.
    const char* box;
};

class ReadPaletteRefusalTest : public ::testing::TestWithParam<PaletteRefusal> {};

const char kNotUnderstood[] = "Bitmap format not understood, use PBrush";
const char kSize[] = "Bitmap format not understood (size), use PBrush";

// The target starts as a copy of a different piece (seed 4 rather than 11), so any write into it
// on refusal would show. Exactly one OK box must appear.
TEST_P(ReadPaletteRefusalTest, ShowsItsBoxAndLeavesThePiece) {
    const PaletteRefusal& c = GetParam();
    ScratchDir dir;
    const Bytes piece = PalettePiece(2, 4);
    Bytes f = WritePaletteFile(PalettePiece(2, 11));
    c.edit(f);
    Bytes target = piece;
    msgbox::Reset();
    EXPECT_FALSE(ReadPaletteBitmap(target.data(), f.data(), (int)f.size()));
    EXPECT_EQ(piece, target);
    ASSERT_EQ(1u, msgbox::History().size());
    EXPECT_EQ(c.box, msgbox::History()[0].text);
    EXPECT_EQ(MB_OK, msgbox::History()[0].type & 0xFu);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadPaletteRefusalTest,
    ::testing::Values(PaletteRefusal{"resolution", [](Bytes& f) { SetLE32(f, 38, 2835); }, kNotUnderstood},
                      PaletteRefusal{"colour table",
                                     [](Bytes& f) {
                                         // The pixels move back by a 1024-byte colour table of 256
                                         // entries.
                                         SetLE32(f, 10, 54 + 1024);
                                         SetLE32(f, 46, 256);
                                     },
                                     kNotUnderstood},
                      PaletteRefusal{"8-bit", [](Bytes& f) { SetLE32(f, 26, 0x00080001); }, kNotUnderstood},
                      PaletteRefusal{"32-bit", [](Bytes& f) { SetLE32(f, 26, 0x00200001); }, kNotUnderstood},
                      PaletteRefusal{"other width", [](Bytes& f) { SetLE32(f, 18, 128); }, kNotUnderstood},
                      PaletteRefusal{"top-down", [](Bytes& f) { SetLE32(f, 22, (unsigned int)-16); }, kNotUnderstood},
                      PaletteRefusal{"one byte appended", [](Bytes& f) { f.push_back(0); }, kSize},
                      PaletteRefusal{"one byte missing", [](Bytes& f) { f.pop_back(); }, kSize},
                      PaletteRefusal{"53 bytes", [](Bytes& f) { f.resize(53); }, kSize},
                      PaletteRefusal{"2 bytes", [](Bytes& f) { f.resize(2); }, kSize},
                      PaletteRefusal{"1 byte", [](Bytes& f) { f.resize(1); }, kNotUnderstood},
                      PaletteRefusal{"no signature", [](Bytes& f) { f[1] = 'A'; }, kNotUnderstood}),
    [](const ::testing::TestParamInfo<PaletteRefusal>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; p++)
            name += std::isalnum((unsigned char)*p) ? *p : '_';
        return name;
    });

// A piece whose data offset leaves no room for 16 colours inside its 96 bytes is left
// as it is (nothing is written outside it).
TEST(ReadPaletteBitmap, PieceWithoutRoomForItsColours) {
    // The colours take 16 × 2 bytes, so 0x40 is the last offset that fits in 0x60 bytes. 0x41 is
    // one byte past it, 0x60 leaves no room, and 0xFFFFFFFF is the largest value. Each read must
    // leave the piece unchanged and show one box.
    ScratchDir dir;
    Bytes f = WritePaletteFile(PalettePiece(2, 4));
    for (unsigned int offset : {0x41u, 0x60u, 0xFFFFFFFFu}) {
        Bytes piece = PalettePiece(2, 5);
        SetBE32(piece, 0x10, offset);
        const Bytes before = piece;
        msgbox::Reset();
        EXPECT_FALSE(ReadPaletteBitmap(piece.data(), f.data(), (int)f.size()));
        EXPECT_EQ(before, piece);
        EXPECT_EQ(1u, msgbox::History().size());
    }
}

}  // namespace
