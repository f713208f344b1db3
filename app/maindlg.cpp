// The main dialog: the town summary in its list, the commands, the about entry of its
// system menu, its icon, and the question before changes are thrown away.
#include "maindlg.h"

#include "bres.h"
#include "diagnostics.h"
#include "imexport.h"
#include "lz77.h"
#include "ndlg.h"
#include "npcsave.h"
#include "resource.h"
#include "summary.h"
#include "util_win.h"

// ---------------------------------------------------------------------------------------
// CAboutDlg

CAboutDlg::CAboutDlg() : CDialog(IDD) {}

// ---------------------------------------------------------------------------------------
// CMainDlg

CMainDlg::CMainDlg(CWnd* pParent) : CDialog(IDD, pParent) { m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME); }

void CMainDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_list);
}

BEGIN_MESSAGE_MAP(CMainDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_EDIT_NPCS, OnEditNpcs)
    ON_BN_CLICKED(IDC_EXPORT_TEXTURES, OnExportTextures)
    ON_BN_CLICKED(IDC_IMPORT_TEXTURES, OnImportTextures)
    ON_BN_CLICKED(IDC_DIAGNOSTIC1, OnDiagnostic1)
    ON_BN_CLICKED(IDC_DIAGNOSTIC2, OnDiagnostic2)
END_MESSAGE_MAP()

BOOL CMainDlg::OnInitDialog() {
    CDialog::OnInitDialog();  // binds m_list before any line is added

    // The about entry, behind a separator, at the end of the system menu.
    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // Town summary into m_list.  A refused save (after its message box) ends this dialog
    // with IDCANCEL, so nothing is written; initialisation still finishes below.
    if (!WriteTownSummary(&m_list)) EndDialog(IDCANCEL);

    return TRUE;
}

void CMainDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CWnd::OnSysCommand(nID, lParam);
    }
}

// While minimised the dialog draws its icon centred in its client area.
void CMainDlg::OnPaint() {
    if (IsIconic()) {
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
        int cxIcon = GetSystemMetrics(SM_CXICON);
        int cyIcon = GetSystemMetrics(SM_CYICON);
        CRect rect;
        GetClientRect(&rect);
        int x = (rect.Width() - cxIcon + 1) / 2;
        int y = (rect.Height() - cyIcon + 1) / 2;
        dc.DrawIcon(x, y, m_hIcon);
    } else {
        CWnd::OnPaint();
    }
}

HCURSOR CMainDlg::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(m_hIcon); }

// "Edit NPCs": the neighbour list, modal over the main dialog.
void CMainDlg::OnEditNpcs() {
    CNeighborListDlg dlg(this);
    dlg.DoModal();
}

// "Cancel", Esc and the close box: changes are thrown away only when the user agrees.
void CMainDlg::OnCancel() {
    if (g_bModified && AfxMessageBox("Exit and lose changes?", MB_YESNO | MB_DEFBUTTON2) != IDYES) return;
    CDialog::OnCancel();
}

// Diagnostic #1's decoded container: the largest standard texture fits.
static unsigned char g_decodeBuffer[MAX_BRES_SIZE];

// Hidden button "Diagnostic #1": the body picture of every standard texture into "RAW".
void CMainDlg::OnDiagnostic1() {
    m_list.ResetContent();
    ListBoxSink sink(&m_list);
    WriteBodyBitmaps(sink, g_decodeBuffer);
}

// Hidden button "Diagnostic #2": loose containers "0.brs" to "96.brs" into "SPEC%02d".
void CMainDlg::OnDiagnostic2() {
    m_list.ResetContent();
    ListBoxSink sink(&m_list);
    ConvertSpecialBresFiles(sink);
}

// "Export Textures": after the user agrees, every slot's texture into its folder.
void CMainDlg::OnExportTextures() {
    if (!ConfirmTextureExport()) return;
    m_list.ResetContent();
    ListBoxSink sink(&m_list);
    ExportTextures(sink);
}

// "Import Textures": every changed folder back into its slot, compressed through Krunsel.
void CMainDlg::OnImportTextures() {
    m_list.ResetContent();
    ListBoxSink sink(&m_list);
    ImportTextures(sink, LZ77Encode);
}
