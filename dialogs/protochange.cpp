/*
 * Moves big-endian 16-bit item codes between a neighbour record and plain ints, and resets a
 * neighbour slot from a prototype. The two offset tables fix where each code sits in the record.
 * Each Read/Store pair builds an array of pointers or values in that same order, so ReadCodes and
 * StoreCodes can walk offsets and values side by side. ApplyPrototype takes the whole slot, whose
 * record begins TEXTURE_BLOCK_SIZE bytes in, after the texture block.
 */
#include "protochange.h"

#include <cstring>

#include "byteorder.h"
#include "npc_data.h"
#include "npcsave.h"
#include "util.h"

// The order is wallpaper, flooring, music, then ten furniture codes two bytes apart; ReadRoomCodes
// and StoreRoomCodes rely on these positions.
const int g_roomCodeOffsets[ROOM_CODE_COUNT] = {
    REC_CURRENT_WALLPAPER, REC_CURRENT_FLOORING, REC_MUSIC,          REC_FURNITURE,      REC_FURNITURE + 2,
    REC_FURNITURE + 4,     REC_FURNITURE + 6,    REC_FURNITURE + 8,  REC_FURNITURE + 10, REC_FURNITURE + 12,
    REC_FURNITURE + 14,    REC_FURNITURE + 16,   REC_FURNITURE + 18,
};

// The order is shirt, wallpaper and flooring, then three special furniture codes two bytes apart,
// and the advanced functions pass their values in that order.
const int g_advancedCodeOffsets[ADVANCED_CODE_COUNT] = {
    REC_DEFAULT_SHIRT,     REC_DEFAULT_WALLPAPER,     REC_DEFAULT_FLOORING,
    REC_SPECIAL_FURNITURE, REC_SPECIAL_FURNITURE + 2, REC_SPECIAL_FURNITURE + 4,
};

namespace {

// Entry k of codes is the caller's destination for the code at offsets[k], so the pointer array
// must follow the table's order.
void ReadCodes(const unsigned char* rec, const int* offsets, int count, int* const* codes) {
    for (int k = 0; k < count; ++k)
        *codes[k] = GetBE16(rec + offsets[k]);
}

void StoreCodes(unsigned char* rec, const int* offsets, int count, const int* codes) {
    for (int k = 0; k < count; ++k)
        PutBE16(rec + offsets[k], codes[k]);
}

}  // namespace

bool ApplyPrototype(unsigned char* slot, int protoIndex) {
    if (protoIndex < 0 || protoIndex >= PROTOTYPE_COUNT) return false;
    unsigned char* rec = slot + TEXTURE_BLOCK_SIZE;
    // The prototype's record replaces the slot's record, and then the current shirt, flooring and
    // wallpaper are set to the prototype's defaults.
    std::memcpy(rec, GetPrototypeRecord(protoIndex), PROTOTYPE_RECORD_SIZE);
    std::memcpy(rec + REC_CURRENT_SHIRT, rec + REC_DEFAULT_SHIRT, 2);
    std::memcpy(rec + REC_CURRENT_FLOORING, rec + REC_DEFAULT_FLOORING, 2);
    std::memcpy(rec + REC_CURRENT_WALLPAPER, rec + REC_DEFAULT_WALLPAPER, 2);
    // All SPECIAL_FURNITURE_COUNT special furniture codes are set to ITEM_NONE, not only the three
    // that the Advanced dialog edits.
    for (int k = 0; k < SPECIAL_FURNITURE_COUNT; ++k)
        SetBE16(rec + REC_SPECIAL_FURNITURE + 2 * k, ITEM_NONE);
    GetStandardTexture(slot, protoIndex);
    return true;
}

const char* PrototypeChangeQuestion(int sel, int current) {
    // An out-of-range selection gives null and so no question; a selection equal to the current
    // index asks about reloading instead.
    if (sel < 0 || sel >= PROTOTYPE_COUNT) return nullptr;
    return sel == current ? "Reload same prototype info? Are you sure?" : "Set new prototype info? Are you sure?";
}

void ReadRoomCodes(const unsigned char* rec, int* wallpaper, int* flooring, int* music, int* furniture) {
    int* const codes[ROOM_CODE_COUNT] = {wallpaper,     flooring,      music,         furniture,     furniture + 1,
                                         furniture + 2, furniture + 3, furniture + 4, furniture + 5, furniture + 6,
                                         furniture + 7, furniture + 8, furniture + 9};
    ReadCodes(rec, g_roomCodeOffsets, ROOM_CODE_COUNT, codes);
}

void StoreRoomCodes(unsigned char* rec, int wallpaper, int flooring, int music, const int* furniture) {
    int codes[ROOM_CODE_COUNT] = {wallpaper, flooring, music};
    // The furniture values follow the first three codes, so codes[3] is furniture[0].
    std::memcpy(codes + 3, furniture, FURNITURE_COUNT * sizeof(int));
    StoreCodes(rec, g_roomCodeOffsets, ROOM_CODE_COUNT, codes);
}

void ReadAdvancedCodes(const unsigned char* rec, int* defaultShirt, int* defaultWallpaper, int* defaultFlooring,
                       int* special) {
    int* const codes[ADVANCED_CODE_COUNT] = {defaultShirt, defaultWallpaper, defaultFlooring,
                                             special,      special + 1,      special + 2};
    ReadCodes(rec, g_advancedCodeOffsets, ADVANCED_CODE_COUNT, codes);
}

void StoreAdvancedCodes(unsigned char* rec, int defaultShirt, int defaultWallpaper, int defaultFlooring,
                        const int* special) {
    const int codes[ADVANCED_CODE_COUNT] = {defaultShirt, defaultWallpaper, defaultFlooring,
                                            special[0],   special[1],       special[2]};
    StoreCodes(rec, g_advancedCodeOffsets, ADVANCED_CODE_COUNT, codes);
}
