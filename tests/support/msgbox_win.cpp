// Windows test stand-in for the message box: the framework's AfxMessageBox asks this
// script instead of showing a box.  Records each text and type and answers from a queue.
#include "msgbox_script.h"

#include <deque>

#include "afxtest.h"

namespace {
std::vector<msgbox::Shown> g_shown;
std::deque<int> g_answers;

int Scripted(const char* text, unsigned int type) {
    g_shown.push_back({text ? text : "", type});
    if (!g_answers.empty()) {
        int id = g_answers.front();
        g_answers.pop_front();
        return id;
    }
    switch (type & 0xFu) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    default: return IDCANCEL;
    }
}

// Installed before any test runs, so no real box can block a test.
struct Install {
    Install() { afxtest::SetMessageBoxHook(&Scripted); }
} g_install;
}  // namespace

namespace msgbox {

void Reset() {
    afxtest::SetMessageBoxHook(&Scripted);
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
