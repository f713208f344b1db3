// The town summary into the main dialog's list box.
#include "summary.h"
#include "util_win.h"

bool WriteTownSummary(CListBox* list) {
    ListBoxSink sink(list);
    return WriteTownSummary(sink);
}
