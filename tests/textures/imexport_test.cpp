// The readers of the texture import: the manifest, the palette piece and the picture
// piece, each over small files made here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bitmap.h"
#include "bres.h"
#include "imexport.h"
#include "texture_files.h"
#include "tiles.h"
#ifndef _WIN32
#include "guarded_buffer.h"
#endif

namespace {

// ---- ReadManifest ---------------------------------------------------------------------

struct ManifestCase {
    const char* name;
    std::string text;  // written in text mode, so the platform's line ends
    bool ok;
    std::vector<std::string> entries;
};

std::string Entries(int n) {
    std::string s;
    for (int i = 0; i < n; i++)
        s += "TEX0:p" + std::to_string(i) + ".bmp\n";
    return s;
}

std::vector<std::string> EntryNames(int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; i++)
        v.push_back("p" + std::to_string(i) + ".bmp");
    return v;
}

const std::string k252(252, 'x');
const std::string k253(253, 'y');

const ManifestCase kManifests[] = {
    {"ExportedNineEntriesAreTakenInOrder",
     "; Manifest for NPC textures\n; Also used for change detection\n; Do not edit or 'touch' this file\n"
     "PLT0:skin.plt0\nPALETTE:PALETTE.bmp\nTEX0:b0.bmp\n",
     true,
     {"skin.plt0", "PALETTE.bmp", "b0.bmp"}},
    {"EmptyFileGivesNoEntries", "", true, {}},
    {"OnlyCommentsGiveNoEntries", "; one\n;two\n", true, {}},
    {"CommentsBetweenEntriesAreSkipped", "PLT0:a\n; between\nTEX0:b\n;\n", true, {"a", "b"}},
    {"BlankLineIsRefused", "PLT0:a\n\nTEX0:b\n", false, {"a"}},
    {"EntryWithoutColonIsRefused", "PLT0:a\nTEX0 b.bmp\n", false, {"a"}},
    {"LastLineWithoutItsEndIsRefused", "PLT0:a\nTEX0:b", false, {"a"}},
    {"ColonsAndBlanksStayInTheName", "PLT0: a:b \nTEX0:\n:c\n", true, {" a:b ", "", "c"}},
    {"LineOf254CharactersIsTaken", "K:" + k252 + "\n", true, {k252}},
    {"LineOf255CharactersIsRefused", "K:" + k253 + "\n", false, {}},
    {"TwentyEntriesAreTaken", Entries(20), true, EntryNames(20)},
    {"TwentyFirstEntryIsRefused", Entries(21), false, EntryNames(20)},
};

class ReadManifestTest : public ::testing::TestWithParam<ManifestCase> {
protected:
    ScratchDir dir_;
};

TEST_P(ReadManifestTest, TakesTheNamesBehindTheFirstColon) {
    const ManifestCase& c = GetParam();
    FILE* w = std::fopen("files.txt", "wt");
    ASSERT_NE(w, nullptr);
    std::fputs(c.text.c_str(), w);
    std::fclose(w);
    FILE* r = std::fopen("files.txt", "rt");
    ASSERT_NE(r, nullptr);
    ClearManifest();
    EXPECT_EQ(ReadManifest(r), c.ok);
    std::fclose(r);
    std::vector<std::string> got;
    for (int i = 0; i < g_manifest.count; i++)
        got.push_back(g_manifest.files[i]);
    EXPECT_EQ(got, c.entries);
    ClearManifest();
    EXPECT_EQ(g_manifest.count, 0);
}

INSTANTIATE_TEST_SUITE_P(Manifests, ReadManifestTest, ::testing::ValuesIn(kManifests),
                         [](const ::testing::TestParamInfo<ManifestCase>& i) { return std::string(i.param.name); });

// ---- ImportPlt0 -----------------------------------------------------------------------

TEST(ImportPlt0, CopiesExactly96BytesBeginningWithPlt0) {
    Bytes file(96);
    std::memcpy(file.data(), "PLT0", 4);
    for (size_t i = 4; i < file.size(); i++)
        file[i] = (unsigned char)(i * 3);
    Bytes piece(96, 0xEE);
    EXPECT_EQ(ImportPlt0(piece.data(), file.data(), 96), 96);
    EXPECT_EQ(piece, file);
}

TEST(ImportPlt0, RefusesOtherLengthsAndOtherMagic) {
    Bytes piece(128, 0xEE);
    for (int length : {95, 97, 0}) {
        Bytes file((size_t)length + 1, 0);
        std::memcpy(file.data(), "PLT0", 4);
        EXPECT_EQ(ImportPlt0(piece.data(), file.data(), length), -1) << length;
    }
    Bytes tex(96, 0);
    std::memcpy(tex.data(), "TEX0", 4);
    EXPECT_EQ(ImportPlt0(piece.data(), tex.data(), 96), -1);
    EXPECT_EQ(piece, Bytes(128, 0xEE)) << "a refused file wrote into the piece";
}

