// Debug-only checks and traces.  Neither is part of the program's behaviour: in a
// release build both vanish; in a debug build ASSERT names the file and line.
#pragma once

#ifdef _DEBUG
void AfxAssertFailed(const char* file, int line);
void AfxTrace(const char* format, ...);
#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailed(__FILE__, __LINE__))
#define TRACE AfxTrace
#else
#define ASSERT(f) ((void)0)
#define TRACE(...) ((void)0)
#endif
