// Hooks for the in-process Windows tests.  The program never installs any; with none
// installed every dialog, file dialog and message box is shown to the user as usual.
#pragma once

#include <functional>
#include <string>

#include "afxwin.h"

namespace afxtest {

// Called right after a dialog's OnInitDialog, before its modal loop runs: the hook may
// set texts, select entries, post clicks or call handlers, and open nested dialogs.
// Hooks are keyed by template id; id 0 catches every dialog without a hook of its own.
using DialogHook = std::function<void(CDialog& dlg)>;
void SetDialogHook(UINT nIDTemplate, DialogHook hook);
void ClearDialogHooks();

// Answers the open/save file dialog instead of showing it: gets the dialog's settings and
// returns true with the chosen path in *pPath, or false for Cancel.
using FileDialogHook = std::function<bool(const OPENFILENAMEA& ofn, std::string* pPath)>;
void SetFileDialogHook(FileDialogHook hook);

// Answers AfxMessageBox instead of showing it: gets the text and type, returns the answer.
using MessageBoxHook = int (*)(const char* text, unsigned int type);
void SetMessageBoxHook(MessageBoxHook hook);

// Calls the hooks; used by the framework itself.
void RunDialogHook(CDialog& dlg);
bool HasFileDialogHook();
bool RunFileDialogHook(const OPENFILENAMEA& ofn, std::string* pPath);
MessageBoxHook GetMessageBoxHook();

}  // namespace afxtest