// ---- ImportTex0Bitmap -----------------------------------------------------------------

// A texture bitmap of 64 x (height + 6) pixels whose rows vary with position.
Bytes PictureFile(int height) {
    Bytes rows((size_t)(32 * height));
    for (size_t k = 0; k < rows.size(); k++)
        rows[k] = (unsigned char)(k * 5 + (k >> 5));
    EXPECT_TRUE(WriteBitmap4("pic.bmp", 64, height, 6, 4, rows.data()));
    Bytes file;
    ReadFile("pic.bmp", &file);
    return file;
}

struct PictureCase {
    const char* name;
    int fileHeight;  // picture rows in the bitmap (bars come on top of these)
    bool body;
    int result;
    unsigned int height;  // stored at piece offset 0x1E
    const char* reason;   // beginning of the reason, for a refusal
};

const PictureCase kPictures[] = {
    {"BodyOf134RowsIs64x128", 128, true, 4160, 128, nullptr},
    {"BodyOf262RowsIs64x256", 256, true, 8256, 256, nullptr},
    {"BodyOf130RowsIsRefused", 124, true, -1, 0, "Invalid bitmap height for body"},
    {"OtherPictureIs64x32", 32, false, 1088, 32, nullptr},
    {"OtherPictureOfBodyHeightIsRefused", 128, false, -1, 0, "Bitmap format wrong height"},
};

class ImportTex0BitmapTest : public ::testing::TestWithParam<PictureCase> {
protected:
    ScratchDir dir_;
};

TEST_P(ImportTex0BitmapTest, BuildsTheTex0PieceFromTheBitmap) {
    const PictureCase& c = GetParam();
    const Bytes file = PictureFile(c.fileHeight);
    Bytes piece(32000, 0xEE);
    char reason[128] = "";
    const int r = ImportTex0Bitmap(piece.data(), file.data(), (int)file.size(), c.body, reason);
    ASSERT_EQ(r, c.result) << reason;
    if (c.reason) {
        EXPECT_EQ(std::string(reason).rfind(c.reason, 0), 0u) << reason;
        return;
    }
    EXPECT_EQ(std::string(piece.begin(), piece.begin() + 4), "TEX0");
    EXPECT_EQ(BE32(piece, 4), (unsigned int)r);
    Bytes frame(g_tex0Template, g_tex0Template + 56);
    SetBE16(frame, 0x1E - 8, c.height);
    EXPECT_EQ(Bytes(piece.begin() + 8, piece.begin() + 64), frame);
    EXPECT_EQ(BE16(piece, 0x1E), c.height);
    // The picture's top-left pixel is the high nibble of the first tile byte; in the
    // bitmap it is the first pixel of the last picture row (bottom-up rows).
    const size_t topRow = 118 + 6 * 32 + (size_t)(c.height - 1) * 32;
    EXPECT_EQ(piece[64] >> 4, file[topRow] >> 4);
    Bytes rows((size_t)(32 * c.height));
    UntileCI4(rows.data(), 64, (int)c.height, piece.data() + 64);
    EXPECT_EQ(rows, Bytes(file.begin() + 118 + 6 * 32, file.end()));
    EXPECT_EQ(piece[(size_t)r], 0xEE) << "written past the piece";
}

INSTANTIATE_TEST_SUITE_P(Pictures, ImportTex0BitmapTest, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<PictureCase>& i) { return std::string(i.param.name); });

#ifndef _WIN32
TEST(ImportTex0Bitmap, BodyFileOf20BytesIsRefusedWithoutReadingPastIt) {
    std::vector<uint8_t> bytes(20, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    GuardedBuffer file(bytes, GuardedBuffer::kGuardAfter);
    Bytes piece(32000);
    char reason[128] = "";
    EXPECT_EQ(ImportTex0Bitmap(piece.data(), file.data(), 20, true, reason), -1);
    EXPECT_STREQ(reason, "Invalid bitmap height for body");
}
#endif

TEST(PutBE32, StoresTheMostSignificantByteFirst) {
    unsigned char b[6] = {0xEE, 0, 0, 0, 0, 0xEE};
    PutBE32(b + 1, 0x90E48700u);
    const unsigned char want[6] = {0xEE, 0x90, 0xE4, 0x87, 0x00, 0xEE};
    EXPECT_EQ(0, std::memcmp(b, want, 6));
}

}  // namespace
