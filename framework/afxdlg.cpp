// Modal dialogs on the program's templates, their initial lists and data exchange.
#include "afxwin.h"
#include "afxtest.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

void AfxForgetChildren(HWND hDlg);

namespace {
// Thrown by CDataExchange::Fail, caught by UpdateData.
struct DataExchangeRefused {};

// The resource type of a template's initial lists: records of {WORD control id,
// WORD message, DWORD length, length bytes of NUL-terminated text}, ended by a WORD 0.
constexpr WORD kInitListType = 240;
// The only record message acted on; records carrying any other message are stepped over by their
// length.
constexpr WORD kInitAddComboString = 0x0403;
}  // namespace

// ---------------------------------------------------------------------------------------
// CDialog

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

INT_PTR CDialog::DoModal() {
    // The owner is the parent's window when there is one.
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    if (!owner) {
        // Without a parent the dialog is owned by the main window, if that is another one.
        CWinApp* app = AfxGetApp();
        if (app && app->m_pMainWnd && app->m_pMainWnd != this) owner = app->m_pMainWnd->m_hWnd;
    }
    // This object travels as the creation parameter and reaches DialogProc with WM_INITDIALOG.
    return ::DialogBoxParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIDTemplate), owner, &CDialog::DialogProc,
                             reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The object pointer arrives only here. It is stored in DWLP_USER so later messages find it,
    // and attached before OnInitDialog so the handlers can reach the controls through m_hWnd.
    if (message == WM_INITDIALOG) {
        CDialog* dlg = reinterpret_cast<CDialog*>(lParam);
        ::SetWindowLongPtrA(hWnd, DWLP_USER, lParam);
        dlg->Attach(hWnd);
        BOOL result = dlg->OnInitDialog();
        // The test hook runs after OnInitDialog so it sees filled and initialised controls.
        afxtest::RunDialogHook(*dlg);
        return result;
    }
    // Messages sent before WM_INITDIALOG, such as WM_SETFONT, find DWLP_USER still zero and get
    // default processing.
    CDialog* dlg = reinterpret_cast<CDialog*>(::GetWindowLongPtrA(hWnd, DWLP_USER));
    if (!dlg) return FALSE;
    if (message == WM_DESTROY) {
        AfxForgetChildren(hWnd);
        return FALSE;
    }
    // WM_NCDESTROY is the window's last message. Clearing DWLP_USER makes anything after it be
    // ignored, and Detach leaves the object without the dead handle.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(hWnd, DWLP_USER, 0);
        dlg->Detach();
        return FALSE;
    }
    LRESULT result = 0;
    // FALSE tells the dialog manager to do its own default processing.
    if (!dlg->OnWndMsg(message, wParam, lParam, &result)) return FALSE;
    if (message == WM_QUERYDRAGICON) return result;  // returned directly, not via DWLP_MSGRESULT
    ::SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, result);
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    LoadInitialLists();
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A refused exchange keeps the dialog open, with focus already moved to the offending control
    // by Fail.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::LoadInitialLists() {
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceA(hInst, MAKEINTRESOURCEA(m_nIDTemplate), MAKEINTRESOURCEA(kInitListType));
    if (!hRes) return;
    DWORD size = ::SizeofResource(hInst, hRes);
    HGLOBAL hData = ::LoadResource(hInst, hRes);
    const BYTE* p = hData ? static_cast<const BYTE*>(::LockResource(hData)) : nullptr;
    if (!p) return;
    const BYTE* end = p + size;
    // Each record needs an 8-byte header: the id, the message and the length. A zero id, a short
    // header or a length running past the resource ends the walk.
    while (end - p >= 2) {
        WORD id;
        std::memcpy(&id, p, 2);
        if (id == 0) break;
        if (end - p < 8) break;
        WORD msg;
        DWORD len;
        std::memcpy(&msg, p + 2, 2);
        std::memcpy(&len, p + 4, 4);
        p += 8;
        if (static_cast<DWORD>(end - p) < len) break;
        if (msg == kInitAddComboString) {
            std::string text(reinterpret_cast<const char*>(p), len);
            // The text is cut at its first NUL. For example, a record of length 6 holding "Red"
            // and three NULs adds "Red".
            text.resize(std::strlen(text.c_str()));
            ::SendDlgItemMessageA(m_hWnd, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        p += len;
    }
}

// ---------------------------------------------------------------------------------------
// Data exchange

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    // Fail throws, so the first refused control stops the exchange. Members exchanged before it
    // keep their new values.
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeRefused&) {
        return FALSE;
    }
    return TRUE;
}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    ASSERT(h != nullptr);
    // This control is remembered so Fail can focus it.
    m_hWndLastControl = h;
    m_bEditLastControl = false;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND h = PrepareCtrl(nIDC);
    m_bEditLastControl = true;
    return h;
}

void CDataExchange::Fail() {
    // Focus moves only while saving. When loading, Fail just ends the exchange.
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw DataExchangeRefused();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // A control object that already holds a window is not bound again.
    if (rControl.m_hWnd) return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (h) rControl.Attach(h);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (!h) return;
    if (pDX->m_bSaveAndValidate)
        CWnd::FromHandle(h)->GetWindowText(value);
    else
        ::SetWindowTextA(h, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (!h) return;
    if (pDX->m_bSaveAndValidate) {
        CString text;
        CWnd::FromHandle(h)->GetWindowText(text);
        const char* s = text;
        char* rest = nullptr;
        // strtol skips leading blanks, and trailing spaces or tabs are accepted. For example, " 42
        // " gives 42, while "4x" and "" are refused.
        long v = std::strtol(s, &rest, 10);
        while (rest && (*rest == ' ' || *rest == '\t'))
            ++rest;
        if (rest == s || !rest || *rest != '\0' || v < INT_MIN || v > INT_MAX) {
            AfxMessageBox("Please enter an integer.", MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        // Reached only for accepted input, since Fail does not return.
        value = static_cast<int>(v);
    } else {
        // 16 bytes hold "-2147483648" and its NUL.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d", value);
        ::SetWindowTextA(h, buf);
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h) return;
    // With nothing selected CB_GETCURSEL gives -1, and setting -1 clears the selection.
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageA(h, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
