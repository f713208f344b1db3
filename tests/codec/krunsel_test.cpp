// Native tests of the Krunsel codecs.  Inputs and outputs lie against inaccessible pages
// (GuardedBuffer), so a read or write outside the caller's bytes crashes the test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "Krunsel.h"
#include "guarded_buffer.h"
#include "krunsel_vectors.h"
#include "lz77_oracle.h"

namespace {

using Compressor = std::function<uint32_t(uint32_t, const uint8_t*, uint8_t*)>;
using Decoder = std::function<void(const uint8_t*, uint8_t*)>;

// Compresses from a source whose last byte touches a guard page into a destination of
// exactly `bound` bytes, also guarded.
Bytes CompressGuarded(const Compressor& comp, const Bytes& input, size_t bound) {
    GuardedBuffer src(input, GuardedBuffer::kGuardAfter);
    GuardedBuffer dst(bound, GuardedBuffer::kGuardAfter);
    const uint32_t n = comp(uint32_t(input.size()), src.data(), dst.data());
    EXPECT_LE(n, bound);
    Bytes out = dst.bytes();
    out.resize(n < bound ? n : bound);
    return out;
}

Bytes Lz77(const Bytes& input) { return CompressGuarded(LZ77Comp, input, Lz77Bound(input.size())); }
Bytes Oracle(const Bytes& input) { return CompressGuarded(BruteForceLZ77Comp, input, Lz77Bound(input.size())); }
Bytes Rl(const Bytes& input) { return CompressGuarded(RLComp, input, RlBound(input.size())); }

// Decodes a stream that ends at a guard page into a destination of exactly `size` bytes,
// once with a guard after the destination and once with a guard before it.
Bytes DecodeGuarded(const Decoder& decode, const Bytes& stream, size_t size) {
    GuardedBuffer src(stream, GuardedBuffer::kGuardAfter);
    GuardedBuffer tail(size, GuardedBuffer::kGuardAfter);
    decode(src.data(), tail.data());
    GuardedBuffer head(size, GuardedBuffer::kGuardBefore);
    decode(src.data(), head.data());
    EXPECT_EQ(tail.bytes(), head.bytes());
    return tail.bytes();
}

uint32_t CompSizeGuarded(uint32_t (*length)(const uint8_t*), const Bytes& stream) {
    GuardedBuffer src(stream, GuardedBuffer::kGuardAfter);
    return length(src.data());
}

// Decodes every case into guarded buffers; checks the length finder too when there is one.
void ExpectDecodes(const std::vector<DecodeCase>& cases, const Decoder& decode,
                   uint32_t (*length)(const uint8_t*) = nullptr) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeGuarded(decode, c.stream, c.output.size()), c.output);
        if (length) {
            EXPECT_EQ(CompSizeGuarded(length, c.stream), c.compSize);
        }
    }
}

// Inputs of the differential and round-trip tests.
std::vector<std::pair<std::string, Bytes>> CraftedInputs() {
    std::vector<std::pair<std::string, Bytes>> cases;
    for (size_t n = 0; n <= 24; ++n)
        cases.push_back({"short random " + std::to_string(n), RandomBytes(n, n % 2 ? 3 : 256, uint32_t(n))});
    cases.push_back({"two letters", RandomBytes(5000, 2, 11)});
    cases.push_back({"four letters", RandomBytes(9000, 4, 12)});
    cases.push_back({"zeros", Repeat(10000, 0)});
    // A block repeated at distances around the window's edge, with noise between.
    for (size_t distance = 4094; distance <= 4099; ++distance) {
        Bytes b = RandomBytes(40, 256, 13);
        Bytes noise = RandomBytes(distance - 40, 256, uint32_t(distance));
        Bytes in = b;
        in.insert(in.end(), noise.begin(), noise.end());
        in.insert(in.end(), b.begin(), b.end());
        cases.push_back({"block repeated " + std::to_string(distance) + " back", in});
    }
    // One random block of the window's size and its neighbours, repeated.
    for (size_t period : {4095u, 4096u, 4097u}) {
        Bytes block = RandomBytes(period, 256, uint32_t(period));
        Bytes in;
        for (int i = 0; i < 3; ++i)
            in.insert(in.end(), block.begin(), block.end());
        cases.push_back({"period " + std::to_string(period), in});
    }
    // A short word scattered through noise: many equal-length candidates per position.
    {
        Bytes in = RandomBytes(12000, 256, 14);
        const Bytes word = Hex("11 22 33 44 55 66");
        for (size_t at = 0; at + word.size() < in.size(); at += 97 + (at % 13))
            std::copy(word.begin(), word.end() - long(at % 4), in.begin() + long(at));
        cases.push_back({"scattered word", in});
    }
    {
        Bytes in;
        uint32_t len = 1;
        for (uint8_t v = 0; in.size() < 20000; ++v, len = len % 40 + 1)
            in.insert(in.end(), len, uint8_t(v % 5));
        cases.push_back({"runs of every length", in});
    }
    {
        // Runs of one byte, each followed by one of a few tails: a match may continue after
        // a run only from the position whose run is exactly as long.
        Bytes in;
        const Bytes lengths = RandomBytes(900, 30, 15), tails = RandomBytes(900, 3, 16);
        for (size_t i = 0; i < lengths.size(); ++i) {
            in.insert(in.end(), lengths[i] + 1u, uint8_t(0x77));
            in.insert(in.end(), {uint8_t(0x10 + tails[i]), uint8_t(0x20 + tails[i] * (i % 2))});
        }
        cases.push_back({"runs with tails", in});
    }
    cases.push_back({"texture 17536", TextureContainer(17536, 1)});
    cases.push_back({"texture 20096", TextureContainer(20096, 2)});
    cases.push_back({"texture 33920", TextureContainer(33920, 3)});
    cases.push_back({"texture past 64 KiB", TextureContainer(70000, 4)});
    return cases;
}

