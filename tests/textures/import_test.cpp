// "Import Textures" over a save image in memory, after a real export: change detection,
// the rebuild, the compressor handed in, the files, the upload log and the commit.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>

#include "afxmsg.h"
#include "bitmap.h"
#include "bres.h"
#include "byteorder.h"
#include "exchange_fixture.h"
#include "imexport.h"
#include "lz77.h"
#include "msgbox_script.h"
#include "npcsave.h"

namespace {

// Byte that holds the top-left pixel of a 64 x 256 body in b0.bmp: a 118-byte header, 6 bar rows
// of 32 bytes stored first, then the picture rows bottom-up, so the top row is the 256th, at 118 +
// 192 + 255 * 32 = 8470; the pixel is that byte's high nibble.
const size_t kBodyTopLeft = 118 + 6 * 32 + 255 * 32;  // b0.bmp of a 64 x 256 body
// 6270 = 54 + 8 * 768 + 24 * 3, so this reads row 8, column 24 of the 256-pixel-wide,
// 3-bytes-per-pixel bitmap, which lies inside the 16 x 16 square RepaintPalette paints.
const size_t kSwatch1 = 6222 + 48;                    // PALETTE.bmp: sample of colour 1 (B, G, R)

// Export-then-import fixture; the helpers below change the exported files and mark them newer so
// that the import's change detection picks them up.
class ImportTest : public ExchangeTest {
public:
    // Public so that the FolderCase lambdas, which get only an ImportTest&, can call the protected
    // MakeNewer; the FileLaterWithinTheManifestsSecond case shows that less than a whole second
    // may not count as newer.
    void MakeNewerPublic(const std::string& path, std::chrono::nanoseconds by = std::chrono::seconds(2)) {
        MakeNewer(path, "NPC01", by);
    }

protected:
    // Exports slot 0 (9 pictures) and answers the export's boxes.
    void ExportNine() {
        // Clearing the boxes and the log afterwards leaves only the import's own output, which
        // LinesFrom and Summary then index from the start.
        PutStandard(0, 76);
        Export();
        msgbox::Reset();
        log_.lines.clear();
    }
    // The default is the real codec; the compression cases hand in FakeCompress to choose the
    // stream length.
    void Import(TextureCompressor compress = CodecCompress) { ImportTextures(log_, compress); }

