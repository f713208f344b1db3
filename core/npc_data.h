// The built-in tables: prototype records, prototype names, standard textures and item
// names, all read-only, and the lookups over them.  The three prototype tables are
// parallel and indexed by the prototype index 0..PROTOTYPE_COUNT-1.
#pragma once

#include <cstdint>

#include "npcsave.h"

enum : int {
    PROTOTYPE_COUNT = 210,    // prototype indexes 0..209
    ITEM_ENTRY_COUNT = 2338,  // item entries before the terminating entry
};

// A prototype's display name (capitalised, at most 8 characters) and its lower-case
// species word (at most 9 characters), 8-bit text; listed as "%s (%s)".
struct PrototypeName {
    const char* displayName;
    const char* speciesName;
};

// A prototype's standard texture: an LZ77 stream of a BRES file as it stands at the start
// of a slot's texture area.  storedLength excludes the stream's trailing zero bytes, so the
// stream may read up to 3 bytes past it: decode it only from a texture block written by
// GetStandardTexture, never in place.
struct StandardTexture {
    const unsigned char* data;
    uint32_t storedLength;
    unsigned char signature[4];  // as it stands in the slot behind the texture area
};

// An item code and its display name (8-bit text; null marks a blank entry).
struct ItemEntry {
    uint16_t code;
    const char* name;
};

// PROTOTYPE_COUNT records of PROTOTYPE_RECORD_SIZE bytes, laid out as the head of an
// NpcRecord (big-endian); record i at byte PROTOTYPE_RECORD_SIZE * i.
extern const unsigned char g_prototypeRecords[PROTOTYPE_COUNT * PROTOTYPE_RECORD_SIZE];
extern const PrototypeName g_prototypeNames[PROTOTYPE_COUNT];
extern const StandardTexture g_standardTextures[PROTOTYPE_COUNT];
// ITEM_ENTRY_COUNT entries in ascending code order, then one entry with code 0 and no name.
extern const ItemEntry g_itemEntries[ITEM_ENTRY_COUNT + 1];
// The entry that FindItemName found last; the first entry at program start.
extern const ItemEntry* g_itemCache;

// Display name of an item code: "(none)" for ITEM_NONE, the entry's name (null for a blank
// entry), or "???" when no entry has the code.  Moves g_itemCache to the entry found.
const char* FindItemName(uint16_t code);

// The record of a prototype (index 0..209).
const unsigned char* GetPrototypeRecord(int index);

// The display name of a prototype, or "???" for an index outside 0..209.
const char* GetPrototypeName(int index);

// Writes a prototype's texture block (index 0..209) into dest, TEXTURE_BLOCK_SIZE bytes:
// the stream, zeros up to TEXTURE_AREA_SIZE, then the 4-byte signature.
void GetStandardTexture(unsigned char* dest, int index);

// The lowest prototype index whose signature equals the 4 bytes at sig, or -1.
int FindStandardTextureBySig(const unsigned char* sig);
