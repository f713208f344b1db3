// Progress-line formatting, UTF-16BE text slots and big-endian stores.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "npcsave.h"
#include "recording_sink.h"
#include "util.h"

namespace {

using Bytes = std::vector<unsigned char>;

// ---- Progress lines -------------------------------------------------------------------

struct IntLineCase {
    const char* format;
    int a, b, c;
    std::string expected;
};

class LogLineInts : public ::testing::TestWithParam<IntLineCase> {};

// The line is filled with 'x' first, so a missing terminator would show up as trailing x's in the
// string.
TEST_P(LogLineInts, FormatsIntoOneLine) {
    const IntLineCase& t = GetParam();
    char line[LOG_LINE_SIZE];
    std::memset(line, 'x', sizeof line);
    FormatLogLine(line, t.format, t.a, t.b, t.c);
    EXPECT_EQ(t.expected, std::string(line));
}

// The last case covers a negative value and the largest int.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogLineInts,
    ::testing::Values(IntLineCase{"Town summary", 0, 0, 0, "Town summary"},
                      IntLineCase{"%d alive (%d new), %d frozen", 3, 1, 2, "3 alive (1 new), 2 frozen"},
                      IntLineCase{"    Unknown state %02X %02X %02X", 0x40, 1, 2, "    Unknown state 40 01 02"},
                      IntLineCase{"NPC #%d:", 20, 0, 0, "NPC #20:"}, IntLineCase{"", 0, 0, 0, ""},
                      IntLineCase{"%d textures imported, %d unchanged, %d errors", -1, 0, 2147483647,
                                  "-1 textures imported, 0 unchanged, 2147483647 errors"}));

TEST(LogLine, LongLinesAreCutTo255Characters) {
    const std::string long300(300, 'a');
    // Eight spare bytes past the 256-byte line catch any write beyond it.
    char line[LOG_LINE_SIZE + 8];
    std::memset(line, 'x', sizeof line);

    FormatLogLineStr(line, "%s", long300.c_str());
    EXPECT_EQ(std::string(255, 'a'), std::string(line));
    // Nothing is written beyond the 256-byte line.
    for (size_t i = LOG_LINE_SIZE; i < sizeof line; ++i)
        EXPECT_EQ('x', line[i]);

    // The cut applies to the formatted result, not to the argument.
    FormatLogLineStr(line, "    name '%s'", long300.c_str());
    // The fixed prefix "    name '" is 10 characters long, so 245 letters of the argument fit into
    // the 255-character line.
    EXPECT_EQ("    name '" + std::string(245, 'a'), std::string(line));

    const std::string format = std::string(250, 'b') + "%d%d%d";
    FormatLogLine(line, format.c_str(), 123, 456, 789);
    // The 250 b's and the digits 123456789 are cut to 255 characters, so the second number is cut
    // off partway through.
    EXPECT_EQ(std::string(250, 'b') + "12345", std::string(line));
}

TEST(LogLine, StringFormFormatsOneString) {
    char line[LOG_LINE_SIZE];
    FormatLogLineStr(line, "%s:", "NPC Slot 7");
    EXPECT_STREQ("NPC Slot 7:", line);
    FormatLogLineStr(line, "    name '%s'", "");
    EXPECT_STREQ("    name ''", line);
}

TEST(LogLine, SinkReceivesLinesInCallOrder) {
    RecordingSink sink;
    // Each call to the sink adds exactly one line, and the lines keep their call order.
    SinkPrintf(sink, "Town summary");
    SinkPrintfStr(sink, "%s:", "NPC Slot 1");
    SinkPrintf(sink, "%d alive (%d new), %d frozen", 1, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"Town summary", "NPC Slot 1:", "1 alive (0 new), 0 frozen"}), sink.lines);
}

// ---- Utf16BeToAnsi --------------------------------------------------------------------

struct ToAnsiCase {
    const char* name;
    Bytes source;
    bool ok;
    std::string text;  // expected text when ok
};

// Each character becomes one big-endian unit, a 0 byte and then the character. For example, "AB"
// gives 00 41 00 42, followed by 00 00 when terminate is true.
Bytes Units(const std::string& text, bool terminate = true) {
    Bytes b;
    for (unsigned char ch : text) {
        b.push_back(0);
        b.push_back(ch);
    }
    if (terminate) b.insert(b.end(), {0, 0});
    return b;
}

