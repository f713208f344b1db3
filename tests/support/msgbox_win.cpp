// Windows test stand-in for the message box: the framework's AfxMessageBox asks the
// script through its test hook instead of showing a box.  Installed before any test runs,
// so no real box can block a test.
#include "msgbox_script.h"

#include "afxtest.h"

// Named on the link line of every program that links msgbox_win, so that this file is
// always linked in even though no test refers to it.
extern "C" {
int tovrel_msgbox_win_hook = 0;
}

namespace {
struct Install {
    Install() { afxtest::SetMessageBoxHook(&msgbox::Record); }
} g_install;
}  // namespace
