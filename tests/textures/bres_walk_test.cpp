// BresToBitmaps in its three modes: checks before the walk, bounds, names, the files and
// manifest lines of an export, failures part-way, and the round trip through the builder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "afxmsg.h"
#include "bitmap.h"
#include "bres.h"
#include "bres_layout.h"
#include "msgbox_script.h"
#include "texture_files.h"
#include "tiles.h"

namespace {

// EXPORT writes a manifest. VERBOSE passes the verbose flag and no manifest. BODY writes only the
// first picture, to a single file path.
enum Mode { EXPORT, VERBOSE, BODY };
// The error text of every format refusal checked below.
const char kInvalid[] = "Invalid BRES format";

struct WalkResult {
    bool ok;
    std::string error;
    // The manifest file split into lines, without their endings.
    std::vector<std::string> manifest;  // entry lines
};

// Runs the walker on c into the folder "NPC01" (export, verbose) or the path "body.bmp".
WalkResult Walk(const Bytes& c, Mode mode, unsigned int length, int capacity = 64) {
    // The folder is made on every call, so repeated walks in one test write into the same folder.
    MakeDir("NPC01");
    FILE* manifest = nullptr;
    if (mode == EXPORT) manifest = std::fopen("NPC01/files.txt", "w");
    char error[300];
    // Zeroed so that error holds an empty string if the walker writes no text. The walker itself
    // gets only capacity bytes, 64 by default.
    std::memset(error, 0, sizeof error);
    WalkResult r;
    // In body mode the first argument is a file path, not a folder.
    r.ok = BresToBitmaps(mode == BODY ? "body.bmp" : "NPC01", c.data(), length, error, capacity, manifest,
                         mode == VERBOSE);
    r.error = error;
    if (manifest) {
        std::fclose(manifest);
        Bytes text;
        ReadFile("NPC01/files.txt", &text);
        // Text mode: the lines end with CR LF on Windows.
        std::string line;
        for (unsigned char ch : text) {
            // Dropping CR makes the lines compare alike whether or not text mode writes CR LF.
            if (ch == '\r') continue;
            if (ch == '\n') {
                r.manifest.push_back(line);
                line.clear();
            } else {
                line += (char)ch;
            }
        }
        // A non-empty remainder means the last manifest line was written without its newline.
        EXPECT_TRUE(line.empty()) << "manifest line without its end";
    }
    return r;
}

// Passes the buffer's whole size as the given length.
WalkResult Walk(const Bytes& c, Mode mode) { return Walk(c, mode, (unsigned int)c.size()); }

// Files the walker wrote into NPC01 (the manifest left out).
std::vector<std::string> Written() {
    // The tests compare this list against sorted name lists, so its order is the order ListDir
    // gives.
    std::vector<std::string> names;
    for (const std::string& n : ListDir("NPC01"))
        if (n != "files.txt") names.push_back(n);
    return names;
}

// Picture names in container order: the body b0, e.0 to e.7, and m.0 to m.5 only in the 15-picture
// layout.
std::vector<std::string> PictureNames(int pictures) {
    std::vector<std::string> names = {"b0"};
    for (int i = 0; i < 8; i++)
        names.push_back("e." + std::to_string(i));
    for (int i = 0; pictures == 15 && i < 6; i++)
        names.push_back("m." + std::to_string(i));
    return names;
}

// File offset of the section of picture index p (0 = body) of a laid-out container.
size_t PictureAt(const Bytes& c, int p) {
    // Section count 11 marks the 9-picture layout, whose palette starts at 0x120; otherwise it
    // starts at 0x180.
    size_t at = BE16(c, 0x0E) == 11 ? 0x120 : 0x180;
    // The first step skips the palette, so p = 0 gives b0. For the 9-picture layout, p = 1 gives
    // 0x180 + 0x2040 = 0x21C0.
    for (int i = 0; i <= p; i++)
        at += BE32(c, at + 4);
    return at;
}

// File offset of the string-table name of picture p.
size_t PictureNameAt(const Bytes& c, int p) {
    const size_t at = PictureAt(c, p);
    // A picture's name offset, at +0x14, counts from the section's own start.
    return at + BE32(c, at + 0x14);
}

// A table of cases, each run in a scratch folder of its own with no message box shown.
template <typename Case>
class WalkCaseTest : public ::testing::TestWithParam<Case> {
protected:
    // Clears the recorded message-box texts, so that each case's Texts() sees only its own boxes.
    void SetUp() override { msgbox::Reset(); }
    ScratchDir dir_;
};

// A case's test name: its description, every character but letters and digits as '_'.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    // gtest test names allow only letters, digits and '_'. "picture PALETTE after a palette"
    // becomes picture_PALETTE_after_a_palette.
    for (const char* p = info.param.what; *p; p++)
        name += std::isalnum((unsigned char)*p) ? *p : '_';
    return name;
}

class BresWalkTest : public ::testing::Test {
protected:
    void SetUp() override { msgbox::Reset(); }
    ScratchDir dir_;
};

