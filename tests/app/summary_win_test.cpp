// The town summary as the real main dialog writes it when it opens, over crafted saves;
// and a refused save, which the program then leaves unwritten.
#include "harness.h"

#include <string>
#include <vector>

#include "Tovrel.h"
#include "maindlg.h"
#include "npcsave.h"
#include "summary_cases.h"

using namespace summary_cases;

namespace {

class MainDlgSummary : public harness::DialogTest, public ::testing::WithParamInterface<SummaryCase> {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        LoadEmptyTown(image_);
        g_bModified = 0;
    }
    void TearDown() override {
        g_pSave = nullptr;
        g_nSaveSize = 0;
        DialogTest::TearDown();
    }
    std::vector<unsigned char> image_;
};

TEST_P(MainDlgSummary, ListShowsTheSummaryOrTheDialogEndsAsCancel) {
    const SummaryCase& t = GetParam();
    t.craft();
    const std::vector<unsigned char> before = image_;
    Lines lines;
    OnDialog(IDD_TOVREL_DIALOG, [&](CDialog& dlg) {
        lines = harness::ListLines(dlg, IDC_LIST);
        // A refused save has ended the dialog already; otherwise "Save and Exit".
        if (!t.refused) harness::Click(dlg, IDOK);
    });
    CMainDlg dlg;
    EXPECT_EQ(t.refused ? IDCANCEL : IDOK, dlg.DoModal());
    EXPECT_EQ(t.expected(), lines);
    if (t.refused) {
        ASSERT_EQ(1u, msgbox::History().size());
        EXPECT_EQ("BAD COMBINATION! (please email Vorlin)", msgbox::History()[0].text);
        EXPECT_EQ(static_cast<unsigned>(MB_OK), msgbox::History()[0].type & 0xFu);
    } else {
        EXPECT_TRUE(msgbox::History().empty());
    }
    EXPECT_TRUE(before == image_) << "the summary changed the save";
    EXPECT_EQ(0, g_bModified);
}

INSTANTIATE_TEST_SUITE_P(Saves, MainDlgSummary, ::testing::ValuesIn(kSummaryCases),
                         [](const ::testing::TestParamInfo<SummaryCase>& info) {
                             return std::string(info.param.name);
                         });

// The file's last write time (the bytes alone cannot tell: a write-back of an unedited
// save writes the same bytes).
FILETIME WriteTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

void SetWriteTime2001(const std::string& path) {
    HANDLE f = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    SYSTEMTIME st{2001, 1, 1, 1, 12, 0, 0, 0};
    FILETIME ft;
    ::SystemTimeToFileTime(&st, &ft);
    ::SetFileTime(f, nullptr, nullptr, &ft);
    ::CloseHandle(f);
}

// The whole program on a file whose slot 5 has a signature but no texture: the refusal,
// and the file never written.
class RefusedSaveFile : public harness::DialogTest {
protected:
    void TearDown() override {
        theApp.ExitInstance();
        DialogTest::TearDown();
    }
    harness::TempDir dir_;
};

TEST_F(RefusedSaveFile, IsLeftAsItWas) {
    std::vector<unsigned char> image;
    LoadEmptyTown(image);
    SetSig(4, 0x12, 0x34, 0x56, 0x78);
    g_pSave = nullptr;
    g_nSaveSize = 0;
    const std::string path = dir_.Path("rvforest.dat");
    harness::WriteFile(path, image);
    SetWriteTime2001(path);
    const FILETIME written = WriteTime(path);

    afxtest::SetFileDialogHook([&path](const OPENFILENAMEA&, std::string* pPath) {
        *pPath = path;
        return true;
    });
    bool sawMain = false;
    OnDialog(IDD_TOVREL_DIALOG, [&sawMain](CDialog&) { sawMain = true; });  // the user does nothing
    EXPECT_FALSE(theApp.InitInstance());
    EXPECT_TRUE(sawMain);
    EXPECT_EQ(std::vector<std::string>{"BAD COMBINATION! (please email Vorlin)"}, msgbox::Texts());
    EXPECT_TRUE(harness::ReadFile(path) == image) << "the refused save was changed";
    const FILETIME after = WriteTime(path);
    EXPECT_EQ(0, ::CompareFileTime(&written, &after)) << "the refused save was written";
}

}  // namespace
