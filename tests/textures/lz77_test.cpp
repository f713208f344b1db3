// LZ77Decode: tokens, end of stream, bounds of source and destination, the one-time box.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "afxmsg.h"
#include "lz77.h"
#include "msgbox_script.h"

namespace {

typedef std::vector<unsigned char> Bytes;

struct DecodeCase {
    const char* what;
    Bytes stream;
    int dstMax;
    int srcLen;  // -1: the stream's own length
    int result;
    Bytes decoded;  // expected first bytes of the destination (the rest stays 0xFF)
};

Bytes Repeat(unsigned char b, int n) { return Bytes((size_t)n, b); }

class Lz77DecodeTest : public ::testing::TestWithParam<DecodeCase> {
protected:
    void SetUp() override {
        msgbox::Reset();
        LZ77ResetWarning();
    }
};

TEST_P(Lz77DecodeTest, DecodesWithinBounds) {
    const DecodeCase& c = GetParam();
    // Guard bytes behind the capacity show any store past dstMax.
    Bytes dst((size_t)c.dstMax + 16, 0xA5);
    int srcLen = c.srcLen < 0 ? (int)c.stream.size() : c.srcLen;
    EXPECT_EQ(c.result, LZ77Decode(dst.data(), c.dstMax, c.stream.data(), srcLen));
    for (int i = 0; i < c.dstMax; i++) {
        unsigned char want = i < (int)c.decoded.size() ? c.decoded[(size_t)i] : 0xFF;
        ASSERT_EQ(want, dst[(size_t)i]) << "byte " << i;
    }
    for (size_t i = (size_t)c.dstMax; i < dst.size(); i++)
        ASSERT_EQ(0xA5, dst[i]) << "past capacity";
    EXPECT_TRUE(msgbox::Texts().empty());
}

const Bytes kOneLiteral = {0x10, 0x01, 0x00, 0x00, 0x00, 0x41};
const Bytes kNineteen = {0x10, 0x13, 0x00, 0x00, 0x40, 0x41, 0xF0, 0x00};

INSTANTIATE_TEST_SUITE_P(
    Streams, Lz77DecodeTest,
    ::testing::Values(
        DecodeCase{"one literal", kOneLiteral, 8, -1, 1, {0x41}},
        DecodeCase{"literal then reference of 18 at distance 1", kNineteen, 32, -1, 19, Repeat(0x41, 19)},
        DecodeCase{"size 0", {0x10, 0x00, 0x00, 0x00, 0x00, 0x41}, 8, -1, -1, {}},
        DecodeCase{"size fills capacity exactly", kNineteen, 19, -1, 19, Repeat(0x41, 19)},
        DecodeCase{"size one above capacity", kNineteen, 18, -1, -1, Repeat(0x41, 18)},
        DecodeCase{"capacity 0", kOneLiteral, 0, -1, -1, {}},
        DecodeCase{"header only", {0x10, 0x01, 0x00, 0x00}, 8, -1, -1, {}},
        DecodeCase{"shorter than a header", {0x10, 0x01, 0x00}, 8, -1, -1, {}},
        DecodeCase{"source ends before a literal", {0x10, 0x03, 0x00, 0x00, 0x00, 0x41, 0x42}, 8, -1, -1, {0x41, 0x42}},
        DecodeCase{"source ends inside a reference", {0x10, 0x05, 0x00, 0x00, 0x40, 0x41, 0x10}, 8, -1, -1, {0x41}},
        DecodeCase{"srcLen limits reads, not the buffer", kOneLiteral, 8, 5, -1, {}},
        DecodeCase{"size ends inside a reference",
                   {0x10, 0x05, 0x00, 0x00, 0x40, 0x41, 0xF0, 0x00},
                   8,
                   -1,
                   5,
                   Repeat(0x41, 5)},
        DecodeCase{"nothing read behind the completing token",
                   {0x10, 0x02, 0x00, 0x00, 0x00, 0x41, 0x42},
                   8,
                   -1,
                   2,
                   {0x41, 0x42}},
        DecodeCase{"run-length type byte decoded as LZ77", {0x30, 0x01, 0x00, 0x00, 0x00, 0x41}, 8, -1, 1, {0x41}},
        DecodeCase{"eight literals through the zero flag, then a reference",
                   {0x10, 0x0B, 0x00, 0x00, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x80, 0x00, 0x02},
                   16,
                   -1,
                   11,
                   {1, 2, 3, 4, 5, 6, 7, 8, 6, 7, 8}}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; p++)
            name += (std::isalnum((unsigned char)*p) ? *p : '_');
        return name;
    });

// A long stream: 4096 literals, then a reference of 18 bytes from the very first one.
TEST(Lz77Decode, ReferenceAtMaximumDistance) {
    msgbox::Reset();
    LZ77ResetWarning();
    const int n = 4096 + 18;
    Bytes src = {0x10, (unsigned char)(n & 0xFF), (unsigned char)(n >> 8), 0x00};
    for (int group = 0; group < 512; group++) {
        src.push_back(0x00);
        for (int i = 0; i < 8; i++)
            src.push_back((unsigned char)(group * 8 + i));
    }
    src.push_back(0x80);
    src.push_back(0xFF);  // length 18, distance 0xFFF + 1 = 4096
    src.push_back(0xFF);
    Bytes dst(n);
    ASSERT_EQ(n, LZ77Decode(dst.data(), n, src.data(), (int)src.size()));
    for (int i = 0; i < 18; i++)
        EXPECT_EQ(dst[(size_t)i], dst[(size_t)(4096 + i)]);
    EXPECT_TRUE(msgbox::Texts().empty());
}

// A reference before the first output byte gives 0xFF bytes and succeeds; the box
// comes once per run, however many streams meet such a reference.
TEST(Lz77Decode, ReferenceBeforeStartWarnsOncePerRun) {
    msgbox::Reset();
    LZ77ResetWarning();
    // First token: a reference of 4 at distance 1.
    const Bytes bad = {0x10, 0x04, 0x00, 0x00, 0x80, 0x10, 0x00};
    Bytes dst(8);
    EXPECT_EQ(4, LZ77Decode(dst.data(), 8, bad.data(), (int)bad.size()));
    EXPECT_EQ(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), dst);
    ASSERT_EQ(1u, msgbox::History().size());
    EXPECT_EQ("LZ77 looks messed up", msgbox::History()[0].text);
    EXPECT_EQ(MB_OK, msgbox::History()[0].type & 0xFu);

    // Literal 'A', then a reference of 3 at distance 2: one byte before the start.
    const Bytes second = {0x10, 0x04, 0x00, 0x00, 0x40, 0x41, 0x00, 0x01};
    EXPECT_EQ(4, LZ77Decode(dst.data(), 8, second.data(), (int)second.size()));
    EXPECT_EQ(Bytes({0x41, 0xFF, 0x41, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), dst);
    EXPECT_EQ(1u, msgbox::History().size()) << "the box is shown once per run";
}

}  // namespace
