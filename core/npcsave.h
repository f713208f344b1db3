// Layout of the save image: the town's 20 neighbour slots, their texture blocks and the
// neighbour records behind them.  Numbers in the image are big-endian, texts UTF-16BE.
#pragma once

#include "afxdebug.h"

enum : int {
    SAVE_MIN_SIZE = 0x400000,     // smallest save accepted; every offset below lies under it
    NPC_SLOT_COUNT = 20,          // slots 0..19, shown to the user as 1..20
    NPC_SLOTS_OFFSET = 0x21B20,   // file offset of slot 0
    NPC_SLOT_SIZE = 0x3040,       // bytes per slot
    NPC_SLOT_GAP = 0x220,         // untouched bytes between slot 9 and slot 10
    TEXTURE_AREA_SIZE = 0x1820,   // compressed texture, zero-padded
    TEXTURE_BLOCK_SIZE = 0x1824,  // texture area + signature; slot offset of the record
    NPC_RECORD_SIZE = 0x181C,     // NPC_SLOT_SIZE - TEXTURE_BLOCK_SIZE
    PROTOTYPE_RECORD_SIZE = 408,  // head of every NpcRecord
    TOWN_NAME_OFFSET = 0x68400,   // UTF-16BE, NUL-terminated
    NAME_MAX_CHARS = 8,           // 9 units = 18 bytes per name slot
    PHRASE_MAX_CHARS = 10,        // 11 units = 22 bytes per phrase slot
};

// Offsets inside a PrototypeRecord (the head of every NpcRecord).
enum : int {
    REC_PROTO_INDEX = 0x000,  // u16; readers take the low byte at 0x001
    REC_DEFAULT_SHIRT = 0x002,
    REC_DEFAULT_FLOORING = 0x004,
    REC_DEFAULT_WALLPAPER = 0x006,
    REC_UMBRELLA = 0x008,
    REC_FURNITURE = 0x00A,  // 10 x u16
    REC_MUSIC = 0x01E,
    REC_EXTRA_WORD = 0x020,
    REC_NAMES = 0x022,    // 8 x 18 bytes: JPN US ENG2 SPA FRA ITA GER KOR
    REC_PHRASES = 0x0B2,  // 10 x 22 bytes: JPN US(en) US(es) US(fr) ENG2 SPA FRA ITA GER KOR
    REC_SPECIES = 0x18E,
    REC_BIRTH_MONTH = 0x18F,
    REC_BIRTH_DAY = 0x190,
    REC_EXTRA_BYTES = 0x191,  // 7 bytes
    NAME_SLOT_SIZE = 18,
    PHRASE_SLOT_SIZE = 22,
    FURNITURE_COUNT = 10,
};

// Name slots (index into REC_NAMES) and phrase slots (index into REC_PHRASES).
enum NameSlot : int { NAME_JPN, NAME_US, NAME_ENG2, NAME_SPA, NAME_FRA, NAME_ITA, NAME_GER, NAME_KOR, NAME_SLOT_COUNT };
enum PhraseSlot : int {
    PHRASE_JPN,
    PHRASE_US,
    PHRASE_US_SPA,
    PHRASE_US_FRA,
    PHRASE_ENG2,
    PHRASE_SPA,
    PHRASE_FRA,
    PHRASE_ITA,
    PHRASE_GER,
    PHRASE_KOR,
    PHRASE_SLOT_COUNT
};

// Offsets inside an NpcRecord beyond its PrototypeRecord head.
enum : int {
    REC_NAMES_COPY = 0xA54,  // 7 x 18 bytes: copies of JPN..GER; name k copy = its offset + 0xA32
    NAMES_COPY_DELTA = 0xA32,
    REC_PERSONALITY = 0xAE6,  // 0..5
    REC_CURRENT_SHIRT = 0x17D6,
    REC_SPECIAL_FURNITURE = 0x17D8,  // 4 x u16; the first three are edited
    REC_CURRENT_WALLPAPER = 0x17E0,
    REC_CURRENT_FLOORING = 0x17E2,
    REC_STATE = 0x180C,       // 0x00 alive (or unused), 0x80 frozen, 0xC0 newborn
    REC_STATE_INFO = 0x180F,  // 2 bytes; (3, 4) with state 0x00 marks an unused slot
    SPECIAL_FURNITURE_COUNT = 4,
};

enum : unsigned char { NPC_STATE_ALIVE = 0x00, NPC_STATE_FROZEN = 0x80, NPC_STATE_NEWBORN = 0xC0 };

// The whole save file, held from start-up to shut-down.
extern unsigned char* g_pSave;
extern int g_nSaveSize;
extern unsigned char g_bModified;

// File offset of slot i (0..19).
inline int NpcSlotOffset(int i) { return NPC_SLOTS_OFFSET + i * NPC_SLOT_SIZE + (i >= 10 ? NPC_SLOT_GAP : 0); }

// Address of slot i in the save image.
inline unsigned char* GetNpcSlot(int i) {
    ASSERT(i >= 0 && i < NPC_SLOT_COUNT);
    return g_pSave + NpcSlotOffset(i);
}

// Address of slot i's NpcRecord (behind the texture block).
inline unsigned char* GetNpcRecord(int i) { return GetNpcSlot(i) + TEXTURE_BLOCK_SIZE; }
