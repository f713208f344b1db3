// Benchmark (run by hand, not a test): in the real Tovrel.exe, an import of 20 changed
// slots (20 compressions through Krunsel.dll) against an export of the same 20 slots.
// Each round exports, makes one bitmap of every folder newer, and imports; the time of a
// command runs from the button's click to its summary box.  Prints every round and the
// median of import time / export time.
//
//   bash scripts/wine-run.sh build/win64/tests/e2e/texture_exchange_bench.exe [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "driver.h"
#include "npc_data.h"
#include "npcsave.h"
#include "resource.h"
#include "sample_save.h"

namespace {

namespace fs = std::filesystem;

double Seconds(LARGE_INTEGER a, LARGE_INTEGER b) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return double(b.QuadPart - a.QuadPart) / double(f.QuadPart);
}

// Clicks the button, answers the question when one comes first, and times the command
// up to its summary box, which it answers.
double TimeCommand(DWORD pid, HWND main, int button, bool question, std::string* summary) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    e2e::Click(main, button);
    if (question) e2e::AnswerNextMessageBox(pid, IDYES);
    HWND box = e2e::WaitMessageBox(pid);
    QueryPerformanceCounter(&end);
    *summary = box ? e2e::MessageBoxText(box) : "(no summary)";
    if (box) {
        e2e::AnswerMessageBox(box, IDOK);
        e2e::WaitGone(box);
    }
    return Seconds(start, end);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string dir = e2e::NewTempFolder("tovrel-bench");
    if (dir.empty()) return 1;
    const std::string save = dir + "\\rvforest.dat";

    // Twenty neighbours, each with a standard texture of 9 or 15 pictures.
    sample::SaveSpec spec;
    spec.town = "Benchmark";
    for (int i = 0; i < NPC_SLOT_COUNT; ++i) {
        sample::Neighbor n;
        n.slot = i;
        n.name = "N" + std::to_string(i + 1);
        n.phrase = "hm";
        n.protoIndex = 20 + 9 * i;
        n.textureBlock.assign(TEXTURE_BLOCK_SIZE, 0);
        GetStandardTexture(n.textureBlock.data(), n.protoIndex);
        spec.neighbors.push_back(n);
    }
    if (!sample::WriteFile(save, sample::MakeSave(spec))) return 1;

    e2e::Program program;
    if (!program.Start(e2e::WindowsPath(TOVREL_EXE), e2e::Widen(dir))) return 1;
    HWND open = e2e::WaitOpenDialog(program.Pid());
    if (!open || !e2e::AnswerOpenDialog(open, e2e::Widen(save))) return 1;
    HWND main = e2e::WaitDialog(program.Pid(), L"Tovrel", IDC_LIST);
    if (!main) return 1;

    std::vector<double> ratios;
    for (int r = 0; r < rounds; ++r) {
        std::string exported, imported;
        const double tExport = TimeCommand(program.Pid(), main, IDC_EXPORT_TEXTURES, true, &exported);
        for (int i = 1; i <= NPC_SLOT_COUNT; ++i) {
            char folder[8];
            std::snprintf(folder, sizeof folder, "NPC%02d", i);
            const fs::path f = fs::path(dir) / folder;
            fs::last_write_time(f / "e.0.bmp", fs::last_write_time(f / "files.txt") + std::chrono::seconds(2));
        }
        const double tImport = TimeCommand(program.Pid(), main, IDC_IMPORT_TEXTURES, false, &imported);
        std::printf("round %d: export %.3f s (%s), import %.3f s (%s), import/export %.2f\n", r + 1, tExport,
                    exported.c_str(), tImport, imported.c_str(), tImport / tExport);
        ratios.push_back(tImport / tExport);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("median import/export over %d rounds: %.2f\n", rounds, ratios[ratios.size() / 2]);

    e2e::Click(main, IDCANCEL);  // the imports changed the save: say Yes to throw them away
    e2e::AnswerNextMessageBox(program.Pid(), IDYES);
    DWORD code;
    program.WaitExit(&code);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