TEST_F(BresWalkTest, ExportWritesEveryPieceAndItsManifestLine) {
    for (int pictures : {9, 15}) {
        const int body = pictures == 9 ? 256 : 128;
        const Bytes c = MakeTextureContainer(pictures, body, 4, 2, 7);
        const WalkResult r = Walk(c, EXPORT);
        ASSERT_TRUE(r.ok) << r.error;
        // The raw palette line comes first, then the swatch bitmap, then one TEX0 line per picture
        // in container order.
        std::vector<std::string> lines = {"PLT0:skin.plt0", "PALETTE:PALETTE.bmp"};
        std::vector<std::string> files = {"PALETTE.bmp", "skin.plt0"};
        for (const std::string& n : PictureNames(pictures)) {
            lines.push_back("TEX0:" + n + ".bmp");
            files.push_back(n + ".bmp");
        }
        EXPECT_EQ(lines, r.manifest);
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, Written());

        Bytes plt0;
        ASSERT_TRUE(ReadFile("NPC01/skin.plt0", &plt0));
        EXPECT_EQ(
            Bytes(c.begin() + 0x120 + (pictures == 15 ? 0x60 : 0), c.begin() + 0x180 + (pictures == 15 ? 0x60 : 0)),
            plt0);
        Bytes palette;
        ASSERT_TRUE(ReadFile("NPC01/PALETTE.bmp", &palette));
        ASSERT_EQ((size_t)PALETTE_BITMAP_SIZE, palette.size());
        Bytes piece = plt0;
        // Reading the swatch bitmap back over a copy of the raw palette must give the same bytes,
        // so PALETTE.bmp carries the colours without loss.
        ASSERT_TRUE(ReadPaletteBitmap(piece.data(), palette.data(), (int)palette.size()));
        EXPECT_EQ(plt0, piece) << "PALETTE.bmp holds the container's colours";

        const std::vector<std::string> names = PictureNames(pictures);
        for (int p = 0; p < pictures; p++) {
            // The body is 64 × body rows; every other picture is 64 × 32.
            const int height = p ? 32 : body;
            Bytes bmp;
            ASSERT_TRUE(ReadFile("NPC01/" + names[(size_t)p] + ".bmp", &bmp));
            Bytes rows((size_t)(32 * height)), expected((size_t)(32 * height));
            char reason[128];
            ASSERT_TRUE(ReadBitmap4(bmp.data(), (int)bmp.size(), 64, height, 4, rows.data(), reason)) << reason;
            // Pixels start after the section's 0x40-byte header and are stored in tiles; UntileCI4
            // gives the row order the bitmap is read into.
            UntileCI4(expected.data(), 64, height, c.data() + PictureAt(c, p) + 0x40);
            EXPECT_EQ(expected, rows) << names[(size_t)p];
            for (int i = 0; i < 16; i++) {  // the colour table is this container's palette
                // Swatch bytes 6222 and 6224 + 48 × i, the blue and red of the sampled pixel of
                // colour i per the later test, must match the blue and red of colour-table entry
                // i, which follows the 54-byte bitmap header.
                EXPECT_EQ(palette[6222 + 48 * (size_t)i], bmp[54 + 4 * (size_t)i]);
                EXPECT_EQ(palette[6224 + 48 * (size_t)i], bmp[56 + 4 * (size_t)i]);
            }
        }
        // A clean export shows no message box.
        EXPECT_TRUE(msgbox::Texts().empty());
    }
}

// The 8-bit container gives the same files as the 4-bit one with the same pictures.
TEST_F(BresWalkTest, EightBitPicturesExportLikeFourBitOnes) {
    const Bytes c8 = MakeTextureContainer(9, 256, 8, 2, 5);
    const Bytes c4 = MakeTextureContainer(9, 256, 4, 2, 5);
    // The 8-bit 9-picture container fills MAX_BRES_SIZE exactly.
    ASSERT_EQ((size_t)MAX_BRES_SIZE, c8.size());
    const WalkResult r = Walk(c8, EXPORT);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(11u, r.manifest.size());
    std::vector<Bytes> from8;
    for (const std::string& n : Written()) {
        Bytes f;
        ReadFile("NPC01/" + n, &f);
        from8.push_back(f);
    }
    // The 4-bit walk writes the same names into the same folder, so index i of the second listing
    // matches the same file of the first.
    ASSERT_TRUE(Walk(c4, VERBOSE).ok);
    size_t i = 0;
    for (const std::string& n : Written()) {
        Bytes f;
        ReadFile("NPC01/" + n, &f);
        // skin.plt0 is the raw section, and its name offset differs between the layouts (0x8314
        // against 0x4314).
        if (n != "skin.plt0") {  // the raw palette keeps its own offsets
            EXPECT_EQ(from8[i], f) << n;
        }
        i++;
    }
}

// The depth follows from the section length alone, never from the format field.
TEST_F(BresWalkTest, FormatFieldPlaysNoPart) {
    Bytes c = MakeTextureContainer(9, 256, 4, 2, 5);
    for (int p = 0; p < 9; p++)
        SetBE32(c, PictureAt(c, p) + 0x20, 9);
    const WalkResult r = Walk(c, VERBOSE);
    ASSERT_TRUE(r.ok) << r.error;
    Bytes bmp;
    ReadFile("NPC01/e.0.bmp", &bmp);
    // 1334 bytes is the size the 4-bit e.7 gets in PictureOfAnotherLengthIsWrittenInColourZero, so
    // the picture was still read at 4 bits.
    EXPECT_EQ(1334u, bmp.size());
}

struct CheckCase {
    const char* what;
    std::function<void(Bytes&)> edit;
    // Added to the buffer's real length to form the length given to the walker.
    int lengthDelta;  // given length minus the buffer's
    // True for the cases only the verbose mode lets through.
    bool acceptedInVerbose;
};

using BresCheckTest = WalkCaseTest<CheckCase>;

TEST_P(BresCheckTest, RefusedBeforeAnythingIsWritten) {
    const CheckCase& c = GetParam();
    for (Mode mode : {EXPORT, VERBOSE, BODY}) {
        Bytes b = MakeTextureContainer(9, 256, 4);
        c.edit(b);
        // 64 zero bytes after the container, so that a length of one more still points into the
        // buffer.
        b.resize(b.size() + 64, 0);  // bytes beyond the given length are never valid
        // "length one more" gives the size plus one, which then disagrees with the length field at
        // 0x08.
        const unsigned int length = (unsigned int)((long)b.size() - 64 + c.lengthDelta);
        const WalkResult r = Walk(b, mode, length);
        if (mode == VERBOSE && c.acceptedInVerbose) {
            EXPECT_TRUE(r.ok) << c.what;
        } else {
            EXPECT_FALSE(r.ok) << c.what << " mode " << mode;
            EXPECT_EQ(kInvalid, r.error);
            // A refusal here comes before the walk: no file, no body.bmp and no manifest line.
            EXPECT_TRUE(Written().empty()) << c.what;
            EXPECT_FALSE(FileExists("body.bmp"));
            EXPECT_TRUE(r.manifest.empty());
        }
        // One scratch folder serves all three modes, so one mode's files are removed before the
        // next mode runs.
        for (const std::string& n : Written())
            std::remove(("NPC01/" + n).c_str());
        std::remove("body.bmp");
    }
}

