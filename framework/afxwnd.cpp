// Windows and their message maps, the handle maps, menus and paint contexts.
#include "afxwin.h"

#include <map>
#include <memory>
#include <vector>

// ---------------------------------------------------------------------------------------
// Message maps

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, {}}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace {
bool EntryTakes(const AFX_MSGMAP_ENTRY& e, UINT message, WPARAM wParam) {
    if (e.nMessage != message) return false;
    if (message != WM_COMMAND) return true;
    UINT id = LOWORD(wParam);
    return e.nCode == HIWORD(wParam) && id >= e.nID && id <= e.nLastID;
}
}  // namespace

bool CCmdTarget::DispatchMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
            if (!EntryTakes(*e, message, wParam)) continue;
            *pResult = 0;
            switch (e->nSig) {
                case AfxSig_vv:
                    (this->*e->pfn.vv)();
                    break;
                case AfxSig_vu:
                    (this->*e->pfn.vu)(LOWORD(wParam));
                    break;
                case AfxSig_vul:
                    (this->*e->pfn.vul)(static_cast<UINT>(wParam), lParam);
                    break;
                case AfxSig_hv:
                    *pResult = reinterpret_cast<LRESULT>((this->*e->pfn.hv)());
                    break;
            }
            return true;
        }
        if (!map->pfnGetBaseMap) break;
    }
    return false;
}

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    bool saved = m_bDefault;
    m_bDefault = false;
    bool handled = DispatchMessageMap(message, wParam, lParam, pResult) && !m_bDefault;
    m_bDefault = saved;
    return handled;
}

// ---------------------------------------------------------------------------------------
// Handle maps: objects bound to a window (dialogs, controls bound by DDX_Control) and
// temporary wrappers for the others, dropped when their dialog is destroyed.

namespace {
std::map<HWND, CWnd*>& Permanent() {
    static std::map<HWND, CWnd*> map;
    return map;
}
std::map<HWND, std::unique_ptr<CWnd>>& Temporary() {
    static std::map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}
}  // namespace

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!hWnd) return nullptr;
    auto p = Permanent().find(hWnd);
    if (p != Permanent().end()) return p->second;
    auto& temp = Temporary();
    auto t = temp.find(hWnd);
    if (t != temp.end()) return t->second.get();
    std::unique_ptr<CWnd> wnd(new CWnd);
    wnd->m_hWnd = hWnd;
    CWnd* result = wnd.get();
    temp.emplace(hWnd, std::move(wnd));
    return result;
}

BOOL CWnd::Attach(HWND hWnd) {
    ASSERT(m_hWnd == nullptr && hWnd != nullptr);
    if (!hWnd) return FALSE;
    Temporary().erase(hWnd);
    Permanent()[hWnd] = this;
    m_hWnd = hWnd;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (h) {
        auto p = Permanent().find(h);
        if (p != Permanent().end() && p->second == this) Permanent().erase(p);
    }
    m_hWnd = nullptr;
    return h;
}

CWnd::~CWnd() { Detach(); }

// Called when a dialog is being destroyed: unbinds the objects of its child controls.
void AfxForgetChildren(HWND hDlg) {
    std::vector<HWND> children;
    ::EnumChildWindows(
        hDlg,
        [](HWND h, LPARAM l) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    for (HWND h : children) {
        Temporary().erase(h);
        auto p = Permanent().find(h);
        if (p != Permanent().end()) p->second->Detach();
    }
    Temporary().erase(hDlg);
}

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    HWND h = ::GetDlgItem(m_hWnd, nID);
    if (!h) {
        rString.Empty();
        return 0;
    }
    FromHandle(h)->GetWindowText(rString);
    return rString.GetLength();
}

namespace {
// Reads a text of length n (none when n < 0) into rString through read(buffer, size),
// which returns the number of characters it wrote.
template <class Read>
int ReadText(CString& rString, int n, Read read) {
    if (n < 0) {
        rString.Empty();
        return 0;
    }
    char* buf = rString.GetBuffer(n + 1);
    int got = read(buf, n + 1);
    rString.ReleaseBuffer(got < 0 ? 0 : got);
    return got;
}
}  // namespace

void CWnd::GetWindowText(CString& rString) const {
    ReadText(rString, ::GetWindowTextLengthA(m_hWnd),
             [this](char* buf, int size) { return ::GetWindowTextA(m_hWnd, buf, size); });
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }

// ---------------------------------------------------------------------------------------
// Controls

void CListBox::GetText(int nIndex, CString& rString) const {
    ReadText(rString, GetTextLen(nIndex), [this, nIndex](char* buf, int) { return GetText(nIndex, buf); });
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
    ReadText(rString, GetLBTextLen(nIndex), [this, nIndex](char* buf, int) { return GetLBText(nIndex, buf); });
}

// ---------------------------------------------------------------------------------------
// Menus and paint contexts

CMenu* CMenu::FromHandle(HMENU hMenu) {
    if (!hMenu) return nullptr;
    static std::map<HMENU, std::unique_ptr<CMenu>> menus;
    std::unique_ptr<CMenu>& m = menus[hMenu];
    if (!m) {
        m.reset(new CMenu);
        m->m_hMenu = hMenu;
    }
    return m.get();
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    int n = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    return ReadText(rString, n > 0 ? n : -1, [this, nIDItem, nFlags](char* buf, int size) {
        return ::GetMenuStringA(m_hMenu, nIDItem, buf, size, nFlags);
    });
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd) { m_hDC = ::BeginPaint(m_hWnd, &m_ps); }

CPaintDC::~CPaintDC() { ::EndPaint(m_hWnd, &m_ps); }
