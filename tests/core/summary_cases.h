// Crafted save images for the town summary and the lines it must write for each, shared
// by the native test (the summary alone) and the Windows test (the real main dialog).
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace summary_cases {

using Lines = std::vector<std::string>;

// Slot helpers over the loaded save (g_pSave).
void SetName(int i, const std::string& name);
void SetState(int i, int st, int a, int b);
void SetPrototype(int i, int k);
void SetEmpty(int i);  // no name, no texture, state bytes 0x00, 3, 4
void SetNeighbour(int i, const std::string& name, int k, int st = 0x00);
void SetSig(int i, unsigned char s0, unsigned char s1, unsigned char s2, unsigned char s3);
unsigned char* NameSlot(int i);

// Expected lines.
std::string Proto(int k);
std::string SlotLine(int i);
Lines EmptySlots(int from, int to);
Lines Totals(int alive, int newborn, int frozen, bool addsUp = true);
Lines operator+(Lines a, const Lines& b);

// Fills image with junk and makes it the loaded save with all 20 slots empty.
void LoadEmptyTown(std::vector<unsigned char>& image);

struct SummaryCase {
    const char* name;
    std::function<void()> craft;      // changes the empty town
    std::function<Lines()> expected;  // every line of the list
    bool refused;                     // the refusal message, and the main dialog ends as Cancel
};

extern const std::vector<SummaryCase> kSummaryCases;

// Test output names a case by its name.
inline void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

}  // namespace summary_cases
