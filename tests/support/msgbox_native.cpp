// Native stand-in for the message box: records and answers from a script.
#include "msgbox_script.h"

#include <cstdio>
#include <cstdarg>
#include <cstdlib>
#include <deque>

#include "afxmsg.h"

namespace {
std::vector<msgbox::Shown> g_shown;
std::deque<int> g_answers;
}  // namespace

namespace msgbox {

void Reset() {
    g_shown.clear();
    g_answers.clear();
}

void Answer(int id) { g_answers.push_back(id); }

const std::vector<Shown>& History() { return g_shown; }

std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const Shown& s : g_shown) texts.push_back(s.text);
    return texts;
}

}  // namespace msgbox

int AfxMessageBox(const char* lpszText, unsigned int nType, unsigned int) {
    g_shown.push_back({lpszText ? lpszText : "", nType});
    if (!g_answers.empty()) {
        int id = g_answers.front();
        g_answers.pop_front();
        return id;
    }
    switch (nType & 0xFu) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    default: return IDCANCEL;
    }
}

#ifdef _DEBUG
void AfxAssertFailed(const char* file, int line) {
    std::fprintf(stderr, "ASSERT failed: %s(%d)\n", file, line);
    std::abort();
}

void AfxTrace(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}
#endif
