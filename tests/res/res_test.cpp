// The linked resources as the dialogs and the application load them: every dialog
// template (read from its bytes and also instantiated by the dialog manager), the initial
// combo lists, the icon, the about string and the version block.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "resource.h"

namespace {

// ---- template reader ------------------------------------------------------------------

struct Item {
    // One control of an extended dialog template, with the fields the tests check.
    DWORD style = 0, exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    int id = 0;
    int classAtom = 0;      // 0x80 button, 0x81 edit, 0x82 static, 0x83 list box, 0x85 combo box
    std::string className;  // when the class is given by name
    std::string text;
    int textOrdinal = -1;  // e.g. the icon id of an icon static
};

// The header fields of one dialog template and its controls in template order.
struct Template {
    DWORD style = 0, exStyle = 0;
    int cx = 0, cy = 0;
    std::string caption, font;
    int pointSize = 0;
    std::vector<Item> items;

    // Returns the first control with this id. Statics often share IDC_STATIC, so those are looked
    // up with FindText instead.
    const Item* Find(int id) const {
        for (const Item& it : items)
            if (it.id == id) return &it;
        return nullptr;
    }
    // Exact, case-sensitive match on the text, first hit wins, so an IDC_STATIC row in the tables
    // must have text unique within its dialog.
    const Item* FindText(const std::string& text) const {
        for (const Item& it : items)
            if (it.text == text) return &it;
        return nullptr;
    }
};

// Forward-only cursor over a resource's bytes. Every read checks the bound first and throws
// runtime_error when the bytes run out, so a malformed template fails the test instead of reading
// past the buffer.
class Reader {
public:
    Reader(const BYTE* p, size_t n) : p_(p), n_(n) {}
    // memcpy avoids unaligned reads and takes the bytes in host order, which is little-endian on
    // Windows targets.
    WORD Word() {
        Need(2);
        WORD w;
        std::memcpy(&w, p_ + pos_, 2);
        pos_ += 2;
        return w;
    }
    DWORD Dword() {
        Need(4);
        DWORD d;
        std::memcpy(&d, p_ + pos_, 4);
        pos_ += 4;
        return d;
    }
    BYTE Byte() {
        Need(1);
        return p_[pos_++];
    }
    // Each UTF-16 unit at 0x80 or above becomes '?', so a non-ASCII title would compare as '?'
    // characters.
    std::string Text() {  // NUL-terminated UTF-16, all characters here are ASCII
        std::string s;
        for (WORD c; (c = Word()) != 0;)
            s += static_cast<char>(c < 0x80 ? c : '?');
        return s;
    }
    // A name or an ordinal (0xFFFF, value); returns the ordinal or -1 with the name in *name.
    int NameOrOrdinal(std::string* name) {
        WORD first = Word();
        if (first == 0xFFFF) return Word();
        pos_ -= 2;
        *name = Text();
        return -1;
    }
    // Rounds the position up to a multiple of 4 counted from the start of the resource, e.g. 13
    // gives 16 and 16 stays 16. No bound check here: the next read's Need catches a position past
    // the end.
    void Align4() { pos_ = (pos_ + 3) & ~size_t(3); }
    void Skip(size_t n) {
        Need(n);
        pos_ += n;
    }

private:
    // pos_ + n > n_ rejects any read that would end beyond the last byte.
    void Need(size_t n) {
        if (pos_ + n > n_) throw std::runtime_error("template ends early");
    }
    const BYTE* p_;
    size_t n_;
    size_t pos_ = 0;
};

// Looks the resource up in the running executable and copies its bytes. An empty vector means no
// such resource.
std::vector<BYTE> LoadRes(LPCSTR type, int id) {
    HRSRC h = FindResourceA(nullptr, MAKEINTRESOURCEA(id), type);
    if (!h) return {};
    HGLOBAL g = LoadResource(nullptr, h);
    const BYTE* p = static_cast<const BYTE*>(LockResource(g));
    return std::vector<BYTE>(p, p + SizeofResource(nullptr, h));
}

// Reads a DLGTEMPLATEEX header field by field in the format's order, then each DLGITEMTEMPLATEEX.
// Version 1 with signature 0xFFFF marks the extended form, and the older form is refused.
Template ReadTemplate(int id) {
    std::vector<BYTE> bytes = LoadRes(MAKEINTRESOURCEA(5) /* RT_DIALOG */, id);
    if (bytes.empty()) throw std::runtime_error("no template " + std::to_string(id));
    Reader r(bytes.data(), bytes.size());
    Template t;
    WORD ver = r.Word(), sig = r.Word();
    if (ver != 1 || sig != 0xFFFF) throw std::runtime_error("not an extended template");
    r.Dword();  // help id
    t.exStyle = r.Dword();
    t.style = r.Dword();
    // Item count, then x and y, which are skipped.
    int count = r.Word();
    r.Word();
    r.Word();
    t.cx = r.Word();
    t.cy = r.Word();
    std::string ignored;
    r.NameOrOrdinal(&ignored);  // menu
    r.NameOrOrdinal(&ignored);  // class
    t.caption = r.Text();
    // The font block is present only when the style asks for a font.
    if (t.style & DS_SETFONT) {
        t.pointSize = r.Word();
        r.Word();
        r.Byte();
        r.Byte();  // weight, italic, charset
        t.font = r.Text();
    }
    for (int i = 0; i < count; ++i) {
        // Each item starts on a DWORD boundary, and the skipped creation data can leave the
        // position unaligned.
        r.Align4();
        Item it;
        r.Dword();  // help id
        it.exStyle = r.Dword();
        it.style = r.Dword();
        // The words are signed coordinates, so the short cast keeps negative positions negative.
        it.x = static_cast<short>(r.Word());
        it.y = static_cast<short>(r.Word());
        it.cx = static_cast<short>(r.Word());
        it.cy = static_cast<short>(r.Word());
        // IDC_STATIC may be stored as 0xFFFFFFFF, which becomes -1 here, or as 0xFFFF, which stays
        // 65535. The manager test checks both forms.
        it.id = static_cast<int>(r.Dword());
        it.classAtom = r.NameOrOrdinal(&it.className);
        // Lowercased so that "Button" and "BUTTON" map to the same atom.
        for (char& c : it.className)
            c = static_cast<char>(tolower(c));
        // Controls whose class is given by name get the same atom as the ordinal form, so Kind
        // comparisons work whichever form the compiler wrote.
        if (it.classAtom < 0) {
            static const std::map<std::string, int> atoms = {
                {"button", 0x80}, {"edit", 0x81}, {"static", 0x82}, {"listbox", 0x83}, {"combobox", 0x85}};
            auto a = atoms.find(it.className);
            if (a != atoms.end()) it.classAtom = a->second;
        }
        // An icon static stores an ordinal here, and text stays empty.
        it.textOrdinal = r.NameOrOrdinal(&it.text);
        // The leading word is the byte count of the creation data. The next item realigns after
        // it.
        r.Skip(r.Word());  // creation data
        t.items.push_back(it);
    }
    return t;
}

// Values equal to the predefined class atoms, so they compare directly with Item::classAtom.
enum Kind { BUTTON = 0x80, EDIT = 0x81, STATIC = 0x82, LISTBOX = 0x83, COMBO = 0x85 };

// ---- dialogs ---------------------------------------------------------------------------

struct DialogCase {
    int id;
    const char* caption;
    int cx, cy;
    int pointSize;
    bool visible, appWindow;
};

const DialogCase kDialogs[] = {
    {IDD_ABOUTBOX, "About Tovrel", 235, 55, 8, false, false},
    {IDD_TOVREL_DIALOG, "Tovrel", 351, 260, 8, true, true},
    {IDD_PROTOTYPE, "Change Prototype", 186, 102, 8, false, false},
    {IDD_ROOM, "House Contents", 278, 145, 8, false, false},
    {IDD_NEIGHBOR_LIST, "NPC Neighbor Info", 475, 359, 8, true, true},
    {IDD_NEIGHBOR, "Neighbor Info", 211, 234, 8, false, false},
    {IDD_ALL_LANG, "Customize All Names (and languages)", 224, 239, 9, false, false},
    {IDD_ADVANCED, "Advanced:", 170, 167, 8, false, false},
};

class DialogTemplate : public ::testing::TestWithParam<DialogCase> {};

// The font face is the same for every listed dialog, and only the point size varies.
TEST_P(DialogTemplate, HasCaptionSizeFontAndFrame) {
    const DialogCase& c = GetParam();
    Template t = ReadTemplate(c.id);
    EXPECT_EQ(t.caption, c.caption);
    EXPECT_EQ(t.cx, c.cx);
    EXPECT_EQ(t.cy, c.cy);
    EXPECT_EQ(t.font, "MS Sans Serif");
    EXPECT_EQ(t.pointSize, c.pointSize);
    // All four frame bits must be set. Other style bits are free apart from the two checked below.
    const DWORD frame = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    EXPECT_EQ(t.style & frame, frame);
    EXPECT_EQ((t.style & WS_VISIBLE) != 0, c.visible);
    EXPECT_EQ((t.exStyle & WS_EX_APPWINDOW) != 0, c.appWindow);
}

// Returns FALSE for every message, so no initialisation code runs and only the template's own
// controls exist.
INT_PTR CALLBACK PlainProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The dialog manager accepts the template and makes a window for every control with an id.
TEST_P(DialogTemplate, DialogManagerCreatesEveryControl) {
    const DialogCase& c = GetParam();
    Template t = ReadTemplate(c.id);
    HWND dlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.id), nullptr, PlainProc, 0);
    ASSERT_NE(dlg, nullptr) << "error " << GetLastError();
    char caption[128] = "";
    GetWindowTextA(dlg, caption, sizeof caption);
    EXPECT_STREQ(caption, c.caption);
    for (const Item& it : t.items) {
        // Ids shared by many statics are skipped, because GetDlgItem would find any one of them.
        if (it.id == IDC_STATIC || static_cast<WORD>(it.id) == 0xFFFF) continue;
        EXPECT_NE(GetDlgItem(dlg, it.id), nullptr) << "control " << it.id;
    }
    DestroyWindow(dlg);
}

