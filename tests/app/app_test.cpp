// The application's run on real files: the open-file dialog, the load and its limits, the
// main dialog as main window, and the write-back that never damages the user's file.
#include "harness.h"

#include <cstring>
#include <string>
#include <vector>

#include "Tovrel.h"
#include "savefile.h"
#include "maindlg.h"
#include "npcsave.h"

using harness::Click;
using harness::Pattern;
using harness::ReadFile;
using harness::WriteFile;

namespace {

constexpr UINT kMainTemplate = 102;
constexpr UINT kAboutTemplate = 100;

// A save whose every slot holds neither texture nor signature, so the town summary takes it.
std::vector<unsigned char> MakeSave(size_t size, unsigned seed = 1) {
    std::vector<unsigned char> save = Pattern(size, seed);
    for (int i = 0; i < NPC_SLOT_COUNT && size >= static_cast<size_t>(SAVE_MIN_SIZE); ++i) {
        size_t slot = static_cast<size_t>(NpcSlotOffset(i));
        save[slot] = 0;
        std::memset(&save[slot + TEXTURE_AREA_SIZE], 0, 4);
    }
    return save;
}

std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA((dir + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        std::string n = fd.cFileName;
        if (n != "." && n != "..") names.push_back(n);
    } while (::FindNextFileA(h, &fd));
    ::FindClose(h);
    return names;
}

class AppTest : public harness::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        g_bModified = 0;
        path = dir.Path("rvforest.dat");
        folder = path.substr(0, path.rfind('\\'));
    }
    void TearDown() override {
        theApp.ExitInstance();
        g_bModified = 0;
        DialogTest::TearDown();
    }
    // Runs the program as the framework does, the open-file dialog answering chosen
    // (nullptr: Cancel).  Returns what InitInstance returned.
    BOOL Run(const char* chosen) {
        afxtest::SetFileDialogHook([this, chosen](const OPENFILENAMEA& ofn, std::string* pPath) {
            FileDialogSeen seen{ofn.Flags, ofn.hwndOwner, ofn.lpstrDefExt ? ofn.lpstrDefExt : "",
                                ofn.lpstrFile ? ofn.lpstrFile : "", ""};
            for (const char* f = ofn.lpstrFilter; f && *f; f += std::strlen(f) + 1) {
                seen.filter += f;
                seen.filter += '|';
            }
            fileDialogs.push_back(seen);
            if (!chosen) return false;
            *pPath = chosen;
            return true;
        });
        BOOL result = theApp.InitInstance();
        theApp.ExitInstance();
        EXPECT_EQ(g_pSave, nullptr);
        EXPECT_EQ(g_nSaveSize, 0);
        return result;
    }

    harness::TempDir dir;
    std::string path, folder;
    // What each open-file dialog was asked to show.
    struct FileDialogSeen {
        DWORD flags;
        HWND owner;
        std::string defExt, file, filter;  // the filter with its NULs, up to the double NUL
    };
    std::vector<FileDialogSeen> fileDialogs;
};

TEST_F(AppTest, OpenFileDialogSettings) {
    EXPECT_FALSE(Run(nullptr));
    ASSERT_EQ(fileDialogs.size(), 1u);
    const FileDialogSeen& seen = fileDialogs[0];
    EXPECT_EQ(seen.flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST));
    EXPECT_EQ(seen.flags, 0x1804u);
    EXPECT_EQ(seen.owner, nullptr);
    EXPECT_EQ(seen.defExt, "dat");
    EXPECT_EQ(seen.file, "rvforest.dat");
    EXPECT_EQ(seen.filter, "*.dat (Extracted GameSave)|*.dat|");  // one entry
}

TEST_F(AppTest, CancellingTheOpenFileDialogTouchesNothing) {
    std::vector<unsigned char> save = MakeSave(SAVE_MIN_SIZE);
    WriteFile(path, save);
    EXPECT_FALSE(Run(nullptr));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(msgbox::History().empty());
    EXPECT_EQ(ReadFile(path), save);
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"rvforest.dat"});
}

