// The message box: the one reach of portable code into the platform.
//
// Windows builds implement AfxMessageBox with MessageBoxA (framework/afxapp.cpp);
// native test builds link tests/support/msgbox_native.cpp, which records every box
// and answers from a script.  Windows translation units include "afxwin.h" (which
// brings <windows.h> first); portable ones include only this header.
#pragma once

#ifndef MB_OK
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_ICONHAND 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONASTERISK 0x00000040u
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#endif

int AfxMessageBox(const char* lpszText, unsigned int nType = MB_OK, unsigned int nIDHelp = 0);
