// End-to-end: the real Tovrel.exe on a sample save in a fresh folder, worked through its
// windows, and the save file checked on disk afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "driver.h"
#include "resource.h"
#include "sample_save.h"
#include "save_fixture.h"

namespace {

// Runs shell commands in the folder (a Windows path) as the Unix side of Wine sees it, for
// what Win32 cannot arrange: links, mode bits, a folder nobody may create files in.
// Returns the shell's exit code, -1 when it could not run.  Wine does not let a Unix
// process be waited for, so the script leaves its exit code in a file beside the folder.
int Shell(const std::string& folder, const std::string& commands) {
    typedef char*(CDECL * ToUnix)(LPCWSTR);
    static const ToUnix toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) return -1;
    auto unixPath = [](const std::string& path) {
        char* p = toUnix(e2e::Widen(path).c_str());
        std::string s = p ? p : "";
        HeapFree(GetProcessHeap(), 0, p);
        return s;
    };
    const std::string script = folder + ".sh", done = folder + ".rc";
    DeleteFileA(done.c_str());
    const std::string text = "(cd '" + unixPath(folder) + "' || exit 90\n" + commands + "\n)\necho $? > '" +
                             unixPath(done) + ".new' && mv '" + unixPath(done) + ".new' '" + unixPath(done) + "'\n";
    if (!sample::WriteFile(script, std::vector<unsigned char>(text.begin(), text.end()))) return -1;
    std::wstring command = L"sh \"" + e2e::Widen(unixPath(script)) + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(L"Z:\\bin\\sh", &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    std::vector<unsigned char> rc;
    const DWORD start = GetTickCount();
    while (!sample::ReadFile(done, &rc) && GetTickCount() - start < e2e::kWaitMs)
        Sleep(20);
    DeleteFileA(script.c_str());
    DeleteFileA(done.c_str());
    return rc.empty() ? -1 : std::atoi(std::string(rc.begin(), rc.end()).c_str());
}

// A save's bytes and modification time, to tell "untouched" from "rewritten".
struct FileState {
    bool exists = false;
    std::vector<unsigned char> bytes;
    FILETIME written{};
};

class EndToEnd : public SaveFileTest {
protected:
    EndToEnd() : SaveFileTest("tovrel-e2e") {}

    void TearDown() override {
        program_.Kill();
        if (!cleanup_.empty()) Shell(dir_, cleanup_);
        // A read-only file would stay behind.
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((dir_ + "\\*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
                SetFileAttributesA((dir_ + "\\" + fd.cFileName).c_str(), FILE_ATTRIBUTE_NORMAL);
            } while (FindNextFileA(h, &fd));
            FindClose(h);
        }
        SaveFileTest::TearDown();
    }

