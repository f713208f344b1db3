// Invariants of the built-in prototype records, names and item table that the dialogs and
// the town summary rely on.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "npc_data.h"

namespace {

// Big-endian read: {0xA5, 0x18} gives 0xA518.
unsigned Get16(const unsigned char* p) { return p[0] << 8 | p[1]; }

struct CodeRange {
    unsigned first, last;
};

// Both bounds are inclusive, so a range's last code counts as inside it.
bool In(unsigned code, CodeRange r) { return code >= r.first && code <= r.last; }

// What the dialogs offer.
const CodeRange kShirts = {0xA518, 0xAA7C}, kUmbrellas = {0xAA90, 0xAB14}, kWallpapers = {0x9FA0, 0xA108},
                kFloorings = {0xA2C0, 0xA420}, kMusic = {0x94B0, 0x95D8}, kFurnitureA = {0x9960, 0x9BF8},
                kFurnitureB = {0xB3F0, 0xC244}, kSkipA = {0x9A60, 0x9AEC}, kSkipB = {0xB5EC, 0xB70C};

// Linear search that stops at the entry with code 0, the terminator checked in
// OrderRunsAndTerminator. It returns nullptr for absent codes such as 0xFFF1.
const ItemEntry* Entry(unsigned code) {
    for (const ItemEntry* e = g_itemEntries; e->code; ++e)
        if (e->code == code) return e;
    return nullptr;
}

// True only for a code that lies in either furniture range, outside both skip ranges, and that has
// an entry not named "not used". For example, 0x9A60 lies in kFurnitureA but also in kSkipA, so it
// is not offered.
bool OfferedAsFurniture(unsigned code) {
    if (!(In(code, kFurnitureA) || In(code, kFurnitureB)) || In(code, kSkipA) || In(code, kSkipB)) return false;
    const ItemEntry* e = Entry(code);
    return e && e->name && std::strcmp(e->name, "not used") != 0;
}

// A text slot of the record: its units up to the terminating unit.  False when the slot
// holds no terminating unit.
bool SlotUnits(const unsigned char* slot, int maxChars, std::u16string* units) {
    units->clear();
    // Reads up to maxChars + 1 big-endian units, so a text of full length still has room for its
    // terminating zero.
    for (int i = 0; i <= maxChars; ++i) {
        unsigned u = Get16(slot + 2 * i);
        if (u == 0) return true;
        units->push_back(static_cast<char16_t>(u));
    }
    return false;
}

// True when every unit fits in one byte, so the text has an 8-bit form; an empty text also counts
// as true.
bool HasEightBitForm(const std::u16string& s) {
    for (char16_t u : s)
        if (u > 0xFF) return false;
    return true;
}

// Keeps each unit's low byte. This is only meaningful after HasEightBitForm holds, which TextSlots
// checks for the US name before comparing.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// Records lie back to back, so record i begins PROTOTYPE_RECORD_SIZE * i bytes into the table.
const unsigned char* Record(int i) { return g_prototypeRecords + PROTOTYPE_RECORD_SIZE * i; }

TEST(PrototypeNames, DistinctCapitalisedShortNamesAndTellingRows) {
    std::set<std::string> names;
    size_t longestLine = 0;
    for (int i = 0; i < PROTOTYPE_COUNT; ++i) {
        const std::string name = g_prototypeNames[i].displayName;
        const std::string species = g_prototypeNames[i].speciesName;
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_GE(name.size(), 1u);
        EXPECT_LE(name.size(), 8u) << name;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
        EXPECT_LE(species.size(), 9u) << species;
        for (char c : species)
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(c))) << species;
        // Width of the "%s (%s)" summary line: the name, a space and two parentheses, then the
        // species.
        longestLine = std::max(longestLine, name.size() + 3 + species.size());  // "%s (%s)"
    }
    EXPECT_EQ(longestLine, 19u);
    const struct {
        int index;
        const char* name;
        const char* species;
    } rows[] = {{0, "Dirara", "anteater"}, {15, "Twiggy", "bird"}, {209, "Marcel", "dog"}};
    for (const auto& r : rows) {
        EXPECT_STREQ(g_prototypeNames[r.index].displayName, r.name);
        EXPECT_STREQ(g_prototypeNames[r.index].speciesName, r.species);
    }
}

