// Which item codes the combo boxes offer: the portable half of the item-code combo boxes.
#include <cstring>

#include "afxdebug.h"
#include "npc_data.h"
#include "util.h"

namespace {
bool InRange(unsigned code, ItemRange range) { return code >= range.first && code <= range.last; }
}  // namespace

bool IsSkippedItemCode(unsigned code) { return InRange(code, ITEM_SKIP_A) || InRange(code, ITEM_SKIP_B); }

void ForEachOfferedItem(ItemRange range, void (*add)(void* ctx, int code, const char* name), void* ctx) {
    // Item codes are 16-bit; the walk never wraps past the last one.
    const unsigned last = range.last > 0xFFFF ? 0xFFFF : range.last;
    for (unsigned code = range.first; code <= last; code += ITEM_CODE_STEP) {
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