    // Writes the sample save of the given size and dates it back to 2001, so that any
    // rewrite shows in its modification time.
    void WriteSave(std::size_t size, sample::SaveSpec spec = sample::DefaultSpec()) {
        spec.size = size;
        ASSERT_TRUE(sample::WriteFile(save_, sample::MakeSave(spec)));
        HANDLE f = CreateFileA(save_.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        SYSTEMTIME st{2001, 1, 1, 1, 12, 0, 0, 0};
        FILETIME ft;
        SystemTimeToFileTime(&st, &ft);
        SetFileTime(f, nullptr, nullptr, &ft);
        CloseHandle(f);
        before_ = State();
    }

    FileState State() const {
        FileState s;
        s.exists = sample::ReadFile(save_, &s.bytes);
        WIN32_FILE_ATTRIBUTE_DATA a;
        if (GetFileAttributesExA(save_.c_str(), GetFileExInfoStandard, &a)) s.written = a.ftLastWriteTime;
        return s;
    }

    void Start() { ASSERT_TRUE(program_.Start(e2e::WindowsPath(TOVREL_EXE), e2e::Widen(dir_))); }

    // Starts the program and answers its open-file dialog with the save.
    void StartAndOpen() {
        ASSERT_NO_FATAL_FAILURE(Start());
        HWND open = e2e::WaitOpenDialog(program_.Pid());
        ASSERT_NE(open, nullptr) << "no open-file dialog";
        ASSERT_TRUE(e2e::AnswerOpenDialog(open, e2e::Widen(save_)));
    }

    HWND WaitMain() { return e2e::WaitDialog(program_.Pid(), L"Tovrel", IDC_LIST); }

    // Waits for the end of the run; fails with the text of any message box that stops it.
    void ExpectExitWithoutQuestion() {
        const DWORD start = GetTickCount();
        for (;;) {
            DWORD code = 0;
            if (program_.WaitExit(&code, 100)) {
                EXPECT_EQ(code, 0u);
                return;
            }
            if (HWND box = e2e::FindMessageBox(program_.Pid())) {
                FAIL() << "unexpected message box: " << e2e::MessageBoxText(box);
            }
            if (GetTickCount() - start > e2e::kWaitMs) {
                FAIL() << "the program did not end";
            }
        }
    }

    void ExpectUntouched() {
        FileState now = State();
        ASSERT_TRUE(now.exists);
        EXPECT_TRUE(now.bytes == before_.bytes) << "the save's bytes changed";
        EXPECT_EQ(CompareFileTime(&now.written, &before_.written), 0) << "the save was written";
    }

    // Only the save lies in the folder: nothing was created beside it.
    void ExpectNothingBeside() {
        std::vector<std::string> names;
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((dir_ + "\\*").c_str(), &fd);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        do {
            std::string n = fd.cFileName;
            if (n != "." && n != "..") names.push_back(n);
        } while (FindNextFileA(h, &fd));
        FindClose(h);
        EXPECT_EQ(names, std::vector<std::string>{"rvforest.dat"});
    }

    std::string cleanup_;  // shell commands that TearDown runs first
    FileState before_;
    e2e::Program program_;
};

TEST_F(EndToEnd, OpeningTheSaveShowsTheMainDialogAndItsAboutBox) {
    WriteSave(0x400000);
    StartAndOpen();
    HWND main = WaitMain();
    ASSERT_NE(main, nullptr) << "no main dialog";
    EXPECT_NE(GetDlgItem(main, IDC_LIST), nullptr);
    EXPECT_EQ(e2e::ControlText(main, IDOK), "Save and Exit");
    EXPECT_EQ(e2e::ControlText(main, IDC_EDIT_NPCS), "Edit NPCs");
    for (int hidden : {IDC_DIAGNOSTIC1, IDC_DIAGNOSTIC2}) {
        ASSERT_NE(GetDlgItem(main, hidden), nullptr);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(main, hidden))) << hidden;
    }
    // The about entry of the system menu opens the about box, and OK closes it again.
    PostMessageW(main, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    HWND about = e2e::WaitDialog(program_.Pid(), L"About Tovrel");
    ASSERT_NE(about, nullptr) << "no about box";
    EXPECT_FALSE(IsWindowEnabled(main)) << "the about box is not modal";
    e2e::Click(about, IDOK);
    EXPECT_TRUE(e2e::WaitGone(about)) << "the about box stayed open";
    e2e::Click(main, IDCANCEL);
    ExpectExitWithoutQuestion();
    ExpectUntouched();
}

TEST_F(EndToEnd, CancelWithoutEditsEndsAtOnceAndLeavesTheFile) {
    WriteSave(0x400000);
    StartAndOpen();
    HWND main = WaitMain();
    ASSERT_NE(main, nullptr) << "no main dialog";
    e2e::Click(main, IDCANCEL);
    ExpectExitWithoutQuestion();
    ExpectUntouched();
    ExpectNothingBeside();
}

// "Save and Exit" with no edit rewrites the whole file with the same bytes, whatever its
// length beyond the minimum.
class SaveAndExit : public EndToEnd, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(SaveAndExit, RewritesTheSameBytes) {
    WriteSave(GetParam());
    StartAndOpen();
    HWND main = WaitMain();
    ASSERT_NE(main, nullptr) << "no main dialog";
    e2e::Click(main, IDOK);
    ExpectExitWithoutQuestion();
    FileState now = State();
    ASSERT_TRUE(now.exists);
    EXPECT_EQ(now.bytes.size(), GetParam());
    EXPECT_TRUE(now.bytes == before_.bytes) << "the save's bytes changed";
    EXPECT_EQ(CompareFileTime(&now.written, &before_.written), 1) << "the save was not rewritten";
    ExpectNothingBeside();
}

INSTANTIATE_TEST_SUITE_P(Sizes, SaveAndExit, ::testing::Values(std::size_t{0x400000}, std::size_t{0x400123}));

// Saves that are refused before the main dialog can edit anything: one box, then the end,
// and the file as it was.
struct RefusedCase {
    const char* name;
    std::size_t size;
    int badSlot;  // >= 0: this slot's texture area starts non-zero, its signature is zero
    const char* message;
};

const RefusedCase kRefused[] = {
    {"OneByteShort", 0x3FFFFF, -1, "FATAL: input file too small"},
    {"Empty", 0, -1, "FATAL: input file too small"},
    {"TextureWithoutSignature", 0x400000, 12, "BAD COMBINATION! (please email Vorlin)"},
};

class Refused : public EndToEnd, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, ShowsItsMessageAndLeavesTheFile) {
    const RefusedCase& c = GetParam();
    sample::SaveSpec spec = sample::DefaultSpec();
    if (c.badSlot >= 0) {
        sample::Neighbor n;
        n.slot = c.badSlot;
        n.name = "Rook";
        n.phrase = "caw";
        n.textureBlock.assign(0x1824, 0);
        n.textureBlock[0] = 0x10;
        spec.neighbors.push_back(n);
    }
    WriteSave(c.size, spec);
    StartAndOpen();
    HWND box = e2e::WaitMessageBox(program_.Pid());
    ASSERT_NE(box, nullptr) << "no message box";
    EXPECT_EQ(e2e::MessageBoxText(box), c.message);
    e2e::AnswerMessageBox(box, IDOK);
    ExpectExitWithoutQuestion();
    ExpectUntouched();
    ExpectNothingBeside();
}

