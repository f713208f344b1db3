// The end-to-end driver's list reads against a list box that the "program" resets and
// refills in the middle of a read, as Tovrel does when a command starts between two of
// the driver's messages.  The list box's own window procedure is wrapped so that the
// refill happens at an exact point of the read.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "driver.h"

namespace {

using Lines = std::vector<std::string>;

const Lines kSummary = {"Town summary", "NPC Slot 1:", "    name 'Bramble'"};

struct Refill {
    const char* name;
    UINT atMessage;  // the message during which the list is refilled
    int atCall;      // ... on its n-th arrival (1 = the first)
    Lines after;
};

// The refill happens while the driver is inside a pass: between the count and a line,
// between two lines, or after the last line and before the count is asked again.
const Refill kRefills[] = {
    {"SameCountBetweenTwoLines",
     LB_GETTEXT,
     2,
     {"Special #7:", " created directory 'SPEC07'", " ERROR: Invalid BRES format"}},
    {"SameCountBeforeTheFirstLine",
     LB_GETTEXTLEN,
     1,
     {"Special #7:", " created directory 'SPEC07'", " ERROR: Invalid BRES format"}},
    {"LongerListBetweenTwoLines",
     LB_GETTEXT,
     2,
     {"Diagnostic #2", "Special #0:", " created directory 'SPEC00'", " ERROR: Invalid BRES format"}},
    {"ShorterListBetweenTwoLines", LB_GETTEXT, 2, {" ERROR: Invalid BRES format"}},
    {"SameCountAfterTheLastLine",
     LB_GETCOUNT,
     2,
     {"Special #7:", " created directory 'SPEC07'", " ERROR: Invalid BRES format"}},
};

// The wrapped list box: counts the messages and refills once.
struct Wrapped {
    WNDPROC original = nullptr;
    const Refill* refill = nullptr;
    int calls = 0;
    bool done = false;
};
Wrapped g_wrapped;

void Fill(HWND list, const Lines& lines) {
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& line : lines)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

LRESULT CALLBACK WrappedProc(HWND wnd, UINT msg, WPARAM w, LPARAM l) {
    if (!g_wrapped.done && msg == g_wrapped.refill->atMessage && ++g_wrapped.calls == g_wrapped.refill->atCall) {
        g_wrapped.done = true;
        Fill(wnd, g_wrapped.refill->after);
    }
    return CallWindowProcW(g_wrapped.original, wnd, msg, w, l);
}

class DriverListRead : public ::testing::TestWithParam<Refill> {
protected:
    void SetUp() override {
        list_ = CreateWindowExW(0, L"LISTBOX", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(list_, nullptr);
        Fill(list_, kSummary);
        g_wrapped = Wrapped{};
        g_wrapped.refill = &GetParam();
        g_wrapped.original =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WrappedProc)));
    }
    void TearDown() override {
        if (list_) DestroyWindow(list_);
    }
    HWND list_ = nullptr;
};

TEST_P(DriverListRead, ReadGivesTheListAsItStandsAfterTheRefillNeverAMix) {
    EXPECT_EQ(e2e::ReadListBox(list_), GetParam().after);
    EXPECT_TRUE(g_wrapped.done);
}

TEST_P(DriverListRead, WaitIsNotMetByAMixOfTheTwoLists) {
    // A mix (the summary's first line with the diagnostic's last) would meet this.
    const Refill& r = GetParam();
    const Lines got = e2e::WaitListBox(
        list_, [&r](const Lines& l) { return !l.empty() && l.back() == r.after.back() && l != kSummary; });
    EXPECT_EQ(got, r.after);
}

INSTANTIATE_TEST_SUITE_P(Refills, DriverListRead, ::testing::ValuesIn(kRefills),
                         [](const ::testing::TestParamInfo<Refill>& i) { return std::string(i.param.name); });

}  // namespace
