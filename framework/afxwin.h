// Our small dialog framework over Win32: the application object, windows and dialogs
// with message maps and data exchange, the standard controls, strings, the open-file
// dialog, menus and paint contexts.  Every class is a thin wrapper over window messages;
// the dialogs come from the program's resource templates.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commdlg.h>

#include <string>

#include "afxmsg.h"
#include "afxdebug.h"

class CWnd;
class CDialog;
class CMenu;
class CDataExchange;

// ---------------------------------------------------------------------------------------
// CString: an 8-bit string that converts to const char* where a C string is wanted.
class CString {
public:
    CString() = default;
    CString(const char* psz) : m_str(psz ? psz : "") {}
    CString(const char* pch, int nLength) : m_str(pch ? pch : "", pch && nLength > 0 ? nLength : 0) {}
    CString(char ch, int nRepeat = 1) : m_str(nRepeat > 0 ? nRepeat : 0, ch) {}

    operator const char*() const { return m_str.c_str(); }
    const char* GetString() const { return m_str.c_str(); }
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    char GetAt(int i) const { return m_str[static_cast<size_t>(i)]; }
    char operator[](int i) const { return GetAt(i); }

    CString& operator=(const char* psz) {
        m_str = psz ? psz : "";
        return *this;
    }
    CString& operator+=(const char* psz) {
        m_str += psz ? psz : "";
        return *this;
    }
    CString& operator+=(char ch) {
        m_str += ch;
        return *this;
    }
    friend CString operator+(const CString& a, const char* b) {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const char* a, const CString& b) {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const CString& a, const CString& b) {
        CString r(a);
        r += b;
        return r;
    }
    friend bool operator==(const CString& a, const char* b) { return a.m_str == (b ? b : ""); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator==(const char* a, const CString& b) { return b == a; }
    friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
    int Compare(const char* psz) const { return m_str.compare(psz ? psz : ""); }

    CString Left(int n) const;
    CString Mid(int first, int count = -1) const;
    CString Right(int n) const;

    // printf-style formatting of the whole string.
    void Format(const char* format, ...);
    // The string resource nID of the program; FALSE (and empty) when there is none.
    BOOL LoadString(UINT nID);

    // Direct access to a buffer of at least nMinLength characters; ReleaseBuffer takes
    // the new length (the C string's length when -1).
    char* GetBuffer(int nMinLength);
    void ReleaseBuffer(int nNewLength = -1);

private:
    std::string m_str;
};

// ---------------------------------------------------------------------------------------
// CRect: a RECT with its width and height.
class CRect : public RECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& rc) { *static_cast<RECT*>(this) = rc; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};

// ---------------------------------------------------------------------------------------
// Message maps.  A class that handles messages declares DECLARE_MESSAGE_MAP() and lists
// its entries between BEGIN_MESSAGE_MAP(class, base) and END_MESSAGE_MAP(); a message
// that no entry of the class takes goes on to the base class's map.
class CCmdTarget;
typedef void AfxFnVV();
typedef void AfxFnVU(UINT);
typedef void AfxFnVUL(UINT, LPARAM);
typedef HCURSOR AfxFnHV();

enum AfxSig {
    AfxSig_end = 0,
    AfxSig_vv,   // void ()             commands and WM_PAINT
    AfxSig_vu,   // void (UINT nID)     command ranges
    AfxSig_vul,  // void (UINT, LPARAM) WM_SYSCOMMAND
    AfxSig_hv,   // HCURSOR ()          WM_QUERYDRAGICON
};

// The handler of an entry; the member that is set is the one its AfxSig names.
union AFX_PMSG {
    AfxFnVV CCmdTarget::*vv;
    AfxFnVU CCmdTarget::*vu;
    AfxFnVUL CCmdTarget::*vul;
    AfxFnHV CCmdTarget::*hv;
};
inline AFX_PMSG AfxMsgFn(AfxFnVV CCmdTarget::*f) {
    AFX_PMSG u;
    u.vv = f;
    return u;
}
inline AFX_PMSG AfxMsgFn(AfxFnVU CCmdTarget::*f) {
    AFX_PMSG u;
    u.vu = f;
    return u;
}
inline AFX_PMSG AfxMsgFn(AfxFnVUL CCmdTarget::*f) {
    AFX_PMSG u;
    u.vul = f;
    return u;
}
inline AFX_PMSG AfxMsgFn(AfxFnHV CCmdTarget::*f) {
    AFX_PMSG u;
    u.hv = f;
    return u;
}

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // window message
    UINT nCode;     // notification code for WM_COMMAND
    UINT nID;       // first control id for WM_COMMAND
    UINT nLastID;   // last control id for WM_COMMAND
    int nSig;       // AfxSig of the handler
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define AFX_MSG_PFN(fnType, memberFxn) \
    AfxMsgFn(static_cast<fnType CCmdTarget::*>(static_cast<fnType ThisClass::*>(&ThisClass::memberFxn)))

