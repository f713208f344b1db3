// End-to-end: the hidden diagnostic buttons of the real Tovrel.exe, clicked through their
// command messages, and the files they leave in the program's current folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Krunsel.h"
#include "byteorder.h"
#include "driver.h"
#include "npc_data.h"
#include "npcsave.h"
#include "resource.h"
#include "sample_save.h"
#include "save_fixture.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;
using Bytes = std::vector<unsigned char>;

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Lines Diagnostic1Lines() {
    Lines lines{"Exporting Bitmaps for all body textures"};
    for (int number = 1; number <= 210; number++)
        lines.push_back("NPC" + std::to_string(number) + (number == 16 ? " skipped\n" : " decompressed ok\n"));
    return lines;
}

Lines Skipping(int from, int to) {
    Lines lines;
    for (int k = from; k <= to; k++)
        lines.push_back("skipping special #" + std::to_string(k) + ":");
    return lines;
}

// The body bitmaps in RAW by name, each checked against the standard texture it shows.
std::vector<std::pair<std::string, Bytes>> BodyBitmaps(const fs::path& dir) {
    std::vector<std::pair<std::string, Bytes>> files;
    for (int p = 0; p < 210; p++) {
        char name[16];
        std::snprintf(name, sizeof name, "NPC%03d.bmp", p + 1);
        Bytes bmp;
        const bool found = sample::ReadFile((dir / "RAW" / name).string(), &bmp);
        if (p == 15) {
            EXPECT_FALSE(found) << name;
            continue;
        }
        EXPECT_TRUE(found) << name;
        if (!found) continue;
        // The decoded size in the stream's header: 17536 bytes hold a 64 x 256 body,
        // 20096 bytes a 64 x 128 body.
        const unsigned int size = GetLE32(g_standardTextures[p].data) >> 8;
        const unsigned int height = size == 17536 ? 256 : 128;
        EXPECT_TRUE(size == 17536 || size == 20096) << name;
        EXPECT_EQ(118 + height * 32, bmp.size()) << name;
        if (bmp.size() < 54) continue;
        EXPECT_EQ("BM", std::string(bmp.begin(), bmp.begin() + 2)) << name;
        EXPECT_EQ(64u, GetLE32(&bmp[18])) << name;
        EXPECT_EQ(height, GetLE32(&bmp[22])) << name;
        EXPECT_EQ(4u, GetLE16(&bmp[28])) << name;
        files.emplace_back(name, bmp);
    }
    EXPECT_EQ(209u, (size_t)std::distance(fs::directory_iterator(dir / "RAW"), fs::directory_iterator()));
    return files;
}

class DiagnosticsEndToEnd : public SaveFileTest {
protected:
    DiagnosticsEndToEnd() : SaveFileTest("tovrel-diag") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SaveFileTest::SetUp());
        ASSERT_TRUE(sample::WriteFile(save_, sample::MakeSave(sample::DefaultSpec())));
    }

    void TearDown() override {
        program_.Kill();
        SaveFileTest::TearDown();
    }

    // Starts the program in the folder, opens the save and waits for the main dialog.
    HWND StartMain() { return Open(program_); }

    fs::path Dir() const { return dir_; }

    // Clicks a hidden button and waits until the list has count lines, the last being last.
    static Lines Run(HWND main, int id, size_t count, const std::string& last) {
        e2e::Click(main, id);
        return e2e::WaitListBox(GetDlgItem(main, IDC_LIST),
                                [&](const Lines& l) { return l.size() == count && l.back() == last; });
    }

    void Close(HWND main) {
        e2e::Click(main, IDCANCEL);
        DWORD code = 1;
        EXPECT_TRUE(program_.WaitExit(&code)) << "the program did not end";
        EXPECT_EQ(0u, code);
    }

    e2e::Program program_;
};

TEST_F(DiagnosticsEndToEnd, Diagnostic1WritesTheSameBodyBitmapsOnEveryRun) {
    HWND main = StartMain();
    ASSERT_NE(nullptr, main) << "no main dialog";

    EXPECT_EQ(Diagnostic1Lines(), Run(main, IDC_DIAGNOSTIC1, 211, "NPC210 decompressed ok\n"));
    const auto first = BodyBitmaps(Dir());

    // Another command's lines in between, so that the second run shows in the list.
    EXPECT_EQ(Lines{"Processing Special BRES files"} + Skipping(0, 96),
              Run(main, IDC_DIAGNOSTIC2, 98, "skipping special #96:"));
    EXPECT_EQ(Diagnostic1Lines(), Run(main, IDC_DIAGNOSTIC1, 211, "NPC210 decompressed ok\n"));
    EXPECT_EQ(first, BodyBitmaps(Dir()));
    Close(main);
}

TEST_F(DiagnosticsEndToEnd, Diagnostic2ConvertsLooseContainersUntilTheFirstInvalidOne) {
    // Prototype 0's standard texture, uncompressed: a container of 15 pictures.
    unsigned char block[TEXTURE_BLOCK_SIZE];
    GetStandardTexture(block, 0);
    ASSERT_EQ(20096u, GetLE32(block) >> 8);
    Bytes bres(20096);
    LZ77UnComp(block, bres.data());
    ASSERT_EQ("bres", std::string(bres.begin(), bres.begin() + 4));
    ASSERT_TRUE(sample::WriteFile((Dir() / "0.brs").string(), bres));
    ASSERT_TRUE(sample::WriteFile((Dir() / "7.brs").string(), Bytes{'n', 'o', 't', ' ', 'b', 'r', 'e', 's'}));
    ASSERT_TRUE(sample::WriteFile((Dir() / "8.brs").string(), bres));

    HWND main = StartMain();
    ASSERT_NE(nullptr, main) << "no main dialog";
    const Lines expected = Lines{"Processing Special BRES files", "Special #0:", " created directory 'SPEC00'"} +
                           Skipping(1, 6) +
                           Lines{"Special #7:", " created directory 'SPEC07'", " ERROR: Invalid BRES format"};
    EXPECT_EQ(expected, Run(main, IDC_DIAGNOSTIC2, expected.size(), expected.back()));
    Close(main);

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Dir() / "SPEC00"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"PALETTE.bmp", "b0.bmp", "e.0.bmp", "e.1.bmp", "e.2.bmp", "e.3.bmp", "e.4.bmp",
                                        "e.5.bmp", "e.6.bmp", "e.7.bmp", "m.0.bmp", "m.1.bmp", "m.2.bmp", "m.3.bmp",
                                        "m.4.bmp", "m.5.bmp", "skin.plt0"}),
              names);
    EXPECT_TRUE(fs::is_directory(Dir() / "SPEC07"));
    EXPECT_FALSE(fs::exists(Dir() / "SPEC08"));
}

}  // namespace
