// Which item codes the combo boxes offer: the portable half of the item-code combo boxes.
#include <cstring>

#include "afxdebug.h"
#include "npc_data.h"
#include "util.h"

bool IsSkippedItemCode(unsigned code) {
    return (code >= ITEM_SKIP_A_FIRST && code <= ITEM_SKIP_A_LAST) ||
           (code >= ITEM_SKIP_B_FIRST && code <= ITEM_SKIP_B_LAST);
}

void ForEachOfferedItem(unsigned first, unsigned last, void (*add)(void* ctx, int code, const char* name), void* ctx) {
    // Item codes are 16-bit; the walk never wraps past the last one.
    if (last > 0xFFFF) last = 0xFFFF;
    for (unsigned code = first; code <= last; code += ITEM_CODE_STEP) {
        // The skip ranges are gaps of the item table: passed over without a lookup.
        if (IsSkippedItemCode(code)) continue;
        const char* name = FindItemName(static_cast<unsigned short>(code));
        if (name == nullptr) {
            TRACE("Skip blank item code $%04X\n", code);
            continue;
        }
        if (std::strcmp(name, "not used") == 0) {
            TRACE("Skip notused item code $%04X\n", code);
            continue;
        }
        add(ctx, static_cast<int>(code), name);
    }
}