// gtest names must be alphanumeric, so each case is named "Dialog" followed by its resource id.
INSTANTIATE_TEST_SUITE_P(AllTemplates, DialogTemplate, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<DialogCase>& i) {
                             return "Dialog" + std::to_string(i.param.id);
                         });

// ---- controls with fixed places --------------------------------------------------------

struct ControlCase {
    int dialog;
    int id;  // IDC_STATIC: found by its text
    Kind kind;
    const char* text;     // nullptr: not checked
    int x, y, cx, cy;     // x < 0: position not fixed
    DWORD must, mustNot;  // style bits that must be set / clear
};

// kDropList is what must be set on a drop-list combo. CBS_DROPDOWNLIST is a value of the two-bit
// combo type field, and the flags are checked apart from it.
const DWORD kVisible = WS_VISIBLE;
const DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// Combos must neither sort nor start disabled. Edits in the language dialog must stay single-line,
// have no auto-scroll and start enabled.
const DWORD kComboNot = CBS_SORT | WS_DISABLED;
const DWORD kEditNot = ES_AUTOHSCROLL | ES_MULTILINE | WS_DISABLED;

// Rows with x -1 fix no position: a positive cx still checks width alone, as 120 for the town
// name, and 0 checks no size. The tool combo and the "Current Tool:" static must not be visible. A
// static with must 0 must be SS_LEFT.
const ControlCase kControls[] = {
    // About box
    {IDD_ABOUTBOX, IDC_STATIC, STATIC, "Tovrel Version 0.4b", 40, 10, 119, 8, kVisible | SS_NOPREFIX, 0},
    {IDD_ABOUTBOX, IDOK, BUTTON, "OK", 178, 7, 50, 14, kVisible | BS_DEFPUSHBUTTON, 0},
    // Main dialog
    {IDD_TOVREL_DIALOG, IDC_EDIT_NPCS, BUTTON, "Edit NPCs", 17, 35, 61, 14, kVisible | BS_DEFPUSHBUTTON, 0},
    {IDD_TOVREL_DIALOG, IDC_EXPORT_TEXTURES, BUTTON, "Export Textures", 17, 59, 61, 14, kVisible, BS_DEFPUSHBUTTON},
    {IDD_TOVREL_DIALOG, IDC_IMPORT_TEXTURES, BUTTON, "Import Textures", 17, 83, 61, 14, kVisible, BS_DEFPUSHBUTTON},
    {IDD_TOVREL_DIALOG, IDOK, BUTTON, "Save and Exit", 17, 152, 61, 14, kVisible, BS_DEFPUSHBUTTON},
    {IDD_TOVREL_DIALOG, IDCANCEL, BUTTON, "Cancel", 17, 176, 61, 14, kVisible, BS_DEFPUSHBUTTON},
    {IDD_TOVREL_DIALOG, IDC_LIST, LISTBOX, nullptr, 112, 28, 217, 214,
     kVisible | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT | WS_TABSTOP, LBS_SORT},
    {IDD_TOVREL_DIALOG, IDC_STATIC, STATIC, "Diagnostic info:", 108, 13, 50, 8, kVisible, 0},
    {IDD_TOVREL_DIALOG, IDC_DIAGNOSTIC1, BUTTON, "Diagnostic #1", 22, 214, 49, 14, 0, WS_VISIBLE},
    {IDD_TOVREL_DIALOG, IDC_DIAGNOSTIC2, BUTTON, "Diagnostic #2", 22, 230, 49, 14, 0, WS_VISIBLE},
    // Prototype change
    {IDD_PROTOTYPE, IDC_PROTOTYPE_LIST, COMBO, nullptr, 17, 17, 93, 274, kDropList, kComboNot},
    {IDD_PROTOTYPE, IDOK, BUTTON, "OK", 129, 7, 50, 14, BS_DEFPUSHBUTTON, 0},
    {IDD_PROTOTYPE, IDCANCEL, BUTTON, "Cancel", 129, 24, 50, 14, 0, BS_DEFPUSHBUTTON},
    {IDD_PROTOTYPE, IDC_STATIC, STATIC, "New Prototype:", 7, 7, 45, 8, 0, 0},
    {IDD_PROTOTYPE, IDC_STATIC, STATIC,
     "WARNING: changing prototype will reset most of NPC data, including names, birthdate, "
     "catchphrase, and texture data.\nThe personality won't change automatically. Don't forget "
     "to adjust the personality manually.",
     7, 47, 172, 48, 0, 0},
    // House contents
    {IDD_ROOM, IDOK, BUTTON, "Done", 114, 124, 50, 14, BS_DEFPUSHBUTTON, 0},
    {IDD_ROOM, IDC_CURRENT_WALLPAPER, COMBO, nullptr, 74, 9, 74, 119, kDropList, kComboNot},
    {IDD_ROOM, IDC_CURRENT_FLOORING, COMBO, nullptr, 74, 24, 74, 119, kDropList, kComboNot},
    {IDD_ROOM, IDC_MUSIC, COMBO, nullptr, 74, 39, 74, 119, kDropList, kComboNot},
    {IDD_ROOM, IDC_STATIC, STATIC, "Furniture: (layout is strange, experimentation required)", 7, 60, 168, 8, 0, 0},
    {IDD_ROOM, IDC_FURNITURE0 + 0, COMBO, nullptr, 74, 72, 63, 119, kDropList, kComboNot},
    {IDD_ROOM, IDC_FURNITURE0 + 1, COMBO, nullptr, 141, 72, 63, 119, kDropList, kComboNot},
    {IDD_ROOM, IDC_FURNITURE0 + 2, COMBO, nullptr, 7, 89, 63, 119, kDropList, kComboNot},
    {IDD_ROOM, IDC_FURNITURE0 + 5, COMBO, nullptr, 208, 89, 63, 119, kDropList, kComboNot},
    {IDD_ROOM, IDC_FURNITURE0 + 6, COMBO, nullptr, 7, 106, 63, 119, kDropList, kComboNot},
    {IDD_ROOM, IDC_FURNITURE9, COMBO, nullptr, 208, 106, 63, 119, kDropList, kComboNot},
    // Neighbour list
    {IDD_NEIGHBOR_LIST, IDC_TOWN_NAME, STATIC, "", -1, 0, 120, 8, SS_LEFT, 0},
    {IDD_NEIGHBOR_LIST, IDC_DONE, BUTTON, "Done", -1, 0, 0, 0, 0, BS_DEFPUSHBUTTON},
    {IDD_NEIGHBOR_LIST, IDC_STATIC, STATIC, "Town Name:", -1, 0, 0, 0, SS_LEFT, 0},
    // Neighbour dialog
    {IDD_NEIGHBOR, IDC_PROTOTYPE, EDIT, nullptr, -1, 0, 0, 0, WS_DISABLED, 0},
    {IDD_NEIGHBOR, IDC_CHANGE_PROTOTYPE, BUTTON, "Change", -1, 0, 0, 0, WS_TABSTOP, 0},
    {IDD_NEIGHBOR, IDC_PERSONALITY, COMBO, nullptr, -1, 0, 0, 0, kDropList, kComboNot},
    {IDD_NEIGHBOR, IDC_MONTH, COMBO, nullptr, -1, 0, 0, 0, kDropList, kComboNot},
    {IDD_NEIGHBOR, IDC_DAY, COMBO, nullptr, -1, 0, 0, 0, kDropList, kComboNot},
    {IDD_NEIGHBOR, IDC_NAME, EDIT, nullptr, -1, 0, 0, 0, ES_AUTOHSCROLL | WS_TABSTOP, WS_DISABLED},
    {IDD_NEIGHBOR, IDC_PHRASE, EDIT, nullptr, -1, 0, 0, 0, ES_AUTOHSCROLL | WS_TABSTOP, WS_DISABLED},
    {IDD_NEIGHBOR, IDC_ALL_LANG, BUTTON, "All Lang...", -1, 0, 0, 0, BS_MULTILINE, 0},
    {IDD_NEIGHBOR, IDC_SHIRT, COMBO, nullptr, -1, 0, 0, 0, kDropList, kComboNot},
    {IDD_NEIGHBOR, IDC_UMBRELLA, COMBO, nullptr, -1, 0, 0, 0, kDropList, kComboNot},
    {IDD_NEIGHBOR, IDC_TOOL, COMBO, nullptr, -1, 0, 0, 0, WS_DISABLED | CBS_DROPDOWNLIST, WS_VISIBLE},
    {IDD_NEIGHBOR, IDC_STATIC, STATIC, "Current Tool:", -1, 0, 0, 0, 0, WS_VISIBLE},
    {IDD_NEIGHBOR, IDC_STATIC, BUTTON, "Custom Names: (U English and matching)", -1, 0, 0, 0, BS_GROUPBOX, 0},
    {IDD_NEIGHBOR, IDC_STATIC, BUTTON, "Clothing", -1, 0, 0, 0, BS_GROUPBOX, 0},
    {IDD_NEIGHBOR, IDC_EDIT_ROOM, BUTTON, "Edit Room Contents...", -1, 0, 0, 0, 0, BS_DEFPUSHBUTTON},
    {IDD_NEIGHBOR, IDC_ADVANCED, BUTTON, "Advanced...", -1, 0, 0, 0, 0, BS_DEFPUSHBUTTON},
    {IDD_NEIGHBOR, IDOK, BUTTON, "Done", -1, 0, 0, 0, BS_DEFPUSHBUTTON, 0},
    // All languages
    {IDD_ALL_LANG, IDC_NAME_JPN, EDIT, nullptr, 30, 23, 79, 12, WS_BORDER | WS_TABSTOP, kEditNot},
    {IDD_ALL_LANG, IDC_PHRASE_JPN, EDIT, nullptr, 124, 23, 79, 12, WS_BORDER | WS_TABSTOP, kEditNot},
    {IDD_ALL_LANG, IDC_NAME_US, EDIT, nullptr, 30, 48, 79, 12, WS_BORDER | WS_TABSTOP, kEditNot},
    {IDD_ALL_LANG, IDC_PHRASE_US, EDIT, nullptr, 124, 48, 79, 12, WS_BORDER | WS_TABSTOP, kEditNot},
    {IDD_ALL_LANG, IDC_PHRASE_US_SPA, EDIT, nullptr, 124, 61, 79, 12, WS_BORDER | WS_TABSTOP, kEditNot},
    {IDD_ALL_LANG, IDC_PHRASE_US_FRA, EDIT, nullptr, 124, 74, 79, 12, WS_BORDER | WS_TABSTOP, kEditNot},
    {IDD_ALL_LANG, IDC_NAME_ENG2, EDIT, nullptr, 30, 95, 79, 12, WS_BORDER | WS_TABSTOP, kEditNot},
    {IDD_ALL_LANG, IDC_PHRASE_ENG2, EDIT, nullptr, 124, 95, 79, 12, WS_BORDER | WS_TABSTOP, kEditNot},
    {IDD_ALL_LANG, IDC_NAME_SPA, EDIT, nullptr, 30, 120, 79, 12, WS_BORDER | WS_TABSTOP, kEditNot},
    {IDD_ALL_LANG, IDC_PHRASE_SPA, EDIT, nullptr, 124, 120, 79, 12, WS_BORDER | WS_TABSTOP, kEditNot},
    {IDD_ALL_LANG, IDC_NAME_FRA, EDIT, nullptr, 30, 145, 79, 12, WS_BORDER | WS_TABSTOP, kEditNot},
    {IDD_ALL_LANG, IDC_PHRASE_FRA, EDIT, nullptr, 124, 145, 79, 12, WS_BORDER | WS_TABSTOP, kEditNot},
    {IDD_ALL_LANG, IDC_NAME_ITA, EDIT, nullptr, 30, 170, 79, 12, WS_BORDER | WS_TABSTOP, kEditNot},
    {IDD_ALL_LANG, IDC_PHRASE_ITA, EDIT, nullptr, 124, 170, 79, 12, WS_BORDER | WS_TABSTOP, kEditNot},
    {IDD_ALL_LANG, IDC_NAME_GER, EDIT, nullptr, 30, 195, 79, 12, WS_BORDER | WS_TABSTOP, kEditNot},
    {IDD_ALL_LANG, IDC_PHRASE_GER, EDIT, nullptr, 125, 195, 79, 12, WS_BORDER | WS_TABSTOP, kEditNot},
    {IDD_ALL_LANG, IDOK, BUTTON, "Done", 90, 218, 50, 14, BS_DEFPUSHBUTTON, 0},
    {IDD_ALL_LANG, IDC_STATIC, STATIC, "ENG2:", 5, 97, 22, 8, 0, 0},
    {IDD_ALL_LANG, IDC_STATIC, STATIC, "GER:", 9, 197, 18, 8, 0, 0},
    // Advanced values
    {IDD_ADVANCED, IDC_DEFAULT_SHIRT, COMBO, nullptr, 69, 21, 80, 119, kDropList, kComboNot},
    {IDD_ADVANCED, IDC_DEFAULT_WALLPAPER, COMBO, nullptr, 69, 40, 80, 119, kDropList, kComboNot},
    {IDD_ADVANCED, IDC_DEFAULT_FLOORING, COMBO, nullptr, 69, 55, 80, 119, kDropList, kComboNot},
    {IDD_ADVANCED, IDC_SPECIAL_FURNITURE0 + 0, COMBO, nullptr, 69, 89, 80, 119, kDropList, kComboNot},
    {IDD_ADVANCED, IDC_SPECIAL_FURNITURE0 + 1, COMBO, nullptr, 69, 105, 80, 119, kDropList, kComboNot},
    {IDD_ADVANCED, IDC_SPECIAL_FURNITURE0 + 2, COMBO, nullptr, 69, 121, 80, 119, kDropList, kComboNot},
    {IDD_ADVANCED, IDOK, BUTTON, "Done", 59, 146, 50, 14, BS_DEFPUSHBUTTON, 0},
    {IDD_ADVANCED, IDC_STATIC, STATIC, "Usually don't bother to change these values", 13, 7, 139, 8, 0, 0},
    {IDD_ADVANCED, IDC_STATIC, STATIC, "Special Furniture (gifts?)", 7, 75, 76, 8, 0, 0},
};

