/*
 * A modal dialog that shows each of the 16 name and phrase slots of one neighbour record in an
 * edit of its own. The record rules are in langslots. OnInitDialog converts each slot and disables
 * the edit of any slot with no 8-bit form. OnOK gathers the edits and lets CommitLangSlots check
 * and write them in order, and the dialog closes only when none is rejected.
 */
#include "alllang.h"

#include "langslots.h"
#include "ndlg.h"
#include "npcsave.h"
#include "util.h"

namespace {

// The edit of entry k: names 1009..1015, then phrases 1016..1024.
int EditId(int k) { return IDC_NAME_JPN + k; }

}  // namespace

CAllLangDlg::CAllLangDlg(CWnd* pParent, int nSlot) : CDialog(IDD, pParent), m_slot(nSlot) {}

void CAllLangDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

BEGIN_MESSAGE_MAP(CAllLangDlg, CDialog)
END_MESSAGE_MAP()

BOOL CAllLangDlg::OnInitDialog() {
    const unsigned char* rec = GetNpcRecord(m_slot);
    for (int k = 0; k < LANG_ENTRY_COUNT; ++k) {
        char text[ANSI_TEXT_SIZE];
        const bool editable = ReadLangSlot(rec, k, text);
        // A slot with no 8-bit form shows a placeholder, and its edit is disabled, so OnOK skips
        // it and its record bytes stay unchanged.
        SetDlgItemText(EditId(k), editable ? text : "(not editable)");
        GetDlgItem(EditId(k))->EnableWindow(editable);
    }
    CDialog::OnInitDialog();
    return TRUE;
}

void CAllLangDlg::OnOK() {
    char texts[LANG_ENTRY_COUNT][ANSI_TEXT_SIZE];
    LangEntry entries[LANG_ENTRY_COUNT];
    for (int k = 0; k < LANG_ENTRY_COUNT; ++k) {
        entries[k].enabled = GetDlgItem(EditId(k))->IsWindowEnabled() != FALSE;
        // A disabled entry still gets an empty text, so every pointer in entries is valid even
        // though the pass skips that entry.
        texts[k][0] = '\0';
        if (entries[k].enabled) GetDlgItemText(EditId(k), texts[k], ANSI_TEXT_SIZE);
        entries[k].text = texts[k];
    }
    const LangReject reject = CommitLangSlots(GetNpcRecord(m_slot), entries);
    if (reject.entry < 0) {
        CDialog::OnOK();
        return;
    }
    // The dialog stays open with the earlier entries already written; an empty name leaves
    // selection and focus alone.
    if (reject.selectText) {
        CEdit* edit = static_cast<CEdit*>(GetDlgItem(EditId(reject.entry)));
        edit->SetSel(0, -1);
        edit->SetFocus();
    }
}

// ---------------------------------------------------------------------------------------
// The neighbour dialog's "All Lang..."

void CNeighborDlg::OnAllLang() {
    CAllLangDlg dlg(this, m_slot);
    dlg.DoModal();  // whatever it ended with, the record may have changed
    // The neighbour dialog's members are reloaded from the record, so a US name or phrase changed
    // here shows there.
    LoadFromSave();
    UpdateData(FALSE);
}
