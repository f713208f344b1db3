// Palette loading and the pixel conversions between tiles and 4-bit bitmap rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "bres_layout.h"
#include "texture_files.h"
#include "tiles.h"

namespace {

Bytes Plt0Piece(unsigned int format, unsigned int colour0) {
    Bytes p(96, 0);
    std::memcpy(p.data(), "PLT0", 4);
    SetBE32(p, 0x04, 0x60);
    SetBE32(p, 0x10, 0x40);
    SetBE32(p, 0x18, format);
    SetBE16(p, 0x1C, 16);
    SetBE16(p, 0x40, colour0);
    for (int i = 1; i < 16; i++)
        SetBE16(p, 0x40 + 2 * (size_t)i, 0x8000u | (unsigned int)i);
    return p;
}

struct ColourCase {
    unsigned int format, value;
    unsigned char r, g, b, inverseAlpha;
};

class LoadPaletteTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(LoadPaletteTest, ConvertsColourZero) {
    const ColourCase& c = GetParam();
    std::memset(g_palette, 0x77, sizeof g_palette);
    Bytes p = Plt0Piece(c.format, c.value);
    LoadPalette(p.data(), (int)p.size());
    EXPECT_TRUE(g_paletteLoaded);
    EXPECT_EQ(c.r, g_palette[0][0]);
    EXPECT_EQ(c.g, g_palette[0][1]);
    EXPECT_EQ(c.b, g_palette[0][2]);
    EXPECT_EQ(c.inverseAlpha, g_palette[0][3]);
}

INSTANTIATE_TEST_SUITE_P(Colours, LoadPaletteTest,
                         ::testing::Values(ColourCase{1, 0xFFFF, 248, 252, 248, 0}, ColourCase{1, 0xF800, 248, 0, 0, 0},
                                           ColourCase{1, 0x07E0, 0, 252, 0, 0}, ColourCase{1, 0x001F, 0, 0, 248, 0},
                                           ColourCase{1, 0x0000, 0, 0, 0, 0}, ColourCase{2, 0x8000, 0, 0, 0, 0},
                                           ColourCase{2, 0xFFFF, 248, 248, 248, 0},
                                           ColourCase{2, 0x7FFF, 240, 240, 240, 143},
                                           ColourCase{2, 0x0000, 0, 0, 0, 255}, ColourCase{2, 0x1234, 32, 48, 64, 239},
                                           // any format but 1 is RGB5A3
                                           ColourCase{0, 0x1234, 32, 48, 64, 239},
                                           ColourCase{7, 0xFFFF, 248, 248, 248, 0}));

// A piece too short for its header or for 16 colours at its data offset loads nothing.
TEST(LoadPalette, ShortPieceLeavesPaletteAlone) {
    Bytes good = Plt0Piece(1, 0xFFFF);
    LoadPalette(good.data(), (int)good.size());
    unsigned char before[16][4];
    std::memcpy(before, g_palette, sizeof before);

    Bytes p = Plt0Piece(1, 0x0000);
    LoadPalette(p.data(), 0x1B);   // no room for the format field
    LoadPalette(p.data(), 0x5F);   // one byte short of the last colour
    SetBE32(p, 0x10, 0xFFFFFFF0);  // data offset far outside
    LoadPalette(p.data(), (int)p.size());
    EXPECT_EQ(0, std::memcmp(before, g_palette, sizeof before));
}

struct TilePosition {
    int tileByte, row, rowByte;
};

class UntilePositionTest : public ::testing::TestWithParam<TilePosition> {};

TEST_P(UntilePositionTest, TileByteLandsInBitmapRow) {
    const TilePosition& c = GetParam();
    Bytes tiles(64 * 32 / 2, 0), rows(64 * 32 / 2, 0);
    tiles[(size_t)c.tileByte] = 0xA7;
    UntileCI4(rows.data(), 64, 32, tiles.data());
    EXPECT_EQ(0xA7, rows[(size_t)(c.row * 32 + c.rowByte)]);
}

INSTANTIATE_TEST_SUITE_P(Picture64x32, UntilePositionTest,
                         ::testing::Values(TilePosition{0, 31, 0}, TilePosition{4, 30, 0}, TilePosition{31, 24, 3},
                                           TilePosition{32, 31, 4}, TilePosition{255, 24, 31}, TilePosition{256, 23, 0},
                                           TilePosition{1023, 0, 31}));

struct Size {
    int width, height;
};

class TileSizeTest : public ::testing::TestWithParam<Size> {};

Bytes Pattern(size_t n, unsigned int seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; i++)
        b[i] = (unsigned char)(i * 131 + seed + (i >> 8));
    return b;
}