class Control : public ::testing::TestWithParam<ControlCase> {};

// Reads the template afresh for each row, finds the control, then checks its class, text, place
// and style.
TEST_P(Control, HasKindTextPlaceAndStyle) {
    const ControlCase& c = GetParam();
    Template t = ReadTemplate(c.dialog);
    // Rows for IDC_STATIC look up by text, so they need non-null text.
    const Item* it = c.id == IDC_STATIC ? t.FindText(c.text) : t.Find(c.id);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->classAtom, c.kind);
    if (c.text) {
        EXPECT_EQ(it->text, c.text);
    }
    // With x negative only the width is compared, and only when cx is positive.
    if (c.x >= 0) {
        EXPECT_EQ(it->x, c.x);
        EXPECT_EQ(it->y, c.y);
        EXPECT_EQ(it->cx, c.cx);
        EXPECT_EQ(it->cy, c.cy);
    } else if (c.cx > 0) {
        EXPECT_EQ(it->cx, c.cx);
    }
    // BS_DEFPUSHBUTTON and BS_GROUPBOX are values of the button-type field, not flags.
    // A static's type is always checked: SS_LEFT is 0, so "must" names it by its absence.
    const DWORD typeMask = c.kind == BUTTON ? BS_TYPEMASK : c.kind == STATIC ? SS_TYPEMASK : c.kind == COMBO ? 3u : 0u;
    // Every flag outside the type field must be set.
    EXPECT_EQ(it->style & (c.must & ~typeMask), c.must & ~typeMask);
    // The type field must equal the value named in must. For statics it is compared even when must
    // holds no type, which forces SS_LEFT.
    if ((c.must & typeMask) || c.kind == STATIC) {
        EXPECT_EQ(it->style & typeMask, c.must & typeMask);
    }
    // Every flag outside the type field named in mustNot must be clear.
    EXPECT_EQ(it->style & (c.mustNot & ~typeMask), 0u);
    // A type named in mustNot only has to differ. A plain push button (0) passes a row that
    // forbids BS_DEFPUSHBUTTON.
    if (c.mustNot & typeMask) {
        EXPECT_NE(it->style & typeMask, c.mustNot & typeMask);
    }
}