INSTANTIATE_TEST_SUITE_P(Saves, Refused, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedCase>& i) { return std::string(i.param.name); });

// A save that became read-only after it was opened: the write-back is refused with its
// message and the file stays as it was.
TEST_F(EndToEnd, SaveAndExitOnAReadOnlyFileRefusesAndLeavesIt) {
    WriteSave(0x400000);
    StartAndOpen();
    HWND main = WaitMain();
    ASSERT_NE(main, nullptr) << "no main dialog";
    ASSERT_TRUE(SetFileAttributesA(save_.c_str(), FILE_ATTRIBUTE_READONLY));
    e2e::Click(main, IDOK);
    HWND box = e2e::WaitMessageBox(program_.Pid());
    ASSERT_NE(box, nullptr) << "no message box";
    EXPECT_EQ(e2e::MessageBoxText(box), "FATAL: can't open file for writing");
    e2e::AnswerMessageBox(box, IDOK);
    ExpectExitWithoutQuestion();
    ExpectUntouched();
    ExpectNothingBeside();
}

// "Save and Exit" on saves as users keep them: the write-back goes to the file the user
// means, keeps what the file is, and where it cannot be done safely leaves the file as it
// was and says so.  Each case prepares the folder (the save is rvforest.dat in it), then
// checks it from the Unix side.
struct WriteBackCase {
    const char* name;
    const char* prepare;  // shell commands before the program starts
    DWORD attributes;     // file attributes set on the save beforehand (0: none)
    bool holdOpen;        // another program holds the save open without delete sharing
    const char* message;  // the box after "Save and Exit"; nullptr: none
    const char* check;    // shell test that must hold afterwards
    const char* cleanup;  // shell commands after the run, before the folder is removed
};

// "newer": the save was rewritten (WriteSave dates it to 2001).
#define REWRITTEN(f) "[ -n \"$(find " f " -newermt 2002-01-01)\" ]"
#define UNTOUCHED(f) "[ -z \"$(find " f " -newermt 2002-01-01)\" ]"
#define ONLY(names) "[ \"$(ls -A | tr '\\n' ' ')\" = '" names "' ]"

