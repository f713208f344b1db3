// The hidden diagnostics, run in a scratch folder with their lines recorded: the body
// bitmaps of the standard textures, and loose containers turned into folders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bres.h"
#include "bres_layout.h"
#include "byteorder.h"
#include "diagnostics.h"
#include "lz77.h"
#include "npc_data.h"
#include "npcsave.h"
#include "texture_files.h"
#include "recording_sink.h"
#include "util.h"

namespace {

using Lines = std::vector<std::string>;

// Takes the left list by value and appends the right one, so expected line sequences can be built
// as sums such as Special(0, "SPEC00") + Skipping(1, 6).
Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- Diagnostic #1 ---------------------------------------------------------------------

std::string BodyName(int number) {
    char name[16];
    // Pads the number to three digits, so 7 becomes "NPC007.bmp" and alphabetical order matches
    // numeric order up to 999.
    std::snprintf(name, sizeof name, "NPC%03d.bmp", number);
    return name;
}

// Builds the expected sink output: a heading, then one line per prototype number 1 to 210,
// unpadded and ending in a newline, with 16 reported as skipped.
Lines BodyLines() {
    Lines lines{"Exporting Bitmaps for all body textures"};
    for (int number = 1; number <= 210; number++)
        lines.push_back("NPC" + std::to_string(number) + (number == 16 ? " skipped\n" : " decompressed ok\n"));
    return lines;
}

// Each test gets a fresh scratch folder; buffer_ is the MAX_BRES_SIZE work area handed to
// WriteBodyBitmaps.
class BodyBitmaps : public ::testing::Test {
protected:
    void Run() { WriteBodyBitmaps(sink_, buffer_); }
    ScratchDir dir_;
    RecordingSink sink_;
    unsigned char buffer_[MAX_BRES_SIZE];
};

// The expected names are listed in ascending order, so the comparison also checks that no file
// beyond 210 is written and that NPC016.bmp is absent.
TEST_F(BodyBitmaps, AreWrittenForEveryPrototypeButSixteenWithOneLineEach) {
    Run();
    EXPECT_EQ(BodyLines(), sink_.lines);

    std::vector<std::string> expected;
    for (int number = 1; number <= 210; number++)
        if (number != 16) expected.push_back(BodyName(number));
    EXPECT_EQ(expected, ListDir("RAW"));
}

TEST_F(BodyBitmaps, HoldTheBodyPictureAloneAtFourBitsAPixel) {
    Run();
    // p is the zero-based prototype, and its file number is p + 1, so skipping p == 15 skips
    // NPC016.
    for (int p = 0; p < 210; p++) {
        if (p == 15) continue;
        Bytes bmp;
        ASSERT_TRUE(ReadFile("RAW/" + BodyName(p + 1), &bmp)) << p;
        ASSERT_GE(bmp.size(), 54u);
        const unsigned int height = StandardBodyHeight(p);
        ASSERT_NE(0u, height) << p;
        EXPECT_EQ('B', bmp[0]);
        EXPECT_EQ('M', bmp[1]);
        // Offsets 18, 22 and 28 of the BMP info header hold width, height and bits per pixel.
        EXPECT_EQ(64u, GetLE32(&bmp[18])) << p;
        EXPECT_EQ(height, GetLE32(&bmp[22])) << p;  // no colour-bar rows
        EXPECT_EQ(4u, GetLE16(&bmp[28])) << p;
        // Header, 16 colours, then 32 bytes a row.
        EXPECT_EQ(14u + 40u + 64u + height * 32u, bmp.size()) << p;
    }
}

// The byte-for-byte comparison pairs files by position, so both ListDir calls must list the same
// names in the same order.
TEST_F(BodyBitmaps, RunTwiceGiveTheSameFilesAndLines) {
    Run();
    std::vector<Bytes> first;
    for (const std::string& name : ListDir("RAW")) {
        first.emplace_back();
        ASSERT_TRUE(ReadFile("RAW/" + name, &first.back()));
    }
    // Clearing keeps the second run's lines from being appended to the first run's.
    sink_.lines.clear();
    Run();
    EXPECT_EQ(BodyLines(), sink_.lines);
    const std::vector<std::string> names = ListDir("RAW");
    ASSERT_EQ(first.size(), names.size());
    for (size_t i = 0; i < names.size(); i++) {
        Bytes again;
        ASSERT_TRUE(ReadFile("RAW/" + names[i], &again));
        EXPECT_EQ(first[i], again) << names[i];
    }
}

TEST_F(BodyBitmaps, StopAtTheFirstBitmapThatCannotBeWritten) {
    // Prototype 1 still reports a successful decode before its write fails, and nothing after that
    // failure is attempted.
    WriteFile("RAW", Bytes{1});  // a file where the folder should be
    Run();
    EXPECT_EQ((Lines{"Exporting Bitmaps for all body textures", "NPC1 decompressed ok\n",
                     " ERROR: Can't write to 'RAW/NPC001.bmp'"}),
              sink_.lines);
}

// ---- Diagnostic #2 ---------------------------------------------------------------------

Lines Skipping(int from, int to) {
    // Both bounds are inclusive, so Skipping(1, 6) yields six lines, for #1 through #6.
    Lines lines;
    for (int k = from; k <= to; k++)
        lines.push_back("skipping special #" + std::to_string(k) + ":");
    return lines;
}

Lines Special(int k, const char* folder) {
    return {"Special #" + std::to_string(k) + ":", std::string(" created directory '") + folder + "'"};
}

// Prototype 0's standard texture, decoded: an uncompressed container of the 15-picture layout.
Bytes StandardContainer() {
    unsigned char block[TEXTURE_BLOCK_SIZE];
    GetStandardTexture(block, 0);
    Bytes bres(MAX_BRES_SIZE);
    // The decoder reads TEXTURE_AREA_SIZE bytes of the block; a negative result is clamped to an
    // empty container rather than used as a size.
    const int n = LZ77Decode(bres.data(), (int)bres.size(), block, TEXTURE_AREA_SIZE);
    EXPECT_EQ(20096, n);
    bres.resize(n > 0 ? (size_t)n : 0);
    return bres;
}

const std::string kLongName(150, 'p');

// A container of one palette whose name makes a path of more than 127 characters.
Bytes LongNamedPalette() {
    // The name gives the path "SPEC05/" + 150 letters + ".plt0", which is 162 characters, so the
    // error text must be cut.
    const BresSectionSpec palette[] = {{kLongName.c_str(), 0x60}};
    const BresGroupSpec groups[] = {{"Palettes(NW4R)", palette, 1}};
    Bytes bres(4096);
    BresLayout layout;
    EXPECT_TRUE(BresLayoutContainer(bres.data(), (unsigned int)bres.size(), groups, 1, &layout));
    bres.resize(layout.fileLength);
    // Fills in the PLT0 magic and its big-endian size at the offset the layout chose for the
    // section.
    std::copy_n("PLT0", 4, bres.begin() + layout.sectionAt[0]);
    SetBE32(&bres[layout.sectionAt[0] + 4], 0x60);
    return bres;
}

struct SpecialCase {
    const char* name;
    void (*prepare)();
    Lines lines;  // after "Processing Special BRES files"
};

const SpecialCase kSpecialCases[] = {
    {"AnEmptyDirectorySkipsEveryNumber", [] {}, Skipping(0, 96)},
    {"AStandardContainerConvertsAndAnInvalidOneStopsTheRun",
     [] {
         WriteFile("0.brs", StandardContainer());
         WriteFile("7.brs", Bytes{'n', 'o', 't', ' ', 'b', 'r', 'e', 's'});
         WriteFile("8.brs", StandardContainer());
     },
     Special(0, "SPEC00") + Skipping(1, 6) + Special(7, "SPEC07") + Lines{" ERROR: Invalid BRES format"}},
    {"AnEmptyFileIsAnInvalidContainer", [] { WriteFile("0.brs", Bytes{}); },
     Special(0, "SPEC00") + Lines{" ERROR: Invalid BRES format"}},
    {"AReasonLongerThan127CharactersIsCut",
     [] {
         // The folder line is still printed, but writing the palette into SPEC05 fails because a
         // file holds that name.
         WriteFile("SPEC05", Bytes{1});  // a file where the folder should be
         WriteFile("5.brs", LongNamedPalette());
     },
     Skipping(0, 4) + Special(5, "SPEC05") +
         Lines{" ERROR: " + ("Can't write to 'SPEC05/" + kLongName + ".plt0'").substr(0, 127)}},
#ifndef _WIN32
    // A folder opens for reading here but cannot be read: nothing reaches the converter.
    {"AFileThatCannotBeReadWholeIsReportedAndNotConverted", [] { MakeDir("3.brs"); },
     Skipping(0, 2) + Lines{"Special #3:", " ERROR: Can't read '3.brs'"}},
#endif
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }

class SpecialFiles : public ::testing::TestWithParam<SpecialCase> {
protected:
    ScratchDir dir_;
    RecordingSink sink_;
};

// prepare runs after the fixture has set up the scratch folder, so its files land there.
TEST_P(SpecialFiles, WriteTheirLines) {
    GetParam().prepare();
    ConvertSpecialBresFiles(sink_);
    EXPECT_EQ(Lines{"Processing Special BRES files"} + GetParam().lines, sink_.lines);
}

// Each case's name field becomes the test-name suffix, so those names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Diagnostic2, SpecialFiles, ::testing::ValuesIn(kSpecialCases),
                         [](const ::testing::TestParamInfo<SpecialCase>& info) { return info.param.name; });

