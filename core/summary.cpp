// The town summary: reads the 20 neighbour slots of the save and reports them line by line.
#include "summary.h"

#include <cstring>

#include "afxmsg.h"
#include "byteorder.h"
#include "npc_data.h"
#include "npcsave.h"
#include "util.h"

namespace {

// The US name's low bytes, up to its first zero low byte and at most NAME_MAX_CHARS.
void ReadSummaryName(const unsigned char* nameSlot, char* name) {
    // Reads only the low byte of each UTF-16BE unit, so name needs NAME_MAX_CHARS + 1 bytes. Units
    // 0x0041 0x006E 0x0000 give "An", and eight non-zero units give eight characters.
    int n = 0;
    while (n < NAME_MAX_CHARS && nameSlot[2 * n + 1] != 0) {
        name[n] = static_cast<char>(nameSlot[2 * n + 1]);
        ++n;
    }
    name[n] = '\0';
}

}  // namespace

// Newborn slots also count as alive. Slots with an unknown state or an unclean unused mark count
// in no group, and the final check reports that.
bool WriteTownSummary(LogSink& out) {
    int alive = 0, newborn = 0, frozen = 0, unused = 0;
    unsigned char standard[TEXTURE_BLOCK_SIZE];  // one standard texture block at a time

    SinkPrintf(out, "Town summary");
    for (int i = 0; i < NPC_SLOT_COUNT; ++i) {
        const unsigned char* slot = GetNpcSlot(i);
        const unsigned char* record = GetNpcRecord(i);
        const unsigned char* sig = slot + TEXTURE_AREA_SIZE;
        // The texture counts as present when the area's first byte is non-zero, and the signature
        // when its four bytes read as one non-zero number. The two must agree.
        const bool hasTexture = slot[0] != 0;
        const bool hasSig = GetBE32(sig) != 0;
        const bool inUse = record[REC_NAMES + NAME_US * NAME_SLOT_SIZE + 1] != 0;

        // The refusal ends the summary before this slot's line, so earlier slots stay listed and
        // the totals are never written.
        if (hasTexture != hasSig) {
            AfxMessageBox(BAD_COMBINATION_TEXT, MB_OK);
            return false;
        }

        char slotLine[LOG_LINE_SIZE];
        FormatLogLine(slotLine, "NPC Slot %d", i + 1, 0, 0);
        SinkPrintfStr(out, "%s:", slotLine);

        bool unusedMark = false;
        if (inUse) {
            char name[NAME_MAX_CHARS + 1];
            ReadSummaryName(record + REC_NAMES + NAME_US * NAME_SLOT_SIZE, name);
            SinkPrintfStr(out, "    name '%s'", name);
            if (!hasTexture) SinkPrintf(out, "    WARNING: name but no texture (yet)");
            SinkPrintfStr(out, "    prototype '%s'", GetPrototypeName(record[REC_PROTO_INDEX + 1]));
        } else {
            SinkPrintf(out, "    not used");
            if (hasTexture)
                SinkPrintf(out, "    ERROR: no name but texture");
            else
                unusedMark = true;
        }

        if (hasTexture) {
            const int j = FindStandardTextureBySig(sig);
            if (j == -1) {
                SinkPrintf(out, "    possible custom texture sig");
            } else {
                GetStandardTexture(standard, j);
                // The whole block is compared, padding and signature included, so a matching
                // stream followed by other bytes still reads as custom.
                if (std::memcmp(standard, slot, TEXTURE_BLOCK_SIZE) == 0)
                    SinkPrintfStr(out, "    standard texture for '%s'", GetPrototypeName(j));
                else
                    SinkPrintf(out, "    possible custom texture");
            }
        }

        const int st = record[REC_STATE];
        const int a = record[REC_STATE_INFO];
        const int b = record[REC_STATE_INFO + 1];
        // The unused marker counts only for a slot with neither name nor texture. Any other slot
        // carrying it is reported as unclean and not counted.
        if (st == NPC_STATE_ALIVE && a == 3 && b == 4) {
            if (unusedMark)
                ++unused;
            else
                SinkPrintf(out, "    ERROR unclean unused");
        } else if (st == NPC_STATE_ALIVE) {
            ++alive;
            SinkPrintf(out, "    alive");
        } else if (st == NPC_STATE_FROZEN) {
            ++frozen;
            SinkPrintf(out, "    frozen");
        } else if (st == NPC_STATE_NEWBORN) {
            ++alive;
            ++newborn;
            SinkPrintf(out, "    newborn");
        } else {
            SinkPrintf(out, "    Unknown state %02X %02X %02X", st, a, b);
        }
    }

    SinkPrintf(out, "");
    SinkPrintf(out, "%d alive (%d new), %d frozen", alive, newborn, frozen);
    // Example: one slot with an unknown state leaves 19 counted and prints this line, but the
    // summary still succeeds.
    if (unused + frozen + alive != NPC_SLOT_COUNT) SinkPrintf(out, "ERROR - numbers don't add up");
    return true;
}
