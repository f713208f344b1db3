// tovrel_drive: works a running Tovrel.exe from the command line (one step per call).
//
//   tovrel_drive [--pid N] [--timeout SECONDS] [--dialog CAPTION] COMMAND [ARG]
//     open PATH      answer the open-file dialog with PATH: browse into its folder, then
//                    pick the file (Tovrel's current directory is then that folder)
//     cancel-open    cancel the open-file dialog
//     wait-main      wait for the main dialog and print the lines of its list
//     click ID       press button ID of the main dialog (1 = Save and Exit, 2 = Cancel,
//                    1004 = Edit NPCs), or of the dialog named by --dialog
//     answer ID      wait for a message box, print its text and press ID (1 OK, 6 Yes, 7 No)
//     wait-exit      wait for the program to end and print its exit code ("not running"
//                    when it has ended already)
//
// Without --pid the program is the running Tovrel.exe (waited for until the timeout).
// Exit status: 0 done, 1 the expected window or end did not come in time, 2 usage.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "driver.h"
#include "resource.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: tovrel_drive [--pid N] [--timeout SECONDS] [--dialog CAPTION] "
                 "open PATH | cancel-open | wait-main | click ID | answer ID | wait-exit\n");
    return 2;
}

int Fail(const char* what) {
    std::fprintf(stderr, "tovrel_drive: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    DWORD pid = 0;
    DWORD ms = e2e::kWaitMs;
    const char* caption = nullptr;  // the dialog that "click" presses in; the main dialog when null
    int i = 1;
    for (; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) {
        if (std::strcmp(argv[i], "--pid") == 0)
            pid = std::strtoul(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--timeout") == 0)
            ms = std::strtoul(argv[i + 1], nullptr, 10) * 1000;
        else if (std::strcmp(argv[i], "--dialog") == 0)
            caption = argv[i + 1];
        else
            return Usage();
    }
    if (i >= argc) return Usage();
    const std::string cmd = argv[i];
    const char* arg = i + 1 < argc ? argv[i + 1] : nullptr;
    const bool needsArg = cmd == "open" || cmd == "click" || cmd == "answer";
    if (needsArg != (arg != nullptr) || i + (needsArg ? 2 : 1) != argc) return Usage();

    if (!pid && cmd == "wait-exit" && !e2e::Program::FindByName(L"Tovrel.exe")) {
        std::printf("not running\n");  // it has ended already
        return 0;
    }
    if (!pid) {
        const DWORD start = GetTickCount();
        while (!(pid = e2e::Program::FindByName(L"Tovrel.exe"))) {
            if (GetTickCount() - start >= ms) return Fail("Tovrel.exe is not running");
            Sleep(100);
        }
    }
    e2e::Program program;
    if (!program.Attach(pid)) return Fail("cannot reach the process");

    if (cmd == "open" || cmd == "cancel-open") {
        HWND dlg = e2e::WaitOpenDialog(pid, ms);
        if (!dlg) return Fail("no open-file dialog");
        if (cmd == "cancel-open") {
            e2e::CancelOpenDialog(dlg);
        } else if (!e2e::AnswerOpenDialog(dlg, e2e::WindowsPath(arg))) {
            return Fail("cannot fill in the open-file dialog");
        }
    } else if (cmd == "click" && caption) {
        HWND dlg = e2e::WaitDialog(pid, e2e::Widen(caption), 0, ms);
        if (!dlg) return Fail("no such dialog");
        e2e::Click(dlg, std::atoi(arg));
    } else if (cmd == "wait-main" || cmd == "click") {
        HWND main = e2e::WaitDialog(pid, L"Tovrel", IDC_LIST, ms);
        if (!main) return Fail("no main dialog");
        if (cmd == "click") {
            e2e::Click(main, std::atoi(arg));
        } else {
            for (const std::string& line : e2e::ReadListBox(GetDlgItem(main, IDC_LIST)))
                std::printf("%s\n", line.c_str());
        }
    } else if (cmd == "answer") {
        HWND box = e2e::WaitMessageBox(pid, ms);
        if (!box) return Fail("no message box");
        std::printf("%s\n", e2e::MessageBoxText(box).c_str());
        e2e::AnswerMessageBox(box, std::atoi(arg));
    } else if (cmd == "wait-exit") {
        DWORD code = 0;
        if (!program.WaitExit(&code, ms)) return Fail("the program did not end");
        std::printf("exit code %lu\n", static_cast<unsigned long>(code));
    } else {
        return Usage();
    }
    std::fflush(stdout);
    return 0;
}
