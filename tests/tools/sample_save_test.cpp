// The sample save: the layout Tovrel reads, found at the file offsets of the save format.
#include "sample_save.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Krunsel.h"
#include "npc_data.h"

namespace {

// The bytes promote to int, so 0xFF 0xF1 gives 0xFFF1 rather than a negative number.
int Be16(const std::vector<unsigned char>& b, std::size_t at) { return b[at] << 8 | b[at + 1]; }

// Reads UTF-16BE units until a zero unit and keeps each unit's low byte; there is no length limit,
// so the text must end inside b.
std::string Text(const std::vector<unsigned char>& b, std::size_t at) {
    std::string s;
    for (; Be16(b, at) != 0; at += 2)
        s += static_cast<char>(Be16(b, at));
    return s;
}

bool AllZero(const std::vector<unsigned char>& b, std::size_t at, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (b[at + i]) return false;
    return true;
}

// Built on the first call and shared by every test in the process; SameDescriptionSameBytes checks
// that a second build gives identical bytes.
const std::vector<unsigned char>& Default() {
    static const std::vector<unsigned char> save = sample::MakeSave(sample::DefaultSpec());
    return save;
}

// None means a zero first byte and zero signature; Standard means the whole block equals the
// prototype's; Imported means new data under the prototype's signature; UnknownSig means standard
// data under a signature that matches no standard texture.
enum class Texture { None, Standard, Imported, UnknownSig };

// Record offsets of slots (slot + 0x1824), written out here rather than computed.
struct SlotCase {
    int slot;
    std::size_t record;
    const char* name;  // "" = unused
    int state;
    int info0, info1;
    Texture texture;
    int textureOf;    // the prototype whose standard texture the slot's is or comes from
    bool fromRecord;  // the record's head comes from the prototype's built-in record
};

// Slots lie 0x3040 bytes apart, e.g. 0x26384 - 0x23344, except that slot 10 lies 0x220 further on
// than slot 9 plus 0x3040; slots 6 and 11 to 17 are not checked here.
const SlotCase kSlots[] = {
    {0, 0x23344, "Bramble", 0x00, 1, 0, Texture::Standard, 0, true},
    {1, 0x26384, "Pipkin", 0x00, 1, 0, Texture::Standard, 7, true},
    {2, 0x293C4, "Quill", 0x80, 1, 0, Texture::Standard, 21, true},
    {3, 0x2C404, "", 0x00, 3, 4, Texture::None, 0, false},
    {4, 0x2F444, "Tansy", 0xC0, 1, 0, Texture::Standard, 15, true},
    {5, 0x32484, "Marlow", 0x00, 1, 0, Texture::Imported, 63, true},
    {7, 0x38504, "", 0x00, 3, 4, Texture::Standard, 100, false},
    {8, 0x3B544, "Wisp", 0x40, 1, 2, Texture::Standard, 120, true},
    {9, 0x3E584, "", 0x00, 3, 4, Texture::None, 0, false},
    {10, 0x417E4, "Juniper", 0x00, 1, 0, Texture::None, 0, false},
    {18, 0x599E4, "", 0x00, 3, 4, Texture::None, 0, false},
    {19, 0x5CA24, "Odalie", 0x80, 1, 0, Texture::UnknownSig, 209, true},
};

class SampleSlot : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SampleSlot, HoldsNameStateAndTexture) {
    const SlotCase& c = GetParam();
    const auto& b = Default();
    // The slot begins with the 0x1824-byte texture block, 0x1820 bytes of texture and then a
    // 4-byte signature, and the record follows it.
    const std::size_t slot = c.record - 0x1824;
    EXPECT_EQ(Text(b, c.record + 0x034), c.name);  // US name
    EXPECT_EQ(Text(b, c.record + 0xA66), c.name);  // its copy
    EXPECT_EQ(b[c.record + 0x180C], c.state);
    EXPECT_EQ(b[c.record + 0x180F], c.info0);
    EXPECT_EQ(b[c.record + 0x1810], c.info1);
    if (*c.name) {
        EXPECT_FALSE(Text(b, c.record + 0x0C8).empty());  // US English phrase
        EXPECT_GE(b[c.record + 0x18F], 1);                // birth month
        EXPECT_LE(b[c.record + 0x18F], 12);
        EXPECT_LE(b[c.record + 0xAE6], 5);              // personality
        EXPECT_EQ(Be16(b, c.record + 0x17D8), 0xFFF1);  // special furniture
    } else if (c.texture == Texture::None) {
        EXPECT_TRUE(AllZero(b, slot, 0x3040 - 0x1C));  // all zero up to the state bytes
    }
    if (c.fromRecord) {
        // The prototype is found from the byte at record + 1 alone.
        const unsigned char* r = GetPrototypeRecord(b[c.record + 1]);
        EXPECT_EQ(std::memcmp(&b[c.record], r, 0x22), 0);         // index, defaults, house
        EXPECT_EQ(b[c.record + 0x18E], r[0x18E]);                 // species
        EXPECT_EQ(Be16(b, c.record + 0x17D6), r[2] << 8 | r[3]);  // wearing the default shirt
    }
    unsigned char standard[0x1824];
    GetStandardTexture(standard, c.textureOf);
    switch (c.texture) {
        case Texture::None:
            EXPECT_EQ(b[slot], 0) << "texture area";
            EXPECT_TRUE(AllZero(b, slot + 0x1820, 4)) << "texture signature";
            break;
        case Texture::Standard:
            EXPECT_EQ(std::memcmp(&b[slot], standard, 0x1824), 0);
            break;
        case Texture::Imported: {
            EXPECT_EQ(std::memcmp(&b[slot + 0x1820], standard + 0x1820, 4), 0);  // the old signature
            EXPECT_NE(std::memcmp(&b[slot], standard, 0x1820), 0);
            EXPECT_EQ(std::memcmp(&b[slot], standard, 4), 0);  // same type and size
            // The compressed stream must fit in 6144 (0x1800) bytes.
            EXPECT_LE(LZ77GetCompSize(&b[slot]), 6144u);
            break;
        }
        case Texture::UnknownSig:
            EXPECT_EQ(std::memcmp(&b[slot], standard, 0x1820), 0);
            // A nonzero signature whose lookup gives -1, so it matches no standard texture.
            EXPECT_NE(b[slot + 0x1820] | b[slot + 0x1821] | b[slot + 0x1822] | b[slot + 0x1823], 0);
            EXPECT_EQ(FindStandardTextureBySig(&b[slot + 0x1820]), -1);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Default, SampleSlot, ::testing::ValuesIn(kSlots));

TEST(SampleSave, IsFourMebibytesWithTownName) {
    const auto& b = Default();
    ASSERT_EQ(b.size(), 0x400000u);
    EXPECT_EQ(Text(b, 0x68400), "Rivermoor");
}

TEST(SampleSave, UninterpretedBytesAreNotBlank) {
    const auto& b = Default();
    // Slot 9's block starts at 0x3E584 - 0x1824 = 0x3CD60 and ends 0x3040 later at 0x3FDA0; slot
    // 10's block starts at 0x3FFC0.
    EXPECT_FALSE(AllZero(b, 0x3FDA0, 0x220));  // the gap between slot 9 and slot 10
    EXPECT_FALSE(AllZero(b, 0, 0x100));
    EXPECT_FALSE(AllZero(b, 0x3FFF00, 0x100));
}

TEST(SampleSave, SameDescriptionSameBytes) { EXPECT_EQ(sample::MakeSave(sample::DefaultSpec()), Default()); }

TEST(SampleSave, SizeAndTextureBlockFollowTheDescription) {
    sample::SaveSpec spec = sample::DefaultSpec();
    // One byte under the default 4 MiB, so the size must come from the description; slot 0's block
    // starts at 0x23344 - 0x1824 = 0x21B20.
    spec.size = 0x3FFFFF;
    spec.neighbors[0].textureBlock.assign(0x1824, 0);
    spec.neighbors[0].textureBlock[0] = 0x10;
    spec.neighbors[0].textureBlock[0x1823] = 0x5A;
    auto b = sample::MakeSave(spec);
    ASSERT_EQ(b.size(), 0x3FFFFFu);
    EXPECT_EQ(b[0x21B20], 0x10);
    EXPECT_EQ(b[0x21B20 + 0x1823], 0x5A);
}

}  // namespace
