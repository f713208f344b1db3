// The application: choose the save file, hold it in memory while the main dialog runs,
// and write it back when the dialog ends with "Save and Exit".
#pragma once

#include "afxwin.h"

class CTovrelApp : public CWinApp {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CTovrelApp theApp;
