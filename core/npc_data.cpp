// Lookups over the built-in tables (the tables themselves are embedded from data/).
#include "npc_data.h"

#include <cstring>

namespace {
const uint16_t kItemNone = 0xFFF1;  // no item: shown as "(none)"
}

const ItemEntry* g_itemCache = &g_itemEntries[0];

const char* FindItemName(uint16_t code) {
    if (code == kItemNone) return "(none)";
    // Lookups of a range come in ascending order: the entry after the last one found is
    // usually the one asked for.  The terminating entry (code 0) never matches.
    const ItemEntry* next = g_itemCache + 1;
    if (next->code != 0 && next->code == code) {
        g_itemCache = next;
        return next->name;
    }
    for (const ItemEntry* e = g_itemEntries; e->code != 0; ++e) {
        if (e->code == code) {
            g_itemCache = e;
            return e->name;
        }
    }
    TRACE("Find Item failed for $%04X\n", code);
    return "???";
}

const unsigned char* GetPrototypeRecord(int index) {
    ASSERT(index >= 0 && index < PROTOTYPE_COUNT);  // npc_data: prototype index
    return g_prototypeRecords + PROTOTYPE_RECORD_SIZE * index;
}

const char* GetPrototypeName(int index) {
    if (index < 0 || index >= PROTOTYPE_COUNT) return "???";
    return g_prototypeNames[index].displayName;
}

void GetStandardTexture(unsigned char* dest, int index) {
    ASSERT(index >= 0 && index < PROTOTYPE_COUNT);  // npc_data: prototype index
    const StandardTexture& t = g_standardTextures[index];
    std::memcpy(dest, t.data, t.storedLength);
    std::memset(dest + t.storedLength, 0, TEXTURE_AREA_SIZE - t.storedLength);
    std::memcpy(dest + TEXTURE_AREA_SIZE, t.signature, 4);
}

int FindStandardTextureBySig(const unsigned char* sig) {
    for (int i = 0; i < PROTOTYPE_COUNT; ++i)
        if (std::memcmp(g_standardTextures[i].signature, sig, 4) == 0) return i;
    return -1;
}
