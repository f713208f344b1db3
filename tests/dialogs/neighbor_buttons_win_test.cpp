// The neighbour dialog's four buttons on the real templates: each opens its sub-dialog,
// and the record, g_bModified and the neighbour dialog show what each end leaves.
#include "harness.h"

#include <string>
#include <vector>

#include "ndlg.h"
#include "npc_data.h"
#include "npc_record.h"
#include "resource.h"

using harness::Click;
using harness::ComboItems;
using harness::Escape;
using harness::Select;
using harness::SetText;
using harness::Text;
using namespace npc_record;

namespace {

// Every dialog here edits slot 5.
const int kSlot = 5;
// Slot 5's start in the image: 0x21B20 + 5 * 0x3040 = 0x30C60; the texture signature is read
// 0x1820 past it.
const std::size_t kSlotOffset = 0x21B20 + 5 * 0x3040;
// Record-relative offsets; kFurniture begins the 2-byte furniture codes (0..9) and kSpecial the
// four special-furniture codes.
const std::size_t kMusic = 0x01E, kFurniture = 0x00A, kDefaultShirt = 0x002, kSpecial = 0x17D8;

bool Enabled(CWnd& dlg, int id) { return dlg.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

// The neighbour dialog, recording what it shows when the user leaves it.
class WatchedNeighborDlg : public CNeighborDlg {
public:
    // Always opens slot 5.
    WatchedNeighborDlg() : CNeighborDlg(nullptr, kSlot) {}
    std::string name, prototype;
    // Reads both controls before the base OnCancel ends the dialog; name still reads "Typed" only
    // if the neighbour dialog was not reloaded.
    void OnCancel() override {
        name = Text(*this, IDC_NAME);
        prototype = Text(*this, IDC_PROTOTYPE);
        CNeighborDlg::OnCancel();
    }
};

// A save of filler whose slot 5 holds BaseRecord (prototype 7, "Bob") behind filler texture bytes.
Bytes Image(const Bytes& rec = BaseRecord()) {
    // Filler everywhere except slot 5's record.
    Bytes image = Filler(0x400000, 3);
    Put(image, RecordOffset(kSlot), rec);
    return image;
}

Bytes RecordOf(const Bytes& image) {
    return Bytes(image.begin() + RecordOffset(kSlot), image.begin() + RecordOffset(kSlot) + kRecordSize);
}

class NeighborButtons : public harness::DialogTest {
protected:
    // Opens the neighbour dialog, types a name it does not commit, presses button, and
    // leaves the neighbour dialog once the sub-dialog's script has ended it.
    void Press(WatchedNeighborDlg& nd, int button) {
        // This script only types and clicks; the test's sub-dialog script must also end nd with
        // Escape, which is why DoModal returns IDCANCEL.
        OnDialog(IDD_NEIGHBOR, [button](CDialog& d) {
            SetText(d, IDC_NAME, "Typed");
            Click(d, button);
        });
        EXPECT_EQ(IDCANCEL, nd.DoModal());
    }
};

// ---- "Change": the prototype ---------------------------------------------------------------

struct ChangeEnd {
    const char* name;
    // Whether the prototype dialog ends with OK (true) or Cancel.
    bool ok;     // the prototype dialog ends with OK (else Cancel)
    int pick;    // the entry picked before OK; -1 picks none
    int answer;  // the answer to the question, when one is asked
    // The question expected, or nullptr when none is asked.
    const char* question;
};

void PrintTo(const ChangeEnd& c, std::ostream* os) { *os << c.name; }

class ChangeWithoutEffect : public NeighborButtons, public ::testing::WithParamInterface<ChangeEnd> {};

// Each of these ends leaves the save, g_bModified and the typed name as they were.
TEST_P(ChangeWithoutEffect, LeavesRecordFlagAndTypedTextAlone) {
    const ChangeEnd& t = GetParam();
    harness::ScopedSave save(Image());
    const Bytes before = save.bytes;
    WatchedNeighborDlg nd;
    OnDialog(IDD_PROTOTYPE, [&](CDialog& d) {
        if (t.pick >= 0) Select(d, IDC_PROTOTYPE_LIST, t.pick);
        Click(d, t.ok ? IDOK : IDCANCEL);
        Escape(nd);
    });
    // Scripts the reply to the next message box; in the Cancel case no box is shown and the reply
    // is unused.
    msgbox::Answer(t.answer);
    Press(nd, IDC_CHANGE_PROTOTYPE);
    EXPECT_EQ((std::vector<UINT>{IDD_NEIGHBOR, IDD_PROTOTYPE}), opened);
    if (t.question) {
        ASSERT_EQ(1u, msgbox::History().size());
        EXPECT_EQ(t.question, msgbox::History()[0].text);
        // A Yes/No box with No as the default button.
        EXPECT_EQ(unsigned(MB_YESNO | MB_DEFBUTTON2), msgbox::History()[0].type & (MB_TYPEMASK | MB_DEFMASK));
    } else {
        EXPECT_TRUE(msgbox::Texts().empty());
    }
    EXPECT_TRUE(save.bytes == before) << "the save changed";
    EXPECT_EQ(0, g_bModified);
    EXPECT_EQ("Typed", nd.name) << "the neighbour dialog was reloaded";
}

// Pick 42 differs from the current prototype 7, giving "Set new..."; pick 7 equals it, giving
// "Reload same...".
INSTANTIATE_TEST_SUITE_P(
    Ends, ChangeWithoutEffect,
    ::testing::Values(ChangeEnd{"Cancel", false, 42, IDYES, nullptr},
                      ChangeEnd{"NoToANewPrototype", true, 42, IDNO, "Set new prototype info? Are you sure?"},
                      ChangeEnd{"NoToTheSamePrototype", true, 7, IDNO, "Reload same prototype info? Are you sure?"}),
    [](const ::testing::TestParamInfo<ChangeEnd>& info) { return std::string(info.param.name); });

// Yes copies prototype 209 into the record, sets the flag and reloads the neighbour dialog, so the
// typed name gives way.
TEST_F(NeighborButtons, YesInstallsThePrototypeAndReloadsTheDialog) {
    harness::ScopedSave save(Image());
    WatchedNeighborDlg nd;
    OnDialog(IDD_PROTOTYPE, [&](CDialog& d) {
        // The record's prototype, 7, is preselected.
        EXPECT_EQ(7, static_cast<int>(d.SendDlgItemMessage(IDC_PROTOTYPE_LIST, CB_GETCURSEL)));
        Select(d, IDC_PROTOTYPE_LIST, 209);
        Click(d, IDOK);
        Escape(nd);
    });
    msgbox::Answer(IDYES);
    Press(nd, IDC_CHANGE_PROTOTYPE);
    EXPECT_EQ(std::vector<std::string>{"Set new prototype info? Are you sure?"}, msgbox::Texts());
    EXPECT_EQ(1, g_bModified);
    const Bytes rec = RecordOf(save.bytes);
    // The record's first 408 bytes equal prototype 209's record.
    EXPECT_TRUE(std::equal(rec.begin(), rec.begin() + 408, GetPrototypeRecord(209))) << "record head";
    // The four signature bytes at slot start + 0x1820.
    EXPECT_TRUE(std::equal(save.bytes.begin() + kSlotOffset + 0x1820, save.bytes.begin() + kSlotOffset + 0x1824,
                           g_standardTextures[209].signature))
        << "texture signature";
    EXPECT_EQ(209, nd.m_protoIndex);
    EXPECT_EQ("Marcel", nd.prototype);
    EXPECT_EQ("Marcel", nd.name) << "the typed name was not replaced by the record's";
}

// Index 230 is outside the table, so nothing is preselected, and OK without a pick asks nothing
// and writes nothing.
TEST_F(NeighborButtons, OkWithoutSelectionOnAnIndexOutsideTheTableChangesNothing) {
    Bytes rec = BaseRecord();
    PutBE16(rec, kProtoIndex, 230);
    harness::ScopedSave save(Image(rec));
    const Bytes before = save.bytes;
    WatchedNeighborDlg nd;
    OnDialog(IDD_PROTOTYPE, [&](CDialog& d) {
        EXPECT_EQ(-1, static_cast<int>(d.SendDlgItemMessage(IDC_PROTOTYPE_LIST, CB_GETCURSEL)));
        Click(d, IDOK);
        Escape(nd);
    });
    msgbox::Answer(IDYES);
    Press(nd, IDC_CHANGE_PROTOTYPE);
    EXPECT_TRUE(msgbox::Texts().empty()) << "a question was asked";
    EXPECT_TRUE(save.bytes == before);
    EXPECT_EQ(0, g_bModified);
}

TEST_F(NeighborButtons, AfterAChangeFurnitureOutsideTheListShowsDisabledPlaceholders) {
    // Prototype 3 furnishes with 0xA56C (a shirt) and 0xCE24: no furniture list offers them.
    harness::ScopedSave save(Image());
    WatchedNeighborDlg nd;
    OnDialog(IDD_PROTOTYPE, [&](CDialog& d) {
        Select(d, IDC_PROTOTYPE_LIST, 3);
        Click(d, IDOK);
        // The room dialog is opened on the record as the change left it.
        Click(nd, IDC_EDIT_ROOM);  // once the change is made
    });
    OnDialog(IDD_ROOM, [&](CDialog& d) {
        // Furniture entries 1 and 4 hold the codes the comment above names.
        EXPECT_EQ(std::vector<std::string>{"[$A56C]"}, ComboItems(d, IDC_FURNITURE0 + 1));
        EXPECT_EQ(std::vector<std::string>{"[$CE24]"}, ComboItems(d, IDC_FURNITURE0 + 4));
        EXPECT_FALSE(Enabled(d, IDC_FURNITURE0 + 1));
        EXPECT_FALSE(Enabled(d, IDC_FURNITURE0 + 4));
        EXPECT_TRUE(Enabled(d, IDC_FURNITURE0));
        Click(d, IDOK);
        Escape(nd);
    });
    msgbox::Answer(IDYES);
    Press(nd, IDC_CHANGE_PROTOTYPE);
    const Bytes rec = RecordOf(save.bytes);
    // Room OK writes both placeholders back unchanged, at kFurniture + 2 and kFurniture + 8.
    EXPECT_EQ((Bytes{0xA5, 0x6C}), Bytes(rec.begin() + kFurniture + 2, rec.begin() + kFurniture + 4));
    EXPECT_EQ((Bytes{0xCE, 0x24}), Bytes(rec.begin() + kFurniture + 8, rec.begin() + kFurniture + 10));
}

// ---- "Edit Room Contents..." and "Advanced..." --------------------------------------------

TEST_F(NeighborButtons, RoomDoneWritesTheCodesAndKeepsAMusicItLacks) {
    Bytes rec = BaseRecord();
    PutBE16(rec, kMusic, 0xFFF1);
    PutBE16(rec, kFurniture, 0xFFF1);
    PutBE16(rec, 0x17E0, 0xA000);  // current wallpaper
    PutBE16(rec, 0x17E2, 0xA300);  // current flooring
    for (int k = 1; k < 10; ++k)
        PutBE16(rec, kFurniture + 2 * k, 0xB3F0);
    harness::ScopedSave save(Image(rec));
    WatchedNeighborDlg nd;
    OnDialog(IDD_ROOM, [&](CDialog& d) {
        // Music 0xFFF1 is not in the list, so it shows as a disabled placeholder and is kept on
        // OK.
        EXPECT_EQ(std::vector<std::string>{"[$FFF1]"}, ComboItems(d, IDC_MUSIC));
        EXPECT_FALSE(Enabled(d, IDC_MUSIC));
        Select(d, IDC_FURNITURE0, 1);  // the first furniture code, 0x9960
        Click(d, IDOK);
        Escape(nd);
    });
    Press(nd, IDC_EDIT_ROOM);
    Bytes expected = Image(rec);
    // Furniture 0 goes from 0xFFF1 to 0x9960; the other nine furniture codes (0xB3F0), the music,
    // wallpaper and flooring stay.
    PutBE16(expected, RecordOffset(kSlot) + kFurniture, 0x9960);
    EXPECT_TRUE(save.bytes == expected) << "only furniture 0 should differ";
    EXPECT_EQ(1, g_bModified);
    // Room's "Done" does not reload the neighbour dialog.
    EXPECT_EQ("Typed", nd.name) << "the neighbour dialog was reloaded";
}

TEST_F(NeighborButtons, AdvancedDoneWritesSixCodesKeepsAPatternShirtAndTheFourthSpecial) {
    Bytes rec = BaseRecord();
    PutBE16(rec, kDefaultShirt, 0x9C80);
    PutBE16(rec, 0x004, 0xA300);  // default flooring
    PutBE16(rec, 0x006, 0xA000);  // default wallpaper
    for (int k = 0; k < 4; ++k)
        PutBE16(rec, kSpecial + 2 * k, 0x9964);
    harness::ScopedSave save(Image(rec));
    WatchedNeighborDlg nd;
    OnDialog(IDD_ADVANCED, [&](CDialog& d) {
        // The Advanced dialog does not offer 0x9C80 as a default shirt, so it becomes a disabled
        // placeholder and is kept.
        EXPECT_EQ(std::vector<std::string>{"[$9C80]"}, ComboItems(d, IDC_DEFAULT_SHIRT));
        EXPECT_FALSE(Enabled(d, IDC_DEFAULT_SHIRT));
        Select(d, IDC_SPECIAL_FURNITURE0 + 2, 0);  // "(none)"
        Click(d, IDOK);
        Escape(nd);
    });
    Press(nd, IDC_ADVANCED);
    Bytes expected = Image(rec);
    // "(none)" stores 0xFFF1 in special 2, at kSpecial + 4; specials 0, 1 and 3 stay 0x9964.
    PutBE16(expected, RecordOffset(kSlot) + kSpecial + 4, 0xFFF1);
    EXPECT_TRUE(save.bytes == expected) << "only special furniture 2 should differ";
    EXPECT_EQ(1, g_bModified);
}

struct CancelCase {
    const char* name;
    int button;
    // Template of the sub-dialog the button opens.
    UINT tmpl;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class SubDialogCancel : public NeighborButtons, public ::testing::WithParamInterface<CancelCase> {};

// Esc in each sub-dialog writes nothing and leaves the flag at 0; only the two templates open.
TEST_P(SubDialogCancel, WritesNothingAndLeavesTheFlag) {
    const CancelCase& t = GetParam();
    harness::ScopedSave save(Image());
    const Bytes before = save.bytes;
    WatchedNeighborDlg nd;
    OnDialog(t.tmpl, [&](CDialog& d) {
        Escape(d);
        Escape(nd);
    });
    Press(nd, t.button);
    EXPECT_EQ((std::vector<UINT>{IDD_NEIGHBOR, t.tmpl}), opened);
    EXPECT_TRUE(save.bytes == before);
    EXPECT_EQ(0, g_bModified);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SubDialogCancel,
                         ::testing::Values(CancelCase{"Room", IDC_EDIT_ROOM, IDD_ROOM},
                                           CancelCase{"Advanced", IDC_ADVANCED, IDD_ADVANCED},
                                           CancelCase{"AllLanguages", IDC_ALL_LANG, IDD_ALL_LANG}),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

// ---- "All Lang..." -----------------------------------------------------------------------

struct AllLangEnd {
    const char* name;
    // Whether "Done" ends the all-languages dialog (true) or Esc does.
    bool done;  // "Done" ends the all-languages dialog, else Esc
    // The name the neighbour dialog should show afterwards.
    const char* shown;
};

void PrintTo(const AllLangEnd& c, std::ostream* os) { *os << c.name; }

class AllLangReload : public NeighborButtons, public ::testing::WithParamInterface<AllLangEnd> {};

// The neighbour dialog is reloaded after both ends: "Done" shows the written US name "Robin", Esc
// shows the record's "Bob", and the typed "Typed" is gone either way.
TEST_P(AllLangReload, TheNeighbourDialogShowsTheRecordAfterwards) {
    const AllLangEnd& t = GetParam();
    harness::ScopedSave save(Image());
    WatchedNeighborDlg nd;
    OnDialog(IDD_ALL_LANG, [&](CDialog& d) {
        SetText(d, IDC_NAME_US, "Robin");
        if (t.done)
            Click(d, IDOK);
        else
            Escape(d);
        Escape(nd);
    });
    Press(nd, IDC_ALL_LANG);
    EXPECT_EQ(t.shown, nd.name);
}

INSTANTIATE_TEST_SUITE_P(Ends, AllLangReload,
                         ::testing::Values(AllLangEnd{"Done", true, "Robin"}, AllLangEnd{"Cancel", false, "Bob"}),
                         [](const ::testing::TestParamInfo<AllLangEnd>& info) { return std::string(info.param.name); });

}  // namespace
