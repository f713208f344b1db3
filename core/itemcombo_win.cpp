// The item-code combo boxes of the editor dialogs: entries are item names, each entry's
// item data is its code.  The boxes are drop-down lists without sorting.
#include "afxwin.h"

#include <cstdio>

#include "util.h"

namespace {

const unsigned kItemNameReserve = 17;  // bytes reserved per entry: a name of up to 16 characters

// The dialog's combo box nID; controls add no data to CWnd, so the wrapper serves as one.
CComboBox* ItemCombo(CWnd* pDlg, int nID) {
    CWnd* control = pDlg->GetDlgItem(nID);
    ASSERT(control != nullptr);
    return static_cast<CComboBox*>(control);
}

void AddEntry(CComboBox* combo, int code, const char* text) {
    const int index = combo->AddString(text);
    combo->SetItemData(index, static_cast<DWORD_PTR>(code));
}

void AddOffered(void* ctx, int code, const char* name) { AddEntry(static_cast<CComboBox*>(ctx), code, name); }

// Holds the combo box's redraw and reserves room for the entries about to be added: a
// house-contents dialog adds about ten thousand in its initialisation.
class BulkFill {
public:
    BulkFill(CComboBox* combo, unsigned entries) : m_combo(combo) {
        m_combo->SendMessage(WM_SETREDRAW, FALSE, 0);
        m_combo->SendMessage(CB_INITSTORAGE, entries, entries * kItemNameReserve);
    }
    ~BulkFill() { m_combo->SendMessage(WM_SETREDRAW, TRUE, 0); }

private:
    CComboBox* m_combo;
};

unsigned RangeSize(ItemRange range) {
    return range.first > range.last ? 0 : (range.last - range.first) / ITEM_CODE_STEP + 1;
}

}  // namespace

void FillItemCombo(CDialog* pDlg, int nID, ItemRange range) {
    CComboBox* combo = ItemCombo(pDlg, nID);
    BulkFill hold(combo, RangeSize(range));
    ForEachOfferedItem(range, AddOffered, combo);
}

void AddComboItem(CDialog* pDlg, int nID, int code, const char* text) { AddEntry(ItemCombo(pDlg, nID), code, text); }

void AddNoneItem(CDialog* pDlg, int nID) { AddComboItem(pDlg, nID, ITEM_NONE, "(none)"); }

void FillFurnitureCombo(CDialog* pDlg, int nID) {
    CComboBox* combo = ItemCombo(pDlg, nID);
    BulkFill hold(combo, 1 + RangeSize(ITEM_RANGE_FURNITURE_A) + RangeSize(ITEM_RANGE_FURNITURE_B));
    AddNoneItem(pDlg, nID);
    ForEachOfferedItem(ITEM_RANGE_FURNITURE_A, AddOffered, combo);
    ForEachOfferedItem(ITEM_RANGE_FURNITURE_B, AddOffered, combo);
}

void DDX_ItemCode(CDataExchange* pDX, int nID, int& code) {
    CComboBox* combo = ItemCombo(pDX->m_pDlgWnd, nID);
    if (!pDX->m_bSaveAndValidate) {
        const int count = combo->GetCount();
        for (int k = 0; k < count; ++k) {
            if (combo->GetItemData(k) == static_cast<DWORD_PTR>(code)) {
                combo->SetCurSel(k);
                combo->EnableWindow(TRUE);
                return;
            }
        }
        // A code the list lacks: shown alone, and the box disabled so it never changes.
        char text[16];
        std::snprintf(text, sizeof text, "[$%04X]", static_cast<unsigned>(code));
        combo->ResetContent();
        const int index = combo->AddString(text);
        combo->SetItemData(index, 0);
        combo->SetCurSel(index);
        combo->EnableWindow(FALSE);
        return;
    }
    if (!combo->IsWindowEnabled()) return;
    const int selected = combo->GetCurSel();
    if (selected == CB_ERR) return;
    const DWORD_PTR data = combo->GetItemData(selected);
    ASSERT(data >= 1 && data <= 0xFFFE);
    code = static_cast<int>(data);
}
