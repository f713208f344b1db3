// The item-code combo boxes on the program's real templates: what they offer, and how
// DDX_ItemCode loads and saves a code, including the disabled placeholder.
#include "harness.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "npc_data.h"
#include "resource.h"
#include "util.h"

using harness::Click;
using harness::ComboItems;
using harness::Select;

namespace {

using Entry = std::pair<std::string, unsigned>;  // text, item data
using Entries = std::vector<Entry>;
using Fill = std::function<void(CDialog* dlg, int id)>;

// Pairs the k-th text with the k-th item's data, so two entries with the same text stay apart by
// code.
Entries ComboEntries(CDialog& dlg, int id) {
    CComboBox* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
    const std::vector<std::string> texts = ComboItems(dlg, id);
    Entries entries;
    for (int k = 0; k < static_cast<int>(texts.size()); ++k)
        entries.emplace_back(texts[k], static_cast<unsigned>(combo->GetItemData(k)));
    return entries;
}

// CB_GETCURSEL gives CB_ERR, which is -1, when nothing is selected.
int CurSel(CDialog& dlg, int id) { return static_cast<int>(dlg.SendDlgItemMessage(id, CB_GETCURSEL)); }
bool Enabled(CDialog& dlg, int id) { return dlg.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

// What a combo box over the range should hold: every offered code with its name.
Entries Expected(ItemRange range) {
    // The non-capturing lambda converts to the plain callback type, and ctx carries the vector it
    // fills, in the order ForEachOfferedItem calls it.
    Entries entries;
    ForEachOfferedItem(
        range,
        [](void* ctx, int code, const char* name) {
            static_cast<Entries*>(ctx)->emplace_back(name, static_cast<unsigned>(code));
        },
        &entries);
    return entries;
}

// a is taken by value, so both operands stay untouched and cases can chain lists with +.
Entries operator+(Entries a, const Entries& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The fills the editor dialogs make.
const Fill kNeighbourShirt = [](CDialog* d, int id) {
    // "(pattern shirt)" comes first, so every shirt sits one index later than in
    // Expected(ITEM_RANGE_SHIRT).
    AddComboItem(d, id, ITEM_PATTERN_SHIRT, "(pattern shirt)");
    FillItemCombo(d, id, ITEM_RANGE_SHIRT);
};
const Fill kFurniture = [](CDialog* d, int id) { FillFurnitureCombo(d, id); };
Fill Range(ItemRange range) {
    return [range](CDialog* d, int id) { FillItemCombo(d, id, range); };
}

// A template whose one combo box is filled in the initialisation, before the base
// initialisation loads m_code into it, as the editor dialogs do.
class ItemDlg : public CDialog {
public:
    ItemDlg(UINT nIDTemplate, int id, Fill fill, int code)
        : CDialog(nIDTemplate), m_code(code), m_id(id), m_fill(std::move(fill)) {}
    // Public so Run can read the result after DoModal. OK writes it back through DDX_ItemCode,
    // while Cancel leaves the loaded value.
    int m_code;

protected:
    // Filling must come first: CDialog::OnInitDialog calls UpdateData(FALSE), whose DDX_ItemCode
    // selects m_code, and against an empty list the code would only get a placeholder.
    BOOL OnInitDialog() override {
        m_fill(this, m_id);
        CDialog::OnInitDialog();
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_ItemCode(pDX, m_id, m_code);
    }

private:
    int m_id;
    Fill m_fill;
};

class ItemComboTest : public harness::DialogTest {
protected:
    // Runs the dialog with code loaded; act() inspects it and ends it (or clicks).
    int Run(UINT tmpl, int id, const Fill& fill, int code, std::function<void(CDialog&)> act) {
        // act is handed over for the template before DoModal, which does not return until the
        // dialog has ended.
        ItemDlg dlg(tmpl, id, fill, code);
        OnDialog(tmpl, std::move(act));
        dlg.DoModal();
        return dlg.m_code;
    }

    // What the combo box shows after the load, then "OK" saves through the exchange.
    struct Shown {
        Entries entries;
        // -2 is neither an index nor CB_ERR, so a field that act never set cannot pass for a real
        // result.
        int selected = -2;
        bool enabled = false;
        int saved = -2;
    };
    Shown LoadAndSave(UINT tmpl, int id, const Fill& fill, int code) {
        Shown shown;
        shown.saved = Run(tmpl, id, fill, code, [&](CDialog& d) {
            shown.entries = ComboEntries(d, id);
            shown.selected = CurSel(d, id);
            shown.enabled = Enabled(d, id);
            // OK runs UpdateData(TRUE), so saved shows what DDX_ItemCode writes back for an
            // untouched selection.
            Click(d, IDOK);
        });
        return shown;
    }
};

// ---- What each combo box offers --------------------------------------------------------

struct OfferCase {
    const char* name;
    UINT tmpl;
    int id;
    Fill fill;
    int loaded;  // a code of the list, loaded and then shown selected
    // Checked apart from expected, so a wrong list from Expected cannot hide a wrong count. For
    // example, 347 for the neighbour's shirt is its 346 range entries plus "(pattern shirt)".
    size_t count;
    Entries expected;
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class OfferedEntries : public ItemComboTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferedEntries, HoldsTheRangeInCodeOrderAndSelectsTheLoadedCode) {
    const OfferCase& t = GetParam();
    const Shown shown = LoadAndSave(t.tmpl, t.id, t.fill, t.loaded);
    EXPECT_EQ(t.count, shown.entries.size());
    EXPECT_EQ(t.expected, shown.entries);
    for (const Entry& e : shown.entries) {
        EXPECT_NE("???", e.first);
        EXPECT_NE("not used", e.first);
        EXPECT_FALSE(e.first.empty());
    }
    ASSERT_GE(shown.selected, 0);
    // The selected index is looked up in the entries, so the check holds whatever text that entry
    // has.
    EXPECT_EQ(static_cast<unsigned>(t.loaded), shown.entries[static_cast<size_t>(shown.selected)].second);
    EXPECT_TRUE(shown.enabled);
    EXPECT_EQ(t.loaded, shown.saved);
}

// Furniture lists open with this entry, which is why their count is 1 + 131 + 845 = 977.
const Entries kNone{{"(none)", ITEM_NONE}};

// Each test is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, OfferedEntries,
    ::testing::Values(OfferCase{"NeighbourShirt", IDD_NEIGHBOR, IDC_SHIRT, kNeighbourShirt, ITEM_PATTERN_SHIRT, 347,
                                Entries{{"(pattern shirt)", ITEM_PATTERN_SHIRT}} + Expected(ITEM_RANGE_SHIRT)},
                      OfferCase{"DefaultShirt", IDD_ADVANCED, IDC_DEFAULT_SHIRT, Range(ITEM_RANGE_SHIRT), 0xAA7C, 346,
                                Expected(ITEM_RANGE_SHIRT)},
                      OfferCase{"Umbrella", IDD_NEIGHBOR, IDC_UMBRELLA, Range(ITEM_RANGE_UMBRELLA), 0xAA90, 34,
                                Expected(ITEM_RANGE_UMBRELLA)},
                      OfferCase{"Wallpaper", IDD_ROOM, IDC_CURRENT_WALLPAPER, Range(ITEM_RANGE_WALLPAPER), 0xA000, 91,
                                Expected(ITEM_RANGE_WALLPAPER)},
                      OfferCase{"DefaultFlooring", IDD_ADVANCED, IDC_DEFAULT_FLOORING, Range(ITEM_RANGE_FLOORING),
                                0xA420, 89, Expected(ITEM_RANGE_FLOORING)},
                      OfferCase{"Music", IDD_ROOM, IDC_MUSIC, Range(ITEM_RANGE_MUSIC), 0x95D8, 75,
                                Expected(ITEM_RANGE_MUSIC)},
                      OfferCase{"Furniture", IDD_ROOM, IDC_FURNITURE9, kFurniture, ITEM_NONE, 977,
                                kNone + Expected(ITEM_RANGE_FURNITURE_A) + Expected(ITEM_RANGE_FURNITURE_B)},
                      OfferCase{"SpecialFurniture", IDD_ADVANCED, IDC_SPECIAL_FURNITURE0 + 2, kFurniture, 0xB710, 977,
                                kNone + Expected(ITEM_RANGE_FURNITURE_A) + Expected(ITEM_RANGE_FURNITURE_B)}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

TEST(ItemComboRanges, FurnitureSkipsTheGapsOfTheTable) {
    const Entries a = Expected(ITEM_RANGE_FURNITURE_A);
    const Entries b = Expected(ITEM_RANGE_FURNITURE_B);
    ASSERT_EQ(131u, a.size());
    ASSERT_EQ(845u, b.size());
    // Returns the code that follows code in e, or 0 when code is absent or last.
    auto after = [](const Entries& e, unsigned code) {
        for (size_t k = 0; k + 1 < e.size(); ++k)
            if (e[k].second == code) return e[k + 1].second;
        return 0u;
    };
    // The table's codes between these pairs are skipped. SkippedFurniture loads 0x9A60 from the
    // first gap and gets a placeholder.
    EXPECT_EQ(0x9AF0u, after(a, 0x9A5C));
    EXPECT_EQ(0xB710u, after(b, 0xB5E8));
}

// ---- Codes the list lacks ---------------------------------------------------------------

struct PlaceholderCase {
    const char* name;
    UINT tmpl;
    int id;
    Fill fill;
    int code;
    // Expected entry text: "[$" plus the code as four uppercase hex digits, zero-padded, as
    // LowCode's "[$0004]" shows.
    const char* text;
};

void PrintTo(const PlaceholderCase& c, std::ostream* os) { *os << c.name; }

class Placeholder : public ItemComboTest, public ::testing::WithParamInterface<PlaceholderCase> {};

TEST_P(Placeholder, ShownAloneDisabledAndSavedUnchanged) {
    const PlaceholderCase& t = GetParam();
    const Shown shown = LoadAndSave(t.tmpl, t.id, t.fill, t.code);
    // The placeholder is the only entry and carries item data 0 rather than the code. Since the
    // saved value is still the loaded code, DDX_ItemCode must not write that 0 back.
    EXPECT_EQ((Entries{{t.text, 0u}}), shown.entries);
    EXPECT_EQ(0, shown.selected);
    EXPECT_FALSE(shown.enabled);
    EXPECT_EQ(t.code, shown.saved);
}

// Covers a code from another range, the pattern shirt in a plain shirt list, a code the fill
// leaves out, a code in a table gap, ITEM_NONE where no "(none)" entry exists, and a code below
// every range.
INSTANTIATE_TEST_SUITE_P(
    Codes, Placeholder,
    ::testing::Values(PlaceholderCase{"ShirtInFurniture", IDD_ROOM, IDC_FURNITURE0, kFurniture, 0xA544, "[$A544]"},
                      PlaceholderCase{"PatternShirtAsDefaultShirt", IDD_ADVANCED, IDC_DEFAULT_SHIRT,
                                      Range(ITEM_RANGE_SHIRT), ITEM_PATTERN_SHIRT, "[$9C80]"},
                      PlaceholderCase{"NotUsedMusic", IDD_ROOM, IDC_MUSIC, Range(ITEM_RANGE_MUSIC), 0x95DC, "[$95DC]"},
                      PlaceholderCase{"SkippedFurniture", IDD_ROOM, IDC_FURNITURE0, kFurniture, 0x9A60, "[$9A60]"},
                      PlaceholderCase{"NoneWhereNoneIsNotOffered", IDD_ROOM, IDC_CURRENT_FLOORING,
                                      Range(ITEM_RANGE_FLOORING), ITEM_NONE, "[$FFF1]"},
                      PlaceholderCase{"LowCode", IDD_NEIGHBOR, IDC_UMBRELLA, Range(ITEM_RANGE_UMBRELLA), 0x0004,
                                      "[$0004]"}),
    [](const ::testing::TestParamInfo<PlaceholderCase>& info) { return std::string(info.param.name); });

TEST_F(ItemComboTest, ReloadIntoAPlaceholderStaysAPlaceholder) {
    // Once reduced to the placeholder, the list no longer holds the full range: a code it
    // offered before shows as a placeholder too.
    ItemDlg dlg(IDD_ROOM, (IDC_FURNITURE0 + 3), kFurniture, 0xA544);
    Entries entries;
    bool enabled = true;
    OnDialog(IDD_ROOM, [&](CDialog& d) {
        // Set before UpdateData(FALSE), which reloads the combo box from m_code. A full furniture
        // list would have shown ITEM_NONE as "(none)".
        dlg.m_code = ITEM_NONE;
        d.UpdateData(FALSE);
        entries = ComboEntries(d, (IDC_FURNITURE0 + 3));
        enabled = Enabled(d, (IDC_FURNITURE0 + 3));
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ((Entries{{"[$FFF1]", 0u}}), entries);
    EXPECT_FALSE(enabled);
}

// ---- Saving the user's choice -----------------------------------------------------------

TEST_F(ItemComboTest, SavingTakesTheCodeOfThePickedEntry) {
    // Index 74 is the last of the 75 music entries. Its code 0x95D8 differs from the loaded
    // 0x94B0, so the saved value must come from the picked entry.
    const int saved = Run(IDD_ROOM, IDC_MUSIC, Range(ITEM_RANGE_MUSIC), 0x94B0, [](CDialog& d) {
        Select(d, IDC_MUSIC, 74);
        Click(d, IDOK);
    });
    EXPECT_EQ(0x95D8, saved);
}

TEST_F(ItemComboTest, SavingWithoutASelectionLeavesTheCode) {
    const int saved = Run(IDD_ROOM, (IDC_FURNITURE0 + 5), kFurniture, 0xB3F0, [](CDialog& d) {
        // -1 clears the selection, and with nothing selected DDX_ItemCode leaves m_code as loaded.
        Select(d, (IDC_FURNITURE0 + 5), -1);
        Click(d, IDOK);
    });
    EXPECT_EQ(0xB3F0, saved);
}

TEST_F(ItemComboTest, EntriesOfTheSameTextAreToldApartByTheirCodes) {
    // Many shirts share one name; picking the later of two alike saves the later code.
    const Entries shirts = Expected(ITEM_RANGE_SHIRT);
    size_t first = 0, second = 0;
    // Finds the first pair of equal names. second stays 0 only when no pair exists, since a found
    // j is at least 1, and the outer loop stops once it is set.
    for (size_t i = 0; i < shirts.size() && second == 0; ++i)
        for (size_t j = i + 1; j < shirts.size(); ++j)
            if (shirts[i].first == shirts[j].first) {
                first = i;
                second = j;
                break;
            }
    ASSERT_NE(0u, second) << "the shirt names hold no two alike";

    // The neighbour dialog's list has "(pattern shirt)" in front.
    const int saved =
        Run(IDD_NEIGHBOR, IDC_SHIRT, kNeighbourShirt, static_cast<int>(shirts[first].second), [&](CDialog& d) {
            // The loaded code selects its own entry, not the first entry with that text. The +1
            // skips "(pattern shirt)".
            EXPECT_EQ(static_cast<int>(first) + 1, CurSel(d, IDC_SHIRT));
            Select(d, IDC_SHIRT, static_cast<int>(second) + 1);
            Click(d, IDOK);
        });
    EXPECT_EQ(static_cast<int>(shirts[second].second), saved);
}

TEST_F(ItemComboTest, AddComboItemAppendsWithItsCode) {
    Entries entries;
    Run(
        IDD_ROOM, IDC_MUSIC,
        [](CDialog* d, int id) {
            // AddNoneItem puts "(none)" with ITEM_NONE first, so the two added items land at
            // indices 1 and 2.
            AddNoneItem(d, id);
            AddComboItem(d, id, 0x1234, "zeta");
            AddComboItem(d, id, 0x0008, "alpha");
        },
        0x0008,
        [&](CDialog& d) {
            entries = ComboEntries(d, IDC_MUSIC);
            // The loaded 0x0008 selects "alpha" at index 2, found by its code rather than by
            // sorted text.
            EXPECT_EQ(2, CurSel(d, IDC_MUSIC));
            d.EndDialog(IDCANCEL);
        });
    // Unsorted: the entries stand in the order added.
    EXPECT_EQ((Entries{{"(none)", ITEM_NONE}, {"zeta", 0x1234u}, {"alpha", 0x0008u}}), entries);
}

TEST_F(ItemComboTest, EmptyOrSingleCodeRanges) {
    Entries empty, single;
    // The start lies above the end, so the range adds nothing and the loaded 0 has no entry to
    // select.
    Run(IDD_ROOM, IDC_MUSIC, Range({0x9004, 0x9000}), 0, [&](CDialog& d) {
        empty = ComboEntries(d, IDC_MUSIC);
        d.EndDialog(IDCANCEL);
    });
    // Both ends are 0x9000, and the single entry that results shows that the range includes both
    // ends.
    Run(IDD_ROOM, IDC_MUSIC, Range({0x9000, 0x9000}), 0x9000, [&](CDialog& d) {
        single = ComboEntries(d, IDC_MUSIC);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ((Entries{{"[$0000]", 0u}}), empty);  // nothing added, so code 0 is a placeholder
    EXPECT_EQ((Entries{{FindItemName(0x9000), 0x9000u}}), single);
}

}  // namespace
