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

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();

    // The commands: thin calls of the work in dialogs/ and textures/.
    void OnEditNpcs();
    void OnExportTextures();
    void OnImportTextures();
    void OnDiagnostic1();  // hidden development buttons
    void OnDiagnostic2();

    DECLARE_MESSAGE_MAP()
};

class CAboutDlg : public CDialog {
public:
    enum { IDD = IDD_ABOUTBOX };
    CAboutDlg();
};
