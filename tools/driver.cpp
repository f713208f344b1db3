// The driver's window and process work; see driver.h.
#include "driver.h"

#include <commdlg.h>
#include <dlgs.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

namespace e2e {
namespace {

const UINT kSendMs = 5000;  // deadline of one cross-process message

// Class names longer than 63 characters are cut off; the names compared here ("#32770", "Button",
// "Static") are short.
std::wstring ClassOf(HWND wnd) {
    wchar_t name[64] = L"";
    GetClassNameW(wnd, name, 64);
    return name;
}

// EnumChildWindows walks every descendant, not only the direct children, so controls nested inside
// a child window are collected too; the vector travels through the LPARAM.
std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> out;
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM p) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&out));
    return out;
}

// -1 stands for both a timeout and a failed send. SMTO_ABORTIFHUNG makes a hung target fail at
// once instead of after kSendMs, so a frozen program never blocks the driver.
LRESULT Send(HWND wnd, UINT msg, WPARAM w, LPARAM l) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(wnd, msg, w, l, SMTO_ABORTIFHUNG, kSendMs, &result)) return -1;
    return static_cast<LRESULT>(result);
}

// The length is asked first, and one more character is allowed for the terminator. The text is
// then cut to what WM_GETTEXT reports it copied, so a text that shrank in between leaves no
// trailing zeros, and a failed send gives an empty string.
std::wstring TextOf(HWND wnd) {
    LRESULT len = Send(wnd, WM_GETTEXTLENGTH, 0, 0);
    if (len <= 0) return L"";
    std::wstring text(static_cast<size_t>(len) + 1, L'\0');
    LRESULT got = Send(wnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

// The common file dialog has its file name box either as the edit edt1 or as the combo box cmb13,
// depending on its style, so either one marks an open-file dialog.
bool IsOpenDialog(HWND dlg) { return GetDlgItem(dlg, cmb13) || GetDlgItem(dlg, edt1); }

// Types a name into the open-file dialog's name box and presses Open.
bool TypeIntoOpenDialog(HWND dlg, const std::wstring& text) {
    HWND name = GetDlgItem(dlg, edt1);
    if (!name) name = GetDlgItem(dlg, cmb13);
    if (!name) return false;
    // WM_SETTEXT returns TRUE on success, so 0, or the -1 of a timeout, means the name was not
    // set. The Open press is posted rather than sent, so the driver does not wait while the dialog
    // handles it.
    if (Send(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) <= 0) return false;
    return PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDOK))) != 0;
}

// The file system's identity of a folder (volume and file index), so that two spellings
// of one folder compare equal.
bool FolderId(const std::wstring& folder, BY_HANDLE_FILE_INFORMATION* id) {
    // Access 0 with backup semantics opens a folder only to read its information; the share flags
    // leave other users of the folder undisturbed.
    HANDLE h = CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool ok = GetFileInformationByHandle(h, id) != 0;
    CloseHandle(h);
    return ok;
}

