// The house-contents and advanced dialogs on their real templates: which box shows which
// member, what each box offers, and codes that the lists lack.
#include "harness.h"

#include <vector>

#include "advanced.h"
#include "npc_data.h"
#include "protochange.h"
#include "room.h"
#include "util.h"

using harness::Click;
using harness::ComboItems;
using harness::Select;

namespace {

// Gives the code stored as item data on the selected entry, not its position. It gives -1 when
// nothing is selected, so a box that failed to select its member's code shows up as a mismatch.
int SelectedCode(CDialog& d, int id) {
    CComboBox* combo = static_cast<CComboBox*>(d.GetDlgItem(id));
    const int sel = combo->GetCurSel();
    return sel < 0 ? -1 : static_cast<int>(combo->GetItemData(sel));
}
bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
size_t Count(CDialog& d, int id) { return ComboItems(d, id).size(); }

class RoomDialog : public harness::DialogTest {};

// The furniture vector needs at least ten entries, because operator[] does not check its size.
void Load(CRoomDlg& dlg, int music, const std::vector<int>& furniture) {
    dlg.m_wallpaper = 0xA000;
    dlg.m_flooring = 0xA300;
    dlg.m_music = music;
    for (int k = 0; k < 10; ++k)
        dlg.m_furniture[k] = furniture[size_t(k)];
}
const std::vector<int> kNoFurniture(10, ITEM_NONE);

// Slot 1 is ITEM_NONE, so one box must open on the "(none)" entry among real codes.
const std::vector<int> kFurniture = {0x9960, ITEM_NONE, 0x9BF8, 0xB3F0, 0xB710, 0xC244, 0x9AF0, 0x9A5C, 0xB5E8, 0xB400};

// The boxes are read in this order: wallpaper, flooring, music, then furniture 0 to 9. Each must
// select its member's code. The lists hold 91, 89 and 75 entries, and each furniture box holds
// 977. OK writes the members back unchanged.
TEST_F(RoomDialog, EachBoxOpensOnItsMembersCodeAndDoneKeepsThem) {
    CRoomDlg dlg;
    Load(dlg, 0x9500, kFurniture);
    std::vector<int> shown;
    std::vector<size_t> counts;
    OnDialog(IDD_ROOM, [&](CDialog& d) {
        for (int id : {IDC_CURRENT_WALLPAPER, IDC_CURRENT_FLOORING, IDC_MUSIC}) {
            shown.push_back(SelectedCode(d, id));
            counts.push_back(Count(d, id));
            EXPECT_TRUE(Enabled(d, id)) << id;
        }
        // IDC_FURNITURE0 + k assumes the ten furniture IDs are consecutive and in member order.
        for (int k = 0; k < 10; ++k) {
            shown.push_back(SelectedCode(d, IDC_FURNITURE0 + k));
            counts.push_back(Count(d, IDC_FURNITURE0 + k));
        }
        Click(d, IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    std::vector<int> expected = {0xA000, 0xA300, 0x9500};
    expected.insert(expected.end(), kFurniture.begin(), kFurniture.end());
    EXPECT_EQ(expected, shown);
    EXPECT_EQ((std::vector<size_t>{91, 89, 75, 977, 977, 977, 977, 977, 977, 977, 977, 977, 977}), counts);
    EXPECT_EQ(0xA000, dlg.m_wallpaper);
    EXPECT_EQ(0x9500, dlg.m_music);
    EXPECT_EQ(0xB5E8, dlg.m_furniture[8]);
}

// ITEM_NONE is not in the music list, so the box holds only the code as text and is disabled. OK
// keeps the code.
TEST_F(RoomDialog, MusicNoneShowsItsCodeDisabledAndKeepsIt) {
    CRoomDlg dlg;
    Load(dlg, ITEM_NONE, kNoFurniture);
    OnDialog(IDD_ROOM, [&](CDialog& d) {
        EXPECT_EQ(std::vector<std::string>{"[$FFF1]"}, ComboItems(d, IDC_MUSIC));
        EXPECT_FALSE(Enabled(d, IDC_MUSIC));
        EXPECT_TRUE(Enabled(d, IDC_FURNITURE0));  // "(none)" is a furniture entry
        Click(d, IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(ITEM_NONE, dlg.m_music);
}

// Position 0 of the furniture list is "(none)", so position 1 gives the first code (0x9960) and
// 976 the last (0xC244). Flooring position 88, the last of 89, gives 0xA420. Boxes not touched
// keep ITEM_NONE.
TEST_F(RoomDialog, FurnitureBoxesMapToTheCodesInIdOrder) {
    CRoomDlg dlg;
    Load(dlg, 0x9500, kNoFurniture);
    OnDialog(IDD_ROOM, [&](CDialog& d) {
        Select(d, IDC_FURNITURE0 + 9, 1);  // the first code of the furniture list
        Select(d, IDC_FURNITURE0, 976);    // the last
        Select(d, IDC_CURRENT_FLOORING, 88);
        Click(d, IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(0x9960, dlg.m_furniture[9]);
    EXPECT_EQ(0xC244, dlg.m_furniture[0]);
    EXPECT_EQ(0xA420, dlg.m_flooring);
    for (int k = 1; k < 9; ++k)
        EXPECT_EQ(ITEM_NONE, dlg.m_furniture[k]) << k;
}

TEST_F(RoomDialog, FurnitureOfAPrototypeOutsideTheListIsShownDisabled) {
    // Prototype 3 furnishes with a shirt (furniture 1) and a code of another kind
    // (furniture 4): codes the furniture list does not offer.
    std::vector<unsigned char> slot(0x3040, 0);
    ASSERT_TRUE(ApplyPrototype(slot.data(), 3));
    CRoomDlg dlg;
    // The room codes are read from 0x1824 bytes into the slot, where ApplyPrototype left them.
    ReadRoomCodes(slot.data() + 0x1824, &dlg.m_wallpaper, &dlg.m_flooring, &dlg.m_music, dlg.m_furniture);
    // These asserts guard the setup: the test is only meaningful if both codes really came from
    // prototype 3.
    ASSERT_EQ(0xA56C, dlg.m_furniture[1]);
    ASSERT_EQ(0xCE24, dlg.m_furniture[4]);
    // A code missing from the list gives a one-entry, disabled box. The other eight boxes stay
    // enabled.
    OnDialog(IDD_ROOM, [&](CDialog& d) {
        EXPECT_EQ(std::vector<std::string>{"[$A56C]"}, ComboItems(d, IDC_FURNITURE0 + 1));
        EXPECT_EQ(std::vector<std::string>{"[$CE24]"}, ComboItems(d, IDC_FURNITURE0 + 4));
        EXPECT_FALSE(Enabled(d, IDC_FURNITURE0 + 1));
        EXPECT_FALSE(Enabled(d, IDC_FURNITURE0 + 4));
        for (int k : {0, 2, 3, 5, 6, 7, 8, 9})
            EXPECT_TRUE(Enabled(d, IDC_FURNITURE0 + k)) << k;
        Click(d, IDOK);
    });
    // The disabled boxes cannot change, so OK writes both codes back unchanged.
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(0xA56C, dlg.m_furniture[1]);
    EXPECT_EQ(0xCE24, dlg.m_furniture[4]);
}

class AdvancedDialog : public harness::DialogTest {};

// The shirt box holds 346 entries, wallpaper 91, flooring 89, and each special-furniture box 977.
// Wallpaper position 90, the last, gives 0xA108. Flooring position 0 gives the code 0xA2C0, so
// that list has no "(none)" entry. Special furniture 2 at position 0 gives ITEM_NONE. Members not
// picked keep their codes.
TEST_F(AdvancedDialog, EachBoxOpensOnItsMembersCodeAndPicksGoToTheirMembers) {
    CAdvancedDlg dlg;
    dlg.m_defaultShirt = 0xA518;
    dlg.m_defaultWallpaper = 0xA000;
    dlg.m_defaultFlooring = 0xA300;
    const int special[3] = {0x9960, ITEM_NONE, 0xC244};
    for (int k = 0; k < 3; ++k)
        dlg.m_specialFurniture[k] = special[k];
    std::vector<int> shown;
    std::vector<size_t> counts;
    OnDialog(IDD_ADVANCED, [&](CDialog& d) {
        for (int id : {IDC_DEFAULT_SHIRT, IDC_DEFAULT_WALLPAPER, IDC_DEFAULT_FLOORING, IDC_SPECIAL_FURNITURE0,
                       IDC_SPECIAL_FURNITURE0 + 1, IDC_SPECIAL_FURNITURE0 + 2}) {
            shown.push_back(SelectedCode(d, id));
            counts.push_back(Count(d, id));
            EXPECT_TRUE(Enabled(d, id)) << id;
        }
        Select(d, IDC_DEFAULT_WALLPAPER, 90);
        Select(d, IDC_DEFAULT_FLOORING, 0);
        Select(d, IDC_SPECIAL_FURNITURE0 + 2, 0);
        Click(d, IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ((std::vector<int>{0xA518, 0xA000, 0xA300, 0x9960, ITEM_NONE, 0xC244}), shown);
    EXPECT_EQ((std::vector<size_t>{346, 91, 89, 977, 977, 977}), counts);
    EXPECT_EQ(0xA518, dlg.m_defaultShirt);
    EXPECT_EQ(0xA108, dlg.m_defaultWallpaper);
    EXPECT_EQ(0xA2C0, dlg.m_defaultFlooring);
    EXPECT_EQ(ITEM_NONE, dlg.m_specialFurniture[2]);
    EXPECT_EQ(0x9960, dlg.m_specialFurniture[0]);
}

// ITEM_PATTERN_SHIRT is not in the shirt list, so the box shows only its code, is disabled, and OK
// keeps the member.
TEST_F(AdvancedDialog, APatternShirtAsDefaultShowsItsCodeDisabledAndKeepsIt) {
    CAdvancedDlg dlg;
    dlg.m_defaultShirt = ITEM_PATTERN_SHIRT;
    dlg.m_defaultWallpaper = 0xA000;
    dlg.m_defaultFlooring = 0xA300;
    for (int& code : dlg.m_specialFurniture)
        code = ITEM_NONE;
    OnDialog(IDD_ADVANCED, [&](CDialog& d) {
        EXPECT_EQ(std::vector<std::string>{"[$9C80]"}, ComboItems(d, IDC_DEFAULT_SHIRT));
        EXPECT_FALSE(Enabled(d, IDC_DEFAULT_SHIRT));
        Click(d, IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(ITEM_PATTERN_SHIRT, dlg.m_defaultShirt);
}

}  // namespace