TEST(PrototypeNames, SpeciesCodesAndWordsMatchAndComeSpeciesBySpecies) {
    std::map<int, std::string> wordOf;
    std::map<std::string, int> codeOf;
    // Mapping both ways catches a code with two words as well as a word with two codes.
    for (int i = 0; i < PROTOTYPE_COUNT; ++i) {
        const int code = Record(i)[REC_SPECIES];
        const std::string word = g_prototypeNames[i].speciesName;
        // Codes are bounded by 32; together with 33 distinct entries in each map below, every code
        // from 0 to 32 occurs.
        ASSERT_LE(code, 32) << i;
        if (wordOf.count(code)) {
            EXPECT_EQ(wordOf[code], word) << i;
        }
        if (codeOf.count(word)) {
            EXPECT_EQ(codeOf[word], code) << i;
        }
        wordOf[code] = word;
        codeOf[word] = code;
    }
    EXPECT_EQ(wordOf.size(), 33u);
    EXPECT_EQ(codeOf.size(), 33u);
    // 0..191: each species in one block; 192..209: one prototype each of an earlier species.
    std::set<int> done;
    // When a species' block ends, its code goes into done; meeting that code again before index
    // 192 means its block was split.
    for (int i = 1; i < 192; ++i) {
        const int prev = Record(i - 1)[REC_SPECIES], cur = Record(i)[REC_SPECIES];
        if (cur != prev) {
            done.insert(prev);
            EXPECT_FALSE(done.count(cur)) << "species " << cur << " comes back at " << i;
        }
    }
    std::set<int> late;
    // Each of records 192 to 209 must have a species not repeated among them that already appears
    // in records 0 to 191.
    for (int i = 192; i < PROTOTYPE_COUNT; ++i) {
        const int s = Record(i)[REC_SPECIES];
        EXPECT_TRUE(late.insert(s).second) << i;
        bool earlier = false;
        for (int k = 0; k < 192; ++k)
            earlier |= Record(k)[REC_SPECIES] == s;
        EXPECT_TRUE(earlier) << i;
    }
}

TEST(PrototypeRecords, IndexBirthdayAndDefaultsInTheOfferedRanges) {
    // February allows 29 days, so a 29 February birthday passes.
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int i = 0; i < PROTOTYPE_COUNT; ++i) {
        const unsigned char* r = Record(i);
        // Each record stores its own index, high byte first, at REC_PROTO_INDEX.
        EXPECT_EQ(Get16(r + REC_PROTO_INDEX), static_cast<unsigned>(i));
        const int month = r[REC_BIRTH_MONTH], day = r[REC_BIRTH_DAY];
        ASSERT_TRUE(month >= 1 && month <= 12) << i;
        EXPECT_TRUE(day >= 1 && day <= kDays[month - 1]) << i;
        const struct {
            int offset;
            CodeRange range;
        } fields[] = {{REC_DEFAULT_SHIRT, kShirts},
                      {REC_DEFAULT_FLOORING, kFloorings},
                      {REC_DEFAULT_WALLPAPER, kWallpapers},
                      {REC_UMBRELLA, kUmbrellas},
                      {REC_MUSIC, kMusic}};
        for (const auto& f : fields) {
            const unsigned code = Get16(r + f.offset);
            // Item codes step by 4, so a value such as 0xA519 fails even though it lies inside
            // kShirts.
            EXPECT_TRUE(In(code, f.range) && code % 4 == 0) << i << " " << std::hex << code;
            const ItemEntry* e = Entry(code);
            ASSERT_NE(e, nullptr) << i;
            EXPECT_STRNE(e->name, "not used");
        }
    }
}