class ToAnsi : public ::testing::TestWithParam<ToAnsiCase> {};

TEST_P(ToAnsi, ConvertsOrRefuses) {
    const ToAnsiCase& t = GetParam();
    // A guard area behind the 64-byte destination must stay untouched.
    char dest[ANSI_TEXT_SIZE + 16];
    // The fill shows both a missing terminator and any write past the 64-byte destination.
    std::memset(dest, 'x', sizeof dest);
    Bytes source = t.source;
    source.resize(source.size() + 256, 0x7F);  // junk after the text must not be read as text

    EXPECT_EQ(t.ok, Utf16BeToAnsi(dest, source.data()));
    if (t.ok) {
        EXPECT_EQ(t.text, std::string(dest));
    }
    // The destination must hold a terminator within its first 64 bytes even when the conversion
    // refuses.
    EXPECT_NE(nullptr, std::memchr(dest, 0, ANSI_TEXT_SIZE)) << "destination not terminated";
    for (size_t i = ANSI_TEXT_SIZE; i < sizeof dest; ++i)
        ASSERT_EQ('x', dest[i]) << "byte " << i;
}

// Sixty-four bytes leave room for 63 characters plus the terminator, so 63 characters convert and
// 64 are refused. A unit with a nonzero high byte is refused wherever it appears before the
// terminator.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToAnsi,
    ::testing::Values(ToAnsiCase{"Empty", {0x00, 0x00}, true, ""},
                      ToAnsiCase{"TwoLetters", {0x00, 0x41, 0x00, 0x42, 0x00, 0x00}, true, "AB"},
                      ToAnsiCase{"WideUnitAfterText", {0x00, 0x41, 0x01, 0x00, 0x00, 0x00}, false, ""},
                      ToAnsiCase{"WideUnitFirst", {0x30, 0x42, 0x00, 0x41, 0x00, 0x00}, false, ""},
                      // 0x3000 has a zero low byte, yet it does not end the text: the high byte decides first.
                      ToAnsiCase{"WideUnitWithZeroLowByte", {0x30, 0x00, 0x00, 0x00}, false, ""},
                      ToAnsiCase{"HighLatinKeepsItsByte", {0x00, 0xE9, 0x00, 0x00}, true, "\xE9"},
                      ToAnsiCase{"AllHighLatin", Units("\x80\xA0\xFF"), true, "\x80\xA0\xFF"},
                      ToAnsiCase{"SixtyThreeCharacters", Units(std::string(63, 'z')), true, std::string(63, 'z')},
                      ToAnsiCase{"SixtyFourCharacters", Units(std::string(64, 'z')), false, ""},
                      ToAnsiCase{"NoTerminatorWithin64Units", Units(std::string(200, 'q'), false), false, ""},
                      ToAnsiCase{"WideUnitAsSixtyFourth", Units(std::string(63, 'z') + "\x01", false), false, ""}),
    [](const ::testing::TestParamInfo<ToAnsiCase>& info) { return std::string(info.param.name); });

TEST(ToAnsiEdge, WideUnitAtPosition64IsNotReached) {
    // 63 characters, the terminator, then a wide unit: the text ends before it.
    Bytes source = Units(std::string(63, 'k'));
    // This unit comes after the terminator and must never be read.
    source.insert(source.end(), {0x12, 0x34});
    char dest[ANSI_TEXT_SIZE];
    EXPECT_TRUE(Utf16BeToAnsi(dest, source.data()));
    EXPECT_EQ(std::string(63, 'k'), std::string(dest));
}

// ---- AnsiToUtf16Be --------------------------------------------------------------------

struct ToUtf16Case {
    const char* name;
    std::string text;
    int maxChars;
    Bytes expected;  // the whole slot, 2 * maxChars + 2 bytes
};

// The text units come first, unterminated, and are then padded with zeros to maxChars units plus
// one terminator unit. For example, maxChars 8 gives 18 bytes.
Bytes Slot(const std::string& text, int maxChars) {
    Bytes b = Units(text, false);
    b.resize(2 * static_cast<size_t>(maxChars) + 2, 0);
    return b;
}

class ToUtf16 : public ::testing::TestWithParam<ToUtf16Case> {};

