// "Customize All Names (and languages)": every editable name and catch phrase of a
// neighbour in an edit of its own; "Done" checks and writes them one by one.
#pragma once

#include "afxwin.h"
#include "resource.h"

class CAllLangDlg : public CDialog {
public:
    enum { IDD = IDD_ALL_LANG };
    CAllLangDlg(CWnd* pParent, int nSlot);

    int m_slot;  // 0..19

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    DECLARE_MESSAGE_MAP()
};