#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    const AFX_MSGMAP* GetMessageMap() const override; \
                                                      \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
        typedef theClass ThisClass;                                                   \
        typedef baseClass TheBaseClass;                                               \
        static_assert(sizeof(ThisClass) > 0, "complete class");                       \
        static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                      \
    {                                                                          \
        0, 0, 0, 0, AfxSig_end, {}                                             \
    }                                                                          \
    }                                                                          \
    ;                                                                          \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                               \
    }

// A command (menu item, accelerator or button click) of control id.
#define ON_COMMAND(id, memberFxn) {WM_COMMAND, 0, (UINT)(id), (UINT)(id), AfxSig_vv, AFX_MSG_PFN(AfxFnVV, memberFxn)},
#define ON_BN_CLICKED(id, memberFxn) \
    {WM_COMMAND, BN_CLICKED, (UINT)(id), (UINT)(id), AfxSig_vv, AFX_MSG_PFN(AfxFnVV, memberFxn)},
// Commands of the ids first to last; the handler receives the id.
#define ON_COMMAND_RANGE(first, last, memberFxn) \
    {WM_COMMAND, 0, (UINT)(first), (UINT)(last), AfxSig_vu, AFX_MSG_PFN(AfxFnVU, memberFxn)},
#define ON_WM_SYSCOMMAND() {WM_SYSCOMMAND, 0, 0, 0, AfxSig_vul, AFX_MSG_PFN(AfxFnVUL, OnSysCommand)},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, AfxSig_vv, AFX_MSG_PFN(AfxFnVV, OnPaint)},
#define ON_WM_QUERYDRAGICON() {WM_QUERYDRAGICON, 0, 0, 0, AfxSig_hv, AFX_MSG_PFN(AfxFnHV, OnQueryDragIcon)},

#ifndef ID_HELP
#define ID_HELP 0xE146
#endif

// Anything that takes messages through a message map.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Finds the entry of this object's maps that takes the message and calls it; false
    // when no entry takes it.  *pResult receives the handler's result.
    bool DispatchMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// ---------------------------------------------------------------------------------------
// CWinApp: the one application object.  The program entry calls InitInstance; when it
// returns FALSE the program ends through ExitInstance, whose result is the exit code.
class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const char* pszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();  // message loop after a successful InitInstance

    HICON LoadIcon(UINT nIDResource) const;
    BOOL Enable3dControlsStatic() { return TRUE; }  // the system draws 3-D controls itself
    void OnHelp() {}

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    const char* m_pszAppName = nullptr;

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetResourceHandle();
// The body of the program entry: runs the application object.
int AfxWinMain(HINSTANCE hInstance);

// ---------------------------------------------------------------------------------------
// CWnd: a window handle and the operations the dialogs use on it.  GetDlgItem and
// FromHandle give the object bound to a control (DDX_Control) or a temporary wrapper that
// lives until its dialog is destroyed.
class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    static CWnd* FromHandle(HWND hWnd);
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    BOOL Attach(HWND hWnd);
    HWND Detach();

    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    void SetDlgItemText(int nID, const char* lpszString) { ::SetDlgItemTextA(m_hWnd, nID, lpszString); }
    int GetDlgItemText(int nID, char* lpStr, int nMaxCount) const {
        return static_cast<int>(::GetDlgItemTextA(m_hWnd, nID, lpStr, nMaxCount));
    }
    int GetDlgItemText(int nID, CString& rString) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
    }

    void SetWindowText(const char* lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
    int GetWindowText(char* lpszStringBuf, int nMaxCount) const {
        return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
    }
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }

    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageA(m_hWnd, message, wParam, lParam);
    }

    HICON SetIcon(HICON hIcon, BOOL bBigIcon) {
        return reinterpret_cast<HICON>(
            SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
    }
    CMenu* GetSystemMenu(BOOL bRevert) const;

    // Exchanges the members with the controls (bSaveAndValidate: controls into members).
    // FALSE when a control's value was refused.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

protected:
    virtual void DoDataExchange(CDataExchange* pDX) {}

    // Default handlers: the message gets the system's own treatment.
    void OnSysCommand(UINT nID, LPARAM lParam) { Default(); }
    void OnPaint() { Default(); }
    HCURSOR OnQueryDragIcon() {
        Default();
        return nullptr;
    }
    // Marks the message being handled as left to the system's default processing.
    void Default() { m_bDefault = true; }

    // Handles one message through the message maps; false when it is left to the system.
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

private:
    bool m_bDefault = false;
    friend class CDialog;
};

// ---------------------------------------------------------------------------------------
// CDialog: a modal dialog on a template of the program's resources.
class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
        : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

    // Runs the dialog modally: the result given to EndDialog, or -1 when it could not be
    // created.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }
    UINT GetTemplateID() const { return m_nIDTemplate; }

    // Fills the template's initial combo-box lists, then exchanges the members into the
    // controls.  TRUE: the system sets the initial focus.
    virtual BOOL OnInitDialog();
    virtual void OnOK();      // exchange the controls into the members, end with IDOK
    virtual void OnCancel();  // end with IDCANCEL

protected:
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    void LoadInitialLists();

    DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------------------