// Both section-count cases pass in verbose mode only, so the count of 11 is checked only by export
// and body modes. "reference entry" changes the last byte of the root group's reference entry at
// 0x20.
INSTANTIATE_TEST_SUITE_P(
    Checks, BresCheckTest,
    ::testing::Values(CheckCase{"length one more", [](Bytes&) {}, 1, false},
                      CheckCase{"length one less", [](Bytes&) {}, -1, false},
                      CheckCase{"magic", [](Bytes& b) { b[3] = 'z'; }, 0, false},
                      CheckCase{"byte order", [](Bytes& b) { b[7] = 1; }, 0, false},
                      CheckCase{"little-endian mark", [](Bytes& b) { b[4] = 0xFF, b[5] = 0xFE; }, 0, false},
                      CheckCase{"section count 12", [](Bytes& b) { SetBE16(b, 0x0E, 12); }, 0, true},
                      CheckCase{"section count 0", [](Bytes& b) { SetBE16(b, 0x0E, 0); }, 0, true},
                      CheckCase{"root magic", [](Bytes& b) { b[0x10] = 'R'; }, 0, false},
                      CheckCase{"reference entry", [](Bytes& b) { b[0x23] = 1; }, 0, false}));

TEST_F(BresWalkTest, ShorterThanTheHeaders) {
    Bytes b = MakeTextureContainer(9, 256, 4);
    for (unsigned int length : {0u, 4u, 0x2Fu}) {
        // The length field and the given length agree, so only the shortness can cause the
        // refusal. 0x30 is where the root group's reference entry ends (0x18 + 8 + 16).
        SetBE32(b, 8, length);
        EXPECT_FALSE(Walk(b, VERBOSE, length).ok) << length;
    }
}

TEST_F(BresWalkTest, RootWithoutEntriesWritesNothing) {
    // The smallest container accepted: head, root section and a root group whose count is zero,
    // with only its reference entry at 0x20.
    Bytes b(0x30, 0);
    std::memcpy(b.data(), "bres\xFE\xFF\0\0", 8);
    SetBE32(b, 8, 0x30);
    SetBE16(b, 0x0C, 0x10);
    SetBE16(b, 0x0E, 11);
    std::memcpy(b.data() + 0x10, "root", 4);
    std::memcpy(b.data() + 0x20, "\xFF\xFF\0\0", 4);
    for (Mode mode : {EXPORT, VERBOSE, BODY}) {
        const WalkResult r = Walk(b, mode);
        EXPECT_TRUE(r.ok) << mode;
        EXPECT_TRUE(Written().empty());
        EXPECT_TRUE(r.manifest.empty());
        EXPECT_FALSE(FileExists("body.bmp"));
    }
}

// The sub-groups are found behind the root group's entries, whatever those point at.
TEST_F(BresWalkTest, RootEntryOffsetsAreNotFollowed) {
    Bytes c = MakeTextureContainer(15, 128, 4);
    // 0x3C and 0x4C are the data offsets of root entries 1 and 2 (0x30 + 12, 0x40 + 12), and 0x38
    // is entry 1's name offset. Corrupting all three still gives all 17 manifest lines.
    SetBE32(c, 0x3C, 0x12345678);
    SetBE32(c, 0x4C, 0xFFFFFFF0);
    SetBE32(c, 0x38, 0xFFFFFFFF);  // and a root entry's name offset
    const WalkResult r = Walk(c, EXPORT);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(17u, r.manifest.size());
}

TEST_F(BresWalkTest, BodyModeWritesOnlyTheFirstPictureWithoutBars) {
    // A header of "XXXX" on e.0 would bring a box if the walk reached it, so an empty Texts()
    // shows that body mode stops after b0.
    Bytes c = MakeTextureContainer(9, 256, 4, 1, 2);
    std::memcpy(c.data() + PictureAt(c, 1), "XXXX", 4);  // e.0 would show a box if visited
    const WalkResult r = Walk(c, BODY);
    ASSERT_TRUE(r.ok) << r.error;
    Bytes bmp;
    ASSERT_TRUE(ReadFile("body.bmp", &bmp));
    // 8310 = 118 header and colour-table bytes + 64 × 256 / 2 pixel bytes, and the height field at
    // 22 is the body's own 256 rows.
    ASSERT_EQ(8310u, bmp.size());
    EXPECT_EQ(256u, LE32(bmp, 22));
    Bytes expected(64 * 256 / 2);
    UntileCI4(expected.data(), 64, 256, c.data() + PictureAt(c, 0) + 0x40);
    EXPECT_EQ(expected, Bytes(bmp.begin() + 118, bmp.end()));
    EXPECT_TRUE(Written().empty()) << "the palette is only loaded";
    EXPECT_TRUE(msgbox::Texts().empty());
    // The colour table is the container's palette.
    EXPECT_EQ(g_palette[3][0], bmp[54 + 4 * 3 + 2]);
}

TEST_F(BresWalkTest, BodyModeRefusesAnEightBitFirstPicture) {
    // Body mode takes only a 4-bit first picture.
    const WalkResult r = Walk(MakeTextureContainer(9, 256, 8), BODY);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(kInvalid, r.error);
    EXPECT_FALSE(FileExists("body.bmp"));
}

TEST_F(BresWalkTest, BodyModeCannotWrite) {
    const Bytes c = MakeTextureContainer(9, 256, 4);
    char error[64];
    EXPECT_FALSE(
        BresToBitmaps("no-folder/body.bmp", c.data(), (unsigned int)c.size(), error, sizeof error, nullptr, false));
    EXPECT_STREQ("Can't write to 'no-folder/body.bmp'", error);
}

TEST_F(BresWalkTest, EightBitValueOfSixteenStopsTheWalk) {
    Bytes c = MakeTextureContainer(9, 256, 8);
    // Byte 100 of e.0's pixels set to 16, one past the 16 colours. The walk has already written
    // the palette and b0, and their files and manifest lines stay.
    c[PictureAt(c, 1) + 0x40 + 100] = 16;  // in e.0
    const WalkResult r = Walk(c, EXPORT);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ("Error expanding twiggy bitmap", r.error);
    EXPECT_EQ((std::vector<std::string>{"PLT0:skin.plt0", "PALETTE:PALETTE.bmp", "TEX0:b0.bmp"}), r.manifest);
    EXPECT_EQ((std::vector<std::string>{"PALETTE.bmp", "b0.bmp", "skin.plt0"}), Written());
}

struct PictureSizeCase {
    unsigned int width, height;
};

class BresPictureSizeTest : public ::testing::TestWithParam<PictureSizeCase> {
protected:
    ScratchDir dir_;
};

TEST_P(BresPictureSizeTest, WholeTilesOnly) {
    Bytes c = MakeTextureContainer(9, 256, 4);
    // Picture index 2 is e.1, so PLT0, PALETTE, b0 and e.0 are already written when the refusal
    // comes, which gives the 4 manifest lines.
    SetBE16(c, PictureAt(c, 2) + 0x1C, GetParam().width);
    SetBE16(c, PictureAt(c, 2) + 0x1E, GetParam().height);
    const WalkResult r = Walk(c, EXPORT);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(kInvalid, r.error);
    EXPECT_EQ(4u, r.manifest.size()) << "pieces before it stay";
}

