// The application object: start-up, the load of the save file, the run of the main
// dialog and the write-back.
#include "Tovrel.h"

#include <cstdlib>

#include "maindlg.h"
#include "npcsave.h"
#include "savefile.h"

CTovrelApp theApp;

BEGIN_MESSAGE_MAP(CTovrelApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

BOOL CTovrelApp::InitInstance() {
    Enable3dControlsStatic();

    CFileDialog fileDlg(TRUE, "dat", "rvforest.dat", OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                        "*.dat (Extracted GameSave)|*.dat||", nullptr);
    if (fileDlg.DoModal() != IDOK) return FALSE;
    CString path = fileDlg.GetPathName();

    if (!ReadSaveFile(path)) return FALSE;

    CMainDlg dlg;
    m_pMainWnd = &dlg;
    if (dlg.DoModal() == IDOK) WriteSaveFile(path, g_pSave, g_nSaveSize);
    m_pMainWnd = nullptr;
    return FALSE;
}

int CTovrelApp::ExitInstance() {
    std::free(g_pSave);
    g_pSave = nullptr;
    g_nSaveSize = 0;
    return CWinApp::ExitInstance();
}
