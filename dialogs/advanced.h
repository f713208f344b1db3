// "Advanced:": the default shirt, wallpaper and flooring and the first three special
// furniture codes of a neighbour, each chosen by name.
#pragma once

#include "afxwin.h"
#include "protochange.h"
#include "resource.h"

class CAdvancedDlg : public CDialog {
public:
    enum { IDD = IDD_ADVANCED };
    explicit CAdvancedDlg(CWnd* pParent = nullptr);

    int m_defaultShirt = -1;
    int m_defaultFlooring = -1;
    int m_defaultWallpaper = -1;
    int m_specialFurniture[EDITED_SPECIAL_FURNITURE] = {-1, -1, -1};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()
};