INSTANTIATE_TEST_SUITE_P(FixedControls, Control, ::testing::ValuesIn(kControls));

// Combo boxes whose list index is the position at which an entry was added.
TEST(TemplateCombos, NoComboBoxSortsItsEntries) {
    for (const DialogCase& d : kDialogs) {
        for (const Item& it : ReadTemplate(d.id).items) {
            if (it.classAtom != COMBO) continue;
            EXPECT_EQ(it.style & CBS_SORT, 0u) << "dialog " << d.id << " control " << it.id;
            EXPECT_EQ(it.style & 3u, static_cast<DWORD>(CBS_DROPDOWNLIST)) << "dialog " << d.id << " control " << it.id;
        }
    }
}

// If several icon statics exist the last one is checked. Its ordinal must be IDR_MAINFRAME, the id
// of the application icon loaded in the icon test.
TEST(AboutTemplate, ShowsTheApplicationIcon) {
    Template t = ReadTemplate(IDD_ABOUTBOX);
    const Item* icon = nullptr;
    for (const Item& it : t.items)
        if (it.classAtom == STATIC && (it.style & SS_TYPEMASK) == SS_ICON) icon = &it;
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->textOrdinal, IDR_MAINFRAME);
    EXPECT_EQ(icon->x, 11);
    EXPECT_EQ(icon->y, 17);
    EXPECT_EQ(icon->cx, 20);
    EXPECT_EQ(icon->cy, 20);
}

