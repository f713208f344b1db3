// The all-languages dialog on its real template over a neighbour in the save image: what
// its edits show, and what "Done" and Cancel leave in the record.
#include "harness.h"

#include <string>
#include <vector>

#include "alllang.h"
#include "npcsave.h"

using harness::Click;
using harness::Escape;
using harness::SetText;
using harness::Text;

namespace {

using Bytes = std::vector<unsigned char>;

const int kSlot = 2;
// Slot 2's record start, worked out for that slot: 0x21B20 + 2 * 0x3040 + 0x1824 = 0x21B20 +
// 0x6080 + 0x1824 = 0x293C4 bytes into the image; every offset below is relative to it.
const size_t kRecord = 0x21B20 + 2 * 0x3040 + 0x1824;  // record of slot 2 in the file
// Control ids of the seven name edits and nine phrase edits, in the same entry order as
// kNameOffsets and kPhraseOffsets, so index 0 of each array is the JPN entry.
const int kNameIds[7] = {1009, 1010, 1011, 1012, 1013, 1014, 1015};
const int kPhraseIds[9] = {1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023, 1024};
// Names sit 0x12 = 18 bytes apart (nine 16-bit units each) and phrases 0x16 = 22 bytes apart
// (eleven units); the slot just past each run, 0x0A0 for names and 0x178 for phrases, is the KOR
// one the tests check stays untouched.
const size_t kNameOffsets[7] = {0x022, 0x034, 0x046, 0x058, 0x06A, 0x07C, 0x08E};
const size_t kPhraseOffsets[9] = {0x0B2, 0x0C8, 0x0DE, 0x0F4, 0x10A, 0x120, 0x136, 0x14C, 0x162};
// Each name also has a copy this many bytes after it, which "Done" writes together with the name.
const size_t kCopyDelta = 0xA32;

// A text slot of the given size: UTF-16BE units, zeros after.  A unit above 0xFF stands for
// a character without an 8-bit form.
Bytes Slot(const std::vector<unsigned> units, size_t size) {
    // The units must fit in size / 2 slots; bytes past the last unit stay zero, e.g. "Name1" in 18
    // bytes fills 10 bytes and leaves 8 zeros.
    Bytes slot(size, 0);
    for (size_t i = 0; i < units.size(); ++i) {
        // High byte first: 0x3042 becomes 0x30, 0x42 and 'N' becomes 0x00, 0x4E.
        slot[2 * i] = static_cast<unsigned char>(units[i] >> 8);
        slot[2 * i + 1] = static_cast<unsigned char>(units[i]);
    }
    return slot;
}
Bytes Text8(const std::string& text, size_t size) {
    // Each char becomes one unit, so for the ASCII texts used here every unit stays below 0x100
    // and the slot has an 8-bit form.
    return Slot(std::vector<unsigned>(text.begin(), text.end()), size);
}
// Two units above 0xFF, so a slot that starts with them reads as not editable.
const std::vector<unsigned> kJapanese = {0x3042, 0x3044};

// The save: noise, with slot 2's names "Name0".."Name6" and phrases "Phrase0".."Phrase8";
// with japanese set, the JPN name and phrase have no 8-bit form.
Bytes Save(bool japanese) {
    // Filler stays in every byte not set below, name copies and KOR slots included, so a test can
    // tell written bytes from untouched ones.
    Bytes save = harness::Pattern(0x400000, 4);
    for (int k = 0; k < 7; ++k) {
        // Only entry 0, the JPN name, gets the wide text, and only when japanese is set; the same
        // holds for phrase 0 below.
        Bytes name = k == 0 && japanese ? Slot(kJapanese, 18) : Text8("Name" + std::to_string(k), 18);
        std::copy(name.begin(), name.end(), save.begin() + kRecord + kNameOffsets[k]);
    }
    for (int k = 0; k < 9; ++k) {
        Bytes phrase = k == 0 && japanese ? Slot(kJapanese, 22) : Text8("Phrase" + std::to_string(k), 22);
        std::copy(phrase.begin(), phrase.end(), save.begin() + kRecord + kPhraseOffsets[k]);
    }
    return save;
}

// Reads n bytes at a record-relative offset; callers keep offset + n inside the image.
Bytes At(const Bytes& save, size_t offset, size_t n) {
    return Bytes(save.begin() + kRecord + offset, save.begin() + kRecord + offset + n);
}

// OnDialog comes from harness::DialogTest: each script given to it runs once the dialog with that
// template is open.
class AllLangDialog : public harness::DialogTest {};

// With japanese set, only the JPN name and phrase show the placeholder and are disabled; every
// other entry shows its own text.
TEST_F(AllLangDialog, ShowsEveryEditableSlotAndDisablesTheOthers) {
    harness::ScopedSave save(Save(true));
    CAllLangDlg dlg(nullptr, kSlot);
    OnDialog(IDD_ALL_LANG, [&](CDialog& d) {
        EXPECT_EQ("(not editable)", Text(d, kNameIds[0]));
        EXPECT_EQ("(not editable)", Text(d, kPhraseIds[0]));
        EXPECT_FALSE(d.GetDlgItem(kNameIds[0])->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(kPhraseIds[0])->IsWindowEnabled());
        for (int k = 1; k < 7; ++k) {
            EXPECT_EQ("Name" + std::to_string(k), Text(d, kNameIds[k]));
            EXPECT_TRUE(d.GetDlgItem(kNameIds[k])->IsWindowEnabled());
        }
        for (int k = 1; k < 9; ++k)
            EXPECT_EQ("Phrase" + std::to_string(k), Text(d, kPhraseIds[k]));
        // Esc ends the dialog, so DoModal returns IDCANCEL.
        Escape(d);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

// "Done" writes every enabled entry, changed or not: name 1's copy held filler before and now
// reads "Name1", and phrase 1 is written again with its own text.
TEST_F(AllLangDialog, DoneWritesEveryEditableSlotAndEachNamesCopyButNotTheOthers) {
    harness::ScopedSave save(Save(true));
    const Bytes before = save.bytes;
    CAllLangDlg dlg(nullptr, kSlot);
    OnDialog(IDD_ALL_LANG, [&](CDialog& d) {
        SetText(d, kNameIds[6], "Gunther");
        SetText(d, kPhraseIds[3], "bonjour!");
        Click(d, IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    // No message: every enabled entry passed the checks.
    EXPECT_TRUE(msgbox::Texts().empty());
    EXPECT_EQ(1, g_bModified);
    EXPECT_EQ(Text8("Gunther", 18), At(save.bytes, 0x08E, 18));
    EXPECT_EQ(Text8("Gunther", 18), At(save.bytes, 0x08E + kCopyDelta, 18));
    EXPECT_EQ(Text8("Name1", 18), At(save.bytes, 0x034 + kCopyDelta, 18));  // the copy now equals its name
    EXPECT_EQ(Text8("bonjour!", 22), At(save.bytes, 0x0F4, 22));
    EXPECT_EQ(Text8("Phrase1", 22), At(save.bytes, 0x0C8, 22));
    // The JPN slots are disabled here, so the name, its copy and the phrase all keep their filler.
    EXPECT_EQ(At(before, 0x022, 18), At(save.bytes, 0x022, 18)) << "JPN name";
    EXPECT_EQ(At(before, 0x022 + kCopyDelta, 18), At(save.bytes, 0x022 + kCopyDelta, 18)) << "JPN copy";
    EXPECT_EQ(At(before, 0x0B2, 22), At(save.bytes, 0x0B2, 22)) << "JPN phrase";
    EXPECT_EQ(At(before, 0x0A0, 18), At(save.bytes, 0x0A0, 18)) << "KOR name";
    EXPECT_EQ(At(before, 0x178, 22), At(save.bytes, 0x178, 22)) << "KOR phrase";
}

// Without japanese all sixteen entries are enabled; the pass writes names 0 and 1 with their
// copies, stops at the empty name 2, and so name 3 ("Dee") and every phrase keep their filler.
TEST_F(AllLangDialog, ARejectedThirdNameLeavesTheFirstTwoWrittenWithTheirCopies) {
    harness::ScopedSave save(Save(false));
    const Bytes before = save.bytes;
    CAllLangDlg dlg(nullptr, kSlot);
    OnDialog(IDD_ALL_LANG, [&](CDialog& d) {
        SetText(d, kNameIds[0], "Ada");
        SetText(d, kNameIds[1], "Bo");
        SetText(d, kNameIds[2], "");
        SetText(d, kNameIds[3], "Dee");
        Click(d, IDOK);
        Escape(d);  // the dialog stays open after the message; the user leaves it
    });
    // The rejection leaves the dialog open, so the result comes from the Esc that follows it.
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(std::vector<std::string>{"ERROR: Name too short"}, msgbox::Texts());
    EXPECT_EQ(Text8("Ada", 18), At(save.bytes, 0x022, 18));
    EXPECT_EQ(Text8("Ada", 18), At(save.bytes, 0x022 + kCopyDelta, 18));
    EXPECT_EQ(Text8("Bo", 18), At(save.bytes, 0x034, 18));
    EXPECT_EQ(Text8("Bo", 18), At(save.bytes, 0x034 + kCopyDelta, 18));
    for (size_t offset : {size_t(0x046), size_t(0x058), size_t(0x046) + kCopyDelta, size_t(0x058) + kCopyDelta})
        EXPECT_EQ(At(before, offset, 18), At(save.bytes, offset, 18)) << std::hex << offset;
    for (size_t offset : kPhraseOffsets)
        EXPECT_EQ(At(before, offset, 22), At(save.bytes, offset, 22)) << std::hex << offset;
}

// Records, when the user leaves, which edit has the focus and what it has selected.
class WatchedAllLangDlg : public CAllLangDlg {
public:
    using CAllLangDlg::CAllLangDlg;
    // Zero means no control had the focus.
    int focus = 0;
    DWORD selStart = 0, selEnd = 0;
    // Reads the focus and selection before the base OnCancel ends the dialog; EM_GETSEL stores the
    // start and end character positions through the two DWORD pointers.
    void OnCancel() override {
        CWnd* f = CWnd::GetFocus();
        focus = f ? f->GetDlgCtrlID() : 0;
        if (focus) SendDlgItemMessage(focus, EM_GETSEL, WPARAM(&selStart), LPARAM(&selEnd));
        CAllLangDlg::OnCancel();
    }
};

// One rejected text: the edit's control id, the text typed into it and the single message
// expected.
struct RejectCase {
    const char* name;
    int id;
    const char* text;
    const char* message;
};

// gtest prints parameters with this, so a failing case is reported by its name.
void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

class AllLangReject : public AllLangDialog, public ::testing::WithParamInterface<RejectCase> {};

// After a rejection the edit holding the bad text keeps the focus with its whole text selected,
// e.g. 0 to 9 for "Ninechars" and 0 to 0 for the empty phrase.
TEST_P(AllLangReject, SelectsTheRejectedTextAndFocusesItsEdit) {
    const RejectCase& t = GetParam();
    harness::ScopedSave save(Save(false));
    WatchedAllLangDlg dlg(nullptr, kSlot);
    OnDialog(IDD_ALL_LANG, [&](CDialog& d) {
        SetText(d, t.id, t.text);
        Click(d, IDOK);
        Escape(d);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(std::vector<std::string>{t.message}, msgbox::Texts());
    EXPECT_EQ(t.id, dlg.focus);
    EXPECT_EQ(0u, dlg.selStart);
    EXPECT_EQ(std::string(t.text).size(), dlg.selEnd);
}

// The ids map to entries: 1013 is name 4, 1024 is phrase 8 and 1018 is phrase 2; nine name
// characters and eleven phrase characters are too many, and an empty phrase is too few.
INSTANTIATE_TEST_SUITE_P(
    Texts, AllLangReject,
    ::testing::Values(RejectCase{"NameOfNineCharacters", 1013, "Ninechars", "ERROR: Name too long"},
                      RejectCase{"PhraseOfElevenCharacters", 1024, "elevenchars", "ERROR: Phrase too long"},
                      RejectCase{"EmptyPhrase", 1018, "", "ERROR: Phrase too short"}),
    [](const ::testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.name); });

TEST_F(AllLangDialog, WithEveryEditDisabledDoneWritesNothing) {
    // Every slot is made not editable by giving it a first unit above 0xFF.
    Bytes image = Save(false);
    for (size_t offset : kNameOffsets)
        image[kRecord + offset] = 0x30;  // a first character without an 8-bit form
    for (size_t offset : kPhraseOffsets)
        image[kRecord + offset] = 0x30;
    harness::ScopedSave save(image);
    CAllLangDlg dlg(nullptr, kSlot);
    OnDialog(IDD_ALL_LANG, [&](CDialog& d) {
        // The ids 1009..1024 cover all sixteen edits.
        for (int id = 1009; id <= 1024; ++id)
            EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
        Click(d, IDOK);
    });
    // With nothing enabled, "Done" still closes with IDOK, but no byte is written and g_bModified
    // stays 0.
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(save.bytes == image);
    EXPECT_EQ(0, g_bModified);
}

// Esc discards the typed "Zed": neither the save nor the flag changes.
TEST_F(AllLangDialog, CancelWritesNothing) {
    harness::ScopedSave save(Save(false));
    const Bytes before = save.bytes;
    CAllLangDlg dlg(nullptr, kSlot);
    OnDialog(IDD_ALL_LANG, [&](CDialog& d) {
        SetText(d, kNameIds[1], "Zed");
        Escape(d);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(save.bytes == before);
    EXPECT_EQ(0, g_bModified);
}

}  // namespace
