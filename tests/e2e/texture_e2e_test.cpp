// End-to-end: the texture exchange in the real Tovrel.exe on the sample save: export,
// import with nothing changed, a repainted body pixel and palette colour imported, saved
// and seen again after a restart; and the program without Krunsel.dll beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "driver.h"
#include "resource.h"
#include "sample_save.h"
#include "save_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;
using Lines = std::vector<std::string>;

const char kQuestion[] =
    "Exporting Textures will replace data in NPC?? subfolders\nIf you say Yes, old edits may be lost";
const int kTextureSlots[] = {0, 1, 2, 4, 5, 7, 8, 19};  // the sample's slots that hold a texture
const size_t kAreaSize = 0x1820, kBlockSize = 0x1824;
const size_t kSwatch1 = 6222 + 48;  // PALETTE.bmp: sample of colour 1 (B, G, R)

size_t SlotOffset(int i) { return 0x21B20 + (size_t)i * 0x3040 + (i >= 10 ? 0x220 : 0); }

std::string Folder(int slot) {
    char name[8];
    std::snprintf(name, sizeof name, "NPC%02d", slot + 1);
    return name;
}

std::string NoCR(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
}

Lines TextLines(const std::string& path) { return sample::ReadTextLines(path); }

// Writes a 64 x (height + 6) texture bitmap in the exact form the program reads: 4 bits a
// pixel, uncompressed, bottom-up, 16-colour table, no colour counts; rows bottom first.
void WriteTextureBitmap(const std::string& path, const Bytes& colourTable, const Bytes& rows) {
    const unsigned int total = (unsigned int)rows.size(), height = total / 32;
    Bytes b = {'B', 'M'};
    auto put32 = [&b](unsigned int v) {
        for (int k = 0; k < 4; k++)
            b.push_back((unsigned char)(v >> (8 * k)));
    };
    for (unsigned int v : {118 + total, 0u, 118u, 40u, 64u, height, 0x00040001u, 0u, total, 0u, 0u, 0u, 0u})
        put32(v);
    b.insert(b.end(), colourTable.begin(), colourTable.end());
    b.insert(b.end(), rows.begin(), rows.end());
    ASSERT_TRUE(sample::WriteFile(path, b));
}

// Gives path a modification time two seconds after the manifest of its folder.
void MakeNewer(const std::string& path, const std::string& manifest) {
    fs::last_write_time(path, fs::last_write_time(manifest) + std::chrono::seconds(2));
}

class TextureEndToEnd : public SaveFileTest {
protected:
    TextureEndToEnd() : SaveFileTest("tovrel-tex") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SaveFileTest::SetUp());
        ASSERT_TRUE(sample::WriteFile(save_, sample::MakeSave(sample::DefaultSpec())));
        exe_ = TOVREL_EXE;
    }
    void TearDown() override {
        program_.reset();
        std::error_code ec;
        if (!other_.empty()) fs::remove_all(other_, ec);
        SaveFileTest::TearDown();
    }

    // Starts the program in the save's folder and waits for its main dialog.
    HWND Open() {
        program_ = std::make_unique<e2e::Program>();
        return SaveFileTest::Open(*program_, exe_);
    }
    std::string Box(int answer) { return NoCR(e2e::AnswerNextMessageBox(program_->Pid(), answer)); }
    Lines List(HWND main) { return e2e::ReadListBox(GetDlgItem(main, IDC_LIST)); }
    std::string At(const std::string& name) { return dir_ + "\\" + name; }

    void Export(HWND main, const char* summary) {
        e2e::Click(main, IDC_EXPORT_TEXTURES);
        EXPECT_EQ(Box(IDYES), kQuestion);
        EXPECT_EQ(Box(IDOK), summary);
    }
    void ExpectExit() {
        DWORD code = 1;
        EXPECT_TRUE(program_->WaitExit(&code)) << "the program did not end";
        EXPECT_EQ(code, 0u);
    }

    // Repaints the top-left pixel of slot's body picture; returns its new colour index.
    int RepaintBody(int slot) {
        const std::string path = At(Folder(slot) + "\\b0.bmp");
        Bytes old;
        EXPECT_TRUE(sample::ReadFile(path, &old));
        const size_t h = old.size() > 26 ? (old[22] | old[23] << 8) : 0;  // rows with the bars
        Bytes table(old.begin() + 54, old.begin() + 118), rows(old.begin() + 118, old.end());
        const size_t topLeft = (h - 1) * 32;
        rows[topLeft] = (unsigned char)((rows[topLeft] ^ 0x50) & 0xF0) | (rows[topLeft] & 0x0F);
        WriteTextureBitmap(path, table, rows);
        MakeNewer(path, At(Folder(slot) + "\\files.txt"));
        return rows[topLeft] >> 4;
    }
    // Paints swatch 1 of PALETTE.bmp purple (exact in every colour format).
    void RepaintPalette(int slot) {
        const std::string path = At(Folder(slot) + "\\PALETTE.bmp");
        Bytes p;
        ASSERT_TRUE(sample::ReadFile(path, &p));
        for (size_t row = 0; row < 16; row++)
            for (size_t x = 16; x < 32; x++) {
                const size_t at = 54 + row * 768 + x * 3;
                p[at] = 0x80, p[at + 1] = 0x00, p[at + 2] = 0x80;
            }
        ASSERT_TRUE(sample::WriteFile(path, p));
        MakeNewer(path, At(Folder(slot) + "\\files.txt"));
    }

    std::string exe_;
    std::string other_;  // a second folder of the test's, when it makes one
    std::unique_ptr<e2e::Program> program_;
};

