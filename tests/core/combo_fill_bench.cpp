// Timing of the house-contents dialog's ten furniture combo boxes (9,770 entries):
// creating template 132 and filling them, against creating it without filling, and
// against filling entry by entry without reserving storage or holding the redraw.
// Prints the figures; it checks nothing (run by hand, or with a small count as a smoke run).
//
//   combo_fill_bench.exe [rounds]
#include "afxwin.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "resource.h"
#include "util.h"

namespace {

enum class Mode { Empty, Fill, Plain };

void AddPlain(void* ctx, int code, const char* name) {
    CComboBox* combo = static_cast<CComboBox*>(ctx);
    combo->SetItemData(combo->AddString(name), static_cast<DWORD_PTR>(code));
}

class RoomDlg : public CDialog {
public:
    explicit RoomDlg(Mode mode) : CDialog(IDD_ROOM), m_mode(mode) {}
    int m_entries = 0;
    double m_fillMs = 0;  // the filling alone

protected:
    BOOL OnInitDialog() override;

private:
    Mode m_mode;
};

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

BOOL RoomDlg::OnInitDialog() {
    const double start = Now();
    for (int k = 0; k < 10; ++k) {
        const int id = IDC_FURNITURE0 + k;
        if (m_mode == Mode::Fill) {
            FillFurnitureCombo(this, id);
        } else if (m_mode == Mode::Plain) {
            CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(id));
            AddPlain(combo, ITEM_NONE, "(none)");
            ForEachOfferedItem(ITEM_RANGE_FURNITURE_A, AddPlain, combo);
            ForEachOfferedItem(ITEM_RANGE_FURNITURE_B, AddPlain, combo);
        }
        m_entries += static_cast<int>(SendDlgItemMessage(id, CB_GETCOUNT));
    }
    m_fillMs = Now() - start;
    CDialog::OnInitDialog();
    EndDialog(IDCANCEL);  // measured: creation and initialisation, no user time
    return TRUE;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::vector<double> empty, fill, plain, fillOnly, plainOnly;
    int entries = 0, plainEntries = 0;
    for (int r = 0; r < rounds + 1; ++r) {  // the first round warms up and is not kept
        const Mode modes[] = {Mode::Empty, Mode::Fill, Mode::Plain};
        for (Mode mode : modes) {
            RoomDlg dlg(mode);
            const double start = Now();
            dlg.DoModal();
            const double ms = Now() - start;
            if (r == 0) continue;
            if (mode == Mode::Empty) empty.push_back(ms);
            if (mode == Mode::Fill) fill.push_back(ms), fillOnly.push_back(dlg.m_fillMs), entries = dlg.m_entries;
            if (mode == Mode::Plain)
                plain.push_back(ms), plainOnly.push_back(dlg.m_fillMs), plainEntries = dlg.m_entries;
        }
    }
    const double e = Median(empty), f = Median(fill), p = Median(plain);
    std::printf("template 132, %d rounds, medians:\n", rounds);
    std::printf("  created without filling              %8.2f ms\n", e);
    std::printf("  created, 10 furniture boxes filled   %8.2f ms  (%d entries)\n", f, entries);
    std::printf("  the same filled entry by entry       %8.2f ms  (%d entries)\n", p, plainEntries);
    std::printf("  the filling alone                    %8.2f ms, entry by entry %.2f ms\n", Median(fillOnly),
                Median(plainOnly));
    std::printf("  filled / created                     %8.2f\n", f / e);
    std::printf("  entry by entry / filled              %8.2f\n", p / f);
    return 0;
}
