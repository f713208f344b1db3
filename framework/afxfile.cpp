// The system's file dialog.
#include "afxwin.h"
#include "afxtest.h"

#include <cstring>

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                         const char* lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog) {
    // Zeroing leaves every OPENFILENAMEA field not set below at zero.
    std::memset(&m_ofn, 0, sizeof m_ofn);
    std::memset(m_szFile, 0, sizeof m_szFile);
    if (lpszFileName) lstrcpynA(m_szFile, lpszFileName, sizeof m_szFile);
    if (lpszDefExt) m_defExt = lpszDefExt;
    // For example, "Saves|*.sav|" becomes "Saves", NUL, "*.sav", NUL, and the pushed NUL plus
    // c_str's own give the double NUL ending the system needs, even without the closing second
    // '|'.
    if (lpszFilter) {
        // "desc|pattern|...||" becomes "desc\0pattern\0...\0\0".
        m_filter = lpszFilter;
        for (char& c : m_filter)
            if (c == '|') c = '\0';
        m_filter.push_back('\0');
    }
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    m_ofn.hInstance = AfxGetResourceHandle();
    // These point into this object's own strings, so m_ofn is valid only while the object lives.
    m_ofn.lpstrFilter = lpszFilter ? m_filter.c_str() : nullptr;
    m_ofn.nFilterIndex = lpszFilter ? 1 : 0;
    m_ofn.lpstrFile = m_szFile;
    m_ofn.nMaxFile = sizeof m_szFile;
    m_ofn.lpstrDefExt = lpszDefExt ? m_defExt.c_str() : nullptr;
    m_ofn.Flags = dwFlags;
}

INT_PTR CFileDialog::DoModal() {
    // The hook's path replaces m_szFile, cut to MAX_PATH.
    if (afxtest::HasFileDialogHook()) {
        std::string path;
        if (!afxtest::RunFileDialogHook(m_ofn, &path)) return IDCANCEL;
        lstrcpynA(m_szFile, path.c_str(), sizeof m_szFile);
        return IDOK;
    }
    BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return ok ? IDOK : IDCANCEL;
}
