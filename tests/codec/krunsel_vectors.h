// Byte-exact cases of the library's codecs, shared by the native tests and the test of
// Krunsel.dll under Wine.
#ifndef KRUNSEL_VECTORS_H
#define KRUNSEL_VECTORS_H

#include "sample_data.h"

// One compressor case: compressing input must give stream exactly, head included, so any other
// valid encoding fails.
struct CompCase {
    const char* name;
    Bytes input;
    Bytes stream;  // exactly what the compressor writes
};

// One decoder case: stream must decode to exactly output.
struct DecodeCase {
    const char* name;
    Bytes stream;
    Bytes output;
    // Equals stream.size() in every LZ77 and RL case and is 0 in every Huffman case.
    uint32_t compSize;  // the stream's length as the length finder counts it
};

inline Bytes Repeat(size_t n, uint8_t value) { return Bytes(n, value); }

// Byte i holds i modulo 256, so Counting(130) runs from 0 to 129 with no two equal neighbours.
inline Bytes Counting(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = uint8_t(i);
    return b;
}

// Every stream opens with the head BruteForceLZ77Comp writes: type byte 0x10 and the input length
// in three little-endian bytes. An empty input gives the head alone.
inline std::vector<CompCase> Lz77CompCases() {
    return {
        {"one byte", Hex("41"), Hex("10 01 00 00 00 41")},
        {"empty", {}, Hex("10 00 00 00")},
        {"four equal bytes stay literals", Hex("41 41 41 41"), Hex("10 04 00 00 00 41 41 41 41")},
        {"period two", Hex("41 42 41 42 41 42 41 42"), Hex("10 08 00 00 20 41 42 30 01")},
        {"twenty zeros", Repeat(20, 0), Hex("10 14 00 00 20 00 00 F0 01")},
        {"two-byte match is a literal", Hex("41 42 43 41 42"), Hex("10 05 00 00 00 41 42 43 41 42")},
        // at the end 41 42 43 lies 4 and 8 bytes back: the farther one wins
        {"farthest of equal lengths", Hex("41 42 43 58 41 42 43 59 41 42 43"),
         Hex("10 0B 00 00 0A 41 42 43 58 00 03 59 00 07")},
        // at the end a 4-byte match 5 back beats a 3-byte one 9 back
        {"longest before farthest", Hex("41 42 43 58 41 42 43 44 59 41 42 43 44"),
         Hex("10 0D 00 00 09 41 42 43 58 00 03 44 59 10 04")},
    };
}

// Several streams could not come from BruteForceLZ77Comp, which never uses distance 1 or reaches
// before the start, so they test the decoder on its own. The size in the head, not the end of the
// stream, decides where output stops.
inline std::vector<DecodeCase> Lz77DecodeCases() {
    return {
        {"one literal", Hex("10 01 00 00 00 41"), Hex("41"), 6},
        {"distance one repeats the last byte", Hex("10 13 00 00 40 41 F0 00"), Repeat(19, 0x41), 8},
        {"size ends inside a back reference", Hex("10 05 00 00 40 41 F0 00"), Repeat(5, 0x41), 8},
        {"size ends inside a group", Hex("10 02 00 00 00 41 42"), Hex("41 42"), 7},
        {"empty", Hex("10 00 00 00"), {}, 4},
        {"type byte is not checked", Hex("30 03 00 00 00 41 42 43"), Hex("41 42 43"), 8},
        {"reference before the start gives FF", Hex("10 05 00 00 40 41 10 02"), Hex("41 FF FF 41 FF"), 8},
        {"two groups", Hex("10 0A 00 00 00 30 31 32 33 34 35 36 37 40 38 00 01"), Hex("30 31 32 33 34 35 36 37 38 37"),
         17},
    };
}

inline std::vector<CompCase> RlCompCases() {
    // 130 bytes with no two neighbours equal, more than the 128 that the first block holds here.
    Bytes counting = Counting(130);
    Bytes countingStream = Hex("30 82 00 00 7F");
    // The expected stream is assembled: the head and one byte, the first 128 counting bytes, then
    // three closing bytes, 5 + 128 + 3 = 136 bytes in all.
    countingStream.insert(countingStream.end(), counting.begin(), counting.begin() + 128);
    countingStream.insert(countingStream.end(), {0x01, 0x80, 0x81});
    return {
        {"one byte", Hex("41"), Hex("30 01 00 00 00 41")},
        {"empty", {}, Hex("30 00 00 00")},
        {"three equal bytes", Hex("41 41 41"), Hex("30 03 00 00 80 41")},
        {"two equal bytes stay literals", Hex("41 41 42"), Hex("30 03 00 00 02 41 41 42")},
        {"literal then runs", Hex("41 42 42 42 43 43 43 43 43"), Hex("30 09 00 00 00 41 80 42 82 43")},
        {"131 equal bytes", Repeat(131, 0x41), Hex("30 83 00 00 FF 41 00 41")},
        {"132 equal bytes", Repeat(132, 0x41), Hex("30 84 00 00 FF 41 01 41 41")},
        {"133 equal bytes", Repeat(133, 0x41), Hex("30 85 00 00 FF 41 80 41")},
        {"full literal block", counting, countingStream},
    };
}

// Two cases give a size below what the stream encodes, so output must stop at the size even inside
// a run or a literal block.
inline std::vector<DecodeCase> RlDecodeCases() {
    return {
        {"size ends inside a run", Hex("30 02 00 00 82 41"), Hex("41 41"), 6},
        {"size ends inside a literal block", Hex("30 02 00 00 03 41 42 43 44"), Hex("41 42"), 9},
        {"run then literals", Hex("30 05 00 00 80 41 01 42 43"), Hex("41 41 41 42 43"), 9},
        {"type byte is not checked", Hex("10 03 00 00 80 41"), Hex("41 41 41"), 6},
        {"empty", Hex("30 00 00 00"), {}, 4},
    };
}

// Tree of the Huffman cases: root at 5, pair 6/7 = leaf A and an inner node whose pair
// 8/9 holds the leaves B and C; codes 0 -> A, 10 -> B, 11 -> C.
inline std::vector<DecodeCase> HuffDecodeCases() {
    // Cases one and four, and likewise two and three, differ only in their first byte and decode
    // alike, so the bits that differ there do not change the result.
    return {
        {"8-bit symbols", Hex("28 04 00 00 02 80 41 C0 42 43 00 00 00 58"), Hex("41 42 43 41"), 0},
        {"4-bit symbols pair up low half first", Hex("24 02 00 00 02 80 01 C0 02 03 00 00 00 58"), Hex("21 13"), 0},
        {"width 0 means 4-bit symbols", Hex("20 02 00 00 02 80 01 C0 02 03 00 00 00 58"), Hex("21 13"), 0},
        {"width bits 4-7 are not read", Hex("F8 04 00 00 02 80 41 C0 42 43 00 00 00 58"), Hex("41 42 43 41"), 0},
        {"second word", Hex("28 22 00 00 02 80 41 C0 42 43 00 00 00 00 00 00 00 A0"),
         [] {
             // Builds the 34-byte output in place: 32 of 0x41, then two of 0x42.
             Bytes b = Repeat(32, 0x41);
             b.push_back(0x42);
             b.push_back(0x42);
             return b;
         }(),
         0},
    };
}

#endif
