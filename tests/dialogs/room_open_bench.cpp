// Timing of the house-contents dialog's opening: the real CRoomDlg, whose initialisation
// fills 9,770 furniture entries into ten boxes plus the wallpaper, flooring and music
// lists and selects the neighbour's codes, against the same dialog opened with empty
// lists.  Prints the medians and their ratio; it checks nothing (run by hand, or with a
// small count as a smoke run).
//
//   room_open_bench.exe [rounds]
#include "afxtest.h"
#include "afxwin.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "npc_data.h"
#include "protochange.h"
#include "room.h"

namespace {

// The same dialog without its lists: the exchange finds no entries and shows each code alone.
class EmptyRoomDlg : public CRoomDlg {
protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        return TRUE;
    }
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

// Opens the dialog on a furnished house and leaves it as soon as its modal loop runs.
double TimeOpening(CRoomDlg& dlg, const unsigned char* rec) {
    ReadRoomCodes(rec, &dlg.m_wallpaper, &dlg.m_flooring, &dlg.m_music, dlg.m_furniture);
    const double start = Now();
    dlg.DoModal();
    return Now() - start;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;
    afxtest::SetDialogHook(IDD_ROOM, [](CDialog& dlg) { dlg.PostMessage(WM_COMMAND, IDCANCEL, 0); });

    // A house as a prototype change leaves it: the prototype's furniture and music, its
    // default wallpaper and flooring.
    std::vector<unsigned char> slot(NPC_SLOT_SIZE, 0);
    ApplyPrototype(slot.data(), 0);
    const unsigned char* rec = slot.data() + TEXTURE_BLOCK_SIZE;

    std::vector<double> full, empty;
    for (int r = 0; r < rounds + 1; ++r) {  // the first round warms up and is not kept
        CRoomDlg real;
        EmptyRoomDlg bare;
        const double f = TimeOpening(real, rec);
        const double e = TimeOpening(bare, rec);
        if (r == 0) continue;
        full.push_back(f);
        empty.push_back(e);
    }
    const double f = Median(full), e = Median(empty);
    std::printf("house-contents dialog (template 132), %d rounds, medians:\n", rounds);
    std::printf("  opened with empty lists            %8.2f ms\n", e);
    std::printf("  opened as CRoomDlg (10,025 entries) %8.2f ms\n", f);
    std::printf("  ratio                                   %8.2f\n", f / e);
    return 0;
}
