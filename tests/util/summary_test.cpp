// The town summary over crafted save images, and which item codes the combo boxes offer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "afxmsg.h"
#include "msgbox_script.h"
#include "npc_data.h"
#include "npcsave.h"
#include "summary.h"
#include "util.h"

namespace {

using Lines = std::vector<std::string>;

// Keeps every line WriteTownSummary writes, in order, so a case can compare the whole output at
// once.
struct RecordingSink : LogSink {
    Lines lines;
    void AddLine(const char* line) override { lines.push_back(line); }
};

// ---- Crafting a save ------------------------------------------------------------------

unsigned char* NameSlot(int i) { return GetNpcRecord(i) + REC_NAMES + NAME_US * NAME_SLOT_SIZE; }

// Clears the US name slot and stores each character as the low byte of a 16-bit big-endian unit
// with a zero high byte; an empty name leaves the slot all zero. The name must fit in
// NAME_SLOT_SIZE / 2 units.
void SetName(int i, const std::string& name) {
    unsigned char* p = NameSlot(i);
    std::memset(p, 0, NAME_SLOT_SIZE);
    for (size_t k = 0; k < name.size(); ++k) p[2 * k + 1] = static_cast<unsigned char>(name[k]);
}

// Writes the state byte and the two info bytes after it; 0x00 with info 3, 4 is the unused pattern
// SetEmpty writes.
void SetState(int i, int st, int a, int b) {
    GetNpcRecord(i)[REC_STATE] = static_cast<unsigned char>(st);
    GetNpcRecord(i)[REC_STATE_INFO] = static_cast<unsigned char>(a);
    GetNpcRecord(i)[REC_STATE_INFO + 1] = static_cast<unsigned char>(b);
}

// Stores k as a 16-bit big-endian index with a zero high byte.
void SetPrototype(int i, int k) {
    GetNpcRecord(i)[REC_PROTO_INDEX] = 0;
    GetNpcRecord(i)[REC_PROTO_INDEX + 1] = static_cast<unsigned char>(k);
}

// Zeroes the texture area and its signature, blanks the name and writes state 00 03 04, which the
// summary lists as "not used".
void SetEmpty(int i) {
    std::memset(GetNpcSlot(i), 0, TEXTURE_BLOCK_SIZE);
    SetName(i, "");
    SetState(i, 0x00, 3, 4);
}

// A neighbour in use: name, prototype k with its standard texture, alive.
void SetNeighbour(int i, const std::string& name, int k, int st = 0x00) {
    SetName(i, name);
    SetPrototype(i, k);
    // Copies prototype k's whole standard texture block, area and signature, into the slot.
    GetStandardTexture(GetNpcSlot(i), k);
    SetState(i, st, 0, 0);
}

void SetSig(int i, unsigned char s0, unsigned char s1, unsigned char s2, unsigned char s3) {
    // The four signature bytes follow the texture area directly.
    unsigned char* sig = GetNpcSlot(i) + TEXTURE_AREA_SIZE;
    sig[0] = s0, sig[1] = s1, sig[2] = s2, sig[3] = s3;
}

std::string Proto(int k) { return GetPrototypeName(k); }

std::string SlotLine(int i) { return "NPC Slot " + std::to_string(i + 1) + ":"; }

// Takes an inclusive range of zero-based slots and prints them one-based: EmptySlots(1, 1) gives
// "NPC Slot 2:" and "    not used".
Lines EmptySlots(int from, int to) {
    Lines l;
    for (int i = from; i <= to; ++i) {
        l.push_back(SlotLine(i));
        l.push_back("    not used");
    }
    return l;
}

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A blank line, then the counts: Totals(3, 1, 2) gives "3 alive (1 new), 2 frozen", and addsUp
// false appends the error line.
Lines Totals(int alive, int newborn, int frozen, bool addsUp = true) {
    char line[64];
    std::snprintf(line, sizeof line, "%d alive (%d new), %d frozen", alive, newborn, frozen);
    Lines l{"", line};
    if (!addsUp) l.push_back("ERROR - numbers don't add up");
    return l;
}

class TownSummary : public ::testing::Test {
protected:
    void SetUp() override {
        // Every byte no case crafts holds junk rather than zeros; the globals then point at this
        // image and all slots start empty.
        image_.assign(SAVE_MIN_SIZE, 0xA5);  // uninterpreted bytes hold junk
        g_pSave = image_.data();
        g_nSaveSize = SAVE_MIN_SIZE;
        for (int i = 0; i < NPC_SLOT_COUNT; ++i) SetEmpty(i);
        // Cleared so that History holds only the boxes of this test.
        msgbox::Reset();
    }
    void TearDown() override {
        // Otherwise the globals would still point into image_ after the fixture is gone.
        g_pSave = nullptr;
        g_nSaveSize = 0;
    }