// The neighbour list: twenty rows in two columns, no OK or Cancel control.
TEST(NeighborListTemplate, HasTwentyRowsInTwoColumns) {
    Template t = ReadTemplate(IDD_NEIGHBOR_LIST);
    EXPECT_EQ(t.Find(IDOK), nullptr);
    EXPECT_EQ(t.Find(IDCANCEL), nullptr);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        // Labels read "Neighbor#1:" to "Neighbor#20:".
        const Item* label = t.FindText("Neighbor#" + std::to_string(i + 1) + ":");
        const Item* change = t.Find(IDC_CHANGE_FIRST + i);
        const Item* line1 = t.Find(IDC_LINE1_FIRST + i);
        const Item* line2 = t.Find(IDC_LINE2_FIRST + i);
        ASSERT_TRUE(label && change && line1 && line2);
        EXPECT_EQ(change->text, "Change");
        EXPECT_EQ(change->classAtom, BUTTON);
        EXPECT_TRUE(change->style & WS_TABSTOP);
        EXPECT_EQ(line1->cx, 111);
        EXPECT_EQ(line2->cx, 92);
        EXPECT_EQ(line1->style & SS_TYPEMASK, static_cast<DWORD>(SS_LEFTNOWORDWRAP));
        EXPECT_EQ(line2->style & SS_TYPEMASK, static_cast<DWORD>(SS_LEFTNOWORDWRAP));
        // label left of the first line, the second line below it and indented, the button right
        EXPECT_LT(label->x, line1->x);
        EXPECT_EQ(label->y, line1->y);
        EXPECT_GT(line2->y, line1->y);
        EXPECT_GT(line2->x, line1->x);
        // The button starts at or after line1's right edge, i.e. change->x >= line1->x +
        // line1->cx.
        EXPECT_GT(change->x, line1->x + line1->cx - 1);
        // rows every 30 units, slots 10..19 in the right column beside slots 0..9
        if (i % 10) {
            EXPECT_EQ(line1->y - t.Find(IDC_LINE1_FIRST + i - 1)->y, 30);
        }
        // Slot i + 10 sits on the same row as slot i, and its text starts right of slot i's
        // button.
        if (i >= 10) {
            EXPECT_EQ(line1->y, t.Find(IDC_LINE1_FIRST + i - 10)->y);
            EXPECT_GT(line1->x, t.Find(IDC_CHANGE_FIRST + i - 10)->x);
        }
        // The button's right edge stays inside the dialog width.
        EXPECT_LE(change->x + change->cx, t.cx);
    }
}