// True when the open-file dialog (in another process) shows the folder.  The dialog
// writes its folder's path into a buffer in its own process, which the driver lends it;
// a dialog opened through the 8-bit interface writes 8-bit text, one opened through the
// wide one UTF-16 (a path's second byte tells them apart: ':' or 0).
bool ShowsFolder(HWND dlg, const std::wstring& folder) {
    DWORD pid = 0;
    GetWindowThreadProcessId(dlg, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return false;
    // Room for MAX_PATH wide characters and a terminator, zero-filled so that any tail the dialog
    // did not write still ends the string.
    char raw[2 * (MAX_PATH + 1)] = {};
    // CDM_GETFOLDERPATH writes through the pointer in the dialog's own address space, so the
    // buffer must be allocated in that process.
    void* remote = VirtualAllocEx(process, nullptr, sizeof raw, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    bool got = false;
    if (remote) {
        // The reply counts characters including the terminator, so 1 or less means an empty or
        // failed path; the wparam of MAX_PATH caps what the dialog writes.
        const LRESULT n = Send(dlg, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(remote));
        // Reading two bytes less than the buffer holds keeps its last two bytes zero.
        got = n > 1 && n <= MAX_PATH && ReadProcessMemory(process, remote, raw, sizeof raw - 2, nullptr);
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    if (!got) return false;
    std::wstring shown;
    // For a drive path such as "C:\d", the second byte is ':' in 8-bit text, but 0 in UTF-16,
    // where it is the high byte of 'C'.
    if (raw[1] == 0) {
        const wchar_t* wide = reinterpret_cast<const wchar_t*>(raw);
        shown.assign(wide, wcsnlen(wide, MAX_PATH));
    } else {
        shown = Widen(std::string(raw, strnlen(raw, MAX_PATH)));
    }
    // Comparing the volume serial number and the file index makes spellings that differ in case,
    // slashes or drive mapping compare equal.
    BY_HANDLE_FILE_INFORMATION a, b;
    return FolderId(shown, &a) && FolderId(folder, &b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

bool IsMessageBox(HWND dlg) {
    // A disabled dialog is waiting on a modal child, so it is not the box that takes input.
    if (!IsWindowEnabled(dlg) || IsOpenDialog(dlg)) return false;
    int buttons = 0;
    bool text = false;
    for (HWND c : Children(dlg)) {
        if (!IsWindowVisible(c)) continue;
        std::wstring cls = ClassOf(c);
        if (_wcsicmp(cls.c_str(), L"Button") == 0) {
            int id = GetDlgCtrlID(c);
            // One visible button with an id outside IDOK..IDNO (1..7) rules the dialog out.
            if (id < IDOK || id > IDNO) return false;
            ++buttons;
        } else if (_wcsicmp(cls.c_str(), L"Static") == 0) {
            if (!TextOf(c).empty()) text = true;
        } else {
            return false;  // an edit, list or combo box: a dialog of the program
        }
    }
    // Needs some non-empty static text and one to four buttons.
    return text && buttons >= 1 && buttons <= 4;
}

// One pass over a list box: its count, each line, and the count again.  False when the
// list changed under the pass (another count, or a line that went away).
bool ReadListBoxOnce(HWND list, std::vector<std::string>* lines) {
    lines->clear();
    const LRESULT count = Send(list, LB_GETCOUNT, 0, 0);
    if (count < 0) return false;
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT len = Send(list, LB_GETTEXTLEN, i, 0);
        if (len < 0) return false;
        // Room to spare: the line may have been replaced by a longer one since its length
        // was asked (the program's lines have at most 255 characters).
        std::wstring text(static_cast<size_t>(std::max<LRESULT>(len, 1024)) + 1, L'\0');
        const LRESULT got = Send(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
        // A length other than the one just asked means the line was replaced between the two
        // messages; LB_ERR or a timeout also fails here.
        if (got != len) return false;
        text.resize(static_cast<size_t>(got));
        lines->push_back(Narrow(text));
    }
    // A count that changed during the pass means lines were added or removed, so the pass is not
    // one state of the list.
    return Send(list, LB_GETCOUNT, 0, 0) == count;
}

// Reads until two whole passes in a row agree; false (with the last pass) when none do
// before the deadline.
bool ReadListBoxSteady(HWND list, std::vector<std::string>* lines, DWORD ms) {
    // Passes run back to back, since each already costs a round of cross-process messages. Both
    // passes must be whole: for passes A (whole), B (partial), B (whole), B (whole), the function
    // returns at the fourth.
    const DWORD start = GetTickCount();
    std::vector<std::string> previous;
    bool previousWhole = false;
    for (;;) {
        const bool whole = ReadListBoxOnce(list, lines);
        if (whole && previousWhole && *lines == previous) return true;
        // Unsigned subtraction keeps the elapsed time right even when GetTickCount wraps.
        if (GetTickCount() - start >= ms) return false;
        previousWhole = whole;
        previous = *lines;
    }
}

// Each poll checks the windows before the clock, so a window already present is found even with ms
// 0; polls come every 50 ms.
template <class Pred>
HWND WaitFor(DWORD pid, DWORD ms, Pred pred) {
    const DWORD start = GetTickCount();
    for (;;) {
        for (HWND d : Dialogs(pid))
            if (pred(d)) return d;
        if (GetTickCount() - start >= ms) return nullptr;
        Sleep(50);
    }
}

}  // namespace

std::wstring WindowsPath(const std::string& path) {
    std::string p = path;
    // The Unix root is reached through drive Z:; a path that already starts with a drive letter
    // only has its slashes turned.
    if (!p.empty() && p[0] == '/') p = "Z:" + p;
    std::replace(p.begin(), p.end(), '/', '\\');
    return Widen(p);
}

// The first call only sizes the result and the second converts; characters with no equivalent in
// the code page become the default character.
std::string Narrow(const std::wstring& text) {
    if (text.empty()) return "";
    int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring Widen(const std::string& text) {
    if (text.empty()) return L"";
    int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &out[0], n);
    return out;
}

std::string NewTempFolder(const char* prefix) {
    // The static counter keeps two calls within one tick apart. CreateDirectoryA fails on a folder
    // that already exists, so a taken name just moves on to the next try, up to 100.
    static int counter = 0;
    char temp[MAX_PATH];
    if (!GetTempPathA(MAX_PATH, temp)) return "";
    for (int tries = 0; tries < 100; ++tries) {
        const std::string dir = std::string(temp) + prefix + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                                std::to_string(GetTickCount64()) + "-" + std::to_string(++counter);
        if (CreateDirectoryA(dir.c_str(), nullptr)) return dir;
    }
    return "";
}

// ---- Program ---------------------------------------------------------------------------

Program::~Program() {
    // Only a run this object created is killed; an attached run keeps running, but its handle is
    // still closed.
    if (started_ && Running()) Kill();
    if (process_) CloseHandle(process_);
}

bool Program::Start(const std::wstring& exe, const std::wstring& workDir) {
    // The command line is the quoted exe path alone. CreateProcessW may write into it, so it is
    // passed as a writable buffer.
    std::wstring cmd = L"\"" + exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr,
                        workDir.empty() ? nullptr : workDir.c_str(), &si, &pi))
        return false;
    // The thread handle is not needed, so it is closed at once.
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    pid_ = pi.dwProcessId;
    started_ = true;
    return true;
}

bool Program::Attach(DWORD pid) {
    // SYNCHRONIZE serves the waits, PROCESS_TERMINATE serves Kill, and PROCESS_QUERY_INFORMATION
    // serves the exit code. started_ stays false, so the destructor leaves this run alone.
    process_ = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, pid);
    pid_ = process_ ? pid : 0;
    return process_ != nullptr;
}

DWORD Program::FindByName(const wchar_t* exeName) {
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32W pe{};
    pe.dwSize = sizeof pe;
    DWORD pid = 0;
    // The first process in snapshot order whose image name matches, ignoring case, wins when
    // several runs exist.
    for (BOOL ok = Process32FirstW(snap, &pe); ok; ok = Process32NextW(snap, &pe)) {
        if (_wcsicmp(pe.szExeFile, exeName) == 0) {
            pid = pe.th32ProcessID;
            break;
        }
    }
    CloseHandle(snap);
    return pid;
}

// A zero-length wait that times out means the handle is not yet signalled, so the process is still
// running.
bool Program::Running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

bool Program::WaitExit(DWORD* exitCode, DWORD ms) {
    if (!process_ || WaitForSingleObject(process_, ms) != WAIT_OBJECT_0) return false;
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    // exitCode may be null when only the end of the run matters.
    if (exitCode) *exitCode = code;
    return true;
}

void Program::Kill() {
    if (!process_) return;
    // Exit code 255 marks a killed run; the wait of up to 10 s lets the process finish ending
    // before anyone looks at it again.
    TerminateProcess(process_, 255);
    WaitForSingleObject(process_, 10000);
}

// ---- windows ---------------------------------------------------------------------------

std::vector<HWND> Dialogs(DWORD pid) {
    struct Ctx {
        DWORD pid;
        std::vector<HWND> found;
    } ctx{pid, {}};
    EnumWindows(
        [](HWND wnd, LPARAM p) -> BOOL {
            Ctx* c = reinterpret_cast<Ctx*>(p);
            DWORD owner = 0;
            GetWindowThreadProcessId(wnd, &owner);
            // #32770 is the system dialog class, used by message boxes and the common file dialogs
            // as well as by the program's own dialogs.
            if (owner == c->pid && IsWindowVisible(wnd) && ClassOf(wnd) == L"#32770") c->found.push_back(wnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&ctx));
    return ctx.found;
}

std::wstring Caption(HWND wnd) { return TextOf(wnd); }

HWND WaitOpenDialog(DWORD pid, DWORD ms) { return WaitFor(pid, ms, IsOpenDialog); }

bool AnswerOpenDialog(HWND dlg, const std::wstring& path, DWORD ms) {
    const size_t slash = path.find_last_of(L"\\/");
    // A path with no separator, or one that ends in a separator, has no file name to pick;
    // "C:\d\f.bin" splits into "C:\d\" and "f.bin".
    if (slash == std::wstring::npos || slash + 1 >= path.size()) return false;
    const std::wstring folder = path.substr(0, slash + 1), name = path.substr(slash + 1);
    // Browse into the folder first: the dialog opens wherever it was last, and the
    // program's current directory is the folder the dialog shows when it closes.
    return TypeIntoOpenDialog(dlg, folder) && WaitOpenDialogShows(dlg, folder, ms) && TypeIntoOpenDialog(dlg, name);
}

bool WaitOpenDialogShows(HWND dlg, const std::wstring& folder, DWORD ms) {
    const DWORD start = GetTickCount();
    while (!ShowsFolder(dlg, folder)) {
        // The wait stops early when the dialog has closed, since a gone window will never show the
        // folder.
        if (!IsWindow(dlg) || GetTickCount() - start >= ms) return false;
        Sleep(20);
    }
    return true;
}

void CancelOpenDialog(HWND dlg) {
    PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDCANCEL)));
}

