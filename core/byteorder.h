// Reading and storing 16- and 32-bit values in either byte order.  The save image and
// BRES containers are big-endian; bitmap files and the LZ77 header are little-endian.
//
// The Get/Set forms work on a pointer the caller has already checked; the Read forms take
// the buffer's length and fail instead of reading past it.
#pragma once

#include <cstddef>
#include <cstdint>

inline uint16_t GetBE16(const unsigned char* p) { return uint16_t(p[0] << 8 | p[1]); }
inline uint32_t GetBE32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
inline uint16_t GetLE16(const unsigned char* p) { return uint16_t(p[1] << 8 | p[0]); }
inline uint32_t GetLE32(const unsigned char* p) {
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
}

inline void SetBE16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v);
}
inline void SetBE32(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}
inline void SetLE16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
inline void SetLE32(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

// Bounded reads: false (and *out untouched) when the value at offset does not lie wholly
// inside the length bytes at p.
inline bool ReadBE16(const unsigned char* p, size_t length, size_t offset, uint32_t* out) {
    if (offset > length || length - offset < 2) return false;
    *out = GetBE16(p + offset);
    return true;
}
inline bool ReadBE32(const unsigned char* p, size_t length, size_t offset, uint32_t* out) {
    if (offset > length || length - offset < 4) return false;
    *out = GetBE32(p + offset);
    return true;
}
inline bool ReadLE16(const unsigned char* p, size_t length, size_t offset, uint32_t* out) {
    if (offset > length || length - offset < 2) return false;
    *out = GetLE16(p + offset);
    return true;
}
inline bool ReadLE32(const unsigned char* p, size_t length, size_t offset, uint32_t* out) {
    if (offset > length || length - offset < 4) return false;
    *out = GetLE32(p + offset);
    return true;
}
