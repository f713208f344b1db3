// The test hooks.  None is installed in the program.
#include "afxtest.h"

#include <map>

namespace afxtest {
namespace {
// A function-local map exists on first use, whatever order statics are initialised in.
std::map<UINT, DialogHook>& DialogHooks() {
    static std::map<UINT, DialogHook> hooks;
    return hooks;
}
FileDialogHook g_fileDialogHook;
MessageBoxHook g_messageBoxHook = nullptr;
}  // namespace

void SetDialogHook(UINT nIDTemplate, DialogHook hook) {
    // An empty hook removes the template's entry.
    if (hook)
        DialogHooks()[nIDTemplate] = std::move(hook);
    else
        DialogHooks().erase(nIDTemplate);
}

void ClearDialogHooks() { DialogHooks().clear(); }

void RunDialogHook(CDialog& dlg) {
    auto& hooks = DialogHooks();
    auto it = hooks.find(dlg.GetTemplateID());
    // A dialog without a hook of its own falls back to the hook stored under id 0.
    if (it == hooks.end()) it = hooks.find(0);
    if (it == hooks.end()) return;
    DialogHook hook = it->second;  // a copy: the hook may replace itself
    hook(dlg);
}

void SetFileDialogHook(FileDialogHook hook) { g_fileDialogHook = std::move(hook); }
bool HasFileDialogHook() { return static_cast<bool>(g_fileDialogHook); }
bool RunFileDialogHook(const OPENFILENAMEA& ofn, std::string* pPath) {
    // The hook is copied for the same reason as dialog hooks: it may replace itself while running.
    // CFileDialog::DoModal calls this only after HasFileDialogHook returns true.
    FileDialogHook hook = g_fileDialogHook;
    return hook(ofn, pPath);
}

void SetMessageBoxHook(MessageBoxHook hook) { g_messageBoxHook = hook; }
MessageBoxHook GetMessageBoxHook() { return g_messageBoxHook; }

}  // namespace afxtest