INSTANTIATE_TEST_SUITE_P(Sizes, BresPictureSizeTest,
                         ::testing::Values(PictureSizeCase{60, 32}, PictureSizeCase{64, 0}, PictureSizeCase{0, 32},
                                           PictureSizeCase{64, 36}, PictureSizeCase{64, 65535}));

// A picture of another pixel format or with mipmaps: colour 0 throughout, and its
// manifest line, so that the later pieces keep their positions.
TEST_F(BresWalkTest, PictureOfAnotherLengthIsWrittenInColourZero) {
    Bytes c = MakeTextureContainer(9, 256, 4);
    // e.7's section grows to 0x4C0. Its 1334-byte bitmap has all 1024 pixel bytes (from 310) zero,
    // and its manifest line keeps its place.
    SetBE32(c, PictureAt(c, 8) + 4, 0x440 + 0x80);  // e.7, with a small mipmap
    const WalkResult r = Walk(c, EXPORT);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(11u, r.manifest.size());
    EXPECT_EQ("TEX0:e.7.bmp", r.manifest.back());
    Bytes bmp;
    ReadFile("NPC01/e.7.bmp", &bmp);
    ASSERT_EQ(1334u, bmp.size());
    EXPECT_EQ(Bytes(1024, 0), Bytes(bmp.begin() + 310, bmp.end()));
}

// A section too short for even 4 bits a pixel is not a picture.
TEST_F(BresWalkTest, PictureShorterThanItsPixels) {
    Bytes c = MakeTextureContainer(9, 256, 4);
    // One byte under 0x440, the 0x40-byte header plus 64 × 32 pixels at 4 bits. The 10 lines are
    // everything before e.7.
    SetBE32(c, PictureAt(c, 8) + 4, 0x43F);
    const WalkResult r = Walk(c, EXPORT);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(kInvalid, r.error);
    EXPECT_EQ(10u, r.manifest.size());
}

struct NameCase {
    const char* name;  // replaces "e.3" (at most 3 characters)
    bool accepted;
};

class BresNameTest : public ::testing::TestWithParam<NameCase> {
protected:
    ScratchDir dir_;
};

