// Record rules of the neighbour dialog's sub-dialogs that need no window: giving a
// neighbour another prototype, and the item codes of the house-contents and advanced
// dialogs.  Everything works on the save image through the slot layout of npcsave.h.
#pragma once

enum : int {
    ROOM_CODE_COUNT = 13,     // current wallpaper, current flooring, music, furniture 0..9
    ADVANCED_CODE_COUNT = 6,  // default shirt, wallpaper, flooring, special furniture 0..2
    EDITED_SPECIAL_FURNITURE = 3,
};

// Gives the neighbour in slot (an NpcSlot: texture block, then the record) prototype
// protoIndex: the record's 408-byte head becomes the prototype's record, the current
// shirt, wallpaper and flooring its defaults, all four special furniture codes ITEM_NONE,
// and the texture block its standard texture with signature.  Every other byte stays.
// An index outside 0..209 changes nothing and gives false.  Does not mark the save.
bool ApplyPrototype(unsigned char* slot, int protoIndex);

// The confirmation asked before a change to prototype sel of a neighbour whose record
// holds prototype current: whether to reload the same prototype or to set a new one.
// Null when sel lies outside 0..209, for which no change is offered.
const char* PrototypeChangeQuestion(int sel, int current);

// Record offsets of the house contents, in the order they are written back: current
// wallpaper, current flooring, music, furniture 0 to 9.
extern const int g_roomCodeOffsets[ROOM_CODE_COUNT];
// Record offsets of the advanced values, in the order they are written back: default
// shirt, default wallpaper, default flooring, special furniture 0 to 2.  The fourth
// special furniture code is not among them.
extern const int g_advancedCodeOffsets[ADVANCED_CODE_COUNT];

// The house contents of a record, each code read as an unsigned big-endian 16-bit value.
void ReadRoomCodes(const unsigned char* rec, int* wallpaper, int* flooring, int* music, int* furniture);
// Stores them back with PutBE16 in the order of g_roomCodeOffsets (-1 stores nothing).
void StoreRoomCodes(unsigned char* rec, int wallpaper, int flooring, int music, const int* furniture);

// The advanced values of a record (special: the first three special furniture codes).
void ReadAdvancedCodes(const unsigned char* rec, int* defaultShirt, int* defaultWallpaper, int* defaultFlooring,
                       int* special);
// Stores them back with PutBE16 in the order of g_advancedCodeOffsets.
void StoreAdvancedCodes(unsigned char* rec, int defaultShirt, int defaultWallpaper, int defaultFlooring,
                        const int* special);