TEST(SpecialFolders, HoldThePalettesAndPicturesOfTheContainerAndNothingOfLaterNumbers) {
    ScratchDir dir;
    RecordingSink sink;
    WriteFile("0.brs", StandardContainer());
    WriteFile("7.brs", Bytes{'n', 'o', 't', ' ', 'b', 'r', 'e', 's'});
    WriteFile("8.brs", StandardContainer());
    ConvertSpecialBresFiles(sink);

    EXPECT_EQ((std::vector<std::string>{"PALETTE.bmp", "b0.bmp", "e.0.bmp", "e.1.bmp", "e.2.bmp", "e.3.bmp", "e.4.bmp",
                                        "e.5.bmp", "e.6.bmp", "e.7.bmp", "m.0.bmp", "m.1.bmp", "m.2.bmp", "m.3.bmp",
                                        "m.4.bmp", "m.5.bmp", "skin.plt0"}),
              ListDir("SPEC00"));
    Bytes body;
    ASSERT_TRUE(ReadFile("SPEC00/b0.bmp", &body));
    ASSERT_GE(body.size(), 54u);
    // Height 134 is the 128 picture rows plus 6 colour-bar rows, unlike the bar-free bitmaps of
    // diagnostic #1.
    EXPECT_EQ(128u + 6u, GetLE32(&body[22]));  // with the colour bars
    // SPEC07 is created before its container is rejected, so it exists but holds nothing; SPEC08
    // never exists because the run stopped at 7.
    EXPECT_TRUE(ListDir("SPEC07").empty());
    EXPECT_FALSE(FileExists("SPEC08"));
}

}  // namespace
