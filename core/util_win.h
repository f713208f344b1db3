// The list-box end of the progress lines (Windows only).
#pragma once

#include "afxwin.h"
#include "util.h"

// Appends every line as one entry at the end of the list box.
class ListBoxSink : public LogSink {
public:
    explicit ListBoxSink(CListBox* list) : m_list(list) {}
    void AddLine(const char* line) override { m_list->AddString(line); }

private:
    CListBox* m_list;
};
