// The window-touching shared helpers: progress lines into a list box and the store that
// honours a control's enabled state.
#include "afxwin.h"

#include "byteorder.h"
#include "util.h"
#include "util_win.h"

void LogPrintf(CListBox* list, const char* format, int a, int b, int c) {
    ListBoxSink sink(list);
    SinkPrintf(sink, format, a, b, c);
}

void LogPrintfStr(CListBox* list, const char* format, const char* text) {
    ListBoxSink sink(list);
    SinkPrintfStr(sink, format, text);
}

void PutBE16FromCtrl(unsigned char* dest, CDialog* pDlg, int nID, int value) {
    CWnd* control = pDlg->GetDlgItem(nID);
    ASSERT(control != nullptr);
    // A disabled control (e.g. a combo box showing a code its list lacks) keeps the stored value.
    if (control == nullptr || !control->IsWindowEnabled()) return;
    ASSERT(value >= 0 && value <= 0xFFFF);
    SetBE16(dest, static_cast<uint16_t>(value));
}