TEST(Lz77Comp, WritesTheExpectedStreams) {
    for (const auto& c : Lz77CompCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lz77(c.input), c.stream);
        EXPECT_EQ(Oracle(c.input), c.stream);
    }
}

TEST(Lz77Comp, MatchesTheBruteForceSearchAndRoundTrips) {
    for (const auto& [name, input] : CraftedInputs()) {
        SCOPED_TRACE(name);
        const Bytes stream = Lz77(input);
        ASSERT_EQ(stream, Oracle(input));
        EXPECT_EQ(CompSizeGuarded(LZ77GetCompSize, stream), stream.size());
        EXPECT_EQ(DecodeGuarded(LZ77UnComp, stream, input.size()), input);
    }
}

TEST(Lz77Comp, RandomInputsMatchTheBruteForceSearch) {
    for (uint32_t seed = 0; seed < 40; ++seed) {
        const Bytes input = RandomBytes(seed * 211 % 6000, 1 + seed * 37 % 24, seed);
        SCOPED_TRACE(seed);
        const Bytes stream = Lz77(input);
        ASSERT_EQ(stream, Oracle(input));
        EXPECT_EQ(DecodeGuarded(LZ77UnComp, stream, input.size()), input);
    }
}

// The input classes of the benchmark, at sizes just below, at and just past the window and
// over several windows.
std::vector<std::pair<std::string, Bytes>> ClassInputs() {
    std::vector<std::pair<std::string, std::function<Bytes(size_t)>>> classes = {
        {"zeros", [](size_t n) { return Repeat(n, 0); }},
        {"2-symbol noise", [](size_t n) { return RandomBytes(n, 2, 31); }},
        {"3-symbol noise", [](size_t n) { return RandomBytes(n, 3, 32); }},
        {"random bytes", [](size_t n) { return RandomBytes(n, 256, 33); }},
        {"text", [](size_t n) { return Text(n, 34); }},
        {"texture container", [](size_t n) { return TextureContainer(n, 35); }},
    };
    for (size_t period = 2; period <= 19; ++period)
        classes.push_back(
            {"period " + std::to_string(period), [period](size_t n) { return Periodic(n, period, uint32_t(period)); }});
    std::vector<std::pair<std::string, Bytes>> cases;
    for (const auto& [name, make] : classes)
        for (size_t size : {4095u, 4096u, 4097u, 3 * 4096u + 77})
            cases.push_back({name + ", " + std::to_string(size) + " bytes", make(size)});
    return cases;
}

// Blocks of different classes one after the other, so that the search changes its way of
// working inside one input: repeating data, then data of few or many symbols, near and far
// apart.
std::vector<std::pair<std::string, Bytes>> MixedInputs() {
    std::vector<std::pair<std::string, Bytes>> cases;
    for (size_t block : {300u, 2000u, 4100u, 9000u}) {
        Bytes in;
        for (uint32_t i = 0; in.size() < 30000; ++i) {
            Bytes part;
            switch (i % 5) {
                case 0:
                    part = Periodic(block, 2 + i % 17, i);
                    break;
                case 1:
                    part = RandomBytes(block, 2, i);
                    break;
                case 2:
                    part = Repeat(block / 2 + i, uint8_t(i % 3));
                    break;
                case 3:
                    part = RandomBytes(block, 256, i);
                    break;
                default:
                    part = Text(block, i);
                    break;
            }
            in.insert(in.end(), part.begin(), part.end());
        }
        cases.push_back({"blocks of " + std::to_string(block) + " bytes", in});
    }
    {
        // A period broken by one changed byte every few hundred bytes.
        Bytes in = Periodic(40000, 7, 5);
        for (size_t at = 5000; at < in.size(); at += 311 + at % 97)
            in[at] ^= 0x5A;
        cases.push_back({"period with changed bytes", in});
    }
    {
        // Runs of one byte around the window's size, each ended by one of a few bytes.
        Bytes in;
        for (size_t len : {4090u, 4095u, 4096u, 4097u, 4100u, 30u, 4094u, 18u, 4098u}) {
            in.insert(in.end(), len, uint8_t(0x33));
            in.push_back(uint8_t(0x40 + len % 3));
        }
        cases.push_back({"runs around the window's size", in});
    }
    return cases;
}