    // Runs the summary and checks that it left the save as it was.
    bool Run(RecordingSink& sink) {
        // A copy taken before the run lets any write by the summary show up as a failure.
        const std::vector<unsigned char> before = image_;
        const bool ok = WriteTownSummary(sink);
        EXPECT_TRUE(before == image_) << "the summary changed the save";
        return ok;
    }

    std::vector<unsigned char> image_;
};

// ---- The cases ------------------------------------------------------------------------

struct SummaryCase {
    const char* name;
    // craft edits the image after SetUp; expected is called only after craft has run; refused
    // means WriteTownSummary returns false and shows one message box.
    std::function<void()> craft;
    std::function<Lines()> expected;
    bool refused;
};

class TownSummaryCases : public TownSummary, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(TownSummaryCases, WritesTheExpectedLines) {
    const SummaryCase& t = GetParam();
    t.craft();
    RecordingSink sink;
    EXPECT_EQ(!t.refused, Run(sink));
    EXPECT_EQ(t.expected(), sink.lines);
    // A refusal shows exactly one box with this text, and its button type, the low four bits of
    // the type, is OK.
    if (t.refused) {
        ASSERT_EQ(1u, msgbox::History().size());
        EXPECT_EQ("BAD COMBINATION! (please email Vorlin)", msgbox::History()[0].text);
        EXPECT_EQ(MB_OK, msgbox::History()[0].type & 0xFu);
    } else {
        EXPECT_TRUE(msgbox::History().empty());
    }
}

// Each case starts from SetUp's empty slots; the lines of a refused case end where the summary
// stopped.
const SummaryCase kCases[] = {
    {"AllEmpty", [] {}, [] { return Lines{"Town summary"} + EmptySlots(0, 19) + Totals(0, 0, 0); }, false},
    {"TextureWithoutSignatureStopsAtThatSlot",
     [] {
         // Slot 1 is a normal neighbour, slot 2 is empty, and slot 3 gets a nonzero first texture
         // byte with a zero signature: the output holds slot 2's lines but neither a line for slot
         // 3 nor totals.
         SetNeighbour(0, "Ann", 0);
         GetNpcSlot(2)[0] = 0x10;
     },
     [] {
         return Lines{"Town summary", "NPC Slot 1:", "    name 'Ann'", "    prototype '" + Proto(0) + "'",
                      "    standard texture for '" + Proto(0) + "'", "    alive"} +
                EmptySlots(1, 1);
     },
     true},
    {"SignatureWithoutTextureStopsAtOnce", [] { SetSig(0, 0, 0, 0, 1); }, [] { return Lines{"Town summary"}; },
     true},
    {"BadCombinationInTheLastSlot",
     [] {
         // The last slot keeps the signature of a full standard block but its first byte is
         // zeroed; with the case above, this shows that a zero first byte counts as no texture
         // even though the rest of the area holds data.
         SetNeighbour(19, "Zed", 3);
         GetNpcSlot(19)[0] = 0;
     },
     [] { return Lines{"Town summary"} + EmptySlots(0, 18); }, true},
    {"NameWithoutTexture",
     [] {
         // Name, prototype and live state but no texture: a warning, yet the slot still counts as
         // alive.
         SetName(0, "Bob");
         SetPrototype(0, 5);
         SetState(0, 0x00, 0, 0);
     },
     [] {
         return Lines{"Town summary", "NPC Slot 1:", "    name 'Bob'", "    WARNING: name but no texture (yet)",
                      "    prototype '" + Proto(5) + "'", "    alive"} +
                EmptySlots(1, 19) + Totals(1, 0, 0);
     },
     false},
    {"UnknownSignature",
     [] {
         // A signature matching no standard texture gives a texture line without any prototype
         // name.
         SetNeighbour(4, "Cid", 7);
         SetSig(4, 0xDE, 0xAD, 0xBE, 0xEF);
     },
     [] {
         return Lines{"Town summary"} + EmptySlots(0, 3) +
                Lines{"NPC Slot 5:", "    name 'Cid'", "    prototype '" + Proto(7) + "'",
                      "    possible custom texture sig", "    alive"} +
                EmptySlots(5, 19) + Totals(1, 0, 0);
     },
     false},
    {"PrototypeKWithTextureOfJ",
     [] {
         // Prototype 15's texture in a slot of prototype 209: the texture line names 15, so the
         // texture is identified from the slot's block, not from the slot's prototype.
         SetNeighbour(10, "Dee", 209);
         GetStandardTexture(GetNpcSlot(10), 15);
     },
     [] {
         return Lines{"Town summary"} + EmptySlots(0, 9) +
                Lines{"NPC Slot 11:", "    name 'Dee'", "    prototype '" + Proto(209) + "'",
                      "    standard texture for '" + Proto(15) + "'", "    alive"} +
                EmptySlots(11, 19) + Totals(1, 0, 0);
     },
     false},
    {"ImportedTextureKeepsOldSignature",
     [] {
         // Unlike UnknownSignature, the signature still matches the prototype's, but the area
         // differs, so the wording drops "sig".
         SetNeighbour(0, "Eve", 104);
         GetNpcSlot(0)[TEXTURE_AREA_SIZE - 1] = 0x01;  // a byte of the zero fill changed
     },
     [] {
         return Lines{"Town summary", "NPC Slot 1:", "    name 'Eve'", "    prototype '" + Proto(104) + "'",
                      "    possible custom texture", "    alive"} +
                EmptySlots(1, 19) + Totals(1, 0, 0);
     },
     false},
    {"NameWithUnusedStateIsUnclean",
     [] {
         // Name and texture with the unused state 00 03 04: the slot is flagged and counted in no
         // total, so the totals do not add up.
         SetNeighbour(0, "Fay", 1);
         SetState(0, 0x00, 3, 4);
     },
     [] {
         return Lines{"Town summary", "NPC Slot 1:", "    name 'Fay'", "    prototype '" + Proto(1) + "'",
                      "    standard texture for '" + Proto(1) + "'", "    ERROR unclean unused"} +
                EmptySlots(1, 19) + Totals(0, 0, 0, false);
     },
     false},
    {"TextureWithoutNameIsUnclean",
     [] {
         // Texture and unused state but no name: two errors on one slot, and again the totals
         // leave it out.
         GetStandardTexture(GetNpcSlot(1), 2);
         SetState(1, 0x00, 3, 4);
     },
     [] {
         return Lines{"Town summary"} + EmptySlots(0, 0) +
                Lines{"NPC Slot 2:", "    not used", "    ERROR: no name but texture",
                      "    standard texture for '" + Proto(2) + "'", "    ERROR unclean unused"} +
                EmptySlots(2, 19) + Totals(0, 0, 0, false);
     },
     false},
    {"TotalsThreeOneTwo",
     [] {
         // Worked totals: 0x00 is alive, 0xC0 newborn and 0x80 frozen; newborn C also counts as
         // alive, giving 3 alive (1 new) and 2 frozen.
         SetNeighbour(0, "A", 10);
         SetNeighbour(1, "B", 11);
         SetNeighbour(2, "C", 12, 0xC0);
         SetNeighbour(3, "D", 13, 0x80);
         SetNeighbour(4, "E", 14, 0x80);
     },
     [] {
         Lines l{"Town summary"};
         const char* names[] = {"A", "B", "C", "D", "E"};
         const char* states[] = {"    alive", "    alive", "    newborn", "    frozen", "    frozen"};
         for (int i = 0; i < 5; ++i)
             l = l + Lines{SlotLine(i), std::string("    name '") + names[i] + "'",
                           "    prototype '" + Proto(10 + i) + "'",
                           "    standard texture for '" + Proto(10 + i) + "'", states[i]};
         return l + EmptySlots(5, 19) + Totals(3, 1, 2);
     },
     false},
    {"UnknownState",
     [] {
         // State 0x40 is none of the known ones; its three bytes are printed as two-digit hex and
         // the slot counts in no total.
         SetNeighbour(0, "Gus", 20);
         SetState(0, 0x40, 1, 2);
     },
     [] {
         return Lines{"Town summary", "NPC Slot 1:", "    name 'Gus'", "    prototype '" + Proto(20) + "'",
                      "    standard texture for '" + Proto(20) + "'", "    Unknown state 40 01 02"} +
                EmptySlots(1, 19) + Totals(0, 0, 0, false);
     },
     false},
    {"WideFirstUnitCountsAsNotUsed",
     [] {
         // The name is read from low bytes, so this first unit, whose low byte is zero, ends it at
         // once and the "x" after it is never seen.
         NameSlot(0)[0] = 0x30;  // the unit 0x3000, then a normal letter
         NameSlot(0)[2] = 0x00;
         NameSlot(0)[3] = 'x';
     },
     [] { return Lines{"Town summary"} + EmptySlots(0, 19) + Totals(0, 0, 0); }, false},
    {"NameTakesLowBytesAndAtMostEightCharacters",
     [] {
         // Starts from an empty name so that only the loop below writes it; ten characters go in
         // and only the first eight, "Maximili", come out.
         SetNeighbour(0, "", 30);
         unsigned char* p = NameSlot(0);
         const char* text = "Maximilian";  // runs past the slot: no NUL among the first 8 units
         for (int k = 0; k < 10; ++k) p[2 * k + 1] = static_cast<unsigned char>(text[k]);
         p[2] = 0x30;  // the second unit's high byte is not looked at
     },
     [] {
         return Lines{"Town summary", "NPC Slot 1:", "    name 'Maximili'", "    prototype '" + Proto(30) + "'",
                      "    standard texture for '" + Proto(30) + "'", "    alive"} +
                EmptySlots(1, 19) + Totals(1, 0, 0);
     },
     false},
    {"PrototypeIndexOutOfRange",
     [] {
         SetNeighbour(0, "Hal", 0);
         SetPrototype(0, 210);
         GetNpcRecord(0)[REC_PROTO_INDEX] = 0x01;  // the high byte is not looked at
     },
     [] {
         return Lines{"Town summary", "NPC Slot 1:", "    name 'Hal'", "    prototype '???" "'",
                      "    standard texture for '" + Proto(0) + "'", "    alive"} +
                EmptySlots(1, 19) + Totals(1, 0, 0);
     },
     false},
};

// Test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(Saves, TownSummaryCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SummaryCase>& info) { return std::string(info.param.name); });

TEST_F(TownSummary, SlotAfterTheGapIsReadAtItsOwnOffset) {
    // Slot 10 starts 0x220 bytes after slot 9 ends; bytes in the gap belong to no slot.
    std::memset(g_pSave + NPC_SLOTS_OFFSET + 10 * NPC_SLOT_SIZE, 0x11, NPC_SLOT_GAP);
    // The gap is filled with 0x11 exactly where slot 10 would start without the gap, so reading
    // slot 10 at that offset would give junk instead of Ivy.
    SetNeighbour(10, "Ivy", 40, 0x80);
    RecordingSink sink;
    ASSERT_TRUE(Run(sink));
    EXPECT_EQ((Lines{"Town summary"} + EmptySlots(0, 9) +
                  Lines{"NPC Slot 11:", "    name 'Ivy'", "    prototype '" + Proto(40) + "'",
                        "    standard texture for '" + Proto(40) + "'", "    frozen"} +
                  EmptySlots(11, 19) + Totals(0, 0, 1)),
              sink.lines);
}

// ---- Offered item codes ---------------------------------------------------------------

std::vector<std::pair<int, std::string>> Offered(unsigned first, unsigned last) {
    // The callback is a captureless lambda, so it converts to a plain function pointer; ctx
    // carries the vector it appends to.
    std::vector<std::pair<int, std::string>> items;
    ForEachOfferedItem(
        first, last,
        [](void* ctx, int code, const char* name) {
            static_cast<std::vector<std::pair<int, std::string>>*>(ctx)->emplace_back(code, name);
        },
        &items);
    return items;
}

struct RangeCase {
    const char* name;
    unsigned first, last;
    // count is how many codes the walk offers for the range.
    size_t count;
};

class OfferedItems : public ::testing::TestWithParam<RangeCase> {};

TEST_P(OfferedItems, EveryCodeOfTheRangeWithARealName) {
    const RangeCase& t = GetParam();
    const auto items = Offered(t.first, t.last);
    EXPECT_EQ(t.count, items.size());
    int previous = -1;
    for (const auto& item : items) {
        EXPECT_GT(item.first, previous) << "not ascending";
        previous = item.first;
        // Each code must be a multiple of ITEM_CODE_STEP, lie inside the range and carry the name
        // the table gives it.
        EXPECT_EQ(0u, item.first % ITEM_CODE_STEP);
        EXPECT_GE(static_cast<unsigned>(item.first), t.first);
        EXPECT_LE(static_cast<unsigned>(item.first), t.last);
        EXPECT_FALSE(IsSkippedItemCode(item.first)) << std::hex << item.first;
        EXPECT_NE("not used", item.second);
        EXPECT_NE("???", item.second);
        EXPECT_FALSE(item.second.empty());
        EXPECT_EQ(item.second, FindItemName(static_cast<unsigned short>(item.first)));
    }
}

// In the edge ranges, first above last offers nothing, 0x9A60 lies in a skipped stretch, 0x95DC to
// 0x95E4 are all "not used", and starting at 0x95D8 adds one music code before them.
INSTANTIATE_TEST_SUITE_P(
    Ranges, OfferedItems,
    ::testing::Values(RangeCase{"Shirts", ITEM_RANGE_SHIRT, 346}, RangeCase{"Umbrellas", ITEM_RANGE_UMBRELLA, 34},
                      RangeCase{"Wallpapers", ITEM_RANGE_WALLPAPER, 91},
                      RangeCase{"Floorings", ITEM_RANGE_FLOORING, 89}, RangeCase{"Music", ITEM_RANGE_MUSIC, 75},
                      RangeCase{"FurnitureA", ITEM_RANGE_FURNITURE_A, 131},
                      RangeCase{"FurnitureB", ITEM_RANGE_FURNITURE_B, 845},
                      RangeCase{"FirstAboveLast", 0x9004, 0x9000, 0}, RangeCase{"OneCode", 0x9000, 0x9000, 1},
                      RangeCase{"OneSkippedCode", 0x9A60, 0x9A60, 0},
                      RangeCase{"NotUsedCodesAfterMusic", 0x95DC, 0x95E4, 0},
                      RangeCase{"MusicRunningIntoNotUsed", 0x95D8, 0x95E4, 1}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST(OfferedItemsEdge, SkipRangesJoinTheirNeighbours) {
    // ITEM_RANGE_FURNITURE_A supplies both arguments of Offered.
    const auto a = Offered(ITEM_RANGE_FURNITURE_A);
    const auto b = Offered(ITEM_RANGE_FURNITURE_B);
    auto follows = [](const std::vector<std::pair<int, std::string>>& items, int code) {
        for (size_t k = 0; k + 1 < items.size(); ++k)
            if (items[k].first == code) return items[k + 1].first;
        return -1;
    };
    // 0x9A5C is followed by 0x9AF0, so every code between them is skipped; likewise 0xB5E8 jumps
    // to 0xB710.
    EXPECT_EQ(0x9AF0, follows(a, 0x9A5C));
    EXPECT_EQ(0xB710, follows(b, 0xB5E8));
    // The first code offered in range A and the last one in range B.
    EXPECT_EQ(0x9960, a.front().first);
    EXPECT_EQ(0xC244, b.back().first);
}

TEST(OfferedItemsEdge, CodesMissingFromTheTableShowAsUnknownAndTheWalkEndsAtTheTop) {
    // Not a range of any dialog: codes the table lacks are offered under "???", and a last
    // code beyond 16 bits does not make the walk wrap around.
    const auto items = Offered(0xFFF8, 0xFFFFFFFFu);
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(0xFFF8, items[0].first);
    EXPECT_EQ(0xFFFC, items[1].first);
    EXPECT_EQ("???", items[1].second);
}

}  // namespace