const WriteBackCase kWriteBack[] = {
    {"ALinkStaysALinkAndItsTargetIsRewritten",
     "mkdir real && mv rvforest.dat real/ && ln -s real/rvforest.dat rvforest.dat", 0, false, nullptr,
     "[ -L rvforest.dat ] && [ \"$(readlink rvforest.dat)\" = real/rvforest.dat ] && " REWRITTEN(
         "real/rvforest.dat") " && " ONLY("real rvforest.dat ") " && cd real && " ONLY("rvforest.dat "),
     "rm -rf real rvforest.dat"},
    {"AnAbsoluteLinkToAnotherFolderIsFollowed",
     "mkdir real && mv rvforest.dat real/ && ln -s \"$PWD/real/rvforest.dat\" rvforest.dat", 0, false, nullptr,
     "[ -L rvforest.dat ] && " REWRITTEN("real/rvforest.dat") " && cd real && " ONLY("rvforest.dat "),
     "rm -rf real rvforest.dat"},
    {"HiddenAndArchiveAttributesStay", "", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, false, nullptr,
     REWRITTEN("rvforest.dat") " && " ONLY("rvforest.dat "), nullptr},
    {"AHardLinkIsSeparatedFromTheRewrittenSave", "ln rvforest.dat other.dat", 0, false, nullptr,
     REWRITTEN("rvforest.dat") " && " UNTOUCHED("other.dat") " && [ \"$(stat -c %h rvforest.dat)\" = 1 ]", nullptr},
    {"AFolderWithoutRoomForASecondFileKeepsTheSave", "chattr +i .", 0, false, "FATAL: write error, data may be lost",
     UNTOUCHED("rvforest.dat") " && " ONLY("rvforest.dat "), "chattr -i ."},
    {"ASaveHeldOpenByAnotherProgramIsKept", "", 0, true, "FATAL: write error, data may be lost",
     UNTOUCHED("rvforest.dat") " && " ONLY("rvforest.dat "), nullptr},
};

#undef REWRITTEN
#undef UNTOUCHED
#undef ONLY

class WriteBack : public EndToEnd, public ::testing::WithParamInterface<WriteBackCase> {
protected:
    // The folder as ls shows it, for a failure's message.
    std::string Listing() {
        const std::string out = dir_ + ".ls";
        Shell(dir_, "ls -la --time-style=+%Y-%m-%d > '../" + out.substr(out.find_last_of('\\') + 1) + "'");
        std::vector<unsigned char> text;
        sample::ReadFile(out, &text);
        DeleteFileA(out.c_str());
        return std::string(text.begin(), text.end());
    }
};

TEST_P(WriteBack, KeepsWhatTheFileIs) {
    const WriteBackCase& c = GetParam();
    WriteSave(0x400000);
    if (c.cleanup) cleanup_ = c.cleanup;
    ASSERT_EQ(Shell(dir_, c.prepare), 0) << c.prepare;
    if (c.attributes) {
        ASSERT_TRUE(SetFileAttributesA(save_.c_str(), c.attributes));
    }
    HANDLE holder = INVALID_HANDLE_VALUE;
    if (c.holdOpen) {
        holder = CreateFileA(save_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    }
    StartAndOpen();
    HWND main = WaitMain();
    ASSERT_NE(main, nullptr) << "no main dialog";
    e2e::Click(main, IDOK);
    if (c.message) {
        HWND box = e2e::WaitMessageBox(program_.Pid());
        ASSERT_NE(box, nullptr) << "no message box";
        EXPECT_EQ(e2e::MessageBoxText(box), c.message);
        e2e::AnswerMessageBox(box, IDOK);
    }
    ExpectExitWithoutQuestion();
    if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);
    FileState now = State();
    EXPECT_TRUE(now.bytes == before_.bytes) << "the save's bytes changed";
    EXPECT_EQ(Shell(dir_, c.check), 0) << c.check << "\n" << Listing();
    if (c.attributes) {
        EXPECT_EQ(GetFileAttributesA(save_.c_str()) & c.attributes, c.attributes);
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, WriteBack, ::testing::ValuesIn(kWriteBack),
                         [](const ::testing::TestParamInfo<WriteBackCase>& i) { return std::string(i.param.name); });

TEST_F(EndToEnd, CancellingTheOpenDialogEndsSilently) {
    WriteSave(0x400000);
    ASSERT_NO_FATAL_FAILURE(Start());
    HWND open = e2e::WaitOpenDialog(program_.Pid());
    ASSERT_NE(open, nullptr) << "no open-file dialog";
    e2e::CancelOpenDialog(open);
    ExpectExitWithoutQuestion();
    ExpectUntouched();
    ExpectNothingBeside();
}

}  // namespace
