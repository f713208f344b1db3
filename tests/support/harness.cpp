/*
 * Implements the test helpers: control pokes for dialog hooks, a fixture that catches every
 * dialog, a temporary folder, a scoped save image and small file helpers. Click posts its command,
 * so the modal loop handles it after the hook returns, while SetText and Select change the control
 * at once. DialogTest::SetUp installs hook 0 as the fallback that records and cancels any dialog
 * with no script, and OnDialog adds per-template hooks that also record into opened. ScopedSave
 * points the program's global save image at its own bytes while it lives.
 */
#include "harness.h"

#include <cstdio>

#include "npcsave.h"

namespace harness {

// The control must exist and be enabled, so a test cannot press a button a user could not. The
// click is posted in the form a real button sends (BN_CLICKED plus the control's handle), so it
// runs only once the hook has returned and the modal loop is pumping.
void Click(CWnd& dlg, int id) {
    HWND ctrl = ::GetDlgItem(dlg.m_hWnd, id);
    if (!ctrl) {
        ADD_FAILURE() << "no control " << id << " to click";
        return;
    }
    if (!::IsWindowEnabled(ctrl)) {
        ADD_FAILURE() << "control " << id << " is disabled: a user cannot click it";
        return;
    }
    dlg.PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(ctrl));
}

void Escape(CWnd& dlg) { dlg.PostMessage(WM_COMMAND, IDCANCEL, 0); }

// Sent rather than posted: the system answers the close box by posting IDCANCEL, which
// thus comes before anything the test posts afterwards.
void CloseBox(CWnd& dlg) { dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }

void SetText(CWnd& dlg, int id, const char* text) { ::SetDlgItemTextA(dlg.m_hWnd, id, text); }

// CB_SETCURSEL does not notify the parent, so a dialog that acts on CBN_SELCHANGE sees no change
// from this call.
void Select(CWnd& dlg, int id, int index) { dlg.SendDlgItemMessage(id, CB_SETCURSEL, static_cast<WPARAM>(index)); }

std::string Text(CWnd& dlg, int id) {
    CString s;
    dlg.GetDlgItemText(id, s);
    return std::string(s);
}

std::vector<std::string> ComboItems(CWnd& dlg, int id) {
    // Assumes id names an existing combo box; the cast is not checked.
    CComboBox* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
    std::vector<std::string> items;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString s;
        combo->GetLBText(i, s);
        items.emplace_back(s);
    }
    return items;
}

// Assumes id names an existing list box, as ComboItems does for combo boxes.
std::vector<std::string> ListLines(CWnd& dlg, int id) {
    CListBox* list = static_cast<CListBox*>(dlg.GetDlgItem(id));
    std::vector<std::string> lines;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString s;
        list->GetText(i, s);
        lines.emplace_back(s);
    }
    return lines;
}

// The hooks and the script are cleared first, so nothing left by an earlier test can answer for
// this one.
void DialogTest::SetUp() {
    afxtest::ClearDialogHooks();
    afxtest::SetFileDialogHook(nullptr);
    msgbox::Reset();
    // The id is recorded before the failure, so opened still shows the unscripted dialog. Ending
    // it with IDCANCEL lets DoModal return instead of waiting for a user.
    afxtest::SetDialogHook(0, [this](CDialog& dlg) {
        opened.push_back(dlg.GetTemplateID());
        ADD_FAILURE() << "dialog " << dlg.GetTemplateID() << " opened without a script";
        dlg.EndDialog(IDCANCEL);
    });
}

void DialogTest::TearDown() {
    afxtest::ClearDialogHooks();
    afxtest::SetFileDialogHook(nullptr);
    msgbox::Reset();
}

// The wrapper records the id before the test's hook runs, so opened lists the dialogs in the order
// they appeared, even when the hook stops early on a failed assertion.
void DialogTest::OnDialog(UINT id, afxtest::DialogHook hook) {
    afxtest::SetDialogHook(id, [this, id, hook](CDialog& dlg) {
        opened.push_back(id);
        hook(dlg);
    });
}

// With 0 as its unique number, GetTempFileNameA creates an empty file with a fresh name. The file
// is deleted and a folder takes its name, so two TempDirs never share a folder.
TempDir::TempDir() {
    char base[MAX_PATH];
    ::GetTempPathA(MAX_PATH, base);
    char name[MAX_PATH];
    ::GetTempFileNameA(base, "tvt", 0, name);  // a unique name, made a folder below
    ::DeleteFileA(name);
    ::CreateDirectoryA(name, nullptr);
    dir_ = name;
}

// Only files directly in the folder are deleted. Attributes are reset first so that read-only
// files can go too. RemoveDirectory succeeds only if nothing else is left.
TempDir::~TempDir() {
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA((dir_ + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string n = fd.cFileName;
            if (n == "." || n == "..") continue;
            std::string p = dir_ + "\\" + n;
            ::SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
            ::DeleteFileA(p.c_str());
        } while (::FindNextFileA(h, &fd));
        ::FindClose(h);
    }
    ::RemoveDirectoryA(dir_.c_str());
}

// The bytes are moved in before the globals take their address. Copying is deleted, so the pointer
// stays tied to this object's buffer, provided bytes is not resized while the object lives.
ScopedSave::ScopedSave(std::vector<unsigned char> image) : bytes(std::move(image)) {
    g_pSave = bytes.data();
    g_nSaveSize = static_cast<int>(bytes.size());
    g_bModified = 0;
}

ScopedSave::~ScopedSave() {
    g_pSave = nullptr;
    g_nSaveSize = 0;
    g_bModified = 0;
}

// A file that cannot be opened gives an empty vector, just as an empty file does. The file is read
// in 64 KiB chunks until fread returns 0.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return bytes;
}

// ASSERT_NE returns from this void function when the open fails, so fclose is never reached with a
// null stream.
void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The seed is scrambled by a multiply, and the +1 makes seed 0 start from x = 1. Each byte is bits
// 16 to 23 of one linear congruential step, so the same n and seed always give the same bytes.
std::vector<unsigned char> Pattern(size_t n, unsigned seed) {
    std::vector<unsigned char> bytes(n);
    unsigned x = seed * 2654435761u + 1;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        bytes[i] = static_cast<unsigned char>(x >> 16);
    }
    return bytes;
}

}  // namespace harness