TEST_P(TileSizeTest, TileCI4UndoesUntileCI4) {
    const Size& s = GetParam();
    const size_t n = (size_t)(s.width * s.height / 2);
    Bytes tiles = Pattern(n, 3), rows(n), back(n);
    UntileCI4(rows.data(), s.width, s.height, tiles.data());
    TileCI4(back.data(), s.width, s.height, rows.data());
    EXPECT_EQ(tiles, back);
}

TEST_P(TileSizeTest, ExpandTwiggyBitmapUndoesTileCI8) {
    const Size& s = GetParam();
    const size_t n = (size_t)(s.width * s.height / 2);
    Bytes rows = Pattern(n, 5), data(2 * n), back(n, 0xEE);
    TileCI8(data.data(), s.width, s.height, rows.data());
    ASSERT_TRUE(ExpandTwiggyBitmap(back.data(), s.width, s.height, data.data()));
    EXPECT_EQ(rows, back);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TileSizeTest,
                         ::testing::Values(Size{8, 8}, Size{64, 32}, Size{64, 128}, Size{64, 256}, Size{16, 8},
                                           Size{8, 64}, Size{128, 64}));

// 8-bit data is read in tiles of 8 pixels by 4 rows, tile rows of 8 bytes, the tiles
// left to right and then row of tiles by row of tiles from the top.
struct TwiggyPosition {
    int dataByte, x, y;
};

class TwiggyPositionTest : public ::testing::TestWithParam<TwiggyPosition> {};

TEST_P(TwiggyPositionTest, DataByteLandsOnPixel) {
    const TwiggyPosition& c = GetParam();
    Bytes data(64 * 32, 0), rows(64 * 32 / 2, 0);
    data[(size_t)c.dataByte] = 0x9;
    ASSERT_TRUE(ExpandTwiggyBitmap(rows.data(), 64, 32, data.data()));
    const unsigned char b = rows[(size_t)((31 - c.y) * 32 + c.x / 2)];
    EXPECT_EQ(0x9, c.x % 2 ? b & 0x0F : b >> 4);
    int set = 0;
    for (unsigned char v : rows)
        set += v != 0;
    EXPECT_EQ(1, set);
}

INSTANTIATE_TEST_SUITE_P(Picture64x32, TwiggyPositionTest,
                         ::testing::Values(TwiggyPosition{0, 0, 0}, TwiggyPosition{1, 1, 0}, TwiggyPosition{7, 7, 0},
                                           TwiggyPosition{8, 0, 1}, TwiggyPosition{31, 7, 3}, TwiggyPosition{32, 8, 0},
                                           TwiggyPosition{255, 63, 3}, TwiggyPosition{256, 0, 4},
                                           TwiggyPosition{2047, 63, 31}));

TEST(ExpandTwiggyBitmap, RefusesValuesOfSixteenOrMore) {
    for (size_t at : {(size_t)0, (size_t)1, (size_t)1000, (size_t)2047}) {
        for (unsigned char bad : {(unsigned char)16, (unsigned char)0xFF}) {
            Bytes data(64 * 32, 15), rows(64 * 32 / 2);
            data[at] = bad;
            EXPECT_FALSE(ExpandTwiggyBitmap(rows.data(), 64, 32, data.data())) << at << " " << (int)bad;
        }
    }
}

// The largest pictures a container can describe: the first pixels of the top row land at
// the end of rows of more than 2^31 pixels.  Only that byte is written before the value
// of 16 stops the conversion, so the rows can be a large untouched allocation.
TEST(ExpandTwiggyBitmap, TopRowOfAHugePicture) {
    const int width = 65528, height = 32776;
    const size_t bytes = (size_t)width * (size_t)height / 2;
    unsigned char* rows = (unsigned char*)std::malloc(bytes);
    if (!rows) GTEST_SKIP() << "no room for " << bytes << " bytes";
    const unsigned char data[4] = {0x1, 0x2, 16, 0};
    EXPECT_FALSE(ExpandTwiggyBitmap(rows, width, height, data));
    EXPECT_EQ(0x12, rows[(size_t)(height - 1) * width / 2]);
    std::free(rows);
}

}  // namespace