TEST_P(BresNameTest, NamesThatCannotBePaths) {
    for (Mode mode : {EXPORT, VERBOSE}) {
        Bytes c = MakeTextureContainer(9, 256, 4);
        // Picture index 4 is e.3, whose string-table length stays 3 whatever name replaces it.
        const size_t at = PictureNameAt(c, 4);
        ASSERT_STREQ("e.3", (const char*)c.data() + at);
        // Zeroed first, so that a shorter name ends at its own NUL.
        std::memset(c.data() + at, 0, 3);
        std::memcpy(c.data() + at, GetParam().name, std::strlen(GetParam().name));
        const WalkResult r = Walk(c, mode);
        EXPECT_EQ(GetParam().accepted, r.ok) << GetParam().name;
        if (!r.ok) {
            EXPECT_EQ(kInvalid, r.error);
            // The files of the pieces before e.3 remain, so names are checked as the walk reaches
            // each piece.
            EXPECT_EQ((std::vector<std::string>{"PALETTE.bmp", "b0.bmp", "e.0.bmp", "e.1.bmp", "e.2.bmp", "skin.plt0"}),
                      Written());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Names, BresNameTest,
                         ::testing::Values(NameCase{"..", false}, NameCase{".", false}, NameCase{"", false},
                                           NameCase{"a/b", false}, NameCase{"a\\b", false}, NameCase{"c:d", false},
                                           NameCase{"/", false}, NameCase{"e.9", true}, NameCase{"...", true},
                                           NameCase{"A b", true}));

// A palette whose name cannot be a path stops the walk before it is loaded: the
// palette of the last container walked stays for the pictures written after.
TEST_F(BresWalkTest, PaletteNamedBadlyIsNotLoaded) {
    for (Mode mode : {EXPORT, VERBOSE}) {
        ASSERT_TRUE(Walk(MakeTextureContainer(9, 256, 4, 2, 3), VERBOSE).ok);
        unsigned char before[16][4];
        std::memcpy(before, g_palette, sizeof before);
        for (const std::string& n : Written())
            std::remove(("NPC01/" + n).c_str());

        Bytes c = MakeTextureContainer(9, 256, 4, 1, 8);
        // The palette's name offset at +0x14 counts from its section at 0x120.
        const size_t name = 0x120 + BE32(c, 0x134);
        ASSERT_STREQ("skin", (const char*)c.data() + name);
        // ".." with NUL padding in place of "skin".
        std::memcpy(c.data() + name, "..\0\0", 4);
        const WalkResult r = Walk(c, mode);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(kInvalid, r.error);
        EXPECT_TRUE(Written().empty());
        // g_palette outlives a walk, so it still holds the previous container's colours.
        EXPECT_EQ(0, std::memcmp(before, g_palette, sizeof before)) << "mode " << mode;
    }
}

// A container of one 64 x 32 picture with the given name (section count 11).
Bytes OnePicture(const std::string& name) {
    // One 0x440-byte section, a 64 × 32 picture at 4 bits.
    const BresSectionSpec pictures[1] = {{name.c_str(), 0x440}};
    const BresGroupSpec groups[1] = {{"Textures(NW4R)", pictures, 1}};
    Bytes c(0x2000);
    BresLayout l;
    EXPECT_TRUE(BresLayoutContainer(c.data(), (unsigned int)c.size(), groups, 1, &l));
    c.resize(l.fileLength);
    // BresLayoutContainer's count is replaced by 11, the one count export mode takes.
    SetBE16(c, 0x0E, 11);  // the count of a texture file, which the export requires
    std::memcpy(c.data() + l.sectionAt[0], "TEX0", 4);
    SetBE32(c, l.sectionAt[0] + 4, 0x440);
    SetBE16(c, l.sectionAt[0] + 0x1C, 64);
    SetBE16(c, l.sectionAt[0] + 0x1E, 32);
    return c;
}

// Names that Windows would open as devices, whatever the folder and extension.
class BresDeviceNameTest : public ::testing::TestWithParam<NameCase> {
protected:
    ScratchDir dir_;
};

TEST_P(BresDeviceNameTest, DevicesAreNotPaths) {
    // A trailing space or an extension after a device name still opens the device, and COM0 is
    // refused as well. Names that only begin or end like one are accepted, as are the other high
    // bytes listed.
    const Bytes c = OnePicture(GetParam().name);
    for (Mode mode : {EXPORT, VERBOSE}) {
        const WalkResult r = Walk(c, mode);
        EXPECT_EQ(GetParam().accepted, r.ok) << GetParam().name;
        if (!r.ok) {
            EXPECT_EQ(kInvalid, r.error);
            EXPECT_TRUE(Written().empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Names, BresDeviceNameTest,
                         ::testing::Values(NameCase{"CON", false}, NameCase{"nul", false}, NameCase{"Aux.0", false},
                                           NameCase{"PRN ", false}, NameCase{"com1", false}, NameCase{"LPT9.x", false},
                                           NameCase{"COM0", false}, NameCase{"COMX", true}, NameCase{"CONE", true},
                                           NameCase{"LPT", true}, NameCase{"e.CON", true}, NameCase{"b0", true},
                                           // The superscript digits 1, 2 and 3 of the ANSI code page.
                                           NameCase{"COM\xB9", false}, NameCase{"com\xB2", false},
                                           NameCase{"LPT\xB3", false}, NameCase{"lpt\xB9.e", false},
                                           NameCase{"COM\xB2 ", false}, NameCase{"COM\xB1", true},
                                           NameCase{"LPT\xBC", true}, NameCase{"COM\xB4", true},
                                           NameCase{"COM\xB9\xB9", true}, NameCase{"e.COM\xB3", true}));

struct SharedFileCase {
    const char* what;
    // Palette and picture names. Empty vectors leave their group out.
    std::vector<std::string> palettes, pictures;  // two groups, in this order
    // Puts the textures group before the palettes group.
    bool picturesFirst;
    bool accepted;
    std::vector<std::string> others = {};   // a third group, of MDL0 sections
    // The picture index, within the pictures, whose section length is set past the end.
    int brokenPicture = -1;                 // this picture's section length passes the end
    std::vector<std::string> written = {};  // a refused container's files, written before the walk stopped
};

// A container of the given palettes and 64 x 32 pictures (and other sections), with the
// section count of a texture file (11), which the export requires.
Bytes PiecesNamed(const SharedFileCase& c) {
    std::vector<BresSectionSpec> pal, pic, other;
    for (const std::string& n : c.palettes)
        pal.push_back(BresSectionSpec{n.c_str(), 0x60});
    for (const std::string& n : c.pictures)
        pic.push_back(BresSectionSpec{n.c_str(), 0x440});
    for (const std::string& n : c.others)
        other.push_back(BresSectionSpec{n.c_str(), 0x60});
    std::vector<BresGroupSpec> groups;
    if (!pal.empty()) groups.push_back(BresGroupSpec{"Palettes(NW4R)", pal.data(), (int)pal.size()});
    if (!pic.empty()) groups.push_back(BresGroupSpec{"Textures(NW4R)", pic.data(), (int)pic.size()});
    // The other sections' group always comes last, whatever the order of the first two.
    if (c.picturesFirst) std::reverse(groups.begin(), groups.end());
    if (!other.empty()) groups.push_back(BresGroupSpec{"3DModels(NW4R)", other.data(), (int)other.size()});
    Bytes b(0x4000);
    BresLayout l;
    EXPECT_TRUE(BresLayoutContainer(b.data(), (unsigned int)b.size(), groups.data(), (int)groups.size(), &l));
    b.resize(l.fileLength);
    SetBE16(b, 0x0E, 11);
    for (size_t i = 0; i < pal.size() + pic.size() + other.size(); i++) {
        const size_t at = l.sectionAt[i];
        if (i >= pal.size() + pic.size()) {
            std::memcpy(b.data() + at, "MDL0", 4);
            SetBE32(b, at + 4, 0x60);
            continue;
        }
        // sectionAt runs in group order, so with pictures first, indices below pic.size() are
        // pictures and the palettes follow.
        const bool palette = c.picturesFirst ? i >= pic.size() : i < pal.size();
        const bool broken = !palette && (int)(c.picturesFirst ? i : i - pal.size()) == c.brokenPicture;
        std::memcpy(b.data() + at, palette ? "PLT0" : "TEX0", 4);
        // A length of 0x10000 passes the end of a container built in 0x4000 bytes.
        SetBE32(b, at + 4, palette ? 0x60 : broken ? 0x10000 : 0x440);
        if (palette) {
            // The same PLT0 field values the laid-out palette carries in SectionHeaders.
            SetBE32(b, at + 0x10, 0x40);
            SetBE32(b, at + 0x18, 1);
            SetBE16(b, at + 0x1C, 16);
        } else {
            SetBE16(b, at + 0x1C, 64);
            SetBE16(b, at + 0x1E, 32);
        }
    }
    return b;
}

// Windows opens two names that differ only in the case of ASCII letters as one file; a
// piece that would overwrite another piece's file refuses the container before anything
// is written.
using BresSharedFileTest = WalkCaseTest<SharedFileCase>;

TEST_P(BresSharedFileTest, PiecesNeverShareAFile) {
    const SharedFileCase& c = GetParam();
    const Bytes b = PiecesNamed(c);
    for (Mode mode : {EXPORT, VERBOSE}) {
        // A fresh scratch folder for each mode, so that export files can't satisfy the verbose
        // checks.
        ScratchDir each;
        const WalkResult r = Walk(b, mode);
        EXPECT_EQ(c.accepted, r.ok) << "mode " << mode << ": " << r.error;
        if (c.accepted) {
            for (const std::string& n : c.palettes)
                EXPECT_TRUE(FileExists("NPC01/" + n + ".plt0")) << n;
            for (const std::string& n : c.pictures)
                EXPECT_TRUE(FileExists("NPC01/" + n + ".bmp")) << n;
            if (mode == EXPORT) {
                // Each palette gives a .plt0 line and a PALETTE line; each picture gives one line.
                EXPECT_EQ(2 * c.palettes.size() + c.pictures.size(), r.manifest.size());
            }
        } else {
            EXPECT_EQ(kInvalid, r.error);
            EXPECT_EQ(c.written, Written());
            // One manifest line for each file written.
            EXPECT_EQ(mode == EXPORT ? c.written.size() : 0u, r.manifest.size());
        }
    }
    // Only the export shows a box for each section of another type.
    EXPECT_EQ(std::vector<std::string>(c.others.size(), "Internal Error: BRES type"), msgbox::Texts());
}

// The extensions keep a palette and a picture of one name apart (skin.plt0 against skin.bmp,
// SKIN.plt0.bmp). A picture called PALETTE clashes only with the PALETTE.bmp that a palette
// writes. In the last case, the walk writes the files before the broken e.0 and then stops at it.
INSTANTIATE_TEST_SUITE_P(
    Names, BresSharedFileTest,
    ::testing::Values(SharedFileCase{"picture PALETTE after a palette", {"skin"}, {"b0", "PALETTE"}, false, false},
                      SharedFileCase{"picture palette in lower case", {"skin"}, {"palette"}, false, false},
                      SharedFileCase{"picture PaLeTtE before the palette", {"skin"}, {"PaLeTtE", "b0"}, true, false},
                      SharedFileCase{"picture PALETTE without a palette", {}, {"b0", "PALETTE"}, false, true},
                      SharedFileCase{"picture PALETTES", {"skin"}, {"PALETTES"}, false, true},
                      SharedFileCase{"picture PALETTE with a space", {"skin"}, {"PALETTE "}, false, true},
                      SharedFileCase{"pictures e_0 and E_0", {"skin"}, {"b0", "e.0", "e.1", "E.0"}, false, false},
                      SharedFileCase{"pictures b0 and B0 apart", {"skin"}, {"B0", "e.0", "e.1", "b0"}, false, false},
                      SharedFileCase{"palettes skin and SKIN", {"skin", "SKIN"}, {"b0"}, false, false},
                      SharedFileCase{"palettes p1 and p2", {"p1", "p2"}, {"b0"}, false, true},
                      SharedFileCase{"palette and picture of one name", {"skin"}, {"skin", "SKIN.plt0"}, false, true},
                      SharedFileCase{
                          "names of the export's own files", {"files", "raw"}, {"files", "raw", "raw.lz"}, false, true},
                      SharedFileCase{"pictures differing above 0x7F", {"skin"}, {"\xC9", "\xE9"}, false, true},
                      SharedFileCase{"pictures differing beside a letter", {"skin"}, {"a[", "A{"}, false, true},
                      SharedFileCase{"sections of another type named alike or as the pieces",
                                     {"skin"},
                                     {"b0"},
                                     false,
                                     true,
                                     {"m", "M", "skin", "B0", "PALETTE"}},
                      SharedFileCase{"picture B0 lying beyond a broken entry",
                                     {"skin"},
                                     {"b0", "e.0", "B0"},
                                     false,
                                     false,
                                     {},
                                     1,
                                     {"PALETTE.bmp", "b0.bmp", "skin.plt0"}}),
    CaseName<SharedFileCase>);

// Two pictures of exactly one name, the second entry pointing at the first one's name.
TEST_F(BresWalkTest, PicturesOfOneNameShareAFile) {
    Bytes c = MakeTextureContainer(9, 256, 4);
    // Textures group at 0x78: entries from 0x90; "e.7" is the ninth, "e.0" the second.
    SetBE32(c, 0x90 + 16 * 8 + 8, BE32(c, 0x90 + 16 + 8));
    for (Mode mode : {EXPORT, VERBOSE}) {
        const WalkResult r = Walk(c, mode);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(kInvalid, r.error);
        EXPECT_TRUE(Written().empty());
    }
    // Body mode writes one file only.
    EXPECT_TRUE(Walk(c, BODY).ok);
}

// Paths of up to 255 characters are formed; longer ones are refused.
TEST_F(BresWalkTest, PathLengthLimit) {
    for (size_t nameLength : {249u, 250u}) {
        const Bytes c = OnePicture(std::string(nameLength, 'n'));
        MakeDir("V");
        char error[64];
        const bool ok = BresToBitmaps("V", c.data(), (unsigned int)c.size(), error, sizeof error, nullptr, true);
        // "V/" + name + ".bmp"
        EXPECT_EQ(nameLength == 249, ok) << nameLength;
        if (!ok) {
            EXPECT_STREQ(kInvalid, error);
        }
    }
}

struct BoundsCase {
    const char* what;
    std::function<void(Bytes&)> edit;
    // False when the fault lies past the first picture, where body mode has already stopped, so
    // that mode is skipped.
    bool beforeTheBody = true;  // body mode stops at the first picture
};

class BresBoundsTest : public ::testing::TestWithParam<BoundsCase> {
protected:
    ScratchDir dir_;
};

TEST_P(BresBoundsTest, OutOfBoundsIsInvalid) {
    for (Mode mode : {EXPORT, VERBOSE, BODY}) {
        // Body mode would succeed here, so it is not run.
        if (mode == BODY && !GetParam().beforeTheBody) continue;
        Bytes c = MakeTextureContainer(9, 256, 4);
        GetParam().edit(c);
        const WalkResult r = Walk(c, mode);
        EXPECT_FALSE(r.ok) << GetParam().what << " mode " << mode;
        EXPECT_EQ(kInvalid, r.error);
    }
}

// Offsets inside the 9-picture container: palettes group at 0x50 (entry at 0x68),
// textures group at 0x78 (its first entry, "b0", at 0x90).
INSTANTIATE_TEST_SUITE_P(
    Edits, BresBoundsTest,
    ::testing::Values(BoundsCase{"root count past the end", [](Bytes& c) { SetBE32(c, 0x1C, 0x10000000); }},
                      BoundsCase{"root count wraps", [](Bytes& c) { SetBE32(c, 0x1C, 0xFFFFFFFF); }},
                      BoundsCase{"three sub-groups", [](Bytes& c) { SetBE32(c, 0x1C, 3); }, false},
                      BoundsCase{"palettes group count past the end", [](Bytes& c) { SetBE32(c, 0x54, 0xFFFF); }},
                      BoundsCase{"name offset past the end", [](Bytes& c) { SetBE32(c, 0x70, 0x4480); }},
                      BoundsCase{"name offset wraps", [](Bytes& c) { SetBE32(c, 0x70, 0xFFFFFFB0); }},
                      BoundsCase{"name without its NUL",
                                 [](Bytes& c) {
                                     // Puts the name on the file's last byte, 0x447F, and makes it
                                     // a letter, so no NUL follows before the end.
                                     SetBE32(c, 0x70, 0x447F - 0x50);
                                     c[0x447F] = 's';
                                 }},
                      BoundsCase{"section head past the end", [](Bytes& c) { SetBE32(c, 0x74, 0x4480 - 4 - 0x50); }},
                      BoundsCase{"section offset wraps", [](Bytes& c) { SetBE32(c, 0x74, 0xFFFFFFB0); }},
                      BoundsCase{"palette length past the end", [](Bytes& c) { SetBE32(c, 0x124, 0x4400); }},
                      BoundsCase{"palette length below its head", [](Bytes& c) { SetBE32(c, 0x124, 7); }},
                      BoundsCase{"picture shorter than its header", [](Bytes& c) { SetBE32(c, 0x184, 0x3F); }},
                      BoundsCase{"picture length wraps", [](Bytes& c) { SetBE32(c, 0x184, 0xFFFFFFF0); }}),
    CaseName<BoundsCase>);

TEST_F(BresWalkTest, OtherSectionTypes) {
    Bytes c = MakeTextureContainer(9, 256, 4);
    // Picture index 4, e.3, with another section type.
    std::memcpy(c.data() + PictureAt(c, 4), "MDL0", 4);  // e.3

    const WalkResult v = Walk(c, VERBOSE);
    EXPECT_TRUE(v.ok) << v.error;
    // Verbose mode skips the section without a box.
    EXPECT_TRUE(msgbox::Texts().empty());
    EXPECT_FALSE(FileExists("NPC01/e.3.bmp"));
    EXPECT_TRUE(FileExists("NPC01/e.4.bmp"));

    std::remove("NPC01/e.4.bmp");
    const WalkResult e = Walk(c, EXPORT);
    EXPECT_TRUE(e.ok) << e.error;
    EXPECT_EQ(std::vector<std::string>{"Internal Error: BRES type"}, msgbox::Texts());
    EXPECT_EQ(10u, e.manifest.size());
    // No line stands for e.3, so e.4 is the seventh line: PLT0, PALETTE, b0, e.0, e.1 and e.2 come
    // before it.
    EXPECT_EQ("TEX0:e.4.bmp", e.manifest[6]);
    EXPECT_FALSE(FileExists("NPC01/e.3.bmp"));
    EXPECT_TRUE(FileExists("NPC01/e.4.bmp"));

    // In body mode a section met before the first picture shows the box as well.
    msgbox::Reset();
    // Turns the palette at 0x120 into another type, which body mode meets before b0.
    std::memcpy(c.data() + 0x120, "CLR0", 4);
    EXPECT_TRUE(Walk(c, BODY).ok);
    EXPECT_EQ(std::vector<std::string>{"Internal Error: BRES type"}, msgbox::Texts());
}

// A custom container of one group of palettes and one of pictures, in verbose mode.
Bytes PalettesAndPicture(int palettes, unsigned int colour) {
    // Every colour of palette i is colour + i, so each palette is told apart by one value.
    const BresSectionSpec pal[2] = {{"p1", 0x60}, {"p2", 0x60}};
    const BresSectionSpec pic[1] = {{"t", 0x440}};
    BresGroupSpec groups[2] = {{"Palettes(NW4R)", pal, palettes}, {"Textures(NW4R)", pic, 1}};
    // With no palettes, the palettes group is left out altogether and only the textures group is
    // laid out.
    const int first = palettes ? 0 : 1;
    Bytes c(0x2000);
    BresLayout l;
    EXPECT_TRUE(BresLayoutContainer(c.data(), (unsigned int)c.size(), groups + first, 2 - first, &l));
    c.resize(l.fileLength);
    for (int i = 0; i < palettes; i++) {
        const size_t p = l.sectionAt[i];
        std::memcpy(c.data() + p, "PLT0", 4);
        SetBE32(c, p + 4, 0x60);
        SetBE32(c, p + 0x10, 0x40);
        SetBE32(c, p + 0x18, 1);
        for (int k = 0; k < 16; k++)
            SetBE16(c, p + 0x40 + 2 * (size_t)k, colour + (unsigned int)i);
    }
    // The picture's section follows the palettes, or is section 0 when there are none.
    const size_t t = l.sectionAt[palettes];
    std::memcpy(c.data() + t, "TEX0", 4);
    SetBE32(c, t + 4, 0x440);
    SetBE16(c, t + 0x1C, 64);
    SetBE16(c, t + 0x1E, 32);
    return c;
}

TEST_F(BresWalkTest, TheLastPaletteLoadedColoursThePictures) {
    // Two palettes: PALETTE.bmp is written twice and the second one remains.
    // RGB565 0x001F is pure blue (0, 0, 248); 0x0020 a dark green (0, 4, 0).
    ASSERT_TRUE(Walk(PalettesAndPicture(2, 0x001F), VERBOSE).ok);
    Bytes bmp, swatches;
    ReadFile("NPC01/t.bmp", &bmp);
    ReadFile("NPC01/PALETTE.bmp", &swatches);
    EXPECT_EQ(0, swatches[6222]);  // blue, green, red of the sampled pixel of colour 0
    EXPECT_EQ(4, swatches[6223]);
    EXPECT_EQ(0, bmp[54]);  // blue, green of colour table entry 0
    EXPECT_EQ(4, bmp[55]);
    EXPECT_TRUE(FileExists("NPC01/p1.plt0"));
    EXPECT_TRUE(FileExists("NPC01/p2.plt0"));

    // A container without a palette: its picture gets the palette loaded last.
    ASSERT_TRUE(Walk(PalettesAndPicture(0, 0), VERBOSE).ok);
    ReadFile("NPC01/t.bmp", &bmp);
    EXPECT_EQ(4, bmp[55]);
}

TEST_F(BresWalkTest, FailuresPartWayKeepWhatWasWritten) {
    const Bytes c = MakeTextureContainer(9, 256, 4);
    MakeDir("NPC01");
    // A folder of that name makes the file impossible to open. skin.plt0 was already written with
    // its line, so the raw palette comes first.
    MakeDir("NPC01/PALETTE.bmp");  // cannot be opened as a file
    WalkResult r = Walk(c, EXPORT);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ("Can't write to 'NPC01/PALETTE.bmp'", r.error);
    EXPECT_EQ(std::vector<std::string>{"PLT0:skin.plt0"}, r.manifest);
    EXPECT_TRUE(FileExists("NPC01/skin.plt0"));

    ScratchDir other;
    MakeDir("NPC01");
    MakeDir("NPC01/e.5.bmp");
    r = Walk(c, EXPORT);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ("Can't write to 'NPC01/e.5.bmp'", r.error);
    // PLT0, PALETTE, b0 and e.0 to e.4 are the eight lines written before e.5.
    EXPECT_EQ(8u, r.manifest.size());

    ScratchDir third;
    MakeDir("NPC01");
    MakeDir("NPC01/skin.plt0");
    r = Walk(c, VERBOSE);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ("Can't write to 'NPC01/skin.plt0'", r.error);
}

TEST_F(BresWalkTest, ErrorTextIsCutToTheCapacity) {
    Bytes c = MakeTextureContainer(9, 256, 4);
    c[0] = 'x';
    char error[16];
    std::memset(error, '#', sizeof error);
    EXPECT_FALSE(BresToBitmaps("NPC01", c.data(), (unsigned int)c.size(), error, 10, nullptr, true));
    // A capacity of 10 holds 9 characters and the NUL, and nothing beyond it is touched.
    EXPECT_STREQ("Invalid B", error);
    EXPECT_EQ('#', error[10]);

    std::memset(error, '#', sizeof error);
    EXPECT_FALSE(BresToBitmaps("NPC01", c.data(), (unsigned int)c.size(), error, 0, nullptr, true));
    // With a capacity of 0 not even a NUL is written.
    EXPECT_EQ('#', error[0]);

    // A long path in the write failure text.
    const std::string folder(80, 'f');
    const Bytes good = MakeTextureContainer(9, 256, 4);
    char text[64];
    // The 80-character folder doesn't exist, so the first write fails. Its text is cut to 63
    // characters plus the NUL in the 64-byte buffer.
    EXPECT_FALSE(
        BresToBitmaps(folder.c_str(), good.data(), (unsigned int)good.size(), text, sizeof text, nullptr, true));
    EXPECT_EQ(63u, std::strlen(text));
    EXPECT_EQ(("Can't write to '" + folder).substr(0, 63), text);
}

// ----- round trip: container -> files -> pieces -> builder -> container -----

Bytes FileBytes(const std::string& path) {
    Bytes b;
    EXPECT_TRUE(ReadFile(path, &b)) << path;
    return b;
}

// Rebuilds a container from an export folder the way the texture import does.
Bytes Rebuild(const std::string& folder, const std::vector<std::string>& manifest) {
    // The manifest's two palette lines leave the picture count, which chooses the layout size.
    const int pictures = (int)manifest.size() - 2;
    const unsigned int size = pictures == 9 ? BRES_SIZE_9 : BRES_SIZE_15;
    Bytes out(size);
    BresBuildBegin(out.data(), size, 1, pictures);
    unsigned char* palette = nullptr;
    for (size_t j = 0; j < manifest.size(); j++) {
        // The file name is whatever follows the type prefix and its colon.
        const std::string file = folder + "/" + manifest[j].substr(manifest[j].find(':') + 1);
        const Bytes f = FileBytes(file);
        if (j == 0) {
            // Remembers where the raw palette lands, so that the colours of PALETTE.bmp can
            // overwrite it in place on the next line.
            palette = BresBuildCursor(out.data());
            EXPECT_EQ(96u, f.size());
            BresBuildAppend(out.data(), f.data(), (unsigned int)f.size());
        } else if (j == 1) {
            EXPECT_TRUE(ReadPaletteBitmap(palette, f.data(), (int)f.size()));
        } else {
            // The exported body bitmap's height field is 6 rows more than the body; every other
            // picture is 32 rows.
            const int h = j == 2 ? (int)LE32(f, 22) - 6 : 32;
            Bytes piece(0x40 + 32 * (size_t)h), rows(32 * (size_t)h);
            std::memcpy(piece.data(), "TEX0", 4);
            SetBE32(piece, 4, (unsigned int)piece.size());
            std::memcpy(piece.data() + 8, g_tex0Template, TEX0_TEMPLATE_SIZE);
            // The template's header gets the picture's own height. The offsets at 0x0C and 0x14
            // stay as the template's placeholders.
            SetBE16(piece, 0x1E, (unsigned int)h);
            char reason[128];
            EXPECT_TRUE(ReadBitmap4(f.data(), (int)f.size(), 64, h, 4, rows.data(), reason)) << reason;
            // Tiles the bitmap rows back into pixel order behind the 0x40-byte header.
            TileCI4(piece.data() + 0x40, 64, h, rows.data());
            BresBuildAppend(out.data(), piece.data(), (unsigned int)piece.size());
        }
    }
    EXPECT_TRUE(BresBuildIsComplete());
    return out;
}

TEST_F(BresWalkTest, RoundTripThroughFilesAndBuilder) {
    for (int pictures : {9, 15}) {
        for (unsigned int format : {1u, 2u}) {
            const Bytes c = MakeTextureContainer(pictures, pictures == 9 ? 256 : 128, 4, format, 11 + format);
            const WalkResult r = Walk(c, EXPORT);
            ASSERT_TRUE(r.ok) << r.error;
            const Bytes rebuilt = Rebuild("NPC01", r.manifest);
            ASSERT_EQ(c.size(), rebuilt.size());
            // Equal but for the two offsets that rebuilt picture headers hold as placeholders.
            Bytes expected = c;
            // The rebuilt pictures hold the template placeholders in the offsets at 0x0C and 0x14,
            // so the expected copy gets them too.
            for (int p = 0; p < pictures; p++) {
                SetBE32(expected, PictureAt(c, p) + 0x0C, 0xFFFFFFFF);
                SetBE32(expected, PictureAt(c, p) + 0x14, 0x0000FFFF);
            }
            EXPECT_EQ(expected, rebuilt) << pictures << " pictures, format " << format;

            // Exporting the rebuilt container gives the same files again.
            MakeDir("AGAIN");
            FILE* m = std::fopen("AGAIN/files.txt", "w");
            char error[64];
            ASSERT_TRUE(
                BresToBitmaps("AGAIN", rebuilt.data(), (unsigned int)rebuilt.size(), error, sizeof error, m, false));
            std::fclose(m);
            // NPC01's listing includes files.txt, so the second export's manifest must match the
            // first as well.
            for (const std::string& n : ListDir("NPC01"))
                EXPECT_EQ(FileBytes("NPC01/" + n), FileBytes("AGAIN/" + n)) << n;
        }
    }
}

}  // namespace