TEST_F(TextureEndToEnd, RepaintedTextureGoesThroughImportAndSaveAndComesBackAfterARestart) {
    HWND main = Open();
    ASSERT_NE(main, nullptr) << "no main dialog";

    // Export: one folder per slot with a texture.
    Export(main, "8 textures exported, 0 errors");
    Lines list = List(main);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0], "Exporting texture data");
    Bytes save;
    ASSERT_TRUE(sample::ReadFile(save_, &save));
    for (int slot : kTextureSlots) {
        SCOPED_TRACE(Folder(slot));
        Bytes raw;
        ASSERT_TRUE(sample::ReadFile(At(Folder(slot) + "\\raw.lz"), &raw));
        ASSERT_EQ(raw.size(), 6180u);
        EXPECT_TRUE(std::equal(raw.begin(), raw.end(), save.begin() + (long)SlotOffset(slot)));
        const unsigned int decoded = raw[1] | raw[2] << 8 | raw[3] << 16;
        const Lines m = TextLines(At(Folder(slot) + "\\files.txt"));
        EXPECT_EQ(m.size(), 3u + (decoded == 20096 ? 17u : 11u));
        if (slot == 4) {
            EXPECT_EQ(decoded, 33920u) << "the 8-bit slot";
        }
        EXPECT_TRUE(fs::exists(At(Folder(slot) + "\\raw.bres")));
        EXPECT_TRUE(fs::exists(At(Folder(slot) + "\\PALETTE.bmp")));
    }
    EXPECT_EQ(TextLines(At("NPC05\\files.txt")).size(), 14u) << "the 8-bit slot lists 11 entries";

    // Import right after: nothing changed anywhere.
    e2e::Click(main, IDC_IMPORT_TEXTURES);
    EXPECT_EQ(Box(IDOK), "0 textures imported, 8 unchanged, 0 errors");
    list = List(main);
    EXPECT_EQ(std::count(list.begin(), list.end(), " nothing changed, skipping this NPC"), 8);
    EXPECT_EQ(list[0], "Importing texture data");

    // One body pixel and one palette colour of the first slot repainted.
    const int pixel = RepaintBody(0);
    RepaintPalette(0);
    e2e::Click(main, IDC_IMPORT_TEXTURES);
    EXPECT_EQ(Box(IDOK), "1 textures imported, 7 unchanged, 0 errors");
    list = List(main);
    const Lines want = {"NPC #1:",
                        " checking directory 'NPC01'",
                        " file 'NPC01/PALETTE.bmp' is newer",
                        " file 'NPC01/b0.bmp' is newer",
                        " saving new uncompressed to file 'NPC01/new.bres'",
                        " saving new compressed to file 'NPC01/new.lz'"};
    ASSERT_GE(list.size(), 7u);
    EXPECT_EQ(Lines(list.begin() + 1, list.begin() + 7), want);
    EXPECT_EQ(TextLines(At("zurideve.log")), Lines{"upload NPC01/new.lz 90E48700"});
    Bytes lz;
    ASSERT_TRUE(sample::ReadFile(At("NPC01\\new.lz"), &lz));

    e2e::Click(main, IDOK);  // Save and Exit
    ExpectExit();
    Bytes saved;
    ASSERT_TRUE(sample::ReadFile(save_, &saved));
    const size_t s0 = SlotOffset(0);
    EXPECT_TRUE(std::equal(lz.begin(), lz.end(), saved.begin() + (long)s0));
    EXPECT_TRUE(std::all_of(saved.begin() + (long)(s0 + lz.size()), saved.begin() + (long)(s0 + kAreaSize),
                            [](unsigned char b) { return b == 0; }));
    EXPECT_TRUE(std::equal(saved.begin() + (long)(s0 + kAreaSize), saved.begin() + (long)(s0 + kBlockSize),
                           save.begin() + (long)(s0 + kAreaSize)))
        << "the signature changed";

    // Restart on the saved file: the slot's texture is no longer the standard one.
    main = Open();
    ASSERT_NE(main, nullptr) << "no main dialog after the restart";
    list = List(main);
    auto slot1 = std::find(list.begin(), list.end(), "NPC Slot 1:");
    auto slot2 = std::find(list.begin(), list.end(), "NPC Slot 2:");
    EXPECT_NE(std::find(slot1, slot2, "    possible custom texture"), slot2);

    Export(main, "8 textures exported, 0 errors");
    Bytes b0, pal;
    ASSERT_TRUE(sample::ReadFile(At("NPC01\\b0.bmp"), &b0));
    ASSERT_GT(b0.size(), 26u);
    const size_t rows = b0[22] | b0[23] << 8;  // with the six bar rows
    EXPECT_EQ(b0[118 + (rows - 1) * 32] >> 4, pixel) << "the top-left pixel of the body";
    ASSERT_TRUE(sample::ReadFile(At("NPC01\\PALETTE.bmp"), &pal));
    EXPECT_EQ(Bytes(pal.begin() + kSwatch1, pal.begin() + kSwatch1 + 3), (Bytes{0x80, 0x00, 0x80}));
    e2e::Click(main, IDCANCEL);  // nothing modified: no question
    ExpectExit();
}

