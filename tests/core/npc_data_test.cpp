// The lookups over the built-in tables: the item-name cache and its steps, prototype
// records and names, texture blocks and signatures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "npc_data.h"

namespace {

const uint16_t kNone = 0xFFF1;
const uint16_t kPatternShirt = 0x9C80;

// Index of a code's entry in the item table, or -1.
int EntryOf(uint16_t code) {
    // The table ends at the first entry whose code is 0, and the loop tests for that before
    // comparing, so looking up code 0 here always gives -1.
    for (int i = 0; g_itemEntries[i].code != 0; ++i)
        if (g_itemEntries[i].code == code) return i;
    return -1;
}

// g_itemCache is global state that FindItemName moves. Each test starts it at the first entry so
// that results don't depend on which test ran before.
class FindItemNameTest : public ::testing::Test {
protected:
    void SetUp() override { g_itemCache = &g_itemEntries[0]; }  // as at program start
};

TEST_F(FindItemNameTest, NoneGivesItsTextAndLeavesTheCache) {
    // A lookup first moves the cache to some entry. The check then shows that the none code leaves
    // the cache wherever it was.
    FindItemName(0x9010);
    const ItemEntry* before = g_itemCache;
    EXPECT_STREQ(FindItemName(kNone), "(none)");
    EXPECT_EQ(g_itemCache, before);
}

TEST_F(FindItemNameTest, CodesMissingFromTheTableGiveQuestionMarksAndLeaveTheCache) {
    FindItemName(0x9010);
    const ItemEntry* before = g_itemCache;
    // Code 0 is included because it marks the end of the table and is not an entry. kPatternShirt
    // and the others are plain codes that the table lacks.
    for (uint16_t code :
         {kPatternShirt, uint16_t(0x9A60), uint16_t(0x9001), uint16_t(0x8FFC), uint16_t(0xCF58), uint16_t(0)}) {
        EXPECT_STREQ(FindItemName(code), "???") << std::hex << code;
        EXPECT_EQ(g_itemCache, before) << std::hex << code;
    }
}

TEST_F(FindItemNameTest, FirstLookupsAtProgramStart) {
    EXPECT_STREQ(FindItemName(0x9004), g_itemEntries[1].name);  // the entry after the first
    EXPECT_EQ(g_itemCache, &g_itemEntries[1]);
    // The cache goes back to entry 0, so the next lookup asks for the very code the cache already
    // points at.
    g_itemCache = &g_itemEntries[0];
    EXPECT_STREQ(FindItemName(0x9000), "apple");  // the cached entry itself: a full search
    EXPECT_EQ(g_itemCache, &g_itemEntries[0]);
}

TEST_F(FindItemNameTest, SameCodeTwiceFindsTheSameEntry) {
    // The index is found by a linear scan of the table, so the expectation holds wherever the code
    // sits. ASSERT_GE stops the test if the code is absent.
    const int i = EntryOf(0xA518);
    ASSERT_GE(i, 0);
    EXPECT_STREQ(FindItemName(0xA518), g_itemEntries[i].name);
    EXPECT_STREQ(FindItemName(0xA518), g_itemEntries[i].name);
    // Looking up the same code again leaves the cache on the entry it found.
    EXPECT_EQ(g_itemCache, &g_itemEntries[i]);
}

TEST_F(FindItemNameTest, ZeroAfterTheLastCodeIsNotTheTerminator) {
    ASSERT_NE(FindItemName(0xCF54), nullptr);
    // After this lookup the cache sits on the last entry. The zero-code terminator lies right
    // after it, and code 0 must not match that terminator.
    EXPECT_EQ(g_itemCache, &g_itemEntries[ITEM_ENTRY_COUNT - 1]);
    EXPECT_STREQ(FindItemName(0), "???");
    EXPECT_EQ(g_itemCache, &g_itemEntries[ITEM_ENTRY_COUNT - 1]);
}

TEST_F(FindItemNameTest, AscendingRangeAndJumpsGiveEveryEntrysName) {
    // In order (the cached path), backwards and across runs (the full search).
    for (int i = 0; i < ITEM_ENTRY_COUNT; ++i)
        ASSERT_EQ(FindItemName(g_itemEntries[i].code), g_itemEntries[i].name);
    // The walk steps back 7 entries at a time from the last one, so every lookup jumps backwards
    // and must take the full search. For example, with 100 entries it visits 99, 92, ... down to
    // 1, and the cache follows each hit.
    for (int i = ITEM_ENTRY_COUNT - 1; i >= 0; i -= 7) {
        ASSERT_EQ(FindItemName(g_itemEntries[i].code), g_itemEntries[i].name);
        EXPECT_EQ(g_itemCache, &g_itemEntries[i]);
    }
}

// Record i sits PROTOTYPE_RECORD_SIZE * i bytes into the table. It holds its own index in two
// bytes, a high byte of 0 then i, so the index fits only while i stays below 256.
TEST(PrototypeLookups, RecordOfEachIndexHoldsTheIndex) {
    for (int i = 0; i < PROTOTYPE_COUNT; ++i) {
        const unsigned char* r = GetPrototypeRecord(i);
        EXPECT_EQ(r, g_prototypeRecords + PROTOTYPE_RECORD_SIZE * i);
        EXPECT_EQ(r[REC_PROTO_INDEX], 0);
        EXPECT_EQ(r[REC_PROTO_INDEX + 1], i);
    }
}

// Index 209 is the last one with a name, so 210 is the first past the end. The values -1, 255 and
// -100000 probe both bounds.
TEST(PrototypeLookups, NamesAndIndexesOutsideTheTable) {
    const struct {
        int index;
        const char* name;
    } cases[] = {
        {0, "Dirara"}, {15, "Twiggy"}, {209, "Marcel"}, {210, "???"}, {-1, "???"}, {255, "???"}, {-100000, "???"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(GetPrototypeName(c.index), c.name) << c.index;
}

// A texture block written between guard bytes, so that a write outside it shows.
struct GuardedBlock {
    // The buffer holds 32 guard bytes of 0xA5 before the block and 32 after it, so its size is
    // TEXTURE_BLOCK_SIZE + 64.
    std::vector<unsigned char> bytes = std::vector<unsigned char>(TEXTURE_BLOCK_SIZE + 64, 0xA5);
    unsigned char* block() { return bytes.data() + 32; }
    // Both guard runs are checked at once, stepping inwards from each end of the buffer.
    bool guardsIntact() const {
        for (int i = 0; i < 32; ++i)
            if (bytes[i] != 0xA5 || bytes[bytes.size() - 1 - i] != 0xA5) return false;
        return true;
    }
};

// A case with a nonzero length also pins the table's stored length. A case with length 0 checks
// only the layout: the stored bytes, then zeros up to TEXTURE_AREA_SIZE, then the 4-byte
// signature.
TEST(GetStandardTexture, WritesStreamZeroFillAndSignatureAndNothingElse) {
    const struct {
        int index;
        uint32_t length;
    } cases[] = {{104, 6162}, {76, 3244}, {0, 0}, {15, 0}, {209, 0}};
    for (const auto& c : cases) {
        const StandardTexture& t = g_standardTextures[c.index];
        if (c.length) {
            EXPECT_EQ(t.storedLength, c.length) << c.index;
        }
        GuardedBlock g;
        GetStandardTexture(g.block(), c.index);
        EXPECT_TRUE(g.guardsIntact()) << c.index;
        EXPECT_EQ(std::memcmp(g.block(), t.data, t.storedLength), 0) << c.index;
        // For prototype 104, for example, bytes 6162 through TEXTURE_AREA_SIZE - 1 must all be
        // zero.
        for (int k = t.storedLength; k < TEXTURE_AREA_SIZE; ++k)
            ASSERT_EQ(g.block()[k], 0) << c.index << " " << k;
        EXPECT_EQ(std::memcmp(g.block() + TEXTURE_AREA_SIZE, t.signature, 4), 0) << c.index;
    }
}

TEST(GetStandardTexture, OverwritesAnEarlierLongerTextureCompletely) {
    // Array a is never initialised. The final comparison therefore holds only if
    // GetStandardTexture writes every byte of the block.
    unsigned char a[TEXTURE_BLOCK_SIZE], b[TEXTURE_BLOCK_SIZE];
    GetStandardTexture(a, 76);
    std::memset(b, 0xEE, sizeof b);
    // Prototype 104 stores 6162 bytes and prototype 76 stores 3244. Writing 76 over 104 must zero
    // the tail that 104 left behind, as well as overwrite the 0xEE fill.
    GetStandardTexture(b, 104);
    GetStandardTexture(b, 76);
    EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
}

// The test expects each prototype's own index back. It passes only if no two prototypes share a
// signature, because otherwise a lookup could return the other one.
TEST(FindStandardTextureBySig, EverySignatureFindsItsOwnPrototype) {
    for (int i = 0; i < PROTOTYPE_COUNT; ++i)
        EXPECT_EQ(FindStandardTextureBySig(g_standardTextures[i].signature), i);
}

TEST(FindStandardTextureBySig, UnknownSignatures) {
    const unsigned char zero[4] = {0, 0, 0, 0};
    EXPECT_EQ(FindStandardTextureBySig(zero), -1);
    // A signature that differs from a known one in one byte, and one that no entry has.
    for (int i : {0, 104, 209}) {
        unsigned char sig[4];
        std::memcpy(sig, g_standardTextures[i].signature, 4);
        // This flips the lowest bit of the last byte. The result may by chance equal another
        // prototype's signature, which is accepted as long as that match is real and is not i.
        sig[3] ^= 0x01;
        const int found = FindStandardTextureBySig(sig);
        if (found >= 0) {
            EXPECT_EQ(std::memcmp(g_standardTextures[found].signature, sig, 4), 0);
        }
        EXPECT_NE(found, i);
    }
}

}  // namespace