struct LoadCase {
    long size;
    bool accepted;
};

class LoadTest : public AppTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTest, SizeDecidesWhetherTheMainDialogOpens) {
    const LoadCase& c = GetParam();
    std::vector<unsigned char> save = MakeSave(static_cast<size_t>(c.size));
    WriteFile(path, save);
    OnDialog(kMainTemplate, [&save](CDialog& dlg) {
        // The whole file is in memory, the dialog is the main window.
        EXPECT_EQ(g_nSaveSize, static_cast<int>(save.size()));
        EXPECT_EQ(0, std::memcmp(g_pSave, save.data(), save.size()));
        EXPECT_EQ(AfxGetApp()->m_pMainWnd, &dlg);
        Click(dlg, IDCANCEL);
    });
    EXPECT_FALSE(Run(path.c_str()));
    if (c.accepted) {
        EXPECT_EQ(opened, std::vector<UINT>{kMainTemplate});
        EXPECT_TRUE(msgbox::History().empty());
    } else {
        EXPECT_TRUE(opened.empty());
        ASSERT_EQ(msgbox::History().size(), 1u);
        EXPECT_EQ(msgbox::History()[0].text, "FATAL: input file too small");
        EXPECT_EQ(msgbox::History()[0].type, static_cast<unsigned>(MB_OK));
    }
    EXPECT_EQ(ReadFile(path), save);  // Cancel writes nothing
}

INSTANTIATE_TEST_SUITE_P(Sizes, LoadTest,
                         ::testing::Values(LoadCase{0, false}, LoadCase{4194303, false}, LoadCase{4194304, true},
                                           LoadCase{4194304 + 70001, true}));

TEST_F(AppTest, MissingFileCannotBeOpened) {
    EXPECT_FALSE(Run(dir.Path("nothere.dat").c_str()));
    EXPECT_EQ(msgbox::Texts(), std::vector<std::string>{"FATAL: can't open input file"});
    EXPECT_TRUE(opened.empty());
}

struct SaveCase {
    size_t size;
    bool edit;
};

class SaveAndExitTest : public AppTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveAndExitTest, WritesTheWholeImageBack) {
    const SaveCase& c = GetParam();
    std::vector<unsigned char> save = MakeSave(c.size, 7);
    WriteFile(path, save);
    std::vector<unsigned char> expected = save;
    if (c.edit) {
        expected[NpcSlotOffset(3) + TEXTURE_BLOCK_SIZE + REC_PERSONALITY] ^= 0x5A;
        expected.back() ^= 0xFF;
    }
    OnDialog(kMainTemplate, [&c](CDialog& dlg) {
        if (c.edit) {
            g_pSave[NpcSlotOffset(3) + TEXTURE_BLOCK_SIZE + REC_PERSONALITY] ^= 0x5A;
            g_pSave[g_nSaveSize - 1] ^= 0xFF;
            g_bModified = 1;
        }
        Click(dlg, IDOK);
    });
    EXPECT_FALSE(Run(path.c_str()));
    EXPECT_TRUE(msgbox::History().empty());  // "Save and Exit" asks nothing, success shows nothing
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"rvforest.dat"});
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveAndExitTest,
                         ::testing::Values(SaveCase{SAVE_MIN_SIZE, false}, SaveCase{SAVE_MIN_SIZE, true},
                                           SaveCase{SAVE_MIN_SIZE + 123457, true}));

