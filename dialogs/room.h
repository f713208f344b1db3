// "House Contents": the current wallpaper and flooring, the music and the ten furniture
// codes of a neighbour's house, each chosen by name.
#pragma once

#include "afxwin.h"
#include "npcsave.h"
#include "resource.h"

class CRoomDlg : public CDialog {
public:
    enum { IDD = IDD_ROOM };
    explicit CRoomDlg(CWnd* pParent = nullptr);

    int m_wallpaper = -1;
    int m_flooring = -1;
    int m_music = -1;
    int m_furniture[FURNITURE_COUNT];  // set by the caller

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()
};
