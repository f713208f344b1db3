// Invariants of the standard textures: their streams, how the streams end, the containers
// they decode to, and the pictures inside.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <set>
#include <vector>

#include "Krunsel.h"
#include "bres.h"
#include "bres_layout.h"
#include "lz77.h"
#include "npc_data.h"
#include "tiles.h"

namespace {

unsigned Get16(const unsigned char* p) { return p[0] << 8 | p[1]; }
unsigned Get32(const unsigned char* p) { return p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// Each standard texture decoded once, from its texture block as the program decodes it.
struct Decoded {
    std::vector<unsigned char> block = std::vector<unsigned char>(TEXTURE_BLOCK_SIZE);
    std::vector<unsigned char> bres;
    int length = 0;    // the decoder's result
    int readPast = 0;  // stream bytes behind the stored length that decoding needs
};

const std::vector<Decoded>& All() {
    static const std::vector<Decoded> all = [] {
        std::vector<Decoded> v(PROTOTYPE_COUNT);
        for (int i = 0; i < PROTOTYPE_COUNT; ++i) {
            Decoded& d = v[i];
            GetStandardTexture(d.block.data(), i);
            d.bres.assign(MAX_BRES_SIZE, 0);
            d.length = LZ77Decode(d.bres.data(), MAX_BRES_SIZE, d.block.data(), TEXTURE_AREA_SIZE);
            if (d.length > 0) d.bres.resize(d.length);
            d.readPast = static_cast<int>(LZ77GetCompSize(d.block.data())) -
                         static_cast<int>(g_standardTextures[i].storedLength);
        }
        return v;
    }();
    return all;
}

TEST(StandardTextures, DecodedSizes) {
    int nine = 0, fifteen = 0;
    for (int i = 0; i < PROTOTYPE_COUNT; ++i) {
        const Decoded& d = All()[i];
        EXPECT_EQ(d.block[0], 0x10) << i;
        const int header = d.block[1] | d.block[2] << 8 | d.block[3] << 16;
        EXPECT_EQ(d.length, header) << i;
        if (i == 15) {
            EXPECT_EQ(d.length, static_cast<int>(MAX_BRES_SIZE));
            continue;
        }
        nine += d.length == static_cast<int>(BRES_SIZE_9);
        fifteen += d.length == static_cast<int>(BRES_SIZE_15);
    }
    EXPECT_EQ(nine, 77);
    EXPECT_EQ(fifteen, 132);
}

TEST(StandardTextures, StoredLengthsLastBytesAndSignatures) {
    uint32_t smallest = ~0u, largest = 0;
    int smallestAt = -1, largestAt = -1, above6144 = 0;
    std::set<uint32_t> sigs;
    for (int i = 0; i < PROTOTYPE_COUNT; ++i) {
        const StandardTexture& t = g_standardTextures[i];
        ASSERT_LT(t.storedLength, static_cast<uint32_t>(TEXTURE_AREA_SIZE)) << i;
        EXPECT_NE(t.data[t.storedLength - 1], 0) << i;
        if (t.storedLength < smallest) {
            smallest = t.storedLength;
            smallestAt = i;
        }
        if (t.storedLength > largest) {
            largest = t.storedLength;
            largestAt = i;
        }
        above6144 += t.storedLength > 6144;
        const uint32_t sig = Get32(t.signature);
        EXPECT_NE(sig, 0u) << i;
        EXPECT_TRUE(sigs.insert(sig).second) << i;
    }
    EXPECT_EQ(smallest, 3244u);
    EXPECT_EQ(smallestAt, 76);
    EXPECT_EQ(largest, 6162u);
    EXPECT_EQ(largestAt, 104);
    EXPECT_EQ(above6144, 1);
}

TEST(StandardTextures, RecompressingGivesTheStoredStreamThenItsZeros) {
    std::vector<unsigned char> out(LZ77_COMP_BOUND(MAX_BRES_SIZE));
    for (int i = 0; i < PROTOTYPE_COUNT; ++i) {
        const Decoded& d = All()[i];
        const StandardTexture& t = g_standardTextures[i];
        ASSERT_GT(d.length, 0) << i;
        const uint32_t n = LZ77Comp(static_cast<uint32_t>(d.length), d.bres.data(), out.data());
        ASSERT_GE(n, t.storedLength) << i;
        EXPECT_EQ(std::memcmp(out.data(), t.data, t.storedLength), 0) << i;
        for (uint32_t k = t.storedLength; k < n; ++k)
            EXPECT_EQ(out[k], 0) << i;
        EXPECT_EQ(static_cast<int>(n - t.storedLength), d.readPast) << i;
    }
}

// Streams lie one after the other on 4-byte boundaries; 132 need 1 to 3 zero bytes behind
// their stored length, and for 75 of them those bytes lie past the gap, in the next stream.
TEST(StandardTextures, StreamTailsAndPacking) {
    int readingPast = 0, reachingNext = 0;
    for (int i = 0; i < PROTOTYPE_COUNT; ++i) {
        const StandardTexture& t = g_standardTextures[i];
        const int k = All()[i].readPast;
        ASSERT_TRUE(k >= 0 && k <= 3) << i;
        readingPast += k > 0;
        EXPECT_EQ(k > 0, All()[i].length == static_cast<int>(BRES_SIZE_15)) << i;
        if (i + 1 < PROTOTYPE_COUNT) {
            const unsigned char* next = g_standardTextures[i + 1].data;
            const uint32_t gap = static_cast<uint32_t>(next - (t.data + t.storedLength));
            EXPECT_EQ((t.storedLength + gap) % 4, 0u) << i;
            ASSERT_LE(gap, 3u) << i;
            for (uint32_t g = 0; g < gap; ++g)
                EXPECT_EQ(t.data[t.storedLength + g], 0) << i;
            reachingNext += static_cast<uint32_t>(k) > gap;
        }
    }
    EXPECT_EQ(readingPast, 132);
    EXPECT_EQ(reachingNext, 75);
}

// The containers are what the program's own builder makes from their sections, apart
// from the bytes behind the string table: zero in the 9-picture containers, other values
// in the 15-picture ones.
TEST(StandardTextures, ContainersMatchTheBuilderFromTheirSections) {
    std::vector<unsigned char> built(BRES_SIZE_15);
    for (int i = 0; i < PROTOTYPE_COUNT; ++i) {
        if (i == 15) continue;
        const std::vector<unsigned char>& bres = All()[i].bres;
        const bool nine = bres.size() == BRES_SIZE_9;
        const BresFrame& frame = nine ? g_bresTemplate9 : g_bresTemplate15;
        BresBuildBegin(built.data(), static_cast<unsigned>(bres.size()), 1, nine ? 9 : 15);
        for (unsigned at = frame.headLength; at < frame.limit;) {
            const unsigned length = Get32(&bres[at + 4]);
            ASSERT_TRUE(length >= 0x40 && at + length <= frame.limit) << i;
            BresBuildAppend(built.data(), &bres[at], length);
            at += length;
        }
        ASSERT_TRUE(BresBuildIsComplete()) << i;
        const unsigned padding = frame.limit + (nine ? 0x7C : 0xAC);
        EXPECT_EQ(std::memcmp(built.data(), bres.data(), padding), 0) << i;
        bool nonZero = false;
        for (unsigned k = padding; k < bres.size(); ++k)
            nonZero |= bres[k] != 0;
        EXPECT_EQ(nonZero, !nine) << i;
    }
}

// Prototype 15's pictures are 8-bit, every value below 16, and form a picture when read
// in tiles of 8 pixels by 4 rows: fewer neighbouring pixels differ that way than when
// the bytes are read as plain rows.
TEST(StandardTextures, EightBitPicturesOfPrototype15) {
    const std::vector<unsigned char>& bres = All()[15].bres;
    ASSERT_EQ(bres.size(), MAX_BRES_SIZE);
    EXPECT_EQ(Get16(&bres[0x0E]), 11u);
    unsigned at = 0x120 + 0x60;
    for (int pic = 0; pic < 9; ++pic) {
        ASSERT_EQ(std::memcmp(&bres[at], "TEX0", 4), 0);
        const int w = Get16(&bres[at + 0x1C]), h = Get16(&bres[at + 0x1E]);
        EXPECT_EQ(Get32(&bres[at + 0x20]), 9u);
        ASSERT_EQ(Get32(&bres[at + 4]), 0x40u + w * h);
        const unsigned char* data = &bres[at + 0x40];
        for (int k = 0; k < w * h; ++k)
            ASSERT_LT(data[k], 16) << pic << " " << k;
        std::vector<unsigned char> rows(w * h / 2);
        ASSERT_TRUE(ExpandTwiggyBitmap(rows.data(), w, h, data));
        std::vector<unsigned char> back(w * h);
        TileCI8(back.data(), w, h, rows.data());
        EXPECT_EQ(std::memcmp(back.data(), data, w * h), 0) << pic;
        // Neighbours across and down, in the picture and in the bytes read as plain rows.
        auto tiled = [&](int x, int y) {
            const int r = (h - 1 - y) * w + x;  // bottom-up 4-bit rows, high nibble left
            return rows[r / 2] >> (r % 2 ? 0 : 4) & 15;
        };
        int tiledEdges = 0, plainEdges = 0;
        for (int y = 0; y + 1 < h; ++y)
            for (int x = 0; x + 1 < w; ++x) {
                tiledEdges += (tiled(x, y) != tiled(x + 1, y)) + (tiled(x, y) != tiled(x, y + 1));
                plainEdges += (data[y * w + x] != data[y * w + x + 1]) + (data[y * w + x] != data[(y + 1) * w + x]);
            }
        EXPECT_LT(tiledEdges, plainEdges) << pic;
        at += Get32(&bres[at + 4]);
    }
}

// The program's walker takes every standard container: the body picture of each as
// the first diagnostic writes it, and every piece of prototype 15's 8-bit container.
TEST(StandardTextures, WalkerConvertsEveryContainer) {
    char folder[] = "/tmp/tovrel_data_walk_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    char error[64];
    for (int i = 0; i < PROTOTYPE_COUNT; ++i) {
        const std::vector<unsigned char>& bres = All()[i].bres;
        const std::string body = std::string(folder) + "/body.bmp";
        if (i == 15) {
            EXPECT_TRUE(BresToBitmaps(folder, bres.data(), static_cast<unsigned>(bres.size()), error, sizeof error,
                                      nullptr, true))
                << error;
        } else {
            EXPECT_TRUE(BresToBitmaps(body.c_str(), bres.data(), static_cast<unsigned>(bres.size()), error,
                                      sizeof error, nullptr, false))
                << i << " " << error;
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
