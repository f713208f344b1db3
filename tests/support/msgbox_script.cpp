// The message-box script shared by the native and the Windows test builds.
#include "msgbox_script.h"

#include <deque>

#include "afxmsg.h"

namespace {
// Every box recorded since the last Reset, oldest first.
std::vector<msgbox::Shown> g_shown;
// Answers queued by Answer, used front first, one per box.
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
    for (const Shown& s : g_shown)
        texts.push_back(s.text);
    return texts;
}

// The text is stored before the box is answered, with null stored as an empty string. A queued
// answer is used whatever the box type. Otherwise the low four bits (the button set) choose: MB_OK
// gives IDOK, MB_YESNO gives IDNO, and any other set, for example MB_YESNOCANCEL, gives IDCANCEL.
int Record(const char* text, unsigned int type) {
    g_shown.push_back({text ? text : "", type});
    if (!g_answers.empty()) {
        int id = g_answers.front();
        g_answers.pop_front();
        return id;
    }
    switch (type & 0xFu) {
        case MB_OK:
            return IDOK;
        case MB_YESNO:
            return IDNO;
        default:
            return IDCANCEL;
    }
}

}  // namespace msgbox