TEST_F(AppTest, ReadOnlySaveIsRefusedAndKept) {
    std::vector<unsigned char> save = MakeSave(SAVE_MIN_SIZE, 3);
    WriteFile(path, save);
    OnDialog(kMainTemplate, [this](CDialog& dlg) {
        g_pSave[0x100] ^= 1;
        g_bModified = 1;
        ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);  // turns read-only meanwhile
        Click(dlg, IDOK);
    });
    EXPECT_FALSE(Run(path.c_str()));
    EXPECT_EQ(msgbox::Texts(), std::vector<std::string>{"FATAL: can't open file for writing"});
    EXPECT_EQ(ReadFile(path), save);
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"rvforest.dat"});
}

// The write-back on its own.
class WriteBackTest : public AppTest {};

TEST_F(WriteBackTest, FailedReplaceLeavesTheOriginalAndNoTemporary) {
    std::vector<unsigned char> save = MakeSave(SAVE_MIN_SIZE, 4);
    WriteFile(path, save);
    std::vector<unsigned char> edited = MakeSave(SAVE_MIN_SIZE, 5);
    // Another program holds the file open without letting it be deleted or renamed over.
    HANDLE holder = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    bool ok = WriteSaveFile(path.c_str(), edited.data(), static_cast<int>(edited.size()));
    ::CloseHandle(holder);
    EXPECT_FALSE(ok);
    EXPECT_EQ(msgbox::Texts(), std::vector<std::string>{"FATAL: write error, data may be lost"});
    EXPECT_EQ(ReadFile(path), save);
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"rvforest.dat"});
}

TEST_F(WriteBackTest, FolderInsteadOfFileIsRefused) {
    std::string sub = dir.Path("sub");
    ASSERT_TRUE(::CreateDirectoryA(sub.c_str(), nullptr));
    std::vector<unsigned char> edited = MakeSave(SAVE_MIN_SIZE, 5);
    EXPECT_FALSE(WriteSaveFile(sub.c_str(), edited.data(), static_cast<int>(edited.size())));
    EXPECT_EQ(msgbox::Texts(), std::vector<std::string>{"FATAL: can't open file for writing"});
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"sub"});
    ::RemoveDirectoryA(sub.c_str());
}

// The main dialog on a loaded image.
class MainDlgTest : public harness::DialogTest {
protected:
    harness::ScopedSave save{MakeSave(SAVE_MIN_SIZE, 9)};
};

enum class Way { Button, Esc, CloseBox };  // how the user cancels

struct CancelCase {
    const char* name;
    bool modified;
    std::vector<int> answers;  // to the question, in order
    Way way;
    int cancels;    // how often the user tries
    bool thenSave;  // then clicks "Save and Exit"
    INT_PTR result;
    size_t questions;
};

