// "Change Prototype": the list of every built-in prototype, opened on the neighbour's own.
#pragma once

#include "afxwin.h"
#include "resource.h"

class CPrototypeDlg : public CDialog {
public:
    enum { IDD = IDD_PROTOTYPE };
    explicit CPrototypeDlg(CWnd* pParent = nullptr);

    int m_sel = -1;  // list position = prototype index; -1: no selection

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()
};
