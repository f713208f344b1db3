/*
 * A modal dialog for six item codes of a neighbour record: the default shirt, wallpaper and
 * flooring, and the special furniture codes the dialog edits, each picked from a combo filled by
 * item range. CNeighborDlg::OnAdvanced copies the codes from the slot's record into the members
 * before DoModal, and writes them back and sets g_bModified only on OK.
 */
#include "advanced.h"

#include "ndlg.h"
#include "npcsave.h"
#include "util.h"

CAdvancedDlg::CAdvancedDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CAdvancedDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_ItemCode(pDX, IDC_DEFAULT_SHIRT, m_defaultShirt);
    DDX_ItemCode(pDX, IDC_DEFAULT_FLOORING, m_defaultFlooring);
    DDX_ItemCode(pDX, IDC_DEFAULT_WALLPAPER, m_defaultWallpaper);
    for (int k = 0; k < EDITED_SPECIAL_FURNITURE; ++k)
        DDX_ItemCode(pDX, IDC_SPECIAL_FURNITURE0 + k, m_specialFurniture[k]);
}

BEGIN_MESSAGE_MAP(CAdvancedDlg, CDialog)
END_MESSAGE_MAP()

BOOL CAdvancedDlg::OnInitDialog() {
    FillItemCombo(this, IDC_DEFAULT_SHIRT, ITEM_RANGE_SHIRT);
    FillItemCombo(this, IDC_DEFAULT_WALLPAPER, ITEM_RANGE_WALLPAPER);
    FillItemCombo(this, IDC_DEFAULT_FLOORING, ITEM_RANGE_FLOORING);
    for (int k = 0; k < EDITED_SPECIAL_FURNITURE; ++k)
        FillFurnitureCombo(this, IDC_SPECIAL_FURNITURE0 + k);
    // The combos are filled before the base call because CDialog::OnInitDialog runs
    // UpdateData(FALSE), which needs the lists in place to select each member's code.
    CDialog::OnInitDialog();
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// The neighbour dialog's "Advanced..."

void CNeighborDlg::OnAdvanced() {
    unsigned char* rec = GetNpcRecord(m_slot);
    CAdvancedDlg dlg(this);
    ReadAdvancedCodes(rec, &dlg.m_defaultShirt, &dlg.m_defaultWallpaper, &dlg.m_defaultFlooring,
                      dlg.m_specialFurniture);
    // On Cancel nothing is written, and the save is not marked modified.
    if (dlg.DoModal() != IDOK) return;
    StoreAdvancedCodes(rec, dlg.m_defaultShirt, dlg.m_defaultWallpaper, dlg.m_defaultFlooring, dlg.m_specialFurniture);
    g_bModified = 1;
}
