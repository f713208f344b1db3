// The rules of the neighbour editor that need no window: the two lines of a slot in the
// neighbour list, what the neighbour dialog shows of a record, and its commit of the
// user's values into the record.  The dialogs (ndlg) call them with their controls'
// values and enabled states.
#pragma once

#include "util.h"

// ---- Neighbour list -------------------------------------------------------------------

enum : int { NEIGHBOR_LINE_SIZE = LOG_LINE_SIZE };  // each line holds at most 255 characters

// The town name (UTF-16BE, ended by a zero unit) as 8-bit text into dest
// (ANSI_TEXT_SIZE bytes), or "(non-ANSI)" when it cannot be converted.
void GetTownNameText(char* dest, const unsigned char* townName);

// The two lines of the neighbour list for the record rec (NEIGHBOR_LINE_SIZE bytes each).
// False for an empty slot (its US name is empty): line1 is "[empty]", line2 empty, and
// the slot's "Change" button is to be disabled.
bool FormatNeighborLines(const unsigned char* rec, char* line1, char* line2);

// ---- Neighbour dialog -----------------------------------------------------------------

// What the neighbour dialog shows of a record.  A value that cannot be shown comes with
// its control's flag cleared: the dialog then disables that control.
struct NeighborValues {
    int protoIndex = -1;         // low byte of protoIndex, 0..255
    const char* prototype = "";  // its display name, "???" beyond the table
    int personality = -1;        // the byte, 0..255; above 5 selects nothing
    char name[ANSI_TEXT_SIZE] = {};
    bool nameEditable = true;  // false: name is "(not editable)"
    char phrase[ANSI_TEXT_SIZE] = {};
    bool phraseEditable = true;  // false: phrase is "(not editable)"
    int month = -1;              // birthMonth - 1, or -1 when not 0..11
    bool monthShown = true;
    int day = -1;  // birthDay - 1, or -1 when not 0..30
    bool dayShown = true;
    int shirt = -1;  // currentShirt, 0..0xFFFF
    int umbrella = -1;
};

void LoadNeighborValues(const unsigned char* rec, NeighborValues* out);

// The neighbour dialog's controls as "Done" finds them: each value with whether its
// control is enabled.  Combo indexes are -1 without a selection.
struct NeighborControls {
    int personality = -1;  // list index of combo 1047
    const char* name = "";
    bool nameEnabled = false;
    const char* phrase = "";
    bool phraseEnabled = false;
    int month = -1;  // list index: month - 1
    bool monthEnabled = false;
    int day = -1;  // list index: day - 1
    bool dayEnabled = false;
    int shirt = -1;  // item code
    bool shirtEnabled = false;
    int umbrella = -1;  // item code
    bool umbrellaEnabled = false;
};

// The messages of a rejected text.
#define NAME_TOO_SHORT_TEXT "ERROR: Name too short"
#define NAME_TOO_LONG_TEXT "ERROR: Name too long"
#define PHRASE_TOO_SHORT_TEXT "ERROR: Catch phrase too short"
#define PHRASE_TOO_LONG_TEXT "ERROR: Catch phrase too long"

// Commits the controls into the record rec, in this order: marks the save modified;
// the personality (0..5 only); the name into every name slot JPN..GER whose 18 bytes
// equal the US slot's, with its copy; the phrase into every phrase slot JPN..GER whose
// 22 bytes equal the US English slot's; month, day, shirt and umbrella.  Only enabled
// controls are stored; the KOR slots are never touched.  A name or phrase of a wrong
// length shows its message (an OK box) and stops the commit there, leaving what was
// already written: the result is then false and the dialog stays open.
bool CommitNeighbor(unsigned char* rec, const NeighborControls& c);
