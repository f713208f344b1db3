// The main dialog (the program's one main window) and the about box.
#pragma once

#include "afxwin.h"
#include "resource.h"

class CMainDlg : public CDialog {
public:
    enum { IDD = IDD_TOVREL_DIALOG };
    explicit CMainDlg(CWnd* pParent = nullptr);

    CListBox m_list;  // "Diagnostic info:": the town summary and every command's lines

protected:
    HICON m_hIcon;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

    // The hidden development buttons.
    void OnDiagnostic1();
    void OnDiagnostic2();

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnExportTextures();
    void OnImportTextures();
    void OnEditNpcs();

    DECLARE_MESSAGE_MAP()
};

class CAboutDlg : public CDialog {
public:
    enum { IDD = IDD_ABOUTBOX };
    CAboutDlg();
};
