/*
 * The "House Contents" dialog edits a neighbour record's current wallpaper, current flooring,
 * music and furniture codes through item-code combo boxes. The neighbour dialog's handler reads
 * the codes from the record into the dialog's members and runs the dialog. Only on OK does it
 * store the members back and mark the save modified, so Cancel leaves the record as it was.
 */
#include "room.h"

#include "ndlg.h"
#include "protochange.h"
#include "util.h"

// Each furniture code starts at -1, the value StoreRoomCodes writes nothing for, until
// ReadRoomCodes fills it.
CRoomDlg::CRoomDlg(CWnd* pParent) : CDialog(IDD, pParent) {
    for (int& code : m_furniture)
        code = -1;
}

void CRoomDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_ItemCode(pDX, IDC_CURRENT_WALLPAPER, m_wallpaper);
    DDX_ItemCode(pDX, IDC_CURRENT_FLOORING, m_flooring);
    DDX_ItemCode(pDX, IDC_MUSIC, m_music);
    for (int k = 0; k < FURNITURE_COUNT; ++k)
        DDX_ItemCode(pDX, IDC_FURNITURE0 + k, m_furniture[k]);
}

BEGIN_MESSAGE_MAP(CRoomDlg, CDialog)
END_MESSAGE_MAP()

BOOL CRoomDlg::OnInitDialog() {
    FillItemCombo(this, IDC_CURRENT_WALLPAPER, ITEM_RANGE_WALLPAPER);
    FillItemCombo(this, IDC_CURRENT_FLOORING, ITEM_RANGE_FLOORING);
    FillItemCombo(this, IDC_MUSIC, ITEM_RANGE_MUSIC);
    for (int k = 0; k < FURNITURE_COUNT; ++k)
        FillFurnitureCombo(this, IDC_FURNITURE0 + k);
    // The combos are filled first so the base class's exchange into the controls finds their
    // entries.
    CDialog::OnInitDialog();
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// The neighbour dialog's "Edit Room Contents..."

void CNeighborDlg::OnEditRoomContents() {
    unsigned char* rec = GetNpcRecord(m_slot);
    CRoomDlg dlg(this);
    ReadRoomCodes(rec, &dlg.m_wallpaper, &dlg.m_flooring, &dlg.m_music, dlg.m_furniture);
    if (dlg.DoModal() != IDOK) return;
    StoreRoomCodes(rec, dlg.m_wallpaper, dlg.m_flooring, dlg.m_music, dlg.m_furniture);
    g_bModified = 1;
}
