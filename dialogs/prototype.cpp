/*
 * The "Change Prototype" dialog lists every built-in prototype as "display name (species name)",
 * one line per prototype index, so a list position equals a prototype index and is exchanged
 * through m_sel. The neighbour dialog's change handler opens it on the neighbour's current
 * prototype. It asks for confirmation with PrototypeChangeQuestion, then writes the choice into
 * the save slot with ApplyPrototype, marks the save modified and reloads its own fields.
 */
#include "prototype.h"

#include <cstdio>

#include "ndlg.h"
#include "npc_data.h"
#include "npcsave.h"
#include "protochange.h"

CPrototypeDlg::CPrototypeDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CPrototypeDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_PROTOTYPE_LIST, m_sel);
}

BEGIN_MESSAGE_MAP(CPrototypeDlg, CDialog)
END_MESSAGE_MAP()

BOOL CPrototypeDlg::OnInitDialog() {
    CComboBox* list = static_cast<CComboBox*>(GetDlgItem(IDC_PROTOTYPE_LIST));
    for (int i = 0; i < PROTOTYPE_COUNT; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "%s (%s)", g_prototypeNames[i].displayName, g_prototypeNames[i].speciesName);
        list->AddString(line);
    }
    // The base class runs after the list is filled, because its UpdateData(FALSE) selects m_sel by
    // position and would otherwise find an empty list.
    CDialog::OnInitDialog();
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// The neighbour dialog's "Change"

void CNeighborDlg::OnChangePrototype() {
    CPrototypeDlg dlg(this);
    dlg.m_sel = m_protoIndex;
    if (dlg.DoModal() != IDOK) return;
    // OK without a valid choice (a record outside the table opens with none) changes nothing.
    const char* question = PrototypeChangeQuestion(dlg.m_sel, m_protoIndex);
    if (!question) return;
    if (AfxMessageBox(question, MB_YESNO | MB_DEFBUTTON2) != IDYES) return;
    ApplyPrototype(GetNpcSlot(m_slot), dlg.m_sel);
    g_bModified = 1;
    LoadFromSave();
    UpdateData(FALSE);
}