// Standard controls: thin wrappers that add no data to CWnd, so a CWnd* of a control
// can be used as the control's class.
class CListBox : public CWnd {
public:
    int AddString(const char* lpszItem) { return (int)SendMessage(LB_ADDSTRING, 0, (LPARAM)lpszItem); }
    int InsertString(int nIndex, const char* lpszItem) {
        return (int)SendMessage(LB_INSERTSTRING, (WPARAM)nIndex, (LPARAM)lpszItem);
    }
    int DeleteString(UINT nIndex) { return (int)SendMessage(LB_DELETESTRING, nIndex); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return (int)SendMessage(LB_GETCOUNT); }
    int GetTextLen(int nIndex) const { return (int)SendMessage(LB_GETTEXTLEN, (WPARAM)nIndex); }
    int GetText(int nIndex, char* lpszBuffer) const {
        return (int)SendMessage(LB_GETTEXT, (WPARAM)nIndex, (LPARAM)lpszBuffer);
    }
    void GetText(int nIndex, CString& rString) const;
    int GetCurSel() const { return (int)SendMessage(LB_GETCURSEL); }
    int SetCurSel(int nSelect) { return (int)SendMessage(LB_SETCURSEL, (WPARAM)nSelect); }
    DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)SendMessage(LB_GETITEMDATA, (WPARAM)nIndex); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) {
        return (int)SendMessage(LB_SETITEMDATA, (WPARAM)nIndex, (LPARAM)dwItemData);
    }
    int InitStorage(int nItems, UINT nBytes) { return (int)SendMessage(LB_INITSTORAGE, (WPARAM)nItems, nBytes); }
};

class CComboBox : public CWnd {
public:
    int AddString(const char* lpszString) { return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)lpszString); }
    int InsertString(int nIndex, const char* lpszString) {
        return (int)SendMessage(CB_INSERTSTRING, (WPARAM)nIndex, (LPARAM)lpszString);
    }
    int DeleteString(UINT nIndex) { return (int)SendMessage(CB_DELETESTRING, nIndex); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return (int)SendMessage(CB_GETCOUNT); }
    int GetCurSel() const { return (int)SendMessage(CB_GETCURSEL); }
    int SetCurSel(int nSelect) { return (int)SendMessage(CB_SETCURSEL, (WPARAM)nSelect); }
    DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)SendMessage(CB_GETITEMDATA, (WPARAM)nIndex); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) {
        return (int)SendMessage(CB_SETITEMDATA, (WPARAM)nIndex, (LPARAM)dwItemData);
    }
    int GetLBTextLen(int nIndex) const { return (int)SendMessage(CB_GETLBTEXTLEN, (WPARAM)nIndex); }
    int GetLBText(int nIndex, char* lpszText) const {
        return (int)SendMessage(CB_GETLBTEXT, (WPARAM)nIndex, (LPARAM)lpszText);
    }
    void GetLBText(int nIndex, CString& rString) const;
    int InitStorage(int nItems, UINT nBytes) { return (int)SendMessage(CB_INITSTORAGE, (WPARAM)nItems, nBytes); }
};

class CEdit : public CWnd {
public:
    void SetSel(int nStartChar, int nEndChar) { SendMessage(EM_SETSEL, (WPARAM)nStartChar, (LPARAM)nEndChar); }
    void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, (WPARAM)nChars); }
    void ReplaceSel(const char* lpszNewText) { SendMessage(EM_REPLACESEL, TRUE, (LPARAM)lpszNewText); }
};

// ---------------------------------------------------------------------------------------
// CMenu: a menu handle (the system menu of a dialog).
class CMenu {
public:
    HMENU m_hMenu = nullptr;
    static CMenu* FromHandle(HMENU hMenu);
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr) {
        return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
    }
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
};

// ---------------------------------------------------------------------------------------
// Device contexts.
class CDC {
public:
    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
};

// The paint context of a window's WM_PAINT: BeginPaint when made, EndPaint when destroyed.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
    PAINTSTRUCT m_ps;

private:
    HWND m_hWnd;
};

// ---------------------------------------------------------------------------------------
// CFileDialog: the system's open (or save) file dialog.  The filter is given as
// "description|pattern|...|" and ended by a second '|'.
class CFileDialog {
public:
    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog() = default;
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    virtual INT_PTR DoModal();  // IDOK when a file was chosen, IDCANCEL otherwise
    CString GetPathName() const { return CString(m_szFile); }

    OPENFILENAMEA m_ofn;
    BOOL m_bOpenFileDialog;

private:
    std::string m_filter;  // with NUL separators
    std::string m_defExt;
    char m_szFile[MAX_PATH];
};

// ---------------------------------------------------------------------------------------
// Dialog data exchange between a dialog's members and its controls.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    BOOL m_bSaveAndValidate;  // TRUE: controls into members; FALSE: members into controls
    CWnd* m_pDlgWnd;          // the dialog

    HWND PrepareCtrl(int nIDC);      // the control nIDC, remembered for Fail
    HWND PrepareEditCtrl(int nIDC);  // the same for an edit control
    [[noreturn]] void Fail();        // refuse the exchange: focus on the control, UpdateData gives FALSE

private:
    HWND m_hWndLastControl = nullptr;
    bool m_bEditLastControl = false;
};

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
