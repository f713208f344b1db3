// LZ77 streams: the compressed form of every texture container.
//
// A stream is a 4-byte little-endian header (bits 0-7 the type byte, bits 8-31 the
// decoded size) followed by groups of one flag byte and up to eight tokens.  Flag bits
// are used from bit 7 down; a clear bit is one literal byte, a set bit a back reference
// of two bytes B1 B2: length (B1 >> 4) + 3, distance ((B1 & 0x0F) << 8 | B2) + 1.
// There is no end marker: decoding stops when the decoded size is reached.
#pragma once

enum : int {
    LZ77_TYPE = 0x10,  // type byte written by the compressor; the decoder ignores it
};

// Decodes the stream at src (srcLen readable bytes, header first) into dst.
// The first dstMax bytes of dst are filled with 0xFF before decoding; nothing is stored
// at or past dst[dstMax].  Result: the decoded size, or -1 when the header's size is 0,
// when the stream needs a byte at or past srcLen, or when the decoded size exceeds dstMax.
// A back reference reaching before the first output byte yields 0xFF bytes and shows
// "LZ77 looks messed up" once per program run.  Not re-entrant (static working state).
int LZ77Decode(unsigned char* dst, int dstMax, const unsigned char* src, int srcLen);

// Compresses srcLen bytes of src into dst through LZ77Comp of Krunsel.DLL, loaded from the
// program's own folder for this call alone (Windows only, lz77_bind.cpp).  dst must hold
// the compressor's worst case, 4 + srcLen + srcLen / 8 rounded up; dstMax is not checked.
// Result: the stream's length with its header, or -1 after the box "Missing or bad
// Krunsel.dll" when the library cannot be loaded or lacks the entry.
int LZ77Encode(unsigned char* dst, int dstMax, const unsigned char* src, int srcLen);

// Tests only: forgets that "LZ77 looks messed up" was shown, as at program start.
void LZ77ResetWarning();