// ---- initial lists ---------------------------------------------------------------------

TEST(InitialLists, NeighborDialogListsPersonalitiesAndMonths) {
    // Records of the dialog's initial lists: a control id word, a message word, a length dword,
    // then that many text bytes ending in NUL. A zero id ends the data. "Jan" is one record of 8 +
    // 4 bytes.
    std::vector<BYTE> d = LoadRes(MAKEINTRESOURCEA(RT_TOVREL_DLGINIT), IDD_NEIGHBOR);
    ASSERT_FALSE(d.empty());
    std::map<int, std::vector<std::string>> lists;
    size_t pos = 0;
    for (;;) {
        // Room for at least the id word, which may be the terminator.
        ASSERT_LE(pos + 2, d.size());
        WORD id;
        std::memcpy(&id, &d[pos], 2);
        if (id == 0) break;
        // Room for the full 8-byte header before its fields are read.
        ASSERT_LE(pos + 8, d.size());
        WORD msg;
        DWORD len;
        std::memcpy(&msg, &d[pos + 2], 2);
        std::memcpy(&len, &d[pos + 4], 4);
        EXPECT_EQ(msg, DLGINIT_ADDSTRING);
        // The text must fit in the resource and must be non-empty, because its last byte is read
        // next.
        ASSERT_LE(pos + 8 + len, d.size());
        ASSERT_GT(len, 0u);
        EXPECT_EQ(d[pos + 8 + len - 1], 0) << "text not NUL-terminated";
        // Entries are kept per control in record order, which is the order the combo receives
        // them.
        lists[id].push_back(reinterpret_cast<const char*>(&d[pos + 8]));
        pos += 8 + len;
    }
    // The terminator must be the last two bytes, with nothing after it.
    EXPECT_EQ(pos + 2, d.size());
    std::vector<std::string> personalities = {"Lazy (M)",   "Jock (M)",  "Cranky (M)",
                                              "Normal (F)", "Peppy (F)", "Snooty (F)"};
    std::vector<std::string> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    EXPECT_EQ(lists[IDC_PERSONALITY], personalities);
    EXPECT_EQ(lists[IDC_MONTH], months);
    EXPECT_EQ(lists.size(), 2u);
}

