// Native stand-in for the message box: records and answers from a script.
#include "msgbox_script.h"

#include <cstdio>
#include <cstdarg>
#include <cstdlib>

#include "afxmsg.h"

int AfxMessageBox(const char* lpszText, unsigned int nType, unsigned int) { return msgbox::Record(lpszText, nType); }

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