TEST(PrototypeRecords, FurnitureCodesAreItemsAnd48InTwentyNineRecordsAreNotOffered) {
    // odd counts non-offered furniture codes over all records; recordsWithOdd counts the records
    // that hold at least one.
    int odd = 0, recordsWithOdd = 0;
    for (int i = 0; i < PROTOTYPE_COUNT; ++i) {
        int here = 0;
        for (int k = 0; k < FURNITURE_COUNT; ++k) {
            const unsigned code = Get16(Record(i) + REC_FURNITURE + 2 * k);
            // 0xFFF1 marks an empty furniture slot and has no item entry, as checked in
            // NamesNotUsedAndSharedShirtName.
            if (code == 0xFFF1) continue;
            EXPECT_NE(Entry(code), nullptr) << i << " " << std::hex << code;
            if (!OfferedAsFurniture(code)) ++here;
        }
        odd += here;
        recordsWithOdd += here > 0;
    }
    EXPECT_EQ(odd, 48);
    EXPECT_EQ(recordsWithOdd, 29);
}

TEST(PrototypeRecords, TextSlots) {
    std::u16string s;
    std::set<int> accentedPhrases;
    for (int i = 0; i < PROTOTYPE_COUNT; ++i) {
        const unsigned char* r = Record(i);
        for (int k = 0; k < NAME_SLOT_COUNT; ++k) {
            // ASSERT stops the test at a slot with no terminator, since the units after it would
            // not belong to the text.
            ASSERT_TRUE(SlotUnits(r + REC_NAMES + NAME_SLOT_SIZE * k, NAME_MAX_CHARS, &s)) << i << " name " << k;
            // Japanese and Korean names must contain a unit above 0xFF, and every other language's
            // name must fit in 8 bits.
            const bool wide = k == NAME_JPN || k == NAME_KOR;
            EXPECT_EQ(HasEightBitForm(s), !wide) << i << " name " << k;
            EXPECT_FALSE(s.empty()) << i << " name " << k;
            if (k == NAME_US) {
                EXPECT_EQ(Narrow(s), g_prototypeNames[i].displayName);
            }
        }
        for (int k = 0; k < PHRASE_SLOT_COUNT; ++k) {
            ASSERT_TRUE(SlotUnits(r + REC_PHRASES + PHRASE_SLOT_SIZE * k, PHRASE_MAX_CHARS, &s))
                << i << " phrase " << k;
            const bool wide = k == PHRASE_JPN || k == PHRASE_KOR;
            if (wide) {
                EXPECT_FALSE(HasEightBitForm(s)) << i << " phrase " << k;
            }
            // Phrases without an 8-bit form are skipped, so accents are counted only in slots
            // whose text fits in single bytes.
            if (!HasEightBitForm(s)) continue;
            for (char16_t u : s)
                if (u > 0x7F) accentedPhrases.insert(k);
        }
    }
    // Each of the four European phrase slots must hold a byte above 0x7F in at least one record.
    for (int k : {PHRASE_SPA, PHRASE_FRA, PHRASE_ITA, PHRASE_GER})
        EXPECT_TRUE(accentedPhrases.count(k)) << k;
}

