// The neighbour editor: the list of the town's 20 neighbour slots and the dialog that
// edits one neighbour.
#pragma once

#include "afxwin.h"
#include "resource.h"

// "NPC Neighbor Info": the town name and two lines per slot, each with its "Change".
class CNeighborListDlg : public CDialog {
public:
    enum { IDD = IDD_NEIGHBOR_LIST };
    explicit CNeighborListDlg(CWnd* pParent = nullptr);
    ~CNeighborListDlg() override;

    // Fills the town name and all 20 rows from the save image.
    void Refresh();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnDone();
    void OnChange(UINT nID);

    DECLARE_MESSAGE_MAP()
};

// "Neighbor Info": one neighbour's prototype, personality, birthday, name, catch phrase,
// shirt and umbrella.
class CNeighborDlg : public CDialog {
public:
    enum { IDD = IDD_NEIGHBOR };
    CNeighborDlg(CWnd* pParent, int nSlot);

    int m_personality;    // combo 1047: list index = personality
    CString m_name;       // edit 1048: the US name
    CString m_phrase;     // edit 1044: the US English catch phrase
    CString m_prototype;  // edit 1049: the prototype's display name
    int m_day;            // combo 1051: birthDay - 1
    int m_month;          // combo 1050: birthMonth - 1
    int m_shirt;          // combo 1054: currentShirt
    int m_umbrella;       // combo 1053: umbrella
    int m_protoIndex;     // the prototype index as last loaded
    int m_slot;           // the slot index, 0..19

    // Copies the record's fields into the members and disables the controls of values
    // that cannot be shown (never enables one); UpdateData(FALSE) shows them.
    void LoadFromSave();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    DECLARE_MESSAGE_MAP()
};
