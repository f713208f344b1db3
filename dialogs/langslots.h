// The record rules of the all-languages dialog, apart from its windows: which name and
// catch-phrase slots it shows, how it reads them, and its "Done" pass, which checks the
// texts one by one and writes each accepted one at once.
#pragma once

enum : int {
    LANG_NAME_COUNT = 7,    // names JPN, US, ENG2, SPA, FRA, ITA, GER
    LANG_PHRASE_COUNT = 9,  // phrases JPN, US English, US Spanish, US French, ENG2, SPA, FRA, ITA, GER
    LANG_ENTRY_COUNT = 16,  // the names first, then the phrases
};

// Record offset of entry k (0..15): name k for k < 7, else phrase k - 7.
int LangSlotOffset(int k);
inline bool IsLangName(int k) { return k < LANG_NAME_COUNT; }

// Converts entry k of the record into text (ANSI_TEXT_SIZE bytes); false when the slot
// has a character without an 8-bit form, and the entry is then not editable.
bool ReadLangSlot(const unsigned char* rec, int k, char* text);

// One edit of the dialog as "Done" finds it.  A disabled entry is skipped.
struct LangEntry {
    bool enabled;
    const char* text;
};

// Where a pass stopped: entry -1 when every entry passed; otherwise the rejected entry,
// and whether its edit gets its whole text selected and the focus.
struct LangReject {
    int entry;
    bool selectText;
};

// The "Done" pass over the 16 entries, in order.  A name needs 1 to 8 characters and is
// written into its slot and its copy in namesCopy; a phrase needs 1 to 10 characters
// and is written into its slot.  The first rejected entry shows its message and stops the
// pass; everything written before it stays written.
LangReject CommitLangSlots(unsigned char* rec, const LangEntry* entries);