TEST(ItemTable, OrderRunsAndTerminator) {
    // Each run lists codes in steps of 4, and the runs ascend, so the table is these codes in
    // order with nothing in the gaps. For example, {0x9104, 0x9108} contributes exactly two
    // entries.
    const CodeRange runs[] = {{0x9000, 0x9038}, {0x9040, 0x90B0}, {0x90C8, 0x90F4}, {0x9104, 0x9108}, {0x9118, 0x9138},
                              {0x9140, 0x9178}, {0x9194, 0x9340}, {0x9348, 0x9364}, {0x9370, 0x93D8}, {0x93E8, 0x9414},
                              {0x94B0, 0x95E4}, {0x9640, 0x974C}, {0x97D0, 0x9814}, {0x9960, 0x9A5C}, {0x9AF0, 0x9BF8},
                              {0x9FA0, 0xA108}, {0xA2C0, 0xA420}, {0xA518, 0xAA7C}, {0xAA90, 0xAB14}, {0xAC20, 0xAD58},
                              {0xADB0, 0xAE78}, {0xAF40, 0xAFF8}, {0xB260, 0xB2E4}, {0xB3F0, 0xB5E8}, {0xB710, 0xC244},
                              {0xC81C, 0xC83C}, {0xCC28, 0xCD0C}, {0xCD40, 0xCE50}, {0xCE80, 0xCF54}};
    std::vector<unsigned> expected;
    for (const CodeRange& r : runs)
        for (unsigned c = r.first; c <= r.last; c += 4)
            expected.push_back(c);
    // Checked before the loop below indexes expected up to ITEM_ENTRY_COUNT - 1.
    ASSERT_EQ(expected.size(), static_cast<size_t>(ITEM_ENTRY_COUNT));
    for (int i = 0; i < ITEM_ENTRY_COUNT; ++i)
        ASSERT_EQ(g_itemEntries[i].code, expected[i]) << i;
    // The entry one past the count is the zero terminator that Entry relies on to stop.
    EXPECT_EQ(g_itemEntries[ITEM_ENTRY_COUNT].code, 0);
    EXPECT_EQ(g_itemEntries[ITEM_ENTRY_COUNT].name, nullptr);
    EXPECT_STREQ(g_itemEntries[0].name, "apple");
}

TEST(ItemTable, NamesNotUsedAndSharedShirtName) {
    // These ranges must hold exactly the entries named "not used", in both directions: 3 + 3 + 3 +
    // 5 + 3 + 9 gives the 26 expected below.
    const CodeRange notUsed[] = {{0x904C, 0x9054}, {0x9064, 0x906C}, {0x907C, 0x9084},
                                 {0x9094, 0x90A4}, {0x95DC, 0x95E4}, {0xC81C, 0xC83C}};
    int notUsedCount = 0;
    bool highBytes = false;
    std::map<std::string, int> shirtNames;
    for (int i = 0; i < ITEM_ENTRY_COUNT; ++i) {
        const ItemEntry& e = g_itemEntries[i];
        ASSERT_NE(e.name, nullptr) << i;
        const std::string name = e.name;
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 16u) << name;
        for (unsigned char c : name)
            highBytes |= c > 0x7F;
        bool listed = false;
        for (const CodeRange& r : notUsed)
            listed |= In(e.code, r);
        EXPECT_EQ(name == "not used", listed) << std::hex << e.code;
        notUsedCount += listed;
        if (In(e.code, kShirts)) ++shirtNames[name];
    }
    EXPECT_EQ(notUsedCount, 26);
    EXPECT_TRUE(highBytes);
    int most = 0;
    for (const auto& n : shirtNames)
        most = std::max(most, n.second);
    // The most common shirt name is shared by 36 different shirt codes.
    EXPECT_EQ(most, 36);
    EXPECT_EQ(Entry(0xFFF1), nullptr);
    // 0x9C80 falls in the gap between the runs ending at 0x9BF8 and starting at 0x9FA0.
    EXPECT_EQ(Entry(0x9C80), nullptr);
}

TEST(ItemTable, EveryOfferedCodeHasAUsableName) {
    const CodeRange offered[] = {kShirts, kUmbrellas, kWallpapers, kFloorings, kMusic, kFurnitureA, kFurnitureB};
    for (const CodeRange& r : offered)
        for (unsigned c = r.first; c <= r.last; c += 4) {
            // The skip ranges match gaps between item runs. For example, kSkipA 0x9A60..0x9AEC
            // lies between runs ending at 0x9A5C and starting at 0x9AF0, so none of its codes may
            // have an entry.
            if (In(c, kSkipA) || In(c, kSkipB)) {
                EXPECT_EQ(Entry(c), nullptr) << std::hex << c;
                continue;
            }
            const ItemEntry* e = Entry(c);
            ASSERT_NE(e, nullptr) << std::hex << c;
            EXPECT_STRNE(e->name, "not used") << std::hex << c;
        }
}

}  // namespace
