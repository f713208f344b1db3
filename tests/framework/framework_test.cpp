// The framework on the program's real dialog templates: initial lists, data exchange and
// message-map dispatch, each dialog running its own modal loop.
#include "harness.h"

#include <string>
#include <vector>

using harness::Click;
using harness::ComboItems;
using harness::Select;
using harness::SetText;
using harness::Text;

namespace {

// Resource ids of the two templates and ids of controls inside template 136. The tests reach every
// control through these numbers, and the phrase edit here carries a number, not text.
constexpr UINT kNeighborTemplate = 136;
constexpr UINT kNeighborListTemplate = 135;
constexpr int kPersonalityCombo = 1047;
constexpr int kMonthCombo = 1050;
constexpr int kDayCombo = 1051;
constexpr int kNameEdit = 1048;
constexpr int kPhraseEdit = 1044;

// The entries the template's initial lists put into the personality and month combos, in list
// order. The first exchange must already see exactly these.
const std::vector<std::string> kPersonalities = {"Lazy (M)",   "Jock (M)",  "Cranky (M)",
                                                 "Normal (F)", "Peppy (F)", "Snooty (F)"};
const std::vector<std::string> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Template 136 with members of each exchange kind; the day combo is bound as a control and
// filled before the base initialisation, as the program's dialogs do.
class ExchangeDlg : public CDialog {
public:
    ExchangeDlg() : CDialog(kNeighborTemplate) {}
    // -1 loads as "no selection" and is what a combo with nothing selected saves back.
    int m_personality = -1;
    int m_month = -1;
    CString m_name;
    // Exchanged through the phrase edit as an int, so non-numeric text there is refused on save.
    int m_number = 0;
    // Bound by DDX_Control on the first exchange and unbound when the dialog's window goes away.
    CComboBox m_days;
    // Counts DoDataExchange calls: one for the load in OnInitDialog and one more for each save
    // that OK starts.
    int m_exchanges = 0;
    std::vector<std::string> m_personalitiesAtFirstLoad, m_monthsAtFirstLoad;

protected:
    // The days are added through the control that GetDlgItem returns, before the base call runs
    // the first exchange. DDX_Control therefore binds a combo that already holds 31 entries, and
    // later code that uses m_days sees them.
    BOOL OnInitDialog() override {
        CComboBox* days = static_cast<CComboBox*>(GetDlgItem(kDayCombo));
        for (int d = 1; d <= 31; ++d) {
            CString s;
            s.Format("%d", d);
            days->AddString(s);
        }
        CDialog::OnInitDialog();
        // TRUE lets the dialog manager give focus to the first tab stop.
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        // Only the first call snapshots the combos. A later save exchange would see whatever the
        // user picked, not the initial lists.
        if (m_exchanges++ == 0) {
            m_personalitiesAtFirstLoad = ComboItems(*this, kPersonalityCombo);
            m_monthsAtFirstLoad = ComboItems(*this, kMonthCombo);
        }
        // Each call either loads controls from members or saves controls into members, depending
        // on pDX. On save a refused value ends the exchange, and the dialog stays open.
        DDX_CBIndex(pDX, kPersonalityCombo, m_personality);
        DDX_Text(pDX, kNameEdit, m_name);
        DDX_Text(pDX, kPhraseEdit, m_number);
        DDX_CBIndex(pDX, kMonthCombo, m_month);
        DDX_Control(pDX, kDayCombo, m_days);
    }
};

// Shared fixture. A callback given to OnDialog runs while the dialog opened from that template is
// inside its modal loop.
class FrameworkTest : public harness::DialogTest {};

// Cancelling ends the dialog without a save exchange, so the only exchange is the load.
TEST_F(FrameworkTest, InitialListsArriveBeforeTheFirstExchange) {
    ExchangeDlg dlg;
    OnDialog(kNeighborTemplate, [](CDialog& d) { d.EndDialog(IDCANCEL); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_personalitiesAtFirstLoad, kPersonalities);
    EXPECT_EQ(dlg.m_monthsAtFirstLoad, kMonths);
    EXPECT_EQ(dlg.m_exchanges, 1);  // cancelling exchanges nothing back
}

// Checked inside the modal loop, while the binding is live.
TEST_F(FrameworkTest, BoundControlIsTheObjectGetDlgItemGives) {
    ExchangeDlg dlg;
    OnDialog(kNeighborTemplate, [&dlg](CDialog& d) {
        EXPECT_EQ(d.GetDlgItem(kDayCombo), &dlg.m_days);
        EXPECT_EQ(dlg.m_days.GetCount(), 31);
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    // DoModal has returned, so the window is destroyed and the bound object no longer refers to
    // it.
    EXPECT_EQ(dlg.m_days.m_hWnd, nullptr);  // unbound once the dialog is gone
}

// One load, edit and OK cycle: the values put into the members, what the controls show, what is
// typed, and what the members hold afterwards.
struct RoundTrip {
    int personality, month;  // loaded
    const char* name;
    int number;
    int shownPersonality;  // what the combo shows after loading
    // -2 marks "leave as loaded", because -1 is itself a selection index that can be shown or
    // saved.
    int pickPersonality;   // what the user picks (-2: leave)
    const char* typedName;
    const char* typedNumber;
    int savedPersonality;  // after "OK"
    const char* savedName;
    int savedNumber;
};

class RoundTripTest : public FrameworkTest, public ::testing::WithParamInterface<RoundTrip> {};

// The members are set before DoModal, so the load exchange in OnInitDialog puts them into the
// controls. The callback checks that, edits the controls and presses OK, which saves them back.
TEST_P(RoundTripTest, LoadShowsMembersAndOkSavesControls) {
    const RoundTrip& c = GetParam();
    ExchangeDlg dlg;
    dlg.m_personality = c.personality;
    dlg.m_month = c.month;
    dlg.m_name = c.name;
    dlg.m_number = c.number;
    OnDialog(kNeighborTemplate, [&c](CDialog& d) {
        // shownPersonality can differ from the loaded value when the loaded index is out of range
        // for the list.
        EXPECT_EQ(static_cast<int>(d.SendDlgItemMessage(kPersonalityCombo, CB_GETCURSEL)), c.shownPersonality);
        EXPECT_EQ(static_cast<int>(d.SendDlgItemMessage(kMonthCombo, CB_GETCURSEL)), c.month);
        EXPECT_EQ(Text(d, kNameEdit), c.name);
        EXPECT_EQ(Text(d, kPhraseEdit), std::to_string(c.number));
        if (c.pickPersonality != -2) Select(d, kPersonalityCombo, c.pickPersonality);
        SetText(d, kNameEdit, c.typedName);
        SetText(d, kPhraseEdit, c.typedNumber);
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_personality, c.savedPersonality);
    EXPECT_EQ(std::string(dlg.m_name), c.savedName);
    EXPECT_EQ(dlg.m_number, c.savedNumber);
    // No message box means every typed value was accepted by the save exchange.
    EXPECT_TRUE(msgbox::History().empty());
}

// The second case shows that spaces around " 123 " are accepted and give 123. The third loads
// personality 9 into a 6-item list, which shows -1 and saves -1, and it parses the smallest int,
// written as -2147483647 - 1 because 2147483648 does not fit an int literal. The fourth
// round-trips non-ASCII bytes in the name.
INSTANTIATE_TEST_SUITE_P(Cases, RoundTripTest,
                         ::testing::Values(RoundTrip{2, 11, "Bob", 7, 2, -2, "Bob", "7", 2, "Bob", 7},
                                           RoundTrip{0, 0, "", -5, 0, 5, "Snoot", " 123 ", 5, "Snoot", 123},
                                           // an index the list lacks shows no selection and saves as -1
                                           RoundTrip{9, -1, "x", 0, -1, -2, "", "-2147483648", -1, "", -2147483647 - 1},
                                           RoundTrip{-1, 3, "long name here", 1, -1, 1, "\xE9t\xE9", "0", 1,
                                                     "\xE9t\xE9", 0}));

// "12abc" is refused with a message box. The save stops there, and m_number keeps its loaded 4.
TEST_F(FrameworkTest, RefusedNumberKeepsTheDialogOpen) {
    ExchangeDlg dlg;
    dlg.m_number = 4;
    OnDialog(kNeighborTemplate, [](CDialog& d) {
        SetText(d, kPhraseEdit, "12abc");
        Click(d, IDOK);      // refused: a message, the dialog stays
        harness::Escape(d);  // so this one ends it
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(msgbox::Texts(), std::vector<std::string>{"Please enter an integer."});
    EXPECT_EQ(dlg.m_number, 4);
}

// Template 135 with its twenty "Change" buttons routed through one command range.
class RangeDlg : public CDialog {
public:
    RangeDlg() : CDialog(kNeighborListTemplate) {}
    // Ids in the order the handler received them.
    std::vector<UINT> m_changed;
    int m_done = 0;

protected:
    void OnChange(UINT nID) { m_changed.push_back(nID); }
    // Counts calls so the cancel test can show that Escape and the close box never reach this
    // handler.
    void OnDone() {
        ++m_done;
        EndDialog(IDOK);
    }
    DECLARE_MESSAGE_MAP()
};

// 1014 goes to OnDone. Every id from 5001 to 5020 inclusive goes to the one range handler, which
// receives the id.
BEGIN_MESSAGE_MAP(RangeDlg, CDialog)
    ON_BN_CLICKED(1014, OnDone)
    ON_COMMAND_RANGE(5001, 5020, OnChange)
END_MESSAGE_MAP()

TEST_F(FrameworkTest, CommandRangeGivesTheHandlerTheId) {
    // 5000 and 5021 lie one outside each end of the range. Only 5001, 5020 and 5007 are expected,
    // in the order they were posted.
    RangeDlg dlg;
    OnDialog(kNeighborListTemplate, [](CDialog& d) {
        for (int id : {5001, 5020, 5000, 5021, 5007}) {
            d.PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        }
        Click(d, 1014);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_changed, (std::vector<UINT>{5001, 5020, 5007}));
    EXPECT_EQ(dlg.m_done, 1);
}

// Both ways to close end with IDCANCEL without any handler in the message map being called.
TEST_F(FrameworkTest, EscapeAndCloseBoxEndWithCancel) {
    for (bool closeBox : {false, true}) {
        RangeDlg dlg;
        OnDialog(kNeighborListTemplate, [closeBox](CDialog& d) {
            if (closeBox)
                harness::CloseBox(d);
            else
                harness::Escape(d);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << closeBox;
        EXPECT_EQ(dlg.m_done, 0);
    }
}

// No template with id 4242 exists, so DoModal fails with -1 and no dialog is ever opened.
TEST_F(FrameworkTest, MissingTemplateGivesMinusOne) {
    CDialog dlg(4242);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_TRUE(opened.empty());
}

// The program entry runs InitInstance and, when that returns FALSE, ExitInstance, whose
// result is the exit code; no message loop runs.
class RecordingApp : public CWinApp {
public:
    // Entry points in the order the framework called them.
    std::vector<std::string> calls;
    // FALSE by default, which is the path this test takes: entry goes straight to ExitInstance.
    BOOL initResult = FALSE;
    BOOL InitInstance() override {
        calls.push_back("init");
        return initResult;
    }
    int ExitInstance() override {
        calls.push_back("exit");
        // 7 comes back as the result of AfxWinMain, which proves the exit code is ExitInstance's
        // value.
        return 7;
    }
    // Records "run" if the message loop were started. The expected call list has no "run".
    int Run() override {
        calls.push_back("run");
        return CWinApp::Run();
    }
};

TEST(WinAppTest, EntryEndsThroughExitInstanceWhenInitInstanceFails) {
    RecordingApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxWinMain(::GetModuleHandleA(nullptr)), 7);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"init", "exit"}));
    EXPECT_TRUE(app.Enable3dControlsStatic());
    EXPECT_NE(app.LoadIcon(128), nullptr);
}

// A 5000-character argument gives 5001 characters, so Format's result length is not limited to a
// small fixed buffer. A failed LoadString leaves the string empty.
TEST(CStringTest, FormatAndLoadString) {
    CString s;
    s.Format("[$%04X] %s %d", 0xA544, "x", -3);
    EXPECT_EQ(std::string(s), "[$A544] x -3");
    std::string big(5000, 'a');
    s.Format("%s!", big.c_str());
    EXPECT_EQ(s.GetLength(), 5001);
    EXPECT_TRUE(s.LoadString(101));
    EXPECT_EQ(std::string(s), "&About Tovrel...");
    // Compared as texts, whichever side the C string stands on.
    std::string copy = "&About Tovrel...";
    // Compared as text: a different buffer holding the same characters is equal.
    EXPECT_TRUE(copy.c_str() == s);
    EXPECT_TRUE(s == copy.c_str());
    // A prefix of the string is not equal.
    EXPECT_FALSE("&About" == s);
    EXPECT_FALSE(s.LoadString(60000));
    EXPECT_TRUE(s.IsEmpty());
}

}  // namespace
