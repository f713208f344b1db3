// Crafted save images for the town summary and their expected lines.
#include "summary_cases.h"

#include <cstdio>
#include <cstring>

#include "npc_data.h"
#include "npcsave.h"

namespace summary_cases {

// This is the NAME_US name slot inside the NPC record. Each character takes a two-byte unit in it.
unsigned char* NameSlot(int i) { return GetNpcRecord(i) + REC_NAMES + NAME_US * NAME_SLOT_SIZE; }

void SetName(int i, const std::string& name) {
    unsigned char* p = NameSlot(i);
    // The whole slot is cleared first, so a short name leaves no earlier characters behind and is
    // followed by zero units. The name must fit, because every character uses two bytes of the
    // NAME_SLOT_SIZE slot.
    std::memset(p, 0, NAME_SLOT_SIZE);
    for (size_t k = 0; k < name.size(); ++k)
        p[2 * k + 1] = static_cast<unsigned char>(name[k]);
}

// The slot gets a state byte and then two info bytes. For example, SetState(i, 0x40, 1, 2) leads
// the summary to print "Unknown state 40 01 02".
void SetState(int i, int st, int a, int b) {
    GetNpcRecord(i)[REC_STATE] = static_cast<unsigned char>(st);
    GetNpcRecord(i)[REC_STATE_INFO] = static_cast<unsigned char>(a);
    GetNpcRecord(i)[REC_STATE_INFO + 1] = static_cast<unsigned char>(b);
}

void SetPrototype(int i, int k) {
    GetNpcRecord(i)[REC_PROTO_INDEX] = 0;
    // The prototype index takes two bytes with the high byte forced to 0, so only k from 0 to 255
    // can be stored.
    GetNpcRecord(i)[REC_PROTO_INDEX + 1] = static_cast<unsigned char>(k);
}

// This builds an unused slot as the summary expects one: a zeroed texture block, an empty name,
// and state 0x00 with info bytes 3 and 4. The prototype bytes keep whatever they held.
void SetEmpty(int i) {
    std::memset(GetNpcSlot(i), 0, TEXTURE_BLOCK_SIZE);
    SetName(i, "");
    SetState(i, 0x00, 3, 4);
}

// A neighbour in use: name, prototype k with its standard texture, alive.
void SetNeighbour(int i, const std::string& name, int k, int st) {
    SetName(i, name);
    SetPrototype(i, k);
    // The texture written is prototype k's own, so its signature matches the record's prototype
    // unless a case changes one of them.
    GetStandardTexture(GetNpcSlot(i), k);
    // With info bytes 0 and 0, the cases below read state 0x00 as alive, 0xC0 as newborn and 0x80
    // as frozen.
    SetState(i, st, 0, 0);
}

void SetSig(int i, unsigned char s0, unsigned char s1, unsigned char s2, unsigned char s3) {
    // The 4-byte signature sits directly after the texture area, at offset TEXTURE_AREA_SIZE in
    // the slot.
    unsigned char* sig = GetNpcSlot(i) + TEXTURE_AREA_SIZE;
    sig[0] = s0, sig[1] = s1, sig[2] = s2, sig[3] = s3;
}

std::string Proto(int k) { return GetPrototypeName(k); }

// Slot numbers shown are 1-based, so index 0 prints as "NPC Slot 1:".
std::string SlotLine(int i) { return "NPC Slot " + std::to_string(i + 1) + ":"; }

// Two lines are produced for each index from from to to, both inclusive. A range with from greater
// than to produces no lines.
Lines EmptySlots(int from, int to) {
    Lines l;
    for (int i = from; i <= to; ++i) {
        l.push_back(SlotLine(i));
        l.push_back("    not used");
    }
    return l;
}

Lines operator+(Lines a, const Lines& b) {
    // Parameter a is taken by value, so a chain of + keeps appending to one growing list.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Lines Totals(int alive, int newborn, int frozen, bool addsUp) {
    char line[64];
    std::snprintf(line, sizeof line, "%d alive (%d new), %d frozen", alive, newborn, frozen);
    // The totals always come after an empty line. The error line is added only when addsUp is
    // false.
    Lines l{"", line};
    if (!addsUp) l.push_back("ERROR - numbers don't add up");
    return l;
}

void LoadEmptyTown(std::vector<unsigned char>& image) {
    image.assign(SAVE_MIN_SIZE, 0xA5);  // uninterpreted bytes hold junk
    // Every helper above reaches the image through g_pSave, so the pointer and size must be set
    // before any slot is emptied.
    g_pSave = image.data();
    g_nSaveSize = SAVE_MIN_SIZE;
    for (int i = 0; i < NPC_SLOT_COUNT; ++i)
        SetEmpty(i);
}

// Each case changes the empty town and then lists every line it expects. In the refused cases the
// list stops early and has no totals.
const std::vector<SummaryCase> kSummaryCases = {
    {"AllEmpty", [] {}, [] { return Lines{"Town summary"} + EmptySlots(0, 19) + Totals(0, 0, 0); }, false},
    {"TextureWithoutSignatureStopsAtThatSlot",
     [] {
         SetNeighbour(0, "Ann", 0);
         // Slot 3 gets a nonzero texture byte but no matching signature. The expected list ends
         // after slot 2's lines, before slot 3's header.
         GetNpcSlot(2)[0] = 0x10;
     },
     [] {
         return Lines{"Town summary",
                      "NPC Slot 1:",
                      "    name 'Ann'",
                      "    prototype '" + Proto(0) + "'",
                      "    standard texture for '" + Proto(0) + "'",
                      "    alive"} +
                EmptySlots(1, 1);
     },
     true},
    {"SignatureWithoutTextureStopsAtOnce", [] { SetSig(0, 0, 0, 0, 1); }, [] { return Lines{"Town summary"}; }, true},
    {"BadCombinationInTheLastSlot",
     [] {
         SetNeighbour(19, "Zed", 3);
         // Clearing the first texture byte leaves a signature with no texture behind it. In the
         // last slot this still refuses, after all 19 slots before it print as unused.
         GetNpcSlot(19)[0] = 0;
     },
     [] { return Lines{"Town summary"} + EmptySlots(0, 18); }, true},
    {"NameWithoutTexture",
     [] {
         SetName(0, "Bob");
         SetPrototype(0, 5);
         // No texture is written, so the block stays zeroed from SetEmpty. State 0x00 with info
         // bytes 0 and 0 makes the neighbour alive.
         SetState(0, 0x00, 0, 0);
     },
     [] {
         return Lines{"Town summary",
                      "NPC Slot 1:",
                      "    name 'Bob'",
                      "    WARNING: name but no texture (yet)",
                      "    prototype '" + Proto(5) + "'",
                      "    alive"} +
                EmptySlots(1, 19) + Totals(1, 0, 0);
     },
     false},
    {"UnknownSignature",
     [] {
         SetNeighbour(4, "Cid", 7);
         // The expected lines assume that no prototype uses this signature. The slot then gets a
         // custom-signature line in place of a standard-texture line.
         SetSig(4, 0xDE, 0xAD, 0xBE, 0xEF);
     },
     [] {
         return Lines{"Town summary"} + EmptySlots(0, 3) +
                Lines{"NPC Slot 5:", "    name 'Cid'", "    prototype '" + Proto(7) + "'",
                      "    possible custom texture sig", "    alive"} +
                EmptySlots(5, 19) + Totals(1, 0, 0);
     },
     false},
    {"PrototypeKWithTextureOfJ",
     [] {
         SetNeighbour(10, "Dee", 209);
         // The record still names prototype 209, but the block now holds prototype 15's texture.
         // The texture line follows the texture, not the record.
         GetStandardTexture(GetNpcSlot(10), 15);
     },
     [] {
         return Lines{"Town summary"} + EmptySlots(0, 9) +
                Lines{"NPC Slot 11:", "    name 'Dee'", "    prototype '" + Proto(209) + "'",
                      "    standard texture for '" + Proto(15) + "'", "    alive"} +
                EmptySlots(11, 19) + Totals(1, 0, 0);
     },
     false},
    {"ImportedTextureKeepsOldSignature",
     [] {
         SetNeighbour(0, "Eve", 104);
         // The signature still matches prototype 104, but the bytes no longer equal its standard
         // texture, so the summary reports a possible custom texture.
         GetNpcSlot(0)[TEXTURE_AREA_SIZE - 1] = 0x01;  // a byte of the zero fill changed
     },
     [] {
         return Lines{"Town summary",
                      "NPC Slot 1:",
                      "    name 'Eve'",
                      "    prototype '" + Proto(104) + "'",
                      "    possible custom texture",
                      "    alive"} +
                EmptySlots(1, 19) + Totals(1, 0, 0);
     },
     false},
    {"NameWithUnusedStateIsUnclean",
     [] {
         SetNeighbour(0, "Fay", 1);
         // A named, textured slot with the unused state bytes is an error and counts in none of
         // the totals. The totals are therefore flagged as not adding up.
         SetState(0, 0x00, 3, 4);
     },
     [] {
         return Lines{"Town summary",
                      "NPC Slot 1:",
                      "    name 'Fay'",
                      "    prototype '" + Proto(1) + "'",
                      "    standard texture for '" + Proto(1) + "'",
                      "    ERROR unclean unused"} +
                EmptySlots(1, 19) + Totals(0, 0, 0, false);
     },
     false},
    {"TextureWithoutNameIsUnclean",
     [] {
         GetStandardTexture(GetNpcSlot(1), 2);
         // A texture with no name prints as not used but brings two errors. The standard texture
         // behind it is still identified.
         SetState(1, 0x00, 3, 4);
     },
     [] {
         return Lines{"Town summary"} + EmptySlots(0, 0) +
                Lines{"NPC Slot 2:", "    not used", "    ERROR: no name but texture",
                      "    standard texture for '" + Proto(2) + "'", "    ERROR unclean unused"} +
                EmptySlots(2, 19) + Totals(0, 0, 0, false);
     },
     false},
    {"TotalsThreeOneTwo",
     [] {
         SetNeighbour(0, "A", 10);
         SetNeighbour(1, "B", 11);
         SetNeighbour(2, "C", 12, 0xC0);
         SetNeighbour(3, "D", 13, 0x80);
         // C is newborn and is also counted among the alive, which gives 3 alive (A, B, C), 1 new
         // and 2 frozen (D, E).
         SetNeighbour(4, "E", 14, 0x80);
     },
     [] {
         Lines l{"Town summary"};
         const char* names[] = {"A", "B", "C", "D", "E"};
         const char* states[] = {"    alive", "    alive", "    newborn", "    frozen", "    frozen"};
         for (int i = 0; i < 5; ++i)
             l = l + Lines{SlotLine(i), std::string("    name '") + names[i] + "'",
                           "    prototype '" + Proto(10 + i) + "'", "    standard texture for '" + Proto(10 + i) + "'",
                           states[i]};
         return l + EmptySlots(5, 19) + Totals(3, 1, 2);
     },
     false},
    {"UnknownState",
     [] {
         SetNeighbour(0, "Gus", 20);
         // State 0x40 is none of 0x00, 0x80 or 0xC0. It is printed as three hex bytes and counts
         // in no total, so the totals don't add up.
         SetState(0, 0x40, 1, 2);
     },
     [] {
         return Lines{"Town summary",
                      "NPC Slot 1:",
                      "    name 'Gus'",
                      "    prototype '" + Proto(20) + "'",
                      "    standard texture for '" + Proto(20) + "'",
                      "    Unknown state 40 01 02"} +
                EmptySlots(1, 19) + Totals(0, 0, 0, false);
     },
     false},
    {"WideFirstUnitCountsAsNotUsed",
     [] {
         NameSlot(0)[0] = 0x30;  // the unit 0x3000, then a normal letter
         NameSlot(0)[2] = 0x00;
         // Because the first unit is not readable as a character, the slot shows as not used, with
         // no error, even though a letter follows it.
         NameSlot(0)[3] = 'x';
     },
     [] { return Lines{"Town summary"} + EmptySlots(0, 19) + Totals(0, 0, 0); }, false},
    {"NameTakesLowBytesAndAtMostEightCharacters",
     [] {
         SetNeighbour(0, "", 30);
         // SetNeighbour has cleared the slot, and the loop writes ten letters into the low bytes
         // of units 0 to 9. The summary shows only the first eight.
         unsigned char* p = NameSlot(0);
         const char* text = "Maximilian";  // runs past the slot: no NUL among the first 8 units
         for (int k = 0; k < 10; ++k)
             p[2 * k + 1] = static_cast<unsigned char>(text[k]);
         p[2] = 0x30;  // the second unit's high byte is not looked at
     },
     [] {
         return Lines{"Town summary",
                      "NPC Slot 1:",
                      "    name 'Maximili'",
                      "    prototype '" + Proto(30) + "'",
                      "    standard texture for '" + Proto(30) + "'",
                      "    alive"} +
                EmptySlots(1, 19) + Totals(1, 0, 0);
     },
     false},
    {"PrototypeIndexOutOfRange",
     [] {
         SetNeighbour(0, "Hal", 0);
         SetPrototype(0, 210);
         GetNpcRecord(0)[REC_PROTO_INDEX] = 0x01;  // the high byte is not looked at
     },
     [] {
         return Lines{"Town summary",
                      "NPC Slot 1:",
                      "    name 'Hal'",
                      "    prototype '???"
                      "'",
                      "    standard texture for '" + Proto(0) + "'",
                      "    alive"} +
                EmptySlots(1, 19) + Totals(1, 0, 0);
     },
     false},
};

}  // namespace summary_cases