HWND WaitDialog(DWORD pid, const std::wstring& caption, int controlId, DWORD ms) {
    return WaitFor(pid, ms, [&](HWND d) {
        // Open-file dialogs are skipped even when their caption matches, and the caption must
        // match exactly, case included.
        return !IsOpenDialog(d) && (controlId == 0 || GetDlgItem(d, controlId)) && Caption(d) == caption;
    });
}

HWND FindMessageBox(DWORD pid) {
    for (HWND d : Dialogs(pid))
        if (IsMessageBox(d)) return d;
    return nullptr;
}

HWND WaitMessageBox(DWORD pid, DWORD ms) { return WaitFor(pid, ms, IsMessageBox); }

std::string MessageBoxText(HWND box) {
    std::wstring best;
    for (HWND c : Children(box)) {
        // The longest static text is taken, so a Static control with little or no text, such as an
        // icon, does not replace the message.
        if (_wcsicmp(ClassOf(c).c_str(), L"Static") != 0) continue;
        std::wstring t = TextOf(c);
        if (t.size() > best.size()) best = t;
    }
    return Narrow(best);
}

void AnswerMessageBox(HWND box, int id) {
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
}

std::string AnswerNextMessageBox(DWORD pid, int id, DWORD ms) {
    HWND box = WaitMessageBox(pid, ms);
    if (!box) return "(no message box)";
    // The text is read before answering, while the box still exists.
    const std::string text = MessageBoxText(box);
    AnswerMessageBox(box, id);
    const DWORD start = GetTickCount();
    // Waiting until the box is gone keeps the next wait from finding this same box again.
    while (IsWindow(box) && GetTickCount() - start < ms)
        Sleep(20);
    return text;
}

