// Interop of the exchange with ImageMagick: the exported bitmaps open with their size,
// depth, colours and pixels, and a body repainted by ImageMagick as a 16-colour BMP meets
// the import's reader.
#include <cstdio>
#include <cstdlib>

#include "exchange_fixture.h"
#include "imexport.h"
#include "msgbox_script.h"

namespace {

std::string Shell(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    pclose(p);
    return out;
}

// "r,g,b" of a colour-table entry of a 4-bit bitmap (stored B, G, R, 0).
std::string TableColour(const Bytes& bmp, int index) {
    const size_t at = 54 + 4 * (size_t)index;
    return std::to_string(bmp[at + 2]) + "," + std::to_string(bmp[at + 1]) + "," + std::to_string(bmp[at]);
}

class ImageMagickExchange : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        ASSERT_EQ(0, std::system("command -v identify >/dev/null")) << "ImageMagick is needed: bash scripts/setup.sh";
        PutStandard(0, 76);  // 9 pictures, body 64 x 256
        Export();
        msgbox::Reset();
        log_.lines.clear();
    }
};

TEST_F(ImageMagickExchange, ExportedBitmapsOpenWithTheirSizeDepthColoursAndPixels) {
    EXPECT_EQ(Shell("identify -format '%w %h %z %[type]' NPC01/b0.bmp"), "64 262 4 Palette");
    EXPECT_EQ(Shell("identify -format '%w %h %z' NPC01/e.0.bmp"), "64 38 4");
    EXPECT_EQ(Shell("identify -format '%w %h %z %k' NPC01/PALETTE.bmp"), "256 16 8 16");
    Bytes b0, pal;
    ASSERT_TRUE(ReadFile("NPC01/b0.bmp", &b0));
    ASSERT_TRUE(ReadFile("NPC01/PALETTE.bmp", &pal));
    // The body's top-left pixel: the high nibble of the last picture row's first byte.
    const int index = b0[118 + 261 * 32] >> 4;
    EXPECT_EQ(Shell("convert NPC01/b0.bmp -format '%[fx:int(255*p{0,0}.r+0.5)],%[fx:int(255*p{0,0}.g+0.5)],"
                    "%[fx:int(255*p{0,0}.b+0.5)]' info:"),
              TableColour(b0, index));
    // Swatch i of PALETTE.bmp shows colour-table entry i of the pictures.
    for (int i : {0, 7, 15}) {
        const std::string x = std::to_string(16 * i + 8);
        EXPECT_EQ(Shell("convert NPC01/PALETTE.bmp -format '%[fx:int(255*p{" + x + ",8}.r+0.5)],%[fx:int(255*p{" + x +
                        ",8}.g+0.5)],%[fx:int(255*p{" + x + ",8}.b+0.5)]' info:"),
                  TableColour(b0, i))
            << i;
    }
}

// ImageMagick writes a 16-colour BMP with the colour counts (16 used, 16 important) in its
// header; the import's reader wants those fields 0 as exported, so it refuses the file
// with its box and line, and the slot stays as it was.
TEST_F(ImageMagickExchange, BodyRepaintedByImageMagickIsRefusedWithTheFormatBox) {
    Bytes b0;
    ASSERT_TRUE(ReadFile("NPC01/b0.bmp", &b0));
    ASSERT_EQ(0, std::system(("convert NPC01/b0.bmp -fill 'rgb(" + TableColour(b0, 1) +
                              ")' -draw 'point 0,0' -type Palette -colors 16 BMP3:NPC01/b0.bmp")
                                 .c_str()));
    EXPECT_EQ(Shell("identify -format '%w %h %z' NPC01/b0.bmp"), "64 262 4");
    MakeNewer("NPC01/b0.bmp", "NPC01");
    const Bytes before = SlotBlock(0);
    ImportTextures(log_, CodecCompress);
    ASSERT_EQ(Summary().size(), 2u);
    EXPECT_EQ(Summary()[0], "Bitmap NPC01/b0.bmp error\nBitmap format incorrect\nPlease use PBrush/MSPaint");
    EXPECT_EQ(Summary()[1], "0 textures imported, 0 unchanged, 1 errors");
    EXPECT_EQ(log_.lines.back(), " ERROR: file 'NPC01/b0.bmp' invalid format");
    EXPECT_EQ(SlotBlock(0), before);
}

}  // namespace
