// The neighbour list and the neighbour dialog on the program's real templates, over a
// crafted save image: what they show, their messages, and what they leave written.
#include "harness.h"

#include <string>
#include <vector>

#include "ndlg.h"
#include "npc_data.h"
#include "npc_record.h"
#include "resource.h"

using harness::Click;
using harness::Escape;
using harness::Select;
using harness::SetText;
using harness::Text;
using namespace npc_record;

namespace {

// A 4 MB image, large enough for the town name and every record offset used.
const std::size_t kSaveSize = 0x400000;
// Image offset of the town name, a 40-byte slot.
const std::size_t kTownName = 0x68400;

// Display name of prototype k; P(7) is what BaseRecord shows.
std::string P(int k) { return GetPrototypeName(k); }
// CB_GETCURSEL returns -1 when nothing is selected, which the tests expect for values the combos
// cannot show.
int CurSel(CWnd& dlg, int id) { return static_cast<int>(dlg.SendDlgItemMessage(id, CB_GETCURSEL)); }
bool Enabled(CWnd& dlg, int id) { return dlg.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
// Item data of the selected entry, i.e. the code the combo stands for, e.g. 0xA520 for
// BaseRecord's shirt.
unsigned SelectedData(CWnd& dlg, int id) {
    const int sel = CurSel(dlg, id);
    return static_cast<unsigned>(dlg.SendDlgItemMessage(id, CB_GETITEMDATA, static_cast<WPARAM>(sel)));
}

// A town named "Elmwick" whose slots are all empty (zero) but those the test fills.
Bytes EmptyTown() {
    // Zero slots are what the list shows as "[empty]".
    Bytes image(kSaveSize, 0);
    Put(image, kTownName, Slot("Elmwick", 40));
    return image;
}

// Copies rec over the record of the given slot, at RecordOffset(slot).
void PutRecord(Bytes& image, int slot, const Bytes& rec) { Put(image, RecordOffset(slot), rec); }

// The kRecordSize bytes of the slot's record.
Bytes RecordOf(const Bytes& image, int slot) {
    return Bytes(image.begin() + RecordOffset(slot), image.begin() + RecordOffset(slot) + kRecordSize);
}

class NeighborDialogs : public harness::DialogTest {};

// ---- The neighbour list --------------------------------------------------------------------

TEST_F(NeighborDialogs, ListShowsTheTownAndTwentyRowsWithChangeDisabledForEmptySlots) {
    // Slot 0 holds BaseRecord as it is, slot 10 a frozen copy whose name copy is set right.
    Bytes image = EmptyTown();
    PutRecord(image, 0, BaseRecord());
    Bytes frozen = BaseRecord();
    // State byte 0x80 is listed as "frozen" in place of "alive".
    frozen[kState] = 0x80;
    // BaseRecord's copy 1 holds "Copy1" while its name is "Bob"; making the copy "Bob" drops the
    // "inconsistent name" note.
    Put(frozen, Copy(1), Slot("Bob", 18));
    PutRecord(image, 10, frozen);
    harness::ScopedSave save(image);

    OnDialog(IDD_NEIGHBOR_LIST, [](CDialog& dlg) {
        EXPECT_EQ("Elmwick", Text(dlg, IDC_TOWN_NAME));
        // Twenty rows; every slot other than 0 and 10 is zero.
        for (int i = 0; i < 20; ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            if (i == 0) {
                EXPECT_EQ(P(7) + " says \"Howdy\"", Text(dlg, IDC_LINE1_FIRST + i));
                EXPECT_EQ("alive, inconsistent name 'Copy1' renamed \"Bob\"", Text(dlg, IDC_LINE2_FIRST + i));
                EXPECT_TRUE(Enabled(dlg, IDC_CHANGE_FIRST + i));
            } else if (i == 10) {
                EXPECT_EQ(P(7) + " says \"Howdy\"", Text(dlg, IDC_LINE1_FIRST + i));
                EXPECT_EQ("frozen renamed \"Bob\"", Text(dlg, IDC_LINE2_FIRST + i));
                EXPECT_TRUE(Enabled(dlg, IDC_CHANGE_FIRST + i));
            } else {
                EXPECT_EQ("[empty]", Text(dlg, IDC_LINE1_FIRST + i));
                EXPECT_EQ("", Text(dlg, IDC_LINE2_FIRST + i));
                EXPECT_FALSE(Enabled(dlg, IDC_CHANGE_FIRST + i));
            }
        }
        // IDC_DONE ends the list with IDOK.
        Click(dlg, IDC_DONE);
    });
    CNeighborListDlg dlg(nullptr);
    EXPECT_EQ(IDOK, dlg.DoModal());
    // opened records the templates shown, in order; the list opened no other dialog.
    EXPECT_EQ(std::vector<UINT>{IDD_NEIGHBOR_LIST}, opened);
    EXPECT_TRUE(save.bytes == image) << "the list changed the save";
    EXPECT_EQ(0, g_bModified);
}

// ---- The neighbour dialog ------------------------------------------------------------------

TEST_F(NeighborDialogs, NeighborDialogShowsTheRecord) {
    Bytes image = EmptyTown();
    PutRecord(image, 3, BaseRecord());
    harness::ScopedSave save(image);

    OnDialog(IDD_NEIGHBOR, [](CDialog& dlg) {
        EXPECT_EQ(P(7), Text(dlg, IDC_PROTOTYPE));
        EXPECT_FALSE(Enabled(dlg, IDC_PROTOTYPE));
        // Index 2 of the six personality entries listed below.
        EXPECT_EQ(2, CurSel(dlg, IDC_PERSONALITY));
        EXPECT_EQ(
            (std::vector<std::string>{"Lazy (M)", "Jock (M)", "Cranky (M)", "Normal (F)", "Peppy (F)", "Snooty (F)"}),
            harness::ComboItems(dlg, IDC_PERSONALITY));
        EXPECT_EQ("Bob", Text(dlg, IDC_NAME));
        EXPECT_EQ("Howdy", Text(dlg, IDC_PHRASE));
        EXPECT_TRUE(Enabled(dlg, IDC_NAME));
        EXPECT_TRUE(Enabled(dlg, IDC_PHRASE));
        // March lists 31 days, and the birthday 14 is selected.
        EXPECT_EQ("Mar", Text(dlg, IDC_MONTH));
        const std::vector<std::string> days = harness::ComboItems(dlg, IDC_DAY);
        ASSERT_EQ(31u, days.size());
        EXPECT_EQ("1", days[0]);
        EXPECT_EQ("31", days[30]);
        EXPECT_EQ("14", Text(dlg, IDC_DAY));
        EXPECT_EQ("(pattern shirt)", harness::ComboItems(dlg, IDC_SHIRT)[0]);
        // The codes stored for the shirt and umbrella are found in their lists, so both combos are
        // enabled.
        EXPECT_EQ(0xA520u, SelectedData(dlg, IDC_SHIRT));
        EXPECT_EQ(0xAA94u, SelectedData(dlg, IDC_UMBRELLA));
        EXPECT_TRUE(Enabled(dlg, IDC_SHIRT));
        EXPECT_TRUE(Enabled(dlg, IDC_UMBRELLA));
        EXPECT_FALSE(dlg.GetDlgItem(IDC_TOOL)->IsWindowVisible());
        Escape(dlg);
    });
    CNeighborDlg dlg(nullptr, 3);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    // m_protoIndex is taken from the record even when the dialog ends with Esc.
    EXPECT_EQ(7, dlg.m_protoIndex);
    EXPECT_TRUE(save.bytes == image) << "Esc wrote into the save";
    EXPECT_EQ(0, g_bModified);
}

// Each field gets a value the dialog has no entry for, and none of them is written back by "Done".
TEST_F(NeighborDialogs, ValuesThatCannotBeShownAreDisabled) {
    Bytes image = EmptyTown();
    Bytes rec = BaseRecord();
    PutBE16(rec, kProtoIndex, 210);
    // Personality 6 is one past the six entries: no selection, though the combo stays enabled.
    rec[kPersonality] = 6;
    // The second unit, 0x0100, has no 8-bit form, so the whole name shows as "(not editable)".
    Put(rec, Name(1), Bytes{0x00, 0x42, 0x01, 0x00, 0x00, 0x00});
    Put(rec, Phrase(1), Bytes{0x30, 0x42, 0x00, 0x00});
    // Month 0 and day 32 match no entry, so both combos are left without a selection and disabled.
    rec[kBirthMonth] = 0;
    rec[kBirthDay] = 32;
    // A code absent from its list appears as one "[$hex]" entry in a disabled combo.
    PutBE16(rec, kCurrentShirt, 0x1234);
    PutBE16(rec, kUmbrella, 0x9C80);  // the pattern shirt's code is no umbrella
    PutRecord(image, 19, rec);
    harness::ScopedSave save(image);

    OnDialog(IDD_NEIGHBOR, [](CDialog& dlg) {
        EXPECT_EQ("???", Text(dlg, IDC_PROTOTYPE));
        EXPECT_EQ(-1, CurSel(dlg, IDC_PERSONALITY));
        EXPECT_TRUE(Enabled(dlg, IDC_PERSONALITY));
        for (int id : {IDC_NAME, IDC_PHRASE}) {
            EXPECT_EQ("(not editable)", Text(dlg, id)) << id;
            EXPECT_FALSE(Enabled(dlg, id)) << id;
        }
        for (int id : {IDC_MONTH, IDC_DAY}) {
            EXPECT_EQ(-1, CurSel(dlg, id)) << id;
            EXPECT_FALSE(Enabled(dlg, id)) << id;
        }
        EXPECT_EQ(std::vector<std::string>{"[$1234]"}, harness::ComboItems(dlg, IDC_SHIRT));
        EXPECT_EQ(std::vector<std::string>{"[$9C80]"}, harness::ComboItems(dlg, IDC_UMBRELLA));
        EXPECT_FALSE(Enabled(dlg, IDC_SHIRT));
        EXPECT_FALSE(Enabled(dlg, IDC_UMBRELLA));
        Click(dlg, IDOK);
    });
    CNeighborDlg dlg(nullptr, 19);
    EXPECT_EQ(IDOK, dlg.DoModal());
    // Nothing it could not show was written; "Done" still marks the save modified.
    EXPECT_TRUE(save.bytes == image) << "\"Done\" wrote a value it could not show";
    EXPECT_EQ(1, g_bModified);
}

// As the current shirt, 0x9C80 selects entry 0 "(pattern shirt)" and keeps the combo enabled,
// unlike the same code as an umbrella above.
TEST_F(NeighborDialogs, PatternShirtIsSelectedAsItsEntry) {
    Bytes image = EmptyTown();
    Bytes rec = BaseRecord();
    PutBE16(rec, kCurrentShirt, 0x9C80);
    PutRecord(image, 0, rec);
    harness::ScopedSave save(image);
    OnDialog(IDD_NEIGHBOR, [](CDialog& dlg) {
        EXPECT_EQ(0, CurSel(dlg, IDC_SHIRT));
        EXPECT_EQ("(pattern shirt)", Text(dlg, IDC_SHIRT));
        EXPECT_TRUE(Enabled(dlg, IDC_SHIRT));
        Escape(dlg);
    });
    CNeighborDlg dlg(nullptr, 0);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

// Combo indexes are 0-based but birthday bytes are 1-based: month index 11 is stored as 12 and day
// index 30 as 31, while personality index 5 is stored as is.
TEST_F(NeighborDialogs, DoneStoresTheChangedControls) {
    Bytes image = EmptyTown();
    PutRecord(image, 12, BaseRecord());
    harness::ScopedSave save(image);
    OnDialog(IDD_NEIGHBOR, [](CDialog& dlg) {
        Select(dlg, IDC_PERSONALITY, 5);
        SetText(dlg, IDC_NAME, "Zed");
        SetText(dlg, IDC_PHRASE, "Yo yo");
        Select(dlg, IDC_MONTH, 11);
        Select(dlg, IDC_DAY, 30);
        Select(dlg, IDC_SHIRT, 0);  // "(pattern shirt)"
        Select(dlg, IDC_UMBRELLA, 1);
        Click(dlg, IDOK);
    });
    CNeighborDlg dlg(nullptr, 12);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(msgbox::Texts().empty());

    Bytes expected = BaseRecord();
    expected[kPersonality] = 5;
    NameWritten(expected, "Zed");
    PhraseWritten(expected, "Yo yo");
    expected[kBirthMonth] = 12;
    expected[kBirthDay] = 31;
    PutBE16(expected, kCurrentShirt, 0x9C80);
    PutBE16(expected, kUmbrella, 0xAA94);  // the second umbrella, 0xAA90 + 4
    EXPECT_TRUE(RecordOf(save.bytes, 12) == expected);
    PutRecord(image, 12, expected);
    // Only slot 12's record may differ from the image.
    EXPECT_TRUE(save.bytes == image) << "bytes outside the record changed";
}

// ---- Messages ----------------------------------------------------------------------------

struct RejectCase {
    // Case name, used as the test name.
    const char* name;
    const char* typedName;
    const char* typedPhrase;
    const char* message;
};

// These show the neighbour dialog's limits: names of 3..8 characters ("Al" too short, "Abcdefghi"
// too long) and phrases of 3..10 ("Hi" too short, "Abcdefghijk" too long).
const RejectCase kRejects[] = {
    {"NameTooShort", "Al", "Hey", "ERROR: Name too short"},
    {"NameTooLong", "Abcdefghi", "Hey", "ERROR: Name too long"},
    {"PhraseTooShort", "Ann", "Hi", "ERROR: Catch phrase too short"},
    {"PhraseTooLong", "Ann", "Abcdefghijk", "ERROR: Catch phrase too long"},
};

class Rejected : public NeighborDialogs, public ::testing::WithParamInterface<RejectCase> {};

// Each rejection shows one MB_OK message, keeps the typed texts in m_name and m_phrase, and leaves
// g_bModified at 1, even when it is the name that is rejected.
TEST_P(Rejected, ShowsItsMessageAndKeepsTheDialogOpenWithTheInput) {
    const RejectCase& t = GetParam();
    Bytes image = EmptyTown();
    PutRecord(image, 5, BaseRecord());
    harness::ScopedSave save(image);
    OnDialog(IDD_NEIGHBOR, [&t](CDialog& dlg) {
        SetText(dlg, IDC_NAME, t.typedName);
        SetText(dlg, IDC_PHRASE, t.typedPhrase);
        Click(dlg, IDOK);
        Escape(dlg);  // handled only if "Done" left the dialog open
    });
    CNeighborDlg dlg(nullptr, 5);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    ASSERT_EQ(1u, msgbox::History().size());
    EXPECT_EQ(t.message, msgbox::History()[0].text);
    // The low four bits of the type hold the button set.
    EXPECT_EQ(MB_OK, msgbox::History()[0].type & 0xF);
    EXPECT_EQ(t.typedName, std::string(dlg.m_name));
    EXPECT_EQ(t.typedPhrase, std::string(dlg.m_phrase));
    EXPECT_EQ(1, g_bModified);
}

INSTANTIATE_TEST_SUITE_P(Texts, Rejected, ::testing::ValuesIn(kRejects),
                         [](const ::testing::TestParamInfo<RejectCase>& i) { return std::string(i.param.name); });

// Esc after a rejected phrase keeps what "Done" wrote before the check, and the list,
// filled again, shows the record as it now stands.
TEST_F(NeighborDialogs, EscAfterARejectedPhraseLeavesNameAndPersonalityAndTheListShowsThem) {
    // "Done" stores personality and name before checking the phrase, so those stay written after
    // Esc, while month 7 is not.
    Bytes image = EmptyTown();
    PutRecord(image, 2, BaseRecord());
    harness::ScopedSave save(image);

    OnDialog(IDD_NEIGHBOR, [](CDialog& dlg) {
        Select(dlg, IDC_PERSONALITY, 4);
        SetText(dlg, IDC_NAME, "Ann");
        SetText(dlg, IDC_PHRASE, "No");
        Select(dlg, IDC_MONTH, 7);
        Click(dlg, IDOK);
        Escape(dlg);
    });
    // The list's script runs first; the neighbour script above runs when "Change" opens that
    // dialog.
    OnDialog(IDD_NEIGHBOR_LIST, [](CDialog& dlg) {
        EXPECT_EQ("alive, inconsistent name 'Copy1' renamed \"Bob\"", Text(dlg, IDC_LINE2_FIRST + 2));
        // "Change" of slot 3, handled at once: the neighbour dialog runs and the list is refreshed.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CHANGE_FIRST + 2, BN_CLICKED),
                        reinterpret_cast<LPARAM>(dlg.GetDlgItem(IDC_CHANGE_FIRST + 2)->m_hWnd));
        EXPECT_EQ(P(7) + " says \"Howdy\"", Text(dlg, IDC_LINE1_FIRST + 2));
        EXPECT_EQ("alive renamed \"Ann\"", Text(dlg, IDC_LINE2_FIRST + 2));
        Click(dlg, IDC_DONE);
    });
    CNeighborListDlg dlg(nullptr);
    EXPECT_EQ(IDOK, dlg.DoModal());
    // Templates opened, in order: the list, then the neighbour dialog from "Change".
    EXPECT_EQ((std::vector<UINT>{IDD_NEIGHBOR_LIST, IDD_NEIGHBOR}), opened);
    EXPECT_EQ(std::vector<std::string>{"ERROR: Catch phrase too short"}, msgbox::Texts());

    Bytes expected = BaseRecord();
    expected[kPersonality] = 4;
    NameWritten(expected, "Ann");
    // Only the personality byte and the name bytes differ from BaseRecord.
    EXPECT_TRUE(RecordOf(save.bytes, 2) == expected) << "the phrase, birthday or clothing was written";
    EXPECT_EQ(1, g_bModified);
}

}  // namespace
