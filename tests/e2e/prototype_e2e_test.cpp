// End-to-end: a neighbour of the real Tovrel.exe takes another prototype through "Change",
// the change is saved with "Save and Exit", and a second start shows the neighbour as that
// prototype wearing its standard texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver.h"
#include "npc_data.h"
#include "resource.h"
#include "sample_save.h"
#include "save_fixture.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Slot 1 of the sample save: "Pipkin" of prototype 7; it becomes prototype 209.
const int kSlot = 1;
// The neighbour takes the prototype with this number; the same number picks the combo entry and
// the standard texture the file is checked against.
const int kNewPrototype = 209;
// Start of slot 1's texture block: slot blocks begin at 0x21B20 and lie 0x3040 apart, so 0x21B20 +
// 1 * 0x3040 = 0x24B60.
const std::size_t kSlotOffset = 0x21B20 + 0x3040;

class PrototypeEndToEnd : public SaveFileTest {
protected:
    // The prefix names this test's own temporary folder, which TearDown removes with everything in
    // it.
    PrototypeEndToEnd() : SaveFileTest("tovrel-prototype") {}
};

TEST_F(PrototypeEndToEnd, AChangedPrototypeIsSavedAndShownWithItsStandardTextureAtTheNextStart) {
    ASSERT_TRUE(sample::WriteFile(save_, sample::MakeSave(sample::DefaultSpec())));
    // After the change the neighbour's name becomes the prototype's name, so this one string is
    // the expected name and the expected prototype.
    const std::string name = GetPrototypeName(kNewPrototype);

    {
        e2e::Program program;
        HWND main = Open(program);
        ASSERT_NE(nullptr, main) << "no main dialog";
        e2e::Click(main, IDC_EDIT_NPCS);
        HWND list = e2e::WaitDialog(program.Pid(), L"NPC Neighbor Info", IDC_TOWN_NAME);
        ASSERT_NE(nullptr, list) << "no neighbour list";
        e2e::Click(list, IDC_CHANGE_FIRST + kSlot);
        HWND npc = e2e::WaitDialog(program.Pid(), L"Neighbor Info", IDC_NAME);
        ASSERT_NE(nullptr, npc) << "no neighbour dialog";

        e2e::Click(npc, IDC_CHANGE_PROTOTYPE);
        HWND proto = e2e::WaitDialog(program.Pid(), L"Change Prototype", IDC_PROTOTYPE_LIST);
        ASSERT_NE(nullptr, proto) << "no prototype dialog";
        // The combo opens on the neighbour's current prototype 7, shown as its name with the
        // species name in parentheses.
        EXPECT_EQ(std::string(GetPrototypeName(7)) + " (" + g_prototypeNames[7].speciesName + ")",
                  e2e::ControlText(proto, IDC_PROTOTYPE_LIST));
        // The test takes combo entry 209 to be prototype 209; the name checks below depend on
        // that.
        ASSERT_TRUE(e2e::SelectComboEntry(proto, IDC_PROTOTYPE_LIST, kNewPrototype));
        e2e::Click(proto, IDOK);
        HWND box = e2e::WaitMessageBox(program.Pid());
        ASSERT_NE(nullptr, box) << "no confirmation";
        EXPECT_EQ("Set new prototype info? Are you sure?", e2e::MessageBoxText(box));
        // Only a Yes applies the change; the neighbour dialog is updated after the box closes.
        e2e::AnswerMessageBox(box, IDYES);

        // The neighbour dialog shows the new prototype and its name.
        EXPECT_TRUE(e2e::WaitControlText(npc, IDC_PROTOTYPE, name));
        EXPECT_EQ(name, e2e::ControlText(npc, IDC_NAME));
        e2e::Click(npc, IDOK);
        ASSERT_TRUE(e2e::WaitGone(npc)) << "the neighbour dialog stayed open";
        e2e::Click(list, IDC_DONE);
        ASSERT_TRUE(e2e::WaitGone(list)) << "the neighbour list stayed open";
        e2e::Click(main, IDOK);
        // The code starts at 1 so that an exit code that was never filled in cannot pass as 0.
        DWORD code = 1;
        ASSERT_TRUE(program.WaitExit(&code)) << "the program did not end";
        EXPECT_EQ(0u, code);
    }

    Bytes file;
    ASSERT_TRUE(sample::ReadFile(save_, &file));
    // The whole texture block is compared: the 0x1820-byte texture area plus its 4-byte signature.
    Bytes block(0x1824);
    GetStandardTexture(block.data(), kNewPrototype);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), file.begin() + kSlotOffset)) << "texture block on disk";

    e2e::Program again;
    HWND main = Open(again);
    ASSERT_NE(nullptr, main) << "no main dialog at the second start";
    const std::vector<std::string> lines = e2e::ReadListBox(GetDlgItem(main, IDC_LIST));
    // Slot index 1 is shown as "NPC Slot 2"; the expected name, prototype and texture lines all
    // carry the new prototype's name.
    const std::vector<std::string> slot2 = {"NPC Slot 2:", "    name '" + name + "'", "    prototype '" + name + "'",
                                            "    standard texture for '" + name + "'", "    alive"};
    // std::search looks for the five lines as one consecutive run anywhere in the list, so the
    // lines of other slots do not matter.
    auto at = std::search(lines.begin(), lines.end(), slot2.begin(), slot2.end());
    EXPECT_NE(lines.end(), at) << "the summary does not show slot 2 as " << name;
    e2e::Click(main, IDCANCEL);
    DWORD code = 1;
    EXPECT_TRUE(again.WaitExit(&code)) << "the program did not end";
}

}  // namespace
