// Krunsel: LZ77 and run-length compressors and decompressors, a Huffman decompressor and
// the compressed-size functions.
//
// Every stream begins with a 32-bit little-endian header: bits 0-7 the type (0x10 LZ77,
// 0x30 run-length; the Huffman decoder reads bits 0-3 as the symbol width) and bits 8-31
// the decoded size in bytes.  No function checks the type of a stream it reads.
//
// The functions take no capacities: the caller owns the bounds and must pass buffers of at
// least the sizes stated below.  They allocate nothing and keep no state, so they may run on
// several threads at once on different buffers.
#ifndef KRUNSEL_H
#define KRUNSEL_H

#include <stdint.h>

#if defined(_WIN32)
#define KRUNSEL_CALL __stdcall
#else
#define KRUNSEL_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Worst-case destination size of LZ77Comp for `size` input bytes (all literals).
#define LZ77_COMP_BOUND(size) (4u + (size) + ((size) + 7u) / 8u)
// Worst-case destination size of RLComp for `size` input bytes (all literal blocks).
#define RL_COMP_BOUND(size) (4u + (size) + ((size) + 127u) / 128u)

// 256.
int KRUNSEL_CALL KrunselVersion(void);

// Compresses `size` bytes (below 2^24) into one LZ77 stream; returns the bytes written,
// header included.  `dst` must hold LZ77_COMP_BOUND(size) bytes.  Reads only `size` bytes.
// Writes exactly the stream of the plain search (for each token the longest match, the
// farthest among equals, never distance 1) in time linear in `size`.  Its match finder's
// tables take 72 KiB of the caller's stack, and the whole call less than 73 KiB.
uint32_t KRUNSEL_CALL LZ77Comp(uint32_t size, const uint8_t* src, uint8_t* dst);

// Decodes the LZ77 stream at `src` into `dst`.  `src` must hold the whole stream
// (LZ77GetCompSize bytes) and `dst` the decoded size from the header; nothing past it is
// written.  A back reference before the start of `dst` produces 0xFF bytes.
void KRUNSEL_CALL LZ77UnComp(const uint8_t* src, uint8_t* dst);

// Length of the LZ77 stream at `src`, header included, up to the token that completes
// the decoded size.
uint32_t KRUNSEL_CALL LZ77GetCompSize(const uint8_t* src);

// Compresses `size` bytes (below 2^24) into one run-length stream; returns the bytes
// written, header included.  `dst` must hold RL_COMP_BOUND(size) bytes.
uint32_t KRUNSEL_CALL RLComp(uint32_t size, const uint8_t* src, uint8_t* dst);

// Decodes the run-length stream at `src` into `dst`.  `src` must hold the whole stream
// (RLGetCompSize bytes) and `dst` the decoded size from the header.
void KRUNSEL_CALL RLUnComp(const uint8_t* src, uint8_t* dst);

// Length of the run-length stream at `src`, header included, up to the block that
// completes the decoded size.
uint32_t KRUNSEL_CALL RLGetCompSize(const uint8_t* src);

// Decodes the Huffman stream at `src` into `dst` (the decoded size from the header).
// `src` must hold the header, the tree table and every bit-stream word that the decoding
// needs.  Tree reads stay inside the table: a node whose child pair lies past it ends the
// decoding, and the bytes not yet decoded are written as 0.
void KRUNSEL_CALL HuffUnComp(const uint8_t* src, uint8_t* dst);

#ifdef __cplusplus
}
#endif

#endif
