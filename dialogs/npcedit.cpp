// The neighbour list's lines and the neighbour dialog's load and commit over a record.
#include "npcedit.h"

#include <cstdio>
#include <cstring>

#include "afxmsg.h"
#include "byteorder.h"
#include "npc_data.h"
#include "npcsave.h"

namespace {

const char kNonAnsi[] = "(non-ANSI)";
const char kNotEditable[] = "(not editable)";

const unsigned char* NameAt(const unsigned char* rec, int k) { return rec + REC_NAMES + k * NAME_SLOT_SIZE; }
const unsigned char* PhraseAt(const unsigned char* rec, int k) { return rec + REC_PHRASES + k * PHRASE_SLOT_SIZE; }

// The text as 8-bit characters, or the replacement when it has a 16-bit character.
void ShownText(char* dest, const unsigned char* src, const char* replacement) {
    if (!Utf16BeToAnsi(dest, src)) std::snprintf(dest, ANSI_TEXT_SIZE, "%s", replacement);
}

// Appends the formatted text to the line, cut to NEIGHBOR_LINE_SIZE - 1 characters.
void Append(char* line, const char* format, const char* text) {
    const size_t used = std::strlen(line);
    std::snprintf(line + used, NEIGHBOR_LINE_SIZE - used, format, text);
}

const char* StateWord(int state, char* buffer, size_t size) {
    switch (state) {
        case NPC_STATE_ALIVE:
            return "alive";
        case NPC_STATE_FROZEN:
            return "frozen";
        case NPC_STATE_NEWBORN:
            return "alive new";
        default:
            std::snprintf(buffer, size, "Unknown state %02X", static_cast<unsigned>(state));
            return buffer;
    }
}

// Checks the length of a text; shows the message and gives false when it is refused.
bool LengthAccepted(const char* text, int maxChars, const char* tooShort, const char* tooLong) {
    const size_t n = std::strlen(text);
    if (n < 3) {
        AfxMessageBox(tooShort, MB_OK);
        return false;
    }
    if (n > static_cast<size_t>(maxChars)) {
        AfxMessageBox(tooLong, MB_OK);
        return false;
    }
    return true;
}

// Writes text into every slot first..last of the text slots at base (maxChars + 1 units
// each) whose bytes all equal those of slot keySlot as they were before the first write,
// and, when copyDelta is not 0, into the slot copyDelta bytes behind each one written.
void ReplaceMatchingSlots(unsigned char* base, int first, int last, int keySlot, int maxChars, const char* text,
                          int copyDelta) {
    const size_t size = 2 * static_cast<size_t>(maxChars) + 2;
    unsigned char key[PHRASE_SLOT_SIZE];
    ASSERT(size <= sizeof key);
    std::memcpy(key, base + keySlot * size, size);
    for (int k = first; k <= last; ++k) {
        unsigned char* slot = base + k * size;
        if (std::memcmp(slot, key, size) != 0) continue;
        AnsiToUtf16Be(slot, text, maxChars);
        if (copyDelta != 0) AnsiToUtf16Be(slot + copyDelta, text, maxChars);
    }
}

}  // namespace

// ---- Neighbour list -------------------------------------------------------------------

void GetTownNameText(char* dest, const unsigned char* townName) { ShownText(dest, townName, kNonAnsi); }

