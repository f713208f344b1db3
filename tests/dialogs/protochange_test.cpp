// The record rules of the prototype change and of the house-contents and advanced values,
// against the layout of the save and the committed data files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "npcsave.h"
#include "protochange.h"

namespace {

using Bytes = std::vector<unsigned char>;

const size_t kSaveSize = 0x400000;
const size_t kRecordInSlot = 0x1824;

size_t SlotOffset(int i) { return 0x21B20 + 0x3040 * size_t(i) + (i >= 10 ? 0x220 : 0); }

Bytes Noise(size_t n, unsigned seed) {
    Bytes bytes(n);
    unsigned x = seed * 2654435761u + 7;
    for (unsigned char& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = static_cast<unsigned char>(x >> 16);
    }
    return bytes;
}

std::string DataFile(const char* name) {
    std::ifstream f(std::string(TOVREL_DATA_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Prototype p as the data files give it: its 408-byte record and its texture block
// (stream, zeros to 0x1820 bytes, signature).
struct Prototype {
    Bytes record;
    Bytes textureBlock;
};

Prototype FromDataFiles(int p) {
    Prototype proto;
    const std::string records = DataFile("records.bin");
    EXPECT_GE(records.size(), 408u * (p + 1));
    proto.record.assign(records.begin() + 408 * p, records.begin() + 408 * (p + 1));

    const std::string packed = DataFile("textures.bin");
    std::ifstream index(std::string(TOVREL_DATA_DIR) + "/textures.txt");
    std::string line;
    while (std::getline(index, line)) {
        unsigned i = 0, offset = 0, length = 0, sig = 0;
        if (std::sscanf(line.c_str(), "%u %u %u %x", &i, &offset, &length, &sig) != 4 || int(i) != p) continue;
        proto.textureBlock.assign(packed.begin() + offset, packed.begin() + offset + length);
        proto.textureBlock.resize(0x1820, 0);
        for (int shift : {24, 16, 8, 0})
            proto.textureBlock.push_back(static_cast<unsigned char>(sig >> shift));
    }
    EXPECT_EQ(0x1824u, proto.textureBlock.size()) << "prototype " << p << " missing from textures.txt";
    return proto;
}

// ---- Prototype change ------------------------------------------------------------------

struct ChangeCase {
    const char* name;
    int slot;
    int ownPrototype;  // the neighbour's prototype before the change
    int newPrototype;
    bool hasTexture;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class PrototypeChange : public ::testing::TestWithParam<ChangeCase> {
protected:
    // A save of noise in which the neighbour of the case lives.
    Bytes Save(const ChangeCase& t) {
        Bytes save = Noise(kSaveSize, 3);
        unsigned char* slot = save.data() + SlotOffset(t.slot);
        if (!t.hasTexture) std::memset(slot, 0, 0x1824);
        slot[kRecordInSlot + 0] = 0;
        slot[kRecordInSlot + 1] = static_cast<unsigned char>(t.ownPrototype);
        return save;
    }
};

TEST_P(PrototypeChange, InstallsTheRecordHeadDefaultsAndTextureAndLeavesEveryOtherByte) {
    const ChangeCase& t = GetParam();
    Bytes save = Save(t);
    const Prototype proto = FromDataFiles(t.newPrototype);

    Bytes expected = save;
    const size_t slot = SlotOffset(t.slot), rec = slot + kRecordInSlot;
    std::copy(proto.textureBlock.begin(), proto.textureBlock.end(), expected.begin() + slot);
    std::copy(proto.record.begin(), proto.record.end(), expected.begin() + rec);
    const auto put = [&](size_t at, unsigned char hi, unsigned char lo) {
        expected[rec + at] = hi;
        expected[rec + at + 1] = lo;
    };
    put(0x17D6, proto.record[0x002], proto.record[0x003]);  // current shirt = default shirt
    put(0x17E0, proto.record[0x006], proto.record[0x007]);  // current wallpaper = default wallpaper
    put(0x17E2, proto.record[0x004], proto.record[0x005]);  // current flooring = default flooring
    for (size_t at : {0x17D8, 0x17DA, 0x17DC, 0x17DE})
        put(at, 0xFF, 0xF1);

    EXPECT_TRUE(ApplyPrototype(save.data() + slot, t.newPrototype));

    EXPECT_EQ(t.newPrototype, save[rec + 1]);
    const auto same = [&](size_t from, size_t length) {
        return std::equal(save.begin() + from, save.begin() + from + length, expected.begin() + from);
    };
    EXPECT_TRUE(same(slot, 0x1824)) << "texture block and signature";
    EXPECT_TRUE(same(rec, 408)) << "record head";
    EXPECT_TRUE(same(rec + 0x17D6, 14)) << "current clothes and special furniture";
    const Bytes before = Save(t);
    EXPECT_TRUE(std::equal(save.begin() + rec + 0xA54, save.begin() + rec + 0xA54 + 126, before.begin() + rec + 0xA54))
        << "namesCopy";
    EXPECT_EQ(before[rec + 0xAE6], save[rec + 0xAE6]) << "personality";
    EXPECT_EQ(before[rec + 0x180C], save[rec + 0x180C]) << "state";
    EXPECT_EQ(before[rec + 0x180F], save[rec + 0x180F]) << "stateInfo";
    EXPECT_EQ(before[rec + 0x1810], save[rec + 0x1810]) << "stateInfo";
    EXPECT_TRUE(save == expected) << "some other byte of the save changed";
}

INSTANTIATE_TEST_SUITE_P(Prototypes, PrototypeChange,
                         ::testing::Values(ChangeCase{"FirstPrototype", 1, 42, 0, true},
                                           ChangeCase{"EightBitTexturePrototype", 4, 42, 15, true},
                                           ChangeCase{"LastPrototype", 19, 0, 209, true},
                                           ChangeCase{"NeighboursOwnPrototype", 10, 42, 42, true},
                                           ChangeCase{"SlotWithoutTexture", 9, 7, 104, false}),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(PrototypeChangeIndex, OutsideTheTableChangesNothing) {
    for (int index : {-1, 210, 255, 1000}) {
        Bytes save = Noise(kSaveSize, 5);
        const Bytes before = save;
        EXPECT_FALSE(ApplyPrototype(save.data() + SlotOffset(2), index)) << index;
        EXPECT_TRUE(save == before) << index;
    }
}

struct QuestionCase {
    int sel, current;
    const char* question;  // null: no change offered
};

TEST(PrototypeChangeQuestion, AsksToReloadTheOwnPrototypeOrToSetANewOneAndOffersNothingOutsideTheTable) {
    const char* same = "Reload same prototype info? Are you sure?";
    const char* other = "Set new prototype info? Are you sure?";
    const QuestionCase cases[] = {{7, 7, same},       {0, 0, same},        {209, 209, same},
                                  {8, 7, other},      {0, 230, other},     {-1, 7, nullptr},
                                  {-1, 255, nullptr}, {210, 210, nullptr}, {230, 230, nullptr}};
    for (const QuestionCase& c : cases) {
        const char* q = PrototypeChangeQuestion(c.sel, c.current);
        EXPECT_EQ(std::string(c.question ? c.question : "(none)"), std::string(q ? q : "(none)"))
            << c.sel << " for " << c.current;
    }
}

// ---- House contents and advanced values -------------------------------------------------

// Distinct codes, one per place, so a code at a wrong offset shows.
const int kCodes[13] = {0x9FA4, 0xA2C8, 0x94B4, 0x9960, 0x9964, 0x9968, 0xB3F0,
                        0xFFF1, 0xB3F4, 0xB3F8, 0xC244, 0x9BF8, 0x9AF0};

TEST(RoomCodes, AreWrittenBackInOrderWallpaperFlooringMusicThenFurniture) {
    const int order[13] = {0x17E0, 0x17E2, 0x01E, 0x00A, 0x00C, 0x00E, 0x010, 0x012, 0x014, 0x016, 0x018, 0x01A, 0x01C};
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ(order[k], g_roomCodeOffsets[k]) << "code " << k;
}

TEST(RoomCodes, StoreEachCodeBigEndianAtItsOffsetAndNothingElse) {
    Bytes rec = Noise(0x181C, 9);
    Bytes expected = rec;
    const int offsets[13] = {0x17E0, 0x17E2, 0x01E, 0x00A, 0x00C, 0x00E, 0x010,
                             0x012,  0x014,  0x016, 0x018, 0x01A, 0x01C};
    for (int k = 0; k < 13; ++k) {
        expected[offsets[k]] = static_cast<unsigned char>(kCodes[k] >> 8);
        expected[offsets[k] + 1] = static_cast<unsigned char>(kCodes[k]);
    }
    StoreRoomCodes(rec.data(), kCodes[0], kCodes[1], kCodes[2], kCodes + 3);
    EXPECT_TRUE(rec == expected);

    int wallpaper = -1, flooring = -1, music = -1, furniture[10];
    ReadRoomCodes(rec.data(), &wallpaper, &flooring, &music, furniture);
    EXPECT_EQ(kCodes[0], wallpaper);
    EXPECT_EQ(kCodes[1], flooring);
    EXPECT_EQ(kCodes[2], music);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(kCodes[3 + k], furniture[k]) << "furniture " << k;
}

TEST(RoomCodes, MinusOneStoresNothing) {
    Bytes rec = Noise(0x181C, 10);
    const Bytes before = rec;
    const int none[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    StoreRoomCodes(rec.data(), -1, -1, -1, none);
    EXPECT_TRUE(rec == before);
}

TEST(AdvancedCodes, AreWrittenBackInOrderShirtWallpaperFlooringThenThreeSpecial) {
    const int order[6] = {0x002, 0x006, 0x004, 0x17D8, 0x17DA, 0x17DC};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(order[k], g_advancedCodeOffsets[k]) << "code " << k;
}

TEST(AdvancedCodes, StoreSixCodesAndLeaveTheFourthSpecialFurniture) {
    Bytes rec = Noise(0x181C, 11);
    Bytes expected = rec;
    const int offsets[6] = {0x002, 0x006, 0x004, 0x17D8, 0x17DA, 0x17DC};
    for (int k = 0; k < 6; ++k) {
        expected[offsets[k]] = static_cast<unsigned char>(kCodes[k] >> 8);
        expected[offsets[k] + 1] = static_cast<unsigned char>(kCodes[k]);
    }
    StoreAdvancedCodes(rec.data(), kCodes[0], kCodes[1], kCodes[2], kCodes + 3);
    EXPECT_TRUE(rec == expected);

    int shirt = -1, wallpaper = -1, flooring = -1, special[3];
    ReadAdvancedCodes(rec.data(), &shirt, &wallpaper, &flooring, special);
    EXPECT_EQ(kCodes[0], shirt);
    EXPECT_EQ(kCodes[1], wallpaper);
    EXPECT_EQ(kCodes[2], flooring);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(kCodes[3 + k], special[k]) << "special furniture " << k;
}

TEST(AdvancedCodes, ReadCodesAsUnsignedSixteenBitValues) {
    Bytes rec(0x181C, 0);
    rec[0x002] = 0x9C;
    rec[0x003] = 0x80;
    rec[0x17D8] = 0xFF;
    rec[0x17D9] = 0xF1;
    int shirt = -1, wallpaper = -1, flooring = -1, special[3];
    ReadAdvancedCodes(rec.data(), &shirt, &wallpaper, &flooring, special);
    EXPECT_EQ(0x9C80, shirt);
    EXPECT_EQ(0xFFF1, special[0]);
    EXPECT_EQ(0, wallpaper);
}

}  // namespace
