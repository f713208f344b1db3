// Drives a running Tovrel.exe from another process the way a user would: answers the
// open-file dialog, finds dialogs and message boxes, reads the main dialog's list,
// presses buttons, and waits for the program to end.  Every wait polls until its
// deadline, so a program that never shows the expected window fails the wait instead
// of hanging the caller.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace e2e {

const DWORD kWaitMs = 60000;  // default deadline of each wait

// A Windows path for a path given in either form ("/tmp/x" becomes "Z:\tmp\x").
std::wstring WindowsPath(const std::string& path);
std::string Narrow(const std::wstring& text);  // UTF-16 to the program's 8-bit code page
std::wstring Widen(const std::string& text);

// Makes a new, empty folder "<system temp>\<prefix>-<pid>-<time>-<n>" and gives its path;
// empty when it cannot.  Wine reuses process ids from run to run, so the time keeps this
// run's folder apart from one that an earlier run left behind.
std::string NewTempFolder(const char* prefix);

// One run of the program.  The destructor ends a run that it started and that is still
// going; a run it only attached to is left alone.
class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Start(const std::wstring& exe, const std::wstring& workDir);  // CreateProcess
    bool Attach(DWORD pid);                                            // a run started elsewhere
    static DWORD FindByName(const wchar_t* exeName);                   // 0 when none runs

    DWORD Pid() const { return pid_; }
    bool Running() const;
    // Waits for the end of the run; true with its exit code, false on timeout.
    bool WaitExit(DWORD* exitCode, DWORD ms = kWaitMs);
    void Kill();

private:
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
    bool started_ = false;
};

// Top-level dialog windows (#32770) of a process, visible ones only.
std::vector<HWND> Dialogs(DWORD pid);
std::wstring Caption(HWND wnd);

// The open-file dialog of the process, or nullptr when it does not appear in time.
HWND WaitOpenDialog(DWORD pid, DWORD ms = kWaitMs);
// Answers it as a user does: browses into the file's folder, waits until the dialog shows
// it, then picks the file by its name.  The program's current directory is then the file's
// folder, whichever folder the dialog opened in.  False when the dialog cannot be filled in
// or does not show the folder in time.
bool AnswerOpenDialog(HWND dlg, const std::wstring& path, DWORD ms = kWaitMs);
// Waits until the open-file dialog shows the folder (any spelling of it); false when it
// does not in time.
bool WaitOpenDialogShows(HWND dlg, const std::wstring& folder, DWORD ms = kWaitMs);
void CancelOpenDialog(HWND dlg);

// A dialog of the process with this caption (and, when controlId is not 0, with that
// control), or nullptr.
HWND WaitDialog(DWORD pid, const std::wstring& caption, int controlId = 0, DWORD ms = kWaitMs);

// A message box of the process (a small dialog with text and only OK/Cancel/Yes/No-type
// buttons that takes input), or nullptr.
HWND WaitMessageBox(DWORD pid, DWORD ms = kWaitMs);
HWND FindMessageBox(DWORD pid);
std::string MessageBoxText(HWND box);
void AnswerMessageBox(HWND box, int id);  // IDOK, IDYES, IDNO, ...
// Waits for the next message box, answers it and waits until it is gone: its text, or
// "(no message box)" when none came in time.
std::string AnswerNextMessageBox(DWORD pid, int id, DWORD ms = kWaitMs);

// The lines of a list box in another process, as one state of the list: the program may
// reset and refill it between two messages, so a read counts only when the count stays
// the same during it and the next read agrees with it.  The last read when the list does
// not hold still before the deadline.
std::vector<std::string> ReadListBox(HWND list, DWORD ms = kWaitMs);
// Reads the list box until done(lines) holds for a consistent read (as ReadListBox) or the
// deadline passes; the lines last read.
std::vector<std::string> WaitListBox(HWND list, const std::function<bool(const std::vector<std::string>&)>& done,
                                     DWORD ms = kWaitMs);
// Presses a button of a dialog without waiting for its handler, which may open a modal box;
// also a hidden one, whose click message still reaches the dialog.
void Click(HWND dlg, int id);
std::string ControlText(HWND dlg, int id);
// Sets the text of a dialog's control (an edit, as if typed); false when it has none.
bool SetControlText(HWND dlg, int id, const std::string& text);
// Selects entry index of a dialog's combo box (as if picked); false when it has no such entry.
bool SelectComboEntry(HWND dlg, int id, int index);
// Waits until a control shows the text; false when it does not in time.
bool WaitControlText(HWND dlg, int id, const std::string& text, DWORD ms = kWaitMs);
// Waits until the window is gone (a dialog that ended); false when it is still there.
bool WaitGone(HWND wnd, DWORD ms = kWaitMs);

}  // namespace e2e
