// The neighbour list and the neighbour dialog: thin windows over the rules of npcedit.
#include "ndlg.h"

#include <cstdio>

#include "npcedit.h"
#include "npcsave.h"
#include "util.h"

// ---------------------------------------------------------------------------------------
// CNeighborListDlg

CNeighborListDlg::CNeighborListDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CNeighborListDlg::~CNeighborListDlg() = default;

void CNeighborListDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

BEGIN_MESSAGE_MAP(CNeighborListDlg, CDialog)
    ON_BN_CLICKED(IDC_DONE, OnDone)
    ON_COMMAND_RANGE(IDC_CHANGE_FIRST, IDC_CHANGE_LAST, OnChange)
END_MESSAGE_MAP()

BOOL CNeighborListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    Refresh();
    return TRUE;
}

void CNeighborListDlg::Refresh() {
    // The whole dialog is marked for repainting with its background erased, so the refilled texts
    // are drawn fresh.
    Invalidate(TRUE);

    char town[ANSI_TEXT_SIZE];
    GetTownNameText(town, g_pSave + TOWN_NAME_OFFSET);
    SetDlgItemText(IDC_TOWN_NAME, town);

    for (int i = 0; i < NPC_SLOT_COUNT; ++i) {
        char line1[NEIGHBOR_LINE_SIZE], line2[NEIGHBOR_LINE_SIZE];
        // Refresh only ever disables a Change button. A slot that is filled again after being
        // empty keeps its button disabled until the dialog is opened anew.
        if (!FormatNeighborLines(GetNpcRecord(i), line1, line2)) GetDlgItem(IDC_CHANGE_FIRST + i)->EnableWindow(FALSE);
        SetDlgItemText(IDC_LINE1_FIRST + i, line1);
        SetDlgItemText(IDC_LINE2_FIRST + i, line2);
    }
}

void CNeighborListDlg::OnChange(UINT nID) {
    // The clicked id minus IDC_CHANGE_FIRST is the slot, so IDC_CHANGE_FIRST + 3 edits slot 3; the
    // buttons must be numbered consecutively in slot order.
    CNeighborDlg dlg(this, static_cast<int>(nID) - IDC_CHANGE_FIRST);
    dlg.DoModal();
    Refresh();  // whatever the neighbour dialog returned: it may have written before it ended
}

void CNeighborListDlg::OnDone() { EndDialog(IDOK); }

// ---------------------------------------------------------------------------------------
// CNeighborDlg

CNeighborDlg::CNeighborDlg(CWnd* pParent, int nSlot)
    : CDialog(IDD, pParent),
      m_personality(-1),
      m_day(-1),
      m_month(-1),
      m_shirt(-1),
      m_umbrella(-1),
      m_protoIndex(-1),
      m_slot(nSlot) {}

void CNeighborDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_PERSONALITY, m_personality);
    DDX_Text(pDX, IDC_NAME, m_name);
    DDX_Text(pDX, IDC_PHRASE, m_phrase);
    DDX_Text(pDX, IDC_PROTOTYPE, m_prototype);
    DDX_CBIndex(pDX, IDC_DAY, m_day);
    DDX_CBIndex(pDX, IDC_MONTH, m_month);
    DDX_ItemCode(pDX, IDC_SHIRT, m_shirt);
    DDX_ItemCode(pDX, IDC_UMBRELLA, m_umbrella);
}

BEGIN_MESSAGE_MAP(CNeighborDlg, CDialog)
END_MESSAGE_MAP()

BOOL CNeighborDlg::OnInitDialog() {
    // The lists are full and the members hold the record before the base shows them.
    CComboBox* day = static_cast<CComboBox*>(GetDlgItem(IDC_DAY));
    // The entries 1..31 are added in order, so list index d - 1 is day d, which matches m_day =
    // birthDay - 1.
    for (int d = 1; d <= 31; ++d) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", d);
        day->AddString(text);
    }
    AddComboItem(this, IDC_SHIRT, ITEM_PATTERN_SHIRT, "(pattern shirt)");
    FillItemCombo(this, IDC_SHIRT, ITEM_RANGE_SHIRT);
    FillItemCombo(this, IDC_UMBRELLA, ITEM_RANGE_UMBRELLA);
    // If this ran after the base call, UpdateData(FALSE) would show the constructor's -1 values
    // instead of the record.
    LoadFromSave();
    CDialog::OnInitDialog();
    return TRUE;
}

void CNeighborDlg::LoadFromSave() {
    NeighborValues v;
    LoadNeighborValues(GetNpcRecord(m_slot), &v);
    m_protoIndex = v.protoIndex;
    m_prototype = v.prototype;
    m_personality = v.personality;
    m_name = v.name;
    // A control is only ever disabled here, never enabled again. A control disabled by an earlier
    // load therefore stays disabled when OnAllLang reloads, even if the new text could be shown.
    if (!v.nameEditable) GetDlgItem(IDC_NAME)->EnableWindow(FALSE);
    m_phrase = v.phrase;
    if (!v.phraseEditable) GetDlgItem(IDC_PHRASE)->EnableWindow(FALSE);
    m_month = v.month;
    if (!v.monthShown) GetDlgItem(IDC_MONTH)->EnableWindow(FALSE);
    m_day = v.day;
    if (!v.dayShown) GetDlgItem(IDC_DAY)->EnableWindow(FALSE);
    m_shirt = v.shirt;
    m_umbrella = v.umbrella;
}

void CNeighborDlg::OnOK() {
    // This pulls the controls into the members first; the enabled states are then read from the
    // windows themselves, not from the last load.
    UpdateData(TRUE);
    auto enabled = [this](int id) { return GetDlgItem(id)->IsWindowEnabled() != FALSE; };
    NeighborControls c;
    c.personality = m_personality;
    // c.name and c.phrase point into m_name and m_phrase, which outlive the CommitNeighbor call.
    c.name = m_name;
    c.nameEnabled = enabled(IDC_NAME);
    c.phrase = m_phrase;
    c.phraseEnabled = enabled(IDC_PHRASE);
    c.month = m_month;
    c.monthEnabled = enabled(IDC_MONTH);
    c.day = m_day;
    c.dayEnabled = enabled(IDC_DAY);
    c.shirt = m_shirt;
    c.shirtEnabled = enabled(IDC_SHIRT);
    c.umbrella = m_umbrella;
    c.umbrellaEnabled = enabled(IDC_UMBRELLA);
    // A rejected text has shown its message; the dialog stays open with the input as typed.
    if (!CommitNeighbor(GetNpcRecord(m_slot), c)) return;
    CDialog::OnOK();
}
