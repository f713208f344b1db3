#include "prototype.h"

#include <cstdio>

#include "npc_data.h"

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
    CDialog::OnInitDialog();
    return TRUE;
}
