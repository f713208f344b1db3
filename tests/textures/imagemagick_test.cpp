// Interop: a texture bitmap and PALETTE.bmp written here open in ImageMagick (identify)
// with the right size, depth and colours, pixel by pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "bitmap.h"
#include "bres.h"
#include "diagnostics.h"
#include "texture_files.h"
#include "tiles.h"
#include "recording_sink.h"
#include "util.h"

namespace {

// The size is checked before each append, so the output can pass limit by up to one 4096-byte
// chunk; a command that fails to start gives "".
std::string Shell(const std::string& command, size_t limit = 1 << 20) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0 && out.size() < limit)
        out.append(buf, n);
    pclose(p);
    return out;
}

// The pixels of a picture as ImageMagick decodes them, rows from the top, 3 bytes red,
// green, blue: one identify call per row (a whole picture's expressions would pass the
// length limit of one argument).
Bytes Pixels(const char* file, int width, int height) {
    // Every row's format holds width × 3 fx expressions, each followed by a space; the parsed
    // values are appended in order red, green, blue.
    Bytes px;
    for (int y = 0; y < height; y++) {
        std::string format;
        for (int x = 0; x < width; x++)
            for (char c : {'r', 'g', 'b'})
                format += "%[fx:int(255*p{" + std::to_string(x) + "," + std::to_string(y) + "}." + c + "+0.5)] ";
        // stderr is dropped, so a failing identify adds no bytes and the callers' size checks
        // catch it.
        const std::string out = Shell("identify -format '" + format + "' " + file + " 2>/dev/null");
        size_t pos = 0;
        while (pos < out.size()) {
            size_t end = out.find(' ', pos);
            if (end == std::string::npos) end = out.size();
            // Empty tokens, such as the trailing one after the last space, are skipped.
            if (end > pos) px.push_back((unsigned char)std::stoi(out.substr(pos, end - pos)));
            pos = end + 1;
        }
    }
    return px;
}

class ImageMagickTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp stops the test before its body when identify is missing.
        ASSERT_EQ(0, std::system("command -v identify >/dev/null"))
            << "ImageMagick (package imagemagick) is needed: bash scripts/setup.sh";
        // A palette of 16 distinct colours, opaque and translucent.
        Bytes piece(96, 0);
        // The 16 colours are written at 0x40 + 2i, so the last one ends at 0x60 = 96, exactly the
        // piece's length.
        SetBE32(piece, 0x10, 0x40);
        SetBE32(piece, 0x18, 2);
        const unsigned int colours[16] = {0x8000, 0xFFFF, 0xFC00, 0x83E0, 0x801F, 0x3ABC, 0x7FFF, 0x1234,
                                          0xA94A, 0xD6B5, 0x0F0F, 0x60F0, 0xC210, 0x9CE7, 0x4321, 0xBDEF};
        for (int i = 0; i < 16; i++)
            SetBE16(piece, 0x40 + 2 * (size_t)i, colours[i]);
        // Fills g_palette, which every pixel assertion below compares ImageMagick's decoding
        // against.
        LoadPalette(piece.data(), 96);
    }
    ScratchDir dir_;
};

TEST_F(ImageMagickTest, TextureBitmap) {
    // 64 × 32 pixels at 4 bits each: 32 bytes a row, 1024 bytes in all.
    Bytes rows(64 * 32 / 2);
    for (size_t i = 0; i < rows.size(); i++)
        rows[i] = (unsigned char)(i * 37 + (i >> 5));
    // identify should report a height of 38: the 32 texture rows plus the extra rows below them.
    ASSERT_TRUE(WriteBitmap4("e.0.bmp", 64, 32, BITMAP_EXTRA_ROWS, 4, rows.data()));
    EXPECT_EQ("64 38 4 16", Shell("identify -format '%w %h %z %k' e.0.bmp"));

    const Bytes px = Pixels("e.0.bmp", 64, 38);
    ASSERT_EQ((size_t)(64 * 38 * 3), px.size());
    for (int y = 0; y < 38; y++) {
        for (int x = 0; x < 64; x++) {
            int index;
            if (y < 32) {  // the texture; its rows are stored bottom row first
                // Example: y = 0, x = 5 reads rows[31 × 32 + 2] and takes its low nibble because x
                // is odd.
                const unsigned char b = rows[(size_t)((31 - y) * 32 + x / 2)];
                index = x % 2 ? b & 0x0F : b >> 4;
            } else if (y < 34) {
                index = 0;  // two rows of colour 0
            } else {
                // x / 4 runs from 0 to 15 across the 64 pixels, so each colour index appears once.
                index = x / 4;  // the colour bars, 4 pixels a colour
            }
            const size_t at = 3 * (size_t)(y * 64 + x);
            ASSERT_EQ(g_palette[index][0], px[at]) << x << "," << y;
            ASSERT_EQ(g_palette[index][1], px[at + 1]) << x << "," << y;
            ASSERT_EQ(g_palette[index][2], px[at + 2]) << x << "," << y;
        }
    }
}

TEST_F(ImageMagickTest, PaletteBitmap) {
    FILE* f = std::fopen("PALETTE.bmp", "wb");
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(WritePaletteBitmap(f));
    ASSERT_EQ(0, std::fclose(f));
    EXPECT_EQ("256 16 8 16", Shell("identify -format '%w %h %z %k' PALETTE.bmp"));

    const Bytes px = Pixels("PALETTE.bmp", 256, 16);
    ASSERT_EQ((size_t)(256 * 16 * 3), px.size());
    // Column x / 16 selects the swatch, and all 16 rows of a swatch are the same.
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 256; x++)
            for (int c = 0; c < 3; c++)
                ASSERT_EQ(g_palette[x / 16][c], px[3 * (size_t)(y * 256 + x) + (size_t)c]) << x << "," << y;
}

TEST_F(ImageMagickTest, BodyBitmapsOfTheStandardTexturesOpenWithTheBodySize) {
    // static keeps the MAX_BRES_SIZE buffer off the stack.
    static unsigned char buffer[MAX_BRES_SIZE];
    RecordingSink lines;
    WriteBodyBitmaps(lines, buffer);
    std::string expected;
    // One line for each prototype 0 to 209 except 15, numbered from 1 with three digits; p = 0
    // gives NPC001.bmp. The zero padding makes the glob's order match the ascending order.
    for (int p = 0; p < 210; p++) {
        if (p == 15) continue;
        char line[64];
        std::snprintf(line, sizeof line, "NPC%03d.bmp 64 %u 4\n", p + 1, StandardBodyHeight(p));
        expected += line;
    }
    EXPECT_EQ(expected, Shell("identify -format '%f %w %h %z\\n' RAW/*.bmp"));
}

}  // namespace