TEST_P(ToUtf16, ClearsTheSlotWritesTheTextAndMarksTheSave) {
    const ToUtf16Case& t = GetParam();
    // The slot starts full of junk, with guard bytes on both sides.
    Bytes buffer(2 + t.expected.size() + 8, 0xEE);
    // The flag is cleared first, so the check at the end shows that the conversion itself marks
    // the save as modified, even for empty text.
    g_bModified = 0;

    AnsiToUtf16Be(buffer.data() + 2, t.text.c_str(), t.maxChars);

    EXPECT_EQ(t.expected, Bytes(buffer.begin() + 2, buffer.begin() + 2 + t.expected.size()));
    EXPECT_EQ(0xEE, buffer[0]);
    EXPECT_EQ(0xEE, buffer[1]);
    for (size_t i = 2 + t.expected.size(); i < buffer.size(); ++i)
        EXPECT_EQ(0xEE, buffer[i]) << i;
    EXPECT_EQ(1, g_bModified);
}

// FullName and FullPhrase fill every unit before the terminator. HighLatin shows that a byte above
// 0x7F is stored unchanged as the low byte of its unit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToUtf16,
    ::testing::Values(
        ToUtf16Case{
            "Bob", "Bob", NAME_MAX_CHARS, {0x00, 0x42, 0x00, 0x6F, 0x00, 0x62, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ToUtf16Case{"EmptyStillMarks", "", NAME_MAX_CHARS, Bytes(18, 0)},
        ToUtf16Case{"FullName", "Abcdefgh", NAME_MAX_CHARS, Slot("Abcdefgh", NAME_MAX_CHARS)},
        ToUtf16Case{"FullPhrase", "0123456789", PHRASE_MAX_CHARS, Slot("0123456789", PHRASE_MAX_CHARS)},
        ToUtf16Case{"HighLatin", "Ni\xF1o", PHRASE_MAX_CHARS, {0x00, 'N', 0x00, 'i', 0x00, 0xF1, 0x00, 'o', 0, 0, 0,
                                                               0,    0,   0,    0,   0,    0,    0,    0,   0, 0, 0}}),
    [](const ::testing::TestParamInfo<ToUtf16Case>& info) { return std::string(info.param.name); });

TEST(TextRoundTrip, EveryByteValueComesBack) {
    // Every byte value from 1 to 255 must come back unchanged after a trip out and back. Byte 0 is
    // left out because it ends the text.
    for (int b = 1; b <= 0xFF; ++b) {
        const char text[2] = {static_cast<char>(b), 0};
        unsigned char slot[2 * NAME_MAX_CHARS + 2];
        AnsiToUtf16Be(slot, text, NAME_MAX_CHARS);
        char back[ANSI_TEXT_SIZE];
        ASSERT_TRUE(Utf16BeToAnsi(back, slot)) << b;
        ASSERT_EQ(std::string(text), std::string(back)) << b;
    }
}

// ---- PutBE16 --------------------------------------------------------------------------

struct PutCase {
    int value;
    unsigned char high, low;
};

class PutBE16Stores : public ::testing::TestWithParam<PutCase> {};

TEST_P(PutBE16Stores, HighByteFirstOrNothingForMinusOne) {
    const PutCase& t = GetParam();
    // Bytes 1 and 2 start as 0x12 and 0x34, so the -1 case, which expects them back, shows that
    // nothing was stored. The 0x5A bytes on each side catch writes outside the two bytes.
    unsigned char bytes[4] = {0x5A, 0x12, 0x34, 0x5A};
    g_bModified = 0;
    PutBE16(bytes + 1, t.value);
    EXPECT_EQ(0x5A, bytes[0]);
    EXPECT_EQ(t.high, bytes[1]);
    EXPECT_EQ(t.low, bytes[2]);
    EXPECT_EQ(0x5A, bytes[3]);
    EXPECT_EQ(0, g_bModified);  // the caller marks the save, not the store
}

// Each value is written high byte first. For example, 0xA518 becomes A5 18, and 0x00FF keeps its
// leading zero byte.
INSTANTIATE_TEST_SUITE_P(Cases, PutBE16Stores,
                         ::testing::Values(PutCase{0xA518, 0xA5, 0x18}, PutCase{0xFFF1, 0xFF, 0xF1},
                                           PutCase{0x0000, 0x00, 0x00}, PutCase{0x00FF, 0x00, 0xFF},
                                           PutCase{-1, 0x12, 0x34}));

}  // namespace