std::vector<std::string> ReadListBox(HWND list, DWORD ms) {
    std::vector<std::string> lines;
    ReadListBoxSteady(list, &lines, ms);
    return lines;
}

std::vector<std::string> WaitListBox(HWND list, const std::function<bool(const std::vector<std::string>&)>& done,
                                     DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        std::vector<std::string> lines;
        const DWORD spent = GetTickCount() - start;
        // Each consistent read gets only the time left, so the whole wait keeps one deadline; at
        // the deadline, the last read is returned even if it was inconsistent.
        const bool steady = ReadListBoxSteady(list, &lines, spent < ms ? ms - spent : 0);
        if ((steady && done(lines)) || GetTickCount() - start >= ms) return lines;
        Sleep(50);
    }
}

void Click(HWND dlg, int id) {
    // Posting queues the click and returns at once, whereas sending would block while a modal box
    // opened by the handler runs.
    PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, id)));
}

std::string ControlText(HWND dlg, int id) {
    HWND c = GetDlgItem(dlg, id);
    return c ? Narrow(TextOf(c)) : "";
}

bool SetControlText(HWND dlg, int id, const std::string& text) {
    HWND c = GetDlgItem(dlg, id);
    if (!c) return false;
    const std::wstring wide = Widen(text);
    // The system marshals WM_SETTEXT text across processes, so a pointer to this process's string
    // is usable by the target.
    return Send(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str())) > 0;
}

bool SelectComboEntry(HWND dlg, int id, int index) {
    HWND c = GetDlgItem(dlg, id);
    if (!c) return false;
    // CB_SETCURSEL returns the index it selected, or CB_ERR (-1) for an index out of range, so
    // equality with index is the success test.
    return Send(c, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == index;
}

bool WaitControlText(HWND dlg, int id, const std::string& text, DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        // The text is read before the clock is checked, so text that is already shown passes even
        // with ms 0; a missing control reads as empty.
        if (ControlText(dlg, id) == text) return true;
        if (GetTickCount() - start > ms) return false;
        Sleep(20);
    }
}

bool WaitGone(HWND wnd, DWORD ms) {
    const DWORD start = GetTickCount();
    // Returns true at once for a handle that is already invalid.
    while (IsWindow(wnd)) {
        if (GetTickCount() - start > ms) return false;
        Sleep(20);
    }
    return true;
}

}  // namespace e2e
