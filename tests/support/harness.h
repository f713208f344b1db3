// Driving real dialogs from inside a test: hooks run right after a dialog's
// OnInitDialog, on the dialog's own thread, before its modal loop starts.  They read and
// set controls at once and post clicks, which the modal loop then handles as a user's.
//
//   class MyTest : public harness::DialogTest {};
//   TEST_F(MyTest, Example) {
//       harness::ScopedSave save(bytes);                 // the image the dialogs edit
//       OnDialog(IDD_NEIGHBOR, [](CDialog& dlg) {        // after OnInitDialog of 136
//           harness::SetText(dlg, IDC_NAME, "Bob");
//           harness::Click(dlg, IDOK);                   // handled by the modal loop
//       });
//       msgbox::Answer(IDYES);                           // for the next AfxMessageBox
//       CNeighborDlg dlg(nullptr, 0);
//       EXPECT_EQ(dlg.DoModal(), IDOK);
//       EXPECT_EQ(opened, std::vector<UINT>{IDD_NEIGHBOR});
//   }
//
// Link windows_harness and tovrel_res (the dialogs come from the real templates).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afxtest.h"
#include "msgbox_script.h"

namespace harness {

void Click(CWnd& dlg, int id);                           // post a click of an existing, enabled button (else a failure)
void Escape(CWnd& dlg);                                  // post Esc: the dialog's IDCANCEL command
void CloseBox(CWnd& dlg);                                // click the close box: the system queues IDCANCEL now
void SetText(CWnd& dlg, int id, const char* text);       // set a control's text now
void Select(CWnd& dlg, int id, int index);               // select a combo-box entry now
std::string Text(CWnd& dlg, int id);                     // a control's text
std::vector<std::string> ComboItems(CWnd& dlg, int id);  // every entry of a combo box
std::vector<std::string> ListLines(CWnd& dlg, int id);   // every line of a list box

// Base fixture: clears the hooks and the message-box script before and after each test;
// a dialog that opens without a hook of its own fails the test and is cancelled, so no
// test waits for a user.  Opened() lists the template ids of the dialogs seen.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Installs hook for template id, recording that it opened.
    void OnDialog(UINT id, afxtest::DialogHook hook);
    std::vector<UINT> opened;
};

// A folder of its own under the system's temporary folder, removed with its files.
class TempDir {
public:
    TempDir();
    ~TempDir();
    std::string Path(const char* name) const { return dir_ + "\\" + name; }

private:
    std::string dir_;
};

// Holds bytes as the program's save image (g_pSave, g_nSaveSize) while it lives; the
// edit flag g_bModified starts clear and is cleared again at the end.
class ScopedSave {
public:
    explicit ScopedSave(std::vector<unsigned char> image);
    ~ScopedSave();
    ScopedSave(const ScopedSave&) = delete;
    ScopedSave& operator=(const ScopedSave&) = delete;
    std::vector<unsigned char> bytes;
};

std::vector<unsigned char> ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes);
// Deterministic non-trivial content of n bytes.
std::vector<unsigned char> Pattern(size_t n, unsigned seed = 1);

}  // namespace harness