    // Flips the top-left pixel of the body picture; returns its new value.
    int RepaintBody(const std::string& folder) {
        Bytes b;
        EXPECT_TRUE(ReadFile(folder + "/b0.bmp", &b));
        // XOR with 0xF0 changes only the high nibble, the top-left pixel, so the value always
        // differs from the exported one and the low nibble's pixel stays put.
        b[kBodyTopLeft] ^= 0xF0;
        WriteFile(folder + "/b0.bmp", b);
        // Without a newer time the import would report nothing changed and skip the slot.
        MakeNewer(folder + "/b0.bmp", folder);
        return b[kBodyTopLeft] >> 4;
    }
    // Paints swatch 1 of PALETTE.bmp purple (exact in every colour format), every pixel of it.
    void RepaintPalette(const std::string& folder) {
        Bytes p;
        EXPECT_TRUE(ReadFile(folder + "/PALETTE.bmp", &p));
        // Rows 0 to 15 are the bottom 16 rows of the bottom-up file and x 16 to 31 the second
        // 16-pixel square, so the whole swatch is painted; the bytes go B, G, R, giving 0x80 red
        // and blue.
        for (size_t row = 0; row < 16; row++)
            for (size_t x = 16; x < 32; x++) {
                const size_t at = 54 + row * 768 + x * 3;
                p[at] = 0x80, p[at + 1] = 0x00, p[at + 2] = 0x80;
            }
        WriteFile(folder + "/PALETTE.bmp", p);
        MakeNewer(folder + "/PALETTE.bmp", folder);
    }
};

// With no export, the slot has no manifest, which counts as one error; afterwards only an empty
// NPC01 folder is left.
TEST_F(ImportTest, BeforeAnyExportEachSlotFindsNoManifest) {
    PutStandard(0, 76);
    Import();
    EXPECT_EQ(log_.lines, (std::vector<std::string>{"Importing texture data", "NPC #1:", " checking directory 'NPC01'",
                                                    " no manifest 'NPC01/files.txt' found, skipping"}));
    EXPECT_EQ(ListDir("."), std::vector<std::string>{"NPC01"});
    EXPECT_TRUE(ListDir("NPC01").empty());
    EXPECT_EQ(Summary(), std::vector<std::string>{"0 textures imported, 0 unchanged, 1 errors"});
}

// Exported files that are untouched must leave the save image byte for byte, write no new.bres,
// new.lz or upload log and keep g_bModified at 0.
TEST_F(ImportTest, RightAfterAnExportNothingChanged) {
    PutStandard(0, 76);
    PutStandard(3, 15);
    Export();
    const std::vector<unsigned char> before = save_;
    msgbox::Reset();
    log_.lines.clear();
    Import();
    EXPECT_EQ(log_.lines,
              (std::vector<std::string>{"Importing texture data", "NPC #1:", " checking directory 'NPC01'",
                                        " nothing changed, skipping this NPC", "NPC #4:", " checking directory 'NPC04'",
                                        " nothing changed, skipping this NPC"}));
    EXPECT_EQ(Summary(), std::vector<std::string>{"0 textures imported, 2 unchanged, 0 errors"});
    EXPECT_FALSE(FileExists("NPC01/new.bres") || FileExists("NPC01/new.lz") || FileExists("zurideve.log"));
    EXPECT_TRUE(save_ == before);
    EXPECT_EQ(g_bModified, 0);
}

TEST_F(ImportTest, RepaintedPixelAndColourGoIntoTheSlotAndComeBackOnTheNextExport) {
    PutStandard(0, 76);
    PutStandard(10, 104);
    Export();
    msgbox::Reset();
    log_.lines.clear();
    // The tail of the block, past TEXTURE_AREA_SIZE, is kept to check that the import rewrites
    // only the texture area.
    const Bytes sig0(GetNpcSlot(0) + TEXTURE_AREA_SIZE, GetNpcSlot(0) + TEXTURE_BLOCK_SIZE);
    const int pixel = RepaintBody("NPC01");
    RepaintPalette("NPC11");
    Import();
    EXPECT_EQ(
        log_.lines,
        (std::vector<std::string>{
            "Importing texture data", "NPC #1:", " checking directory 'NPC01'", " file 'NPC01/b0.bmp' is newer",
            " saving new uncompressed to file 'NPC01/new.bres'", " saving new compressed to file 'NPC01/new.lz'",
            "NPC #11:", " checking directory 'NPC11'", " file 'NPC11/PALETTE.bmp' is newer",
            " saving new uncompressed to file 'NPC11/new.bres'", " saving new compressed to file 'NPC11/new.lz'"}));
    EXPECT_EQ(Summary(), std::vector<std::string>{"2 textures imported, 0 unchanged, 0 errors"});
    EXPECT_EQ(TextLines("zurideve.log"),
              (std::vector<std::string>{"upload NPC01/new.lz 90E48700", "upload NPC11/new.lz 90E66BA0"}));
    EXPECT_EQ(g_bModified, 1);

    // The slot: the compressed stream of new.bres, zeros, and the old signature.
    Bytes bres, lz;
    ASSERT_TRUE(ReadFile("NPC01/new.bres", &bres));
    ASSERT_TRUE(ReadFile("NPC01/new.lz", &lz));
    EXPECT_EQ(bres.size(), 17536u);
    ASSERT_LE(lz.size(), 6144u);
    const Bytes block = SlotBlock(0);
    EXPECT_TRUE(std::equal(lz.begin(), lz.end(), block.begin()));
    EXPECT_TRUE(std::all_of(block.begin() + (long)lz.size(), block.begin() + TEXTURE_AREA_SIZE,
                            [](unsigned char b) { return b == 0; }));
    EXPECT_EQ(Bytes(block.begin() + TEXTURE_AREA_SIZE, block.end()), sig0);
    Bytes decoded(WORK_BUFFER_SIZE);
    // Decoding the whole area, zero padding included, must stop at the stream's own size, 17536,
    // the length of new.bres.
    ASSERT_EQ(LZ77Decode(decoded.data(), (int)decoded.size(), block.data(), TEXTURE_AREA_SIZE), 17536);
    EXPECT_TRUE(std::equal(bres.begin(), bres.end(), decoded.begin()));
    EXPECT_EQ(bres[0x1C0] >> 4, pixel) << "body pixels begin at 0x180 + 0x40";

    // A new export gives back the repainted pixel and colour.
    msgbox::Answer(IDYES);
    ASSERT_TRUE(ConfirmTextureExport());
    ExportTextures(log_);
    Bytes b0, pal;
    ASSERT_TRUE(ReadFile("NPC01/b0.bmp", &b0));
    EXPECT_EQ(b0[kBodyTopLeft] >> 4, pixel);
    ASSERT_TRUE(ReadFile("NPC11/PALETTE.bmp", &pal));
    EXPECT_EQ(Bytes(pal.begin() + kSwatch1, pal.begin() + kSwatch1 + 3), (Bytes{0x80, 0x00, 0x80}));
}

TEST_F(ImportTest, EightBitSlotIsRebuiltAsNinePicturesWithThePaletteNamedInItsOwnFrame) {
    PutStandard(3, 15);
    Export();
    msgbox::Reset();
    MakeNewer("NPC04/e.0.bmp", "NPC04");
    Import();
    EXPECT_EQ(Summary(), std::vector<std::string>{"1 textures imported, 0 unchanged, 0 errors"});
    Bytes bres;
    ASSERT_TRUE(ReadFile("NPC04/new.bres", &bres));
    ASSERT_EQ(bres.size(), 17536u);
    // The palette section lies at 0x120; its name field (0x14) pointed at 0x8314 in the
    // 8-bit container, past this one's end; "skin" of the 9-picture frame is at 0x4434.
    EXPECT_EQ(BE32(bres, 0x120 + 0x14), 0x4314u);
    EXPECT_EQ(std::string(bres.begin() + 0x4434, bres.begin() + 0x4438), "skin");
}

// A compressor that writes n bytes of 0xC3, as the library would write a stream of n bytes.
int g_fakeLength = 0;
// Ignores its source and writes g_fakeLength bytes of 0xC3; zero or a negative length writes
// nothing and is returned as the compressor's result.
int FakeCompress(unsigned char* dst, int, const unsigned char*, int) {
    if (g_fakeLength > 0) std::memset(dst, 0xC3, (size_t)g_fakeLength);
    return g_fakeLength;
}

struct CompressCase {
    const char* name;
    int length;
    bool committed;
    std::vector<std::string> tail;  // lines after " saving new uncompressed ..."
    std::vector<std::string> boxes;
};

// 6144 is the largest stream the slot takes; one byte more is refused with a box, and both -1 and
// 0 count as a failed compression.
const CompressCase kCompress[] = {
    {"StreamOf6144BytesIsCommitted",
     6144,
     true,
     {" saving new compressed to file 'NPC01/new.lz'"},
     {"1 textures imported, 0 unchanged, 0 errors"}},
    {"StreamOf6145BytesIsRefused",
     6145,
     false,
     {" ERROR: compressed data too large 6145"},
     {"ERROR: Bitmaps too complex, can't compress", "0 textures imported, 0 unchanged, 1 errors"}},
    {"FailedCompressionIsAnError",
     -1,
     false,
     {" ERROR: failed to compress data"},
     {"0 textures imported, 0 unchanged, 1 errors"}},
    {"EmptyResultIsAnError",
     0,
     false,
     {" ERROR: failed to compress data"},
     {"0 textures imported, 0 unchanged, 1 errors"}},
};

class ImportCompressTest : public ImportTest, public ::testing::WithParamInterface<CompressCase> {};

TEST_P(ImportCompressTest, CommitsOnlyAStreamThatFitsTheSlot) {
    const CompressCase& c = GetParam();
    ExportNine();
    RepaintBody("NPC01");
    const Bytes before = SlotBlock(0);
    g_fakeLength = c.length;
    Import(FakeCompress);
    // new.bres is written before compression, so its line and file are there in every case.
    std::vector<std::string> want = {" saving new uncompressed to file 'NPC01/new.bres'"};
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    // Index 4 skips the heading, the slot line, the directory line and the newer-file line.
    EXPECT_EQ(LinesFrom(4), want);
    EXPECT_EQ(Summary(), c.boxes);
    EXPECT_TRUE(FileExists("NPC01/new.bres"));
    const Bytes block = SlotBlock(0);
    // The block's tail past TEXTURE_AREA_SIZE stays the same whether the stream is committed or
    // not.
    EXPECT_EQ(Bytes(block.begin() + TEXTURE_AREA_SIZE, block.end()),
              Bytes(before.begin() + TEXTURE_AREA_SIZE, before.end()));
    if (c.committed) {
        // A committed stream fills its 6144 bytes and the rest of the texture area is zeroed.
        EXPECT_TRUE(std::all_of(block.begin(), block.begin() + 6144, [](unsigned char b) { return b == 0xC3; }));
        EXPECT_TRUE(std::all_of(block.begin() + 6144, block.begin() + TEXTURE_AREA_SIZE,
                                [](unsigned char b) { return b == 0; }));
        Bytes lz;
        EXPECT_TRUE(ReadFile("NPC01/new.lz", &lz) && lz.size() == 6144u);
        EXPECT_EQ(g_bModified, 1);
    } else {
        // A refused stream leaves the whole block, new.lz, the upload log and g_bModified
        // untouched.
        EXPECT_EQ(block, before);
        EXPECT_FALSE(FileExists("NPC01/new.lz"));
        EXPECT_FALSE(FileExists("zurideve.log"));
        EXPECT_EQ(g_bModified, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, ImportCompressTest, ::testing::ValuesIn(kCompress),
                         [](const ::testing::TestParamInfo<CompressCase>& i) { return std::string(i.param.name); });

TEST_F(ImportTest, LogThatCannotBeAppendedCountsAnErrorAndTheSlotIsStillImported) {
    ExportNine();
    RepaintBody("NPC01");
    // A folder of that name makes the append fail; the error is counted, yet the slot is still
    // written and marked modified.
    MakeDir("zurideve.log");  // a folder: the log cannot be opened
    Import();
    ASSERT_FALSE(log_.lines.empty());
    EXPECT_EQ(log_.lines.back(), " ERROR: failed to append to file 'zurideve.log'");
    EXPECT_EQ(Summary(), std::vector<std::string>{"1 textures imported, 0 unchanged, 1 errors"});
    Bytes lz;
    ASSERT_TRUE(ReadFile("NPC01/new.lz", &lz));
    EXPECT_TRUE(std::equal(lz.begin(), lz.end(), GetNpcSlot(0)));
    EXPECT_EQ(g_bModified, 1);
}

// The folder's files made wrong after the export; each case ends the slot with its lines.
struct FolderCase {
    const char* name;
    std::function<void(ImportTest&)> change;
    std::vector<std::string> lines;  // after " checking directory 'NPC01'"
    std::vector<std::string> boxes;  // before the summary
    const char* summary;
};

// Keeps the three comment lines that head an exported manifest plus the first keepEntries entries;
// rewriting the file also gives it a new modification time.
void RewriteManifest(int keepEntries) {
    std::vector<std::string> lines = TextLines("NPC01/files.txt");
    FILE* f = std::fopen("NPC01/files.txt", "wt");
    for (size_t i = 0; i < lines.size() && i < (size_t)(3 + keepEntries); i++)
        std::fprintf(f, "%s\n", lines[i].c_str());
    std::fclose(f);
}

// Moves the manifest's modification time back to the start of its whole second.
void ManifestAtAWholeSecond() {
    namespace fs = std::filesystem;
    const fs::file_time_type t = fs::last_write_time("NPC01/files.txt");
    // Flooring to the whole second lets a file 500 ms later still fall in the manifest's second.
    fs::last_write_time("NPC01/files.txt", std::chrono::floor<std::chrono::seconds>(t));
}

// The 6 bar rows come on top, so 124 picture rows give a 130-row file and 128 give 134; every
// pixel byte is 0x12.
void WriteBody(int rows) {
    Bytes pixels((size_t)(32 * rows), 0x12);
    WriteBitmap4("NPC01/b0.bmp", 64, rows, 6, 4, pixels.data());
}

const char kErrors1[] = "0 textures imported, 0 unchanged, 1 errors";

const FolderCase kFolders[] = {
    {"TenEntriesWithANewerFileAreBadPieces",
     [](ImportTest& t) {
         // Dropping the last entry makes the manifest too short for the slot; a newer file makes
         // the import read it, failing with bad pieces.
         RewriteManifest(10);
         t.MakeNewerPublic("NPC01/e.0.bmp");
     },
     {" file 'NPC01/e.0.bmp' is newer", " bogus manifest, bad pieces"},
     {},
     kErrors1},
    {"TenEntriesWithNothingNewerAreUnchanged",
     [](ImportTest&) { RewriteManifest(10); },
     {" nothing changed, skipping this NPC"},
     {},
     "0 textures imported, 1 unchanged, 0 errors"},
    {"FileOneSecondNewerThanTheManifestIsImported",
     [](ImportTest& t) { t.MakeNewerPublic("NPC01/e.0.bmp", std::chrono::seconds(1)); },
     {" file 'NPC01/e.0.bmp' is newer", " saving new uncompressed to file 'NPC01/new.bres'",
      " saving new compressed to file 'NPC01/new.lz'"},
     {},
     "1 textures imported, 0 unchanged, 0 errors"},
    {"FileLaterWithinTheManifestsSecondIsUnchanged",
     [](ImportTest& t) {
         ManifestAtAWholeSecond();
         t.MakeNewerPublic("NPC01/e.0.bmp", std::chrono::milliseconds(500));
     },
     {" nothing changed, skipping this NPC"},
     {},
     "0 textures imported, 1 unchanged, 0 errors"},
    {"OneEntryIsABogusManifest",
     [](ImportTest&) { RewriteManifest(1); },
     {" bogus manifest 'NPC01/files.txt' found, skipping"},
     {},
     kErrors1},
    {"MissingListedFile",
     [](ImportTest&) { std::remove("NPC01/e.3.bmp"); },
     {" missing file 'NPC01/e.3.bmp'"},
     {},
     kErrors1},
    {"EmptyPictureFileIsAReadError",
     [](ImportTest& t) {
         WriteFile("NPC01/e.0.bmp", {});
         t.MakeNewerPublic("NPC01/e.0.bmp");
     },
     {" file 'NPC01/e.0.bmp' is newer", " ERROR: read error 'NPC01/e.0.bmp'"},
     {},
     kErrors1},
    {"PaletteFileOf97BytesIsRefusedWithoutABox",
     [](ImportTest& t) {
         Bytes p;
         ReadFile("NPC01/skin.plt0", &p);
         p.push_back(0);
         // One extra byte makes the palette file 97 bytes, and ImportPlt0 takes exactly 96.
         WriteFile("NPC01/skin.plt0", p);
         t.MakeNewerPublic("NPC01/skin.plt0");
     },
     {" file 'NPC01/skin.plt0' is newer", " ERROR: file 'NPC01/skin.plt0' invalid format"},
     {},
     kErrors1},
    {"BodyOf130RowsShowsTheBoxThenTheLine",
     [](ImportTest& t) {
         WriteBody(124);
         t.MakeNewerPublic("NPC01/b0.bmp");
     },
     {" file 'NPC01/b0.bmp' is newer", " ERROR: file 'NPC01/b0.bmp' invalid format"},
     {"Bitmap NPC01/b0.bmp error\nInvalid bitmap height for body\nPlease use PBrush/MSPaint"},
     kErrors1},
    {"BodyOf134RowsFallsShortOfTheNinePictureFrame",
     [](ImportTest& t) {
         // A 64 x 128 body is a valid picture, but it does not fit the nine-picture frame taken
         // from the slot.
         WriteBody(128);
         t.MakeNewerPublic("NPC01/b0.bmp");
     },
     {" file 'NPC01/b0.bmp' is newer", " ERROR: internal BRES problem"},
     {},
     kErrors1},
    {"PaletteBitmapThatIsNoBitmapIsRefused",
     [](ImportTest& t) {
         WriteFile("NPC01/PALETTE.bmp", {'x', 'y', 'z'});
         t.MakeNewerPublic("NPC01/PALETTE.bmp");
     },
     {" file 'NPC01/PALETTE.bmp' is newer", " ERROR: file 'NPC01/PALETTE.bmp' invalid format"},
     {"Bitmap format not understood, use PBrush"},
     kErrors1},
    {"BothPaletteFilesNewerWarnsAndImports",
     [](ImportTest& t) {
         // When both palette sources are newer, a warning is logged, PALETTE.bmp is used and the
         // slot is still imported.
         t.MakeNewerPublic("NPC01/skin.plt0");
         t.MakeNewerPublic("NPC01/PALETTE.bmp");
     },
     {" file 'NPC01/skin.plt0' is newer", " file 'NPC01/PALETTE.bmp' is newer",
      " Warning .PLT0 and PALETTE.BMP both newer, PALETTE.BMP wins",
      " saving new uncompressed to file 'NPC01/new.bres'", " saving new compressed to file 'NPC01/new.lz'"},
     {},
     "1 textures imported, 0 unchanged, 0 errors"},
    {"PictureMovedToTheFirstEntryIsNoPalette",
     [](ImportTest& t) {
         std::vector<std::string> lines = TextLines("NPC01/files.txt");
         // Index 3 is the first entry after the three comment lines; after the swap b0.bmp stands
         // first, where the palette is read, so b0.bmp is refused though e.7.bmp is the newer
         // file.
         std::swap(lines[3], lines[5]);
         FILE* f = std::fopen("NPC01/files.txt", "wt");
         for (const std::string& l : lines)
             std::fprintf(f, "%s\n", l.c_str());
         std::fclose(f);
         t.MakeNewerPublic("NPC01/e.7.bmp");
     },
     {" file 'NPC01/e.7.bmp' is newer", " ERROR: file 'NPC01/b0.bmp' invalid format"},
     {},
     kErrors1},
};

class ImportFolderTest : public ImportTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(ImportFolderTest, EndsTheSlotWithTheLinesOfItsStep) {
    const FolderCase& c = GetParam();
    ExportNine();
    const Bytes before = SlotBlock(0);
    // Each case changes the exported folder between the export and the import.
    c.change(*this);
    Import();
    // Index 3 skips the heading, the slot line and the directory line.
    EXPECT_EQ(LinesFrom(3), c.lines);
    std::vector<std::string> boxes = c.boxes;
    boxes.push_back(c.summary);
    EXPECT_EQ(Summary(), boxes);
    // rfind at position 0 is a prefix test: only a case that imports the slot may change its
    // block.
    if (std::string(c.summary).rfind("1 textures imported", 0) != 0) {
        EXPECT_EQ(SlotBlock(0), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, ImportFolderTest, ::testing::ValuesIn(kFolders),
                         [](const ::testing::TestParamInfo<FolderCase>& i) { return std::string(i.param.name); });

}  // namespace