class MainCancelTest : public MainDlgTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(MainCancelTest, AsksOnlyWhenModified) {
    const CancelCase& c = GetParam();
    g_bModified = c.modified ? 1 : 0;
    for (int a : c.answers)
        msgbox::Answer(a);
    OnDialog(kMainTemplate, [&c](CDialog& dlg) {
        for (int i = 0; i < c.cancels; ++i) {
            switch (c.way) {
                case Way::Button:
                    Click(dlg, IDCANCEL);
                    break;
                case Way::Esc:
                    harness::Escape(dlg);
                    break;
                case Way::CloseBox:
                    harness::CloseBox(dlg);
                    break;
            }
        }
        if (c.thenSave) Click(dlg, IDOK);
    });
    CMainDlg dlg;
    EXPECT_EQ(dlg.DoModal(), c.result);
    ASSERT_EQ(msgbox::History().size(), c.questions);
    for (const msgbox::Shown& s : msgbox::History()) {
        EXPECT_EQ(s.text, "Exit and lose changes?");
        EXPECT_EQ(s.type, static_cast<unsigned>(MB_YESNO | MB_DEFBUTTON2));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainCancelTest,
    ::testing::Values(CancelCase{"clean", false, {}, Way::Button, 1, false, IDCANCEL, 0},
                      CancelCase{"cleanEsc", false, {}, Way::Esc, 1, false, IDCANCEL, 0},
                      CancelCase{"cleanCloseBox", false, {}, Way::CloseBox, 1, false, IDCANCEL, 0},
                      CancelCase{"yes", true, {IDYES}, Way::Button, 1, false, IDCANCEL, 1},
                      CancelCase{"escYes", true, {IDYES}, Way::Esc, 1, false, IDCANCEL, 1},
                      CancelCase{"closeBoxYes", true, {IDYES}, Way::CloseBox, 1, false, IDCANCEL, 1},
                      CancelCase{"noKeepsDialog", true, {IDNO}, Way::Button, 1, true, IDOK, 1},
                      CancelCase{"closeBoxNoKeepsDialog", true, {IDNO}, Way::CloseBox, 1, true, IDOK, 1},
                      CancelCase{"noThenYes", true, {IDNO, IDYES}, Way::Esc, 2, false, IDCANCEL, 2}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

TEST_F(MainDlgTest, SystemMenuEndsWithTheAboutEntryAndOpensTheAboutBox) {
    for (UINT command : {0x10u, 0x13u}) {
        opened.clear();
        OnDialog(kMainTemplate, [command](CDialog& dlg) {
            HMENU menu = ::GetSystemMenu(dlg.m_hWnd, FALSE);
            int n = ::GetMenuItemCount(menu);
            ASSERT_GE(n, 2);
            MENUITEMINFOA sep = {};
            sep.cbSize = sizeof sep;
            sep.fMask = MIIM_FTYPE;
            ::GetMenuItemInfoA(menu, n - 2, TRUE, &sep);
            EXPECT_TRUE(sep.fType & MFT_SEPARATOR);
            EXPECT_EQ(::GetMenuItemID(menu, n - 1), 0x10u);
            char text[64] = "";
            ::GetMenuStringA(menu, n - 1, text, sizeof text, MF_BYPOSITION);
            EXPECT_STREQ(text, "&About Tovrel...");
            // The icon is the window's big and small icon and the one dragged when minimised.
            LRESULT big = dlg.SendMessage(WM_GETICON, ICON_BIG);
            EXPECT_NE(big, 0);
            EXPECT_EQ(dlg.SendMessage(WM_GETICON, ICON_SMALL), big);
            EXPECT_EQ(::CallWindowProcA(reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(dlg.m_hWnd, GWLP_WNDPROC)),
                                        dlg.m_hWnd, WM_QUERYDRAGICON, 0, 0),
                      big);
            dlg.PostMessage(WM_SYSCOMMAND, command, 0);
        });
        OnDialog(kAboutTemplate, [](CDialog& about) {
            EXPECT_EQ(harness::Text(about, IDOK), "OK");
            Click(about, IDOK);
            HWND owner = ::GetWindow(about.m_hWnd, GW_OWNER);
            ASSERT_NE(owner, nullptr);  // modal over the main dialog
            ::PostMessageA(owner, WM_COMMAND, IDCANCEL, 0);
        });
        CMainDlg dlg;
        AfxGetApp()->m_pMainWnd = &dlg;  // as the program runs it
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        AfxGetApp()->m_pMainWnd = nullptr;
        EXPECT_EQ(opened, (std::vector<UINT>{kMainTemplate, kAboutTemplate})) << command;
        EXPECT_TRUE(msgbox::History().empty());
    }
}

TEST_F(MainDlgTest, ListIsBoundAndUnsorted) {
    OnDialog(kMainTemplate, [](CDialog& dlg) {
        CMainDlg& main = static_cast<CMainDlg&>(dlg);
        EXPECT_EQ(dlg.GetDlgItem(1001), &main.m_list);
        main.m_list.ResetContent();
        for (const char* line : {"b", "a", "c"})
            main.m_list.AddString(line);
        EXPECT_EQ(harness::ListLines(dlg, 1001), (std::vector<std::string>{"b", "a", "c"}));
        dlg.EndDialog(IDCANCEL);
    });
    CMainDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace
