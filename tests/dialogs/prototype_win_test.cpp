// The prototype dialog on its real template: one line per prototype in table order, opened
// on the neighbour's prototype, giving back the list position chosen.
#include "harness.h"

#include <string>
#include <vector>

#include "npc_data.h"
#include "prototype.h"

using harness::Click;
using harness::ComboItems;
using harness::Select;

namespace {

// CB_GETCURSEL gives the selected position, or -1 when nothing is selected; the out-of-range test
// relies on that -1.
int CurSel(CDialog& d) { return static_cast<int>(d.SendDlgItemMessage(IDC_PROTOTYPE_LIST, CB_GETCURSEL)); }

class PrototypeDialog : public harness::DialogTest {};

TEST_F(PrototypeDialog, ListsEveryPrototypeAsNameAndSpeciesInTableOrder) {
    CPrototypeDlg dlg;
    dlg.m_sel = 42;
    std::vector<std::string> lines;
    // -2 matches no CB_GETCURSEL result, so a hook that never ran fails the check instead of
    // passing by chance.
    int selected = -2;
    // The hook runs inside DoModal once the template is up, so it reads the box before OK closes
    // it.
    OnDialog(IDD_PROTOTYPE, [&](CDialog& d) {
        lines = ComboItems(d, IDC_PROTOTYPE_LIST);
        selected = CurSel(d);
        Click(d, IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    ASSERT_EQ(210u, lines.size());
    EXPECT_EQ("Dirara (anteater)", lines[0]);
    EXPECT_EQ("Twiggy (bird)", lines[15]);
    EXPECT_EQ("Marcel (dog)", lines[209]);
    for (int i = 0; i < 210; ++i) {
        const std::string expected =
            std::string(g_prototypeNames[i].displayName) + " (" + g_prototypeNames[i].speciesName + ")";
        EXPECT_EQ(expected, lines[size_t(i)]) << i;
    }
    EXPECT_EQ(42, selected);
    EXPECT_EQ(42, dlg.m_sel);
}

TEST_F(PrototypeDialog, OkGivesThePickedPosition) {
    CPrototypeDlg dlg;
    dlg.m_sel = 0;
    OnDialog(IDD_PROTOTYPE, [&](CDialog& d) {
        // 209 is the last line, so the chosen position goes back unchanged and no shift between
        // list and table can hide.
        Select(d, IDC_PROTOTYPE_LIST, 209);
        Click(d, IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(209, dlg.m_sel);
}

// 230 lies past the 210 lines, so nothing is selected and OK writes that -1 back into m_sel.
TEST_F(PrototypeDialog, AnIndexOutsideTheTableOpensWithoutSelectionAndOkGivesMinusOne) {
    CPrototypeDlg dlg;
    dlg.m_sel = 230;
    int selected = -2;
    OnDialog(IDD_PROTOTYPE, [&](CDialog& d) {
        selected = CurSel(d);
        Click(d, IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(-1, selected);
    EXPECT_EQ(-1, dlg.m_sel);
}

// Only the return value is checked here, not m_sel.
TEST_F(PrototypeDialog, CancelEndsWithCancel) {
    CPrototypeDlg dlg;
    dlg.m_sel = 7;
    OnDialog(IDD_PROTOTYPE, [&](CDialog& d) { Click(d, IDCANCEL); });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

}  // namespace
