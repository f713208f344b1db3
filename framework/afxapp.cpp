// The application object, the program's run, message boxes and the debug helpers.
#include "afxwin.h"
#include "afxtest.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp::CWinApp(const char* pszAppName) : m_pszAppName(pszAppName) {
    g_pApp = this;
    m_hInstance = ::GetModuleHandleA(nullptr);
}

CWinApp::~CWinApp() {
    if (g_pApp == this) g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

int CWinApp::Run() {
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return ExitInstance();
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp* AfxGetApp() { return g_pApp; }

HINSTANCE AfxGetResourceHandle() { return ::GetModuleHandleA(nullptr); }

int AfxWinMain(HINSTANCE hInstance) {
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    app->m_hInstance = hInstance;
    if (!app->InitInstance()) return app->ExitInstance();
    return app->Run();
}

int AfxMessageBox(const char* lpszText, unsigned int nType, unsigned int) {
    if (afxtest::MessageBoxHook hook = afxtest::GetMessageBoxHook()) return hook(lpszText ? lpszText : "", nType);
    // The caption is the program's name: the application's own or the module's base name.
    char title[MAX_PATH] = "";
    CWinApp* app = AfxGetApp();
    if (app && app->m_pszAppName) {
        lstrcpynA(title, app->m_pszAppName, sizeof title);
    } else {
        char path[MAX_PATH] = "";
        ::GetModuleFileNameA(nullptr, path, sizeof path);
        const char* base = path;
        for (const char* p = path; *p; ++p)
            if (*p == '\\' || *p == '/') base = p + 1;
        lstrcpynA(title, base, sizeof title);
        if (char* dot = strrchr(title, '.')) *dot = '\0';
    }
    HWND owner = ::GetActiveWindow();
    if (!owner && app && app->m_pMainWnd) owner = app->m_pMainWnd->m_hWnd;
    // A box without an icon of its own gets the usual one: a question mark when it asks,
    // an exclamation mark when it tells.
    if ((nType & MB_ICONMASK) == 0) {
        UINT buttons = nType & MB_TYPEMASK;
        nType |= (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? MB_ICONQUESTION : MB_ICONEXCLAMATION;
    }
    return ::MessageBoxA(owner, lpszText, title, nType);
}

// Debug builds only use these; they write to the debugger and stop nothing.
void AfxAssertFailed(const char* file, int line) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%s(%d): assertion failed\n", file, line);
    ::OutputDebugStringA(buf);
}

void AfxTrace(const char* format, ...) {
    char buf[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    ::OutputDebugStringA(buf);
}