bool FormatNeighborLines(const unsigned char* rec, char* line1, char* line2) {
    char name[ANSI_TEXT_SIZE], phrase[ANSI_TEXT_SIZE], copy[ANSI_TEXT_SIZE];
    ShownText(name, NameAt(rec, NAME_US), kNonAnsi);
    ShownText(phrase, PhraseAt(rec, PHRASE_US), kNonAnsi);
    ShownText(copy, rec + REC_NAMES_COPY + NAME_US * NAME_SLOT_SIZE, kNonAnsi);
    const int index = rec[REC_PROTO_INDEX + 1];

    if (name[0] == '\0') {
        std::snprintf(line1, NEIGHBOR_LINE_SIZE, "[empty]");
        line2[0] = '\0';
        return false;
    }

    const char* prototype = GetPrototypeName(index);
    std::snprintf(line1, NEIGHBOR_LINE_SIZE, "%s", prototype);
    Append(line1, " says \"%s\"", phrase);

    char unknown[32];
    std::snprintf(line2, NEIGHBOR_LINE_SIZE, "%s", StateWord(rec[REC_STATE], unknown, sizeof unknown));
    if (std::strcmp(copy, name) != 0) Append(line2, ", inconsistent name '%s'", copy);
    if (std::strcmp(name, prototype) != 0) Append(line2, " renamed \"%s\"", name);
    return true;
}

// ---- Neighbour dialog -----------------------------------------------------------------

void LoadNeighborValues(const unsigned char* rec, NeighborValues* out) {
    out->protoIndex = rec[REC_PROTO_INDEX + 1];
    out->prototype = GetPrototypeName(out->protoIndex);
    out->personality = rec[REC_PERSONALITY];

    out->nameEditable = Utf16BeToAnsi(out->name, NameAt(rec, NAME_US));
    if (!out->nameEditable) std::snprintf(out->name, sizeof out->name, "%s", kNotEditable);
    out->phraseEditable = Utf16BeToAnsi(out->phrase, PhraseAt(rec, PHRASE_US));
    if (!out->phraseEditable) std::snprintf(out->phrase, sizeof out->phrase, "%s", kNotEditable);

    out->month = rec[REC_BIRTH_MONTH] - 1;
    out->monthShown = out->month >= 0 && out->month <= 11;
    if (!out->monthShown) out->month = -1;
    out->day = rec[REC_BIRTH_DAY] - 1;
    out->dayShown = out->day >= 0 && out->day <= 30;
    if (!out->dayShown) out->day = -1;

    out->shirt = GetBE16(rec + REC_CURRENT_SHIRT);
    out->umbrella = GetBE16(rec + REC_UMBRELLA);
}

bool CommitNeighbor(unsigned char* rec, const NeighborControls& c) {
    // "Done" marks the save modified before anything is checked.
    g_bModified = 1;

    if (c.personality >= 0 && c.personality <= 5) rec[REC_PERSONALITY] = static_cast<unsigned char>(c.personality);

    if (c.nameEnabled) {
        if (!LengthAccepted(c.name, NAME_MAX_CHARS, NAME_TOO_SHORT_TEXT, NAME_TOO_LONG_TEXT)) return false;
        ReplaceMatchingSlots(rec + REC_NAMES, NAME_JPN, NAME_GER, NAME_US, NAME_MAX_CHARS, c.name, NAMES_COPY_DELTA);
    }
    if (c.phraseEnabled) {
        if (!LengthAccepted(c.phrase, PHRASE_MAX_CHARS, PHRASE_TOO_SHORT_TEXT, PHRASE_TOO_LONG_TEXT)) return false;
        ReplaceMatchingSlots(rec + REC_PHRASES, PHRASE_JPN, PHRASE_GER, PHRASE_US, PHRASE_MAX_CHARS, c.phrase, 0);
    }

    // An enabled combo always has a selection; one without (-1) is not stored.
    if (c.monthEnabled && c.month >= 0 && c.month <= 11) rec[REC_BIRTH_MONTH] = static_cast<unsigned char>(c.month + 1);
    if (c.dayEnabled && c.day >= 0 && c.day <= 30) rec[REC_BIRTH_DAY] = static_cast<unsigned char>(c.day + 1);
    if (c.shirtEnabled) PutBE16(rec + REC_CURRENT_SHIRT, c.shirt);
    if (c.umbrellaEnabled) PutBE16(rec + REC_UMBRELLA, c.umbrella);
    return true;
}
