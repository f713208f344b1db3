// End-to-end: the real Tovrel.exe opens the sample save and shows its town summary, line
// for line, in the main dialog's list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver.h"
#include "npc_data.h"
#include "resource.h"
#include "sample_save.h"
#include "save_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Returns a std::string so that the result can start a chain of + concatenations.
std::string Proto(int k) { return GetPrototypeName(k); }

// The slot number is zero-based and shown one-based: Used(0, ...) gives "NPC Slot 1:". Only the
// header, name and prototype lines are built here; the caller adds the texture and state lines.
Lines Used(int slot, const char* name, int proto) {
    return {"NPC Slot " + std::to_string(slot + 1) + ":", std::string("    name '") + name + "'",
            "    prototype '" + Proto(proto) + "'"};
}

// Both bounds are included: NotUsed(11, 18) gives 8 slots (Slot 12 to Slot 19), 16 lines in all.
Lines NotUsed(int from, int to) {
    Lines l;
    for (int i = from; i <= to; ++i) {
        l.push_back("NPC Slot " + std::to_string(i + 1) + ":");
        l.push_back("    not used");
    }
    return l;
}

// a is taken by value and returned, so a + b + c builds one list in order without changing its
// operands.
Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The summary of sample::DefaultSpec(): each of its neighbours stands for one kind of line.
Lines SampleSummary() {
    // Slots 8 and 11 are written out in full because their lines do not follow the Used order. The
    // summary ends with a blank line, the count line and the error line.
    return Lines{"Town summary"} + Used(0, "Bramble", 0) +
           Lines{"    standard texture for '" + Proto(0) + "'", "    alive"} + Used(1, "Pipkin", 7) +
           Lines{"    standard texture for '" + Proto(7) + "'", "    alive"} + Used(2, "Quill", 21) +
           Lines{"    standard texture for '" + Proto(21) + "'", "    frozen"} + NotUsed(3, 3) +
           // prototype 42 wearing prototype 15's standard texture
           Used(4, "Tansy", 42) + Lines{"    standard texture for '" + Proto(15) + "'", "    newborn"} +
           // a repainted texture under its old signature
           Used(5, "Marlow", 63) + Lines{"    possible custom texture", "    alive"} + NotUsed(6, 6) +
           Lines{"NPC Slot 8:", "    not used", "    ERROR: no name but texture",
                 "    standard texture for '" + Proto(100) + "'", "    ERROR unclean unused"} +
           Used(8, "Wisp", 120) + Lines{"    standard texture for '" + Proto(120) + "'", "    Unknown state 40 01 02"} +
           NotUsed(9, 9) +
           Lines{"NPC Slot 11:", "    name 'Juniper'", "    WARNING: name but no texture (yet)",
                 "    prototype '" + Proto(105) + "'", "    alive"} +
           NotUsed(11, 18) + Used(19, "Odalie", 209) + Lines{"    possible custom texture sig", "    frozen"} +
           Lines{"", "5 alive (1 new), 2 frozen", "ERROR - numbers don't add up"};
}

class SummaryEndToEnd : public SaveFileTest {
protected:
    SummaryEndToEnd() : SaveFileTest("tovrel-summary") {}
};

TEST_F(SummaryEndToEnd, TheSampleSaveShowsItsSummaryLineForLine) {
    ASSERT_TRUE(sample::WriteFile(save_, sample::MakeSave(sample::DefaultSpec())));

    Lines lines;
    {
        e2e::Program program;
        HWND main = Open(program);
        ASSERT_NE(nullptr, main) << "no main dialog";
        // The list is read while the program is still running, before Cancel closes it.
        lines = e2e::ReadListBox(GetDlgItem(main, IDC_LIST));
        e2e::Click(main, IDCANCEL);
        DWORD code = 1;
        EXPECT_TRUE(program.WaitExit(&code)) << "the program did not end";
        EXPECT_EQ(0u, code);
    }

    // The whole vector is compared, so an extra, missing or reordered line fails the test.
    EXPECT_EQ(SampleSummary(), lines);
}

}  // namespace