void ExpectBruteForceStreams(const std::vector<std::pair<std::string, Bytes>>& cases) {
    for (const auto& [name, input] : cases) {
        SCOPED_TRACE(name);
        const Bytes stream = Lz77(input);
        ASSERT_EQ(stream, Oracle(input));
        EXPECT_EQ(DecodeGuarded(LZ77UnComp, stream, input.size()), input);
    }
}

TEST(Lz77Comp, MatchesTheBruteForceSearchOnEveryInputClass) { ExpectBruteForceStreams(ClassInputs()); }

TEST(Lz77Comp, MatchesTheBruteForceSearchWhenTheDataChangesItsKind) { ExpectBruteForceStreams(MixedInputs()); }

TEST(Lz77Comp, IncompressibleInputFillsTheWorstCase) {
    // A big-endian 16-bit counter: no three bytes in a row occur twice.
    Bytes input;
    for (int n = 0; n < 1500; ++n) {
        input.push_back(uint8_t(n >> 8));
        input.push_back(uint8_t(n));
    }
    EXPECT_EQ(Lz77(input).size(), Lz77Bound(input.size()));
}

TEST(Lz77UnComp, DecodesStreams) { ExpectDecodes(Lz77DecodeCases(), LZ77UnComp, LZ77GetCompSize); }

TEST(RLComp, WritesTheExpectedStreams) {
    for (const auto& c : RlCompCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rl(c.input), c.stream);
    }
}

TEST(RLComp, RoundTrips) {
    auto inputs = CraftedInputs();
    Bytes alternating;
    for (int i = 0; i < 1000; ++i)
        alternating.push_back(uint8_t(i & 1));
    inputs.push_back({"all literals", alternating});
    for (const auto& [name, input] : inputs) {
        SCOPED_TRACE(name);
        const Bytes stream = Rl(input);
        EXPECT_EQ(CompSizeGuarded(RLGetCompSize, stream), stream.size());
        EXPECT_EQ(DecodeGuarded(RLUnComp, stream, input.size()), input);
    }
    EXPECT_EQ(Rl(alternating).size(), RlBound(alternating.size()));
}

TEST(RLUnComp, DecodesStreams) { ExpectDecodes(RlDecodeCases(), RLUnComp, RLGetCompSize); }

TEST(HuffUnComp, DecodesStreams) { ExpectDecodes(HuffDecodeCases(), HuffUnComp); }

TEST(HuffUnComp, ReadsNoWordBeyondTheLastSymbol) {
    // Each stream ends where the decoding must stop reading.
    ExpectDecodes(
        {
            {"size 0 reads no word", Hex("28 00 00 00 02 80 41 C0 42 43"), {}, 0},
            {"last symbol ends at bit 0", Hex("28 20 00 00 02 80 41 C0 42 43 00 00 00 00"), Repeat(32, 0x41), 0},
            {"last symbol ends inside a word", Hex("28 03 00 00 02 80 41 C0 42 43 00 00 00 58"), Hex("41 42 43"), 0},
        },
        HuffUnComp);
}

TEST(HuffUnComp, ChildPairPastTheTableEndsWithZeros) {
    ExpectDecodes(
        {
            // tree size 0: the root's own children lie past the table; no word is read
            {"no room for the root's children", Hex("28 02 00 00 00 80"), Hex("00 00"), 0},
            // root: child 0 the leaf 41, child 1 a node whose pair lies 128 bytes on
            {"pair far past the table", Hex("28 03 00 00 01 80 41 3F 00 00 00 20"), Hex("41 41 00"), 0},
            // the node's pair would be the first two bytes of the bit stream
            {"pair right after the table", Hex("28 02 00 00 01 80 41 00 00 00 00 40"), Hex("41 00"), 0},
            {"4-bit symbols", Hex("24 02 00 00 01 80 01 3F 00 00 00 20"), Hex("11 00"), 0},
        },
        HuffUnComp);
}

TEST(Krunsel, VersionIs256) { EXPECT_EQ(KrunselVersion(), 256); }

}  // namespace
