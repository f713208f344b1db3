/*
 * Holds the record rules of the all-languages dialog: where each of the 16 entries lies in a
 * neighbour record, how it is read as 8-bit text, and the checks and writes of the Done pass.
 * CommitLangSlots goes through the entries in order and writes each accepted text straight into
 * the record, so a later rejection leaves the earlier writes in place.
 */
#include "langslots.h"

#include <cstring>

#include "afxmsg.h"
#include "npcsave.h"
#include "util.h"

namespace {

// What the pass says of one entry: nothing (written), or a message.
struct Check {
    const char* message;
    bool selectText;
};

Check CheckName(size_t n) {
    if (n == 0) return {"ERROR: Name too short", false};
    if (n > static_cast<size_t>(NAME_MAX_CHARS)) return {"ERROR: Name too long", true};
    return {nullptr, false};
}

// An empty phrase is refused as a name is: it would leave the neighbour without words.
Check CheckPhrase(size_t n) {
    if (n == 0) return {"ERROR: Phrase too short", true};
    if (n > static_cast<size_t>(PHRASE_MAX_CHARS)) return {"ERROR: Phrase too long", true};
    return {nullptr, false};
}

}  // namespace

int LangSlotOffset(int k) {
    if (IsLangName(k)) return REC_NAMES + NAME_SLOT_SIZE * k;
    // Phrases count from their own area: entry 9 is phrase 2, at REC_PHRASES + 2 *
    // PHRASE_SLOT_SIZE.
    return REC_PHRASES + PHRASE_SLOT_SIZE * (k - LANG_NAME_COUNT);
}

bool ReadLangSlot(const unsigned char* rec, int k, char* text) { return Utf16BeToAnsi(text, rec + LangSlotOffset(k)); }

LangReject CommitLangSlots(unsigned char* rec, const LangEntry* entries) {
    for (int k = 0; k < LANG_ENTRY_COUNT; ++k) {
        if (!entries[k].enabled) continue;
        const char* text = entries[k].text;
        const size_t n = std::strlen(text);
        const Check check = IsLangName(k) ? CheckName(n) : CheckPhrase(n);
        if (check.message) {
            AfxMessageBox(check.message, MB_OK);
            return {k, check.selectText};
        }
        unsigned char* slot = rec + LangSlotOffset(k);
        if (IsLangName(k)) {
            AnsiToUtf16Be(slot, text, NAME_MAX_CHARS);
            // Each name goes into its slot and into the copy NAMES_COPY_DELTA bytes further on, so
            // the two stay equal.
            AnsiToUtf16Be(slot + NAMES_COPY_DELTA, text, NAME_MAX_CHARS);
        } else {
            AnsiToUtf16Be(slot, text, PHRASE_MAX_CHARS);
        }
    }
    return {-1, false};
}