TEST_F(TextureEndToEnd, ExportGoesIntoTheSavesFolderWhateverFolderTheOpenDialogRemembers) {
    // An earlier run opened a save in another folder, which still exists: the open-file
    // dialog remembers it and opens there.
    other_ = e2e::NewTempFolder("tovrel-other");
    ASSERT_FALSE(other_.empty());
    const std::string otherSave = other_ + "\\rvforest.dat";
    ASSERT_TRUE(sample::WriteFile(otherSave, sample::MakeSave(sample::DefaultSpec())));
    {
        e2e::Program earlier;
        ASSERT_TRUE(earlier.Start(e2e::WindowsPath(exe_), e2e::Widen(other_)));
        HWND open = e2e::WaitOpenDialog(earlier.Pid());
        ASSERT_NE(open, nullptr) << "no open-file dialog";
        ASSERT_TRUE(e2e::AnswerOpenDialog(open, e2e::Widen(otherSave)));
        HWND main = e2e::WaitDialog(earlier.Pid(), L"Tovrel", IDC_LIST);
        ASSERT_NE(main, nullptr) << "no main dialog";
        e2e::Click(main, IDCANCEL);
        EXPECT_TRUE(earlier.WaitExit(nullptr)) << "the earlier run did not end";
    }

    program_ = std::make_unique<e2e::Program>();
    ASSERT_TRUE(program_->Start(e2e::WindowsPath(exe_), e2e::Widen(dir_)));
    HWND open = e2e::WaitOpenDialog(program_->Pid());
    ASSERT_NE(open, nullptr) << "no open-file dialog";
    ASSERT_TRUE(e2e::WaitOpenDialogShows(open, e2e::Widen(other_))) << "the dialog did not open where it was last";
    ASSERT_TRUE(e2e::AnswerOpenDialog(open, e2e::Widen(save_)));
    HWND main = e2e::WaitDialog(program_->Pid(), L"Tovrel", IDC_LIST);
    ASSERT_NE(main, nullptr) << "no main dialog";

    Export(main, "8 textures exported, 0 errors");
    for (int slot : kTextureSlots)
        EXPECT_TRUE(fs::exists(At(Folder(slot) + "\\files.txt"))) << Folder(slot) << " is not beside the save";
    EXPECT_FALSE(fs::exists(other_ + "\\NPC01")) << "the export went into the remembered folder";
    e2e::Click(main, IDCANCEL);  // nothing modified: no question
    ExpectExit();
}

TEST_F(TextureEndToEnd, WithoutKrunselBesideTheProgramEachCompressionShowsTheBox) {
    // The program runs from a folder of its own; a library in the current directory is
    // not the one it looks for.
    fs::create_directories(At("bin"));
    fs::copy_file(fs::path(e2e::WindowsPath(TOVREL_EXE)), At("bin\\Tovrel.exe"));
    fs::copy_file(fs::path(e2e::WindowsPath(KRUNSEL_DLL)), At("Krunsel.dll"));
    exe_ = At("bin\\Tovrel.exe");
    HWND main = Open();
    ASSERT_NE(main, nullptr) << "no main dialog";
    Export(main, "8 textures exported, 0 errors");
    RepaintBody(0);
    RepaintBody(1);
    e2e::Click(main, IDC_IMPORT_TEXTURES);
    EXPECT_EQ(Box(IDOK), "Missing or bad Krunsel.dll");
    EXPECT_EQ(Box(IDOK), "Missing or bad Krunsel.dll");
    EXPECT_EQ(Box(IDOK), "0 textures imported, 6 unchanged, 2 errors");
    const Lines list = List(main);
    EXPECT_EQ(std::count(list.begin(), list.end(), " ERROR: failed to compress data"), 2);
    EXPECT_FALSE(fs::exists(At("NPC01\\new.lz")));
    e2e::Click(main, IDCANCEL);  // nothing was committed: no question
    ExpectExit();
    Bytes now, before = sample::MakeSave(sample::DefaultSpec());
    ASSERT_TRUE(sample::ReadFile(save_, &now));
    EXPECT_TRUE(now == before);
}

}  // namespace
