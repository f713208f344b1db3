// Progress lines into a real list box and the store that honours a control's state.
#include "harness.h"

#include <string>
#include <vector>

#include "npcsave.h"
#include "resource.h"
#include "util.h"

using harness::ListLines;

namespace {

// The main dialog's template with its list bound, nothing else of the main dialog.
class ListDlg : public CDialog {
public:
    ListDlg() : CDialog(IDD_TOVREL_DIALOG) {}
    CListBox m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        // Attaches m_list to the template's IDC_LIST control, so write() receives the dialog's
        // real list box instead of an unattached CListBox.
        DDX_Control(pDX, IDC_LIST, m_list);
    }
};

class ListLinesTest : public harness::DialogTest {
protected:
    // Runs the dialog, lets write() add lines, and gives back what the list shows.
    template <class Write>
    std::vector<std::string> Lines(Write write, int* selected = nullptr) {
        ListDlg dlg;
        std::vector<std::string> lines;
        OnDialog(IDD_TOVREL_DIALOG, [&](CDialog& d) {
            write(&dlg.m_list);
            lines = ListLines(d, IDC_LIST);
            // selected is optional; passing nullptr skips reading the current selection.
            if (selected) *selected = dlg.m_list.GetCurSel();
            d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        return lines;
    }
};

TEST_F(ListLinesTest, EachCallAppendsOneEntryInCallOrder) {
    int selected = 0;
    const auto lines = Lines(
        [](CListBox* list) {
            // The trailing integer arguments beyond the format's conversions are unused, as in
            // this call with no conversions at all.
            LogPrintf(list, "Town summary", 0, 0, 0);
            LogPrintf(list, "NPC #%d:", 12, 0, 0);
            LogPrintfStr(list, "%s:", "NPC Slot 3");
            LogPrintf(list, "%d textures imported, %d unchanged, %d errors", 3, 16, 1);
            // An empty format still adds one entry, seen as the empty string fifth in the expected
            // list.
            LogPrintf(list, "", 0, 0, 0);
            LogPrintfStr(list, "    name '%s'", "Ann");
        },
        &selected);
    EXPECT_EQ((std::vector<std::string>{"Town summary", "NPC #12:", "NPC Slot 3:",
                                        "3 textures imported, 16 unchanged, 1 errors", "", "    name 'Ann'"}),
              lines);
    EXPECT_EQ(LB_ERR, selected);  // nothing is selected
}

// The 300 'w' through %s, and 260 'n' followed by %d of 7, both come back as exactly 255
// characters. So the cut applies to the formatted text, and the 7 of the second line is lost.
TEST_F(ListLinesTest, LongLinesAreCutTo255Characters) {
    const std::string text(300, 'w');
    const auto lines = Lines([&](CListBox* list) {
        LogPrintfStr(list, "%s", text.c_str());
        LogPrintf(list, (std::string(260, 'n') + "%d").c_str(), 7, 0, 0);
    });
    EXPECT_EQ((std::vector<std::string>{std::string(255, 'w'), std::string(255, 'n')}), lines);
}

TEST_F(ListLinesTest, HighLatinBytesArriveUnchanged) {
    // "\xF1" is a single byte above 0x7F; the expected line holds that same byte, so ListLines
    // reads it back unchanged and unescaped.
    const auto lines = Lines([](CListBox* list) { LogPrintfStr(list, "    name '%s'", "Ni\xF1o"); });
    EXPECT_EQ(std::vector<std::string>{"    name 'Ni\xF1o'"}, lines);
}

// ---- PutBE16FromCtrl ------------------------------------------------------------------

struct StoreCase {
    // name becomes the test's suffix through the generator at the instantiation; value is what is
    // passed to PutBE16FromCtrl; high and low are the two bytes expected afterwards.
    const char* name;
    bool enabled;
    int value;
    unsigned char high, low;
};

class StoreFromControl : public harness::DialogTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreFromControl, StoresOnlyFromAnEnabledControl) {
    const StoreCase& t = GetParam();
    CDialog dlg(IDD_ROOM);
    // The 0x77 bytes on either side catch any write outside bytes[1..2]; 0x12 0x34 is the prior
    // content that a disabled control must leave alone.
    unsigned char bytes[4] = {0x77, 0x12, 0x34, 0x77};
    // Clearing the flag first lets the last check show that PutBE16FromCtrl itself leaves
    // g_bModified at zero.
    g_bModified = 0;
    OnDialog(IDD_ROOM, [&](CDialog& d) {
        d.GetDlgItem(IDC_MUSIC)->EnableWindow(t.enabled);
        // An enabled control stores value high byte first, so 0xA518 lands as 0xA5 then 0x18.
        PutBE16FromCtrl(bytes + 1, &d, IDC_MUSIC, t.value);
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(0x77, bytes[0]);
    EXPECT_EQ(t.high, bytes[1]);
    EXPECT_EQ(t.low, bytes[2]);
    EXPECT_EQ(0x77, bytes[3]);
    EXPECT_EQ(0, g_bModified);  // the caller marks the save
}

// EnabledNone stores 0xFFF1, the code data_tables_test skips as an empty furniture slot.
// DisabledAnyValue shows that a disabled control keeps the old bytes even when the value is zero.
INSTANTIATE_TEST_SUITE_P(Cases, StoreFromControl,
                         ::testing::Values(StoreCase{"Enabled", true, 0xA518, 0xA5, 0x18},
                                           StoreCase{"EnabledNone", true, 0xFFF1, 0xFF, 0xF1},
                                           StoreCase{"Disabled", false, 0xA518, 0x12, 0x34},
                                           StoreCase{"DisabledAnyValue", false, 0x0000, 0x12, 0x34}),
                         [](const ::testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.name); });

}  // namespace
