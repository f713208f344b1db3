// End-to-end: "Edit NPCs" in the real Tovrel.exe, a new name and catch phrase for a
// neighbour, "Save and Exit", and the file on disk checked byte for byte; a second start
// shows the new name in the town summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver.h"
#include "npc_data.h"
#include "resource.h"
#include "sample_save.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Slot 0 of the sample save: "Bramble" of prototype 0, saying "hum-hum", its name in every
// name slot JPN..KOR and its phrase in every phrase slot.
const std::size_t kRecord0 = 0x21B20 + 0x1824;

void PutText(Bytes& file, std::size_t offset, std::size_t slotBytes, const std::string& text) {
    std::fill(file.begin() + offset, file.begin() + offset + slotBytes, 0);
    for (std::size_t i = 0; i < text.size(); ++i)
        file[offset + 2 * i + 1] = static_cast<unsigned char>(text[i]);
}

class EditNpcsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = e2e::NewTempFolder("tovrel-npcs");
        ASSERT_FALSE(dir_.empty());
        save_ = dir_ + "\\rvforest.dat";
    }
    void TearDown() override {
        DeleteFileA(save_.c_str());
        RemoveDirectoryA(dir_.c_str());
    }

    // Starts the program on the save and waits for its main dialog.
    HWND Open(e2e::Program& program) {
        if (!program.Start(e2e::WindowsPath(TOVREL_EXE), e2e::Widen(dir_))) return nullptr;
        HWND open = e2e::WaitOpenDialog(program.Pid());
        if (!open || !e2e::AnswerOpenDialog(open, e2e::Widen(save_))) return nullptr;
        return e2e::WaitDialog(program.Pid(), L"Tovrel", IDC_LIST);
    }

    std::string dir_, save_;
};

TEST_F(EditNpcsEndToEnd, ANewNameAndPhraseAreSavedAndShownAtTheNextStart) {
    const Bytes original = sample::MakeSave(sample::DefaultSpec());
    ASSERT_TRUE(sample::WriteFile(save_, original));
    const std::string proto0 = GetPrototypeName(0);

    {
        e2e::Program program;
        HWND main = Open(program);
        ASSERT_NE(nullptr, main) << "no main dialog";

        e2e::Click(main, IDC_EDIT_NPCS);
        HWND list = e2e::WaitDialog(program.Pid(), L"NPC Neighbor Info", IDC_TOWN_NAME);
        ASSERT_NE(nullptr, list) << "no neighbour list";
        EXPECT_EQ("Rivermoor", e2e::ControlText(list, IDC_TOWN_NAME));
        EXPECT_EQ(proto0 + " says \"hum-hum\"", e2e::ControlText(list, IDC_LINE1_FIRST));
        EXPECT_EQ("[empty]", e2e::ControlText(list, IDC_LINE1_FIRST + 3));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(list, IDC_CHANGE_FIRST + 3)));

        e2e::Click(list, IDC_CHANGE_FIRST);
        HWND npc = e2e::WaitDialog(program.Pid(), L"Neighbor Info", IDC_NAME);
        ASSERT_NE(nullptr, npc) << "no neighbour dialog";
        EXPECT_EQ("Bramble", e2e::ControlText(npc, IDC_NAME));
        EXPECT_EQ("hum-hum", e2e::ControlText(npc, IDC_PHRASE));
        ASSERT_TRUE(e2e::SetControlText(npc, IDC_NAME, "Nettle"));
        ASSERT_TRUE(e2e::SetControlText(npc, IDC_PHRASE, "prickly!"));
        e2e::Click(npc, IDOK);
        ASSERT_TRUE(e2e::WaitGone(npc)) << "the neighbour dialog stayed open";

        // The list, filled again, shows the new name and phrase.
        EXPECT_TRUE(e2e::WaitControlText(list, IDC_LINE1_FIRST, proto0 + " says \"prickly!\""));
        EXPECT_EQ("alive renamed \"Nettle\"", e2e::ControlText(list, IDC_LINE2_FIRST));
        e2e::Click(list, IDC_DONE);
        ASSERT_TRUE(e2e::WaitGone(list)) << "the neighbour list stayed open";

        e2e::Click(main, IDOK);
        DWORD code = 1;
        ASSERT_TRUE(program.WaitExit(&code)) << "the program did not end";
        EXPECT_EQ(0u, code);
    }

    // The name slots JPN..GER (0x022 + 18k) and their copies (0xA54 + 18k), and the phrase
    // slots JPN..GER (0x0B2 + 22k) hold the new texts; KOR and everything else is unchanged.
    Bytes expected = original;
    for (int k = 0; k < 7; ++k) {
        PutText(expected, kRecord0 + 0x022 + 18 * k, 18, "Nettle");
        PutText(expected, kRecord0 + 0xA54 + 18 * k, 18, "Nettle");
    }
    for (int k = 0; k < 9; ++k)
        PutText(expected, kRecord0 + 0x0B2 + 22 * k, 22, "prickly!");
    Bytes now;
    ASSERT_TRUE(sample::ReadFile(save_, &now));
    ASSERT_EQ(expected.size(), now.size());
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i] != expected[i]) {
            ADD_FAILURE() << "file byte 0x" << std::hex << i << " is 0x" << int(now[i]) << ", expected 0x"
                          << int(expected[i]);
            break;
        }

    // A second start shows the new name in the town summary.
    e2e::Program again;
    HWND main = Open(again);
    ASSERT_NE(nullptr, main) << "no main dialog at the second start";
    const std::vector<std::string> lines = e2e::ReadListBox(GetDlgItem(main, IDC_LIST));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ("NPC Slot 1:", lines[1]);
    EXPECT_EQ("    name 'Nettle'", lines[2]);
    e2e::Click(main, IDCANCEL);
    DWORD code = 1;
    EXPECT_TRUE(again.WaitExit(&code)) << "the program did not end";
}

}  // namespace
