// Scripted answers for AfxMessageBox, the same interface in the native test build and
// in the Windows test build: every box shown is recorded with its text and type, and
// answered from a queue.  With the queue empty an OK box answers IDOK and any other
// box answers its safe choice (IDNO for Yes/No boxes, IDCANCEL otherwise).
#pragma once
#include <string>
#include <vector>

namespace msgbox {

struct Shown {
    std::string text;
    unsigned int type;
};

void Reset();                         // forget what was shown and queued
void Answer(int id);                  // queue one answer (IDYES, IDNO, IDOK, ...)
const std::vector<Shown>& History();  // every box shown since Reset, in order
std::vector<std::string> Texts();     // the texts alone

// Records one box and gives its answer: what the message box of the test build calls.
int Record(const char* text, unsigned int type);

}  // namespace msgbox