// ---- icon, string, version -------------------------------------------------------------

TEST(Icon, HasA32And16PixelImageOf16Colours) {
    // Icon group directory: a 6-byte header with the image count at offset 4, then one 14-byte
    // entry per image. The entry holds width, height and colour count as bytes, and the bit count
    // as a word at offset 6.
    std::vector<BYTE> g = LoadRes(MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */, IDR_MAINFRAME);
    ASSERT_GE(g.size(), 6u + 2 * 14);
    WORD count;
    std::memcpy(&count, &g[4], 2);
    ASSERT_EQ(count, 2);
    std::vector<int> sizes;
    for (int i = 0; i < count; ++i) {
        const BYTE* e = &g[6 + 14 * i];
        WORD bits;
        std::memcpy(&bits, e + 6, 2);
        sizes.push_back(e[0]);
        EXPECT_EQ(e[0], e[1]);
        // 16 colours at 4 bits per pixel.
        EXPECT_EQ(e[2], 16);  // colours
        EXPECT_EQ(bits, 4);
    }
    EXPECT_EQ(sizes, (std::vector<int>{32, 16}));
    // Each size must also load through the loader, which picks an image from the same group.
    for (int size : {32, 16}) {
        HICON h = static_cast<HICON>(
            LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, size, size, 0));
        EXPECT_NE(h, nullptr) << size;
        if (h) DestroyIcon(h);
    }
}

TEST(Strings, AboutEntry) {
    char text[64] = "";
    // The buffer is 64 characters, enough for the expected text. A return of 0 means the string
    // was not found.
    ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), IDS_ABOUTBOX, text, sizeof text), 0);
    EXPECT_STREQ(text, "&About Tovrel...");
}

TEST(Version, NumbersAndStrings) {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &handle);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &len));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    const std::pair<const char*, const char*> strings[] = {
        {"FileDescription", "Tovrel MFC Application"},
        {"InternalName", "Tovrel"},
        {"OriginalFilename", "Tovrel.EXE"},
        {"ProductName", "Tovrel Application"},
        {"FileVersion", "1, 0, 0, 1"},
        {"ProductVersion", "1, 0, 0, 1"},
    };
    for (const auto& s : strings) {
        char* value = nullptr;
        // 040904B0 is the string block for language 0x0409 and code page 0x04B0 (1200, UTF-16).
        std::string key = std::string("\\StringFileInfo\\040904B0\\") + s.first;
        ASSERT_TRUE(VerQueryValueA(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &len)) << s.first;
        EXPECT_STREQ(value, s.second) << s.first;
    }
}

}  // namespace
