// The all-languages dialog's record rules: which slots its sixteen entries show, and its
// "Done" pass with its messages, its order and what a rejected entry leaves written.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "langslots.h"
#include "msgbox_script.h"
#include "npcsave.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Record offsets of the entries: names JPN..GER, then phrases JPN, US x3, ENG2..GER.
const int kOffsets[16] = {0x022, 0x034, 0x046, 0x058, 0x06A, 0x07C, 0x08E, 0x0B2,
                          0x0C8, 0x0DE, 0x0F4, 0x10A, 0x120, 0x136, 0x14C, 0x162};
// Distance from each name to its copy, as in the dialog test.
const int kCopyDelta = 0xA32;

// Deterministic linear congruential bytes (seed 12345, multiplier 1103515245, increment 12345),
// taking bits 16..23 of each state; each call returns the same bytes for the same n.
Bytes Noise(size_t n) {
    Bytes bytes(n);
    unsigned x = 12345;
    for (unsigned char& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = static_cast<unsigned char>(x >> 16);
    }
    return bytes;
}

// A slot of units bytes * 2 holding text as UTF-16BE and zeros after it.
Bytes Slot(const std::string& text, size_t bytes) {
    // High bytes stay zero; e.g. "Ann" in 18 bytes gives 00 41 00 6E 00 6E followed by 12 zeros.
    Bytes slot(bytes, 0);
    for (size_t i = 0; i < text.size(); ++i)
        slot[2 * i + 1] = static_cast<unsigned char>(text[i]);
    return slot;
}

// No bounds check: the slot must fit in rec at offset.
void Put(Bytes& rec, int offset, const Bytes& slot) { std::copy(slot.begin(), slot.end(), rec.begin() + offset); }

Bytes At(const Bytes& rec, int offset, size_t n) { return Bytes(rec.begin() + offset, rec.begin() + offset + n); }

// LangSlotOffset maps entry indexes 0..15 onto the offsets listed in kOffsets.
TEST(LangSlots, EntriesShowTheSevenNamesThenTheNinePhrases) {
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(kOffsets[k], LangSlotOffset(k)) << "entry " << k;
}

TEST(LangSlots, ASlotWithoutAnEightBitFormIsNotEditable) {
    // A zeroed record of 0x181C bytes, the same size the pass tests use.
    Bytes rec(0x181C, 0);
    Put(rec, 0x022, {0x30, 0x42, 0x00, 0x00});             // a Japanese character
    Put(rec, 0x0DE, {0x00, 'H', 0x00, 0xE9, 0x00, 0x00});  // "H" and e-acute
    char text[64];
    // Entry 0 starts with unit 0x3042, which has no 8-bit form, so the read fails.
    EXPECT_FALSE(ReadLangSlot(rec.data(), 0, text));
    // Entry 9, at 0x0DE, holds units 0x0048 and 0x00E9; both fit in a byte, so it reads as "H"
    // followed by byte 0xE9.
    ASSERT_TRUE(ReadLangSlot(rec.data(), 9, text));
    EXPECT_EQ(std::string("H\xE9"), text);
    // Entry 1 is all zeros: an empty slot still counts as editable and reads as an empty string.
    ASSERT_TRUE(ReadLangSlot(rec.data(), 1, text));
    EXPECT_EQ(std::string(), text);
}

// ---- The "Done" pass ------------------------------------------------------------------------

