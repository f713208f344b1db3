// "Export Textures" over a save image in memory: the question, the lines of every step,
// the folders and their files, the manifest, and every failure of the table.
#include <cstring>

#include "Krunsel.h"
#include "afxmsg.h"
#include "bres.h"
#include "exchange_fixture.h"
#include "imexport.h"
#include "msgbox_script.h"
#include "npcsave.h"

namespace {

const char kQuestion[] =
    "Exporting Textures will replace data in NPC?? subfolders\nIf you say Yes, old edits may be lost";

std::vector<std::string> ManifestLines(const std::string& folder) { return TextLines(folder + "/files.txt"); }

std::vector<std::string> ExpectedManifest(int pictures) {
    std::vector<std::string> m = {"; Manifest for NPC textures",
                                  "; Also used for change detection",
                                  "; Do not edit or 'touch' this file",
                                  "PLT0:skin.plt0",
                                  "PALETTE:PALETTE.bmp",
                                  "TEX0:b0.bmp"};
    for (int k = 0; k < 8; k++)
        m.push_back("TEX0:e." + std::to_string(k) + ".bmp");
    for (int k = 0; pictures == 15 && k < 6; k++)
        m.push_back("TEX0:m." + std::to_string(k) + ".bmp");
    return m;
}

using ExportTest = ExchangeTest;

TEST_F(ExportTest, QuestionIsYesNoWithNoAsDefaultAndNoWritesNothing) {
    PutStandard(0, 76);
    msgbox::Answer(IDNO);
    EXPECT_FALSE(ConfirmTextureExport());
    ASSERT_EQ(msgbox::History().size(), 1u);
    EXPECT_EQ(msgbox::History()[0].text, kQuestion);
    EXPECT_EQ(msgbox::History()[0].type, MB_YESNO | MB_DEFBUTTON2);
    EXPECT_TRUE(ListDir(".").empty());
}

TEST_F(ExportTest, WritesEachSlotsFolderWithItsFilesAndManifest) {
    const int fifteen = PrototypeOfSize(BRES_SIZE_15);
    ASSERT_GE(fifteen, 0);
    PutStandard(0, 76);        // 9 pictures
    PutStandard(3, 15);        // 8-bit pictures
    PutStandard(19, fifteen);  // 15 pictures
    const std::vector<unsigned char> before = save_;
    Export();

    const std::vector<std::string> want = {"Exporting texture data",
                                           "NPC #1:",
                                           " creating directory 'NPC01'",
                                           " saving raw to file 'NPC01/raw.lz'",
                                           " saving uncompressed to file 'NPC01/raw.bres'",
                                           "NPC #4:",
                                           " creating directory 'NPC04'",
                                           " saving raw to file 'NPC04/raw.lz'",
                                           " saving uncompressed to file 'NPC04/raw.bres'",
                                           "NPC #20:",
                                           " creating directory 'NPC20'",
                                           " saving raw to file 'NPC20/raw.lz'",
                                           " saving uncompressed to file 'NPC20/raw.bres'"};
    EXPECT_EQ(log_.lines, want);
    EXPECT_EQ(Summary(), (std::vector<std::string>{kQuestion, "3 textures exported, 0 errors"}));
    EXPECT_EQ(ListDir("."), (std::vector<std::string>{"NPC01", "NPC04", "NPC20"}));

    struct Folder {
        const char* name;
        int slot;
        size_t bresSize;
        int pictures;
    } folders[] = {{"NPC01", 0, 17536, 9}, {"NPC04", 3, 33920, 9}, {"NPC20", 19, 20096, 15}};
    for (const Folder& f : folders) {
        SCOPED_TRACE(f.name);
        Bytes raw, bres, plt0;
        ASSERT_TRUE(ReadFile(std::string(f.name) + "/raw.lz", &raw));
        EXPECT_EQ(raw.size(), 6180u);
        EXPECT_EQ(raw, SlotBlock(f.slot)) << "raw.lz is not the slot's texture block with its signature";
        ASSERT_TRUE(ReadFile(std::string(f.name) + "/raw.bres", &bres));
        EXPECT_EQ(bres.size(), f.bresSize);
        EXPECT_EQ(std::string(bres.begin(), bres.begin() + 4), "bres");
        ASSERT_TRUE(ReadFile(std::string(f.name) + "/skin.plt0", &plt0));
        EXPECT_EQ(plt0.size(), 96u);
        EXPECT_EQ(ManifestLines(f.name), ExpectedManifest(f.pictures));
        // raw.lz, raw.bres, files.txt, skin.plt0, PALETTE.bmp and one bitmap per picture
        EXPECT_EQ(ListDir(f.name).size(), 5u + (size_t)f.pictures);
    }
    EXPECT_TRUE(save_ == before) << "the export changed the save image";
    EXPECT_EQ(g_bModified, 0);
}

TEST_F(ExportTest, NoSlotWithATextureGivesOnlyTheFirstLineAndAZeroSummary) {
    GetNpcSlot(5)[0] = 0x10;  // a stream without signature does not count
    Export();
    EXPECT_EQ(log_.lines, std::vector<std::string>{"Exporting texture data"});
    EXPECT_EQ(Summary().back(), "0 textures exported, 0 errors");
    EXPECT_TRUE(ListDir(".").empty());
}

// Failures: each ends its slot with one line and counts one error; the next slot goes on.
struct ExportFailure {
    const char* name;
    const char* blocker;            // made a folder in NPC01 before the export, so it cannot be a file
    int decodedSize;                // > 0: slot 0 holds a stream of this many bytes instead
    bool emptyStream;               // slot 0's stream announces 0 bytes
    std::vector<std::string> tail;  // slot 0's lines after "NPC #1:" and " creating directory"
};

const ExportFailure kFailures[] = {
    {"RawFileCannotBeCreated",
     "raw.lz",
     0,
     false,
     {" saving raw to file 'NPC01/raw.lz'", " ERROR: failed to create file 'NPC01/raw.lz'"}},
    {"StreamCannotBeDecoded",
     nullptr,
     0,
     true,
     {" saving raw to file 'NPC01/raw.lz'", " ERROR: failed to uncompress data"}},
    {"BresFileCannotBeCreated",
     "raw.bres",
     0,
     false,
     {" saving raw to file 'NPC01/raw.lz'", " saving uncompressed to file 'NPC01/raw.bres'",
      " ERROR: failed to create file 'NPC01/raw.bres'"}},
    {"ContainerOfAnotherSizeIsSavedThenRefused",
     nullptr,
     20000,
     false,
     {" saving raw to file 'NPC01/raw.lz'", " saving uncompressed to file 'NPC01/raw.bres'",
      " ERROR: unexpected BRES format (size)"}},
    {"ManifestCannotBeCreated",
     "files.txt",
     0,
     false,
     {" saving raw to file 'NPC01/raw.lz'", " saving uncompressed to file 'NPC01/raw.bres'",
      " ERROR: failed to create manifest file 'NPC01/files.txt'"}},
};

class ExportFailureTest : public ExchangeTest, public ::testing::WithParamInterface<ExportFailure> {};

TEST_P(ExportFailureTest, EndsTheSlotWithItsLineAndGoesOn) {
    const ExportFailure& c = GetParam();
    PutStandard(0, 76);
    PutStandard(1, 76);
    if (c.blocker) {
        MakeDir("NPC01");
        MakeDir(std::string("NPC01/") + c.blocker);
    }
    unsigned char* slot = GetNpcSlot(0);
    if (c.emptyStream) std::memset(slot + 1, 0, 3);
    if (c.decodedSize > 0) {
        Bytes data((size_t)c.decodedSize, 0x5A);
        Bytes packed(LZ77_COMP_BOUND(data.size()));
        const uint32_t n = LZ77Comp((uint32_t)data.size(), data.data(), packed.data());
        std::memset(slot, 0, TEXTURE_AREA_SIZE);
        std::memcpy(slot, packed.data(), n);
    }
    Export();
    std::vector<std::string> want = {"Exporting texture data", "NPC #1:", " creating directory 'NPC01'"};
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    ASSERT_GE(log_.lines.size(), want.size() + 1);
    EXPECT_EQ(std::vector<std::string>(log_.lines.begin(), log_.lines.begin() + (long)want.size()), want);
    EXPECT_EQ(log_.lines[want.size()], "NPC #2:");
    EXPECT_EQ(Summary().back(), "1 textures exported, 1 errors");
    if (c.decodedSize > 0) {
        Bytes bres;
        ASSERT_TRUE(ReadFile("NPC01/raw.bres", &bres));
        EXPECT_EQ(bres.size(), (size_t)c.decodedSize);
        EXPECT_FALSE(FileExists("NPC01/files.txt"));
    }
    if (!c.blocker || std::string(c.blocker) != "raw.lz") {
        Bytes raw;
        EXPECT_TRUE(ReadFile("NPC01/raw.lz", &raw) && raw.size() == 6180u) << "raw.lz is written first";
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, ExportFailureTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<ExportFailure>& i) { return std::string(i.param.name); });

TEST_F(ExportTest, PieceThatCannotBeWrittenEndsTheSlotAndKeepsTheManifestSoFar) {
    PutStandard(0, 76);
    MakeDir("NPC01");
    MakeDir("NPC01/b0.bmp");
    Export();
    ASSERT_GE(log_.lines.size(), 2u);
    EXPECT_EQ(log_.lines.back().rfind(" ERROR: ", 0), 0u) << log_.lines.back();
    const std::vector<std::string> m = ManifestLines("NPC01");
    const std::vector<std::string> all = ExpectedManifest(9);
    EXPECT_EQ(m, std::vector<std::string>(all.begin(), all.begin() + 5));
    EXPECT_EQ(Summary().back(), "0 textures exported, 1 errors");
}

}  // namespace