struct PassCase {
    // Case name, printed by PrintTo and used as the test name.
    const char* name;
    std::vector<std::string> texts;  // 16 entries; "-" marks a disabled one
    // Otherwise, the index of the entry the pass stops at.
    int rejected;                    // -1: every entry passed
    // The one message expected, or nullptr when none is shown.
    const char* message;
    // The selectText the returned LangReject should carry.
    bool selectText;
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> Valid() {
    // Three-character names and two-character phrases, all inside the limits the cases below show:
    // names of 1..8 characters, phrases of 1..10.
    return {"Ann", "Bea", "Cid", "Dot", "Eve", "Fay", "Gus", "p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8"};
}
// Valid() with entry k replaced by text.
std::vector<std::string> With(int k, const std::string& text) {
    std::vector<std::string> t = Valid();
    t[size_t(k)] = text;
    return t;
}

class CommitPass : public ::testing::TestWithParam<PassCase> {
protected:
    // The message record and g_bModified are global, so they are reset to keep one case's messages
    // and flag from leaking into the next.
    void SetUp() override {
        msgbox::Reset();
        g_bModified = 0;
    }
    void TearDown() override { g_bModified = 0; }
};

// Runs the pass over a filler record and rebuilds the expected record from the case alone.
TEST_P(CommitPass, WritesEveryEntryBeforeTheFirstRejectedOneAndStopsThere) {
    const PassCase& t = GetParam();
    const Bytes before = Noise(0x181C);
    Bytes rec = before;
    LangEntry entries[16];
    for (int k = 0; k < 16; ++k)
        entries[k] = {t.texts[size_t(k)] != "-", t.texts[size_t(k)].c_str()};

    const LangReject reject = CommitLangSlots(rec.data(), entries);

    EXPECT_EQ(t.rejected, reject.entry);
    if (t.message) {
        EXPECT_EQ(std::vector<std::string>{t.message}, msgbox::Texts());
        EXPECT_EQ(t.selectText, reject.selectText);
    } else {
        EXPECT_TRUE(msgbox::Texts().empty());
    }
    Bytes expected = before;
    bool wrote = false;
    // E.g. ThirdNameEmpty has rejected 2, so last is 2 and only entries 0 and 1 (with their
    // copies) are expected written; EveryEntryValid has -1, so all sixteen are.
    const int last = t.rejected < 0 ? 16 : t.rejected;
    for (int k = 0; k < last; ++k) {
        if (!entries[k].enabled) continue;
        wrote = true;
        // Names take 18 bytes, phrases 22.
        const size_t size = k < 7 ? 18 : 22;
        Put(expected, kOffsets[k], Slot(t.texts[size_t(k)], size));
        if (k < 7) Put(expected, kOffsets[k] + kCopyDelta, Slot(t.texts[size_t(k)], size));
    }
    for (int k = 0; k < 16; ++k) {
        const size_t size = k < 7 ? 18 : 22;
        EXPECT_EQ(At(expected, kOffsets[k], size), At(rec, kOffsets[k], size)) << "entry " << k;
        if (k < 7) {
            EXPECT_EQ(At(expected, kOffsets[k] + kCopyDelta, size), At(rec, kOffsets[k] + kCopyDelta, size))
                << "copy of name " << k;
        }
    }
    // The whole-record compare catches a write anywhere else, such as a KOR slot or a phrase
    // written at a copy offset.
    EXPECT_TRUE(rec == expected) << "a byte outside the written slots changed (KOR slots included)";
    // The flag is 1 only if some entry was written: FirstNameTooLong stops at entry 0 before any
    // write and expects 0.
    EXPECT_EQ(wrote ? 1 : 0, g_bModified);
}

std::vector<std::string> AllDisabled() { return std::vector<std::string>(16, "-"); }
std::vector<std::string> DisabledJpn() {
    std::vector<std::string> t = Valid();
    // Entries 0 and 7 are the JPN name and phrase.
    t[0] = t[7] = "-";
    return t;
}

// The passing cases sit on the limits (1 and 8 name characters, 10 phrase characters); an empty
// name is rejected without selecting its text, while a too-long name and both phrase errors select
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommitPass,
    ::testing::Values(PassCase{"EveryEntryValid", Valid(), -1, nullptr, false},
                      PassCase{"OneCharacterName", With(0, "A"), -1, nullptr, false},
                      PassCase{"TenCharacterPhrase", With(15, "ten chars!"), -1, nullptr, false},
                      PassCase{"EightCharacterName", With(6, "Eightchr"), -1, nullptr, false},
                      PassCase{"NotEditableEntriesAreSkipped", DisabledJpn(), -1, nullptr, false},
                      PassCase{"EveryEntryDisabledWritesNothing", AllDisabled(), -1, nullptr, false},
                      PassCase{"ThirdNameEmpty", With(2, ""), 2, "ERROR: Name too short", false},
                      PassCase{"FirstNameTooLong", With(0, "Ninechars"), 0, "ERROR: Name too long", true},
                      PassCase{"PhraseTooLong", With(11, "elevenchars"), 11, "ERROR: Phrase too long", true},
                      PassCase{"PhraseEmpty", With(9, ""), 9, "ERROR: Phrase too short", true}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

}  // namespace
