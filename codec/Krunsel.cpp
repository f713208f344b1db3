// Krunsel: LZ77 and run-length codecs and a Huffman decoder over caller-owned buffers.
// No function allocates or keeps state; the match finder's tables live on the stack.
#include "Krunsel.h"

#include <string.h>

namespace {

const uint8_t LZ77_TYPE = 0x10;
const uint8_t RL_TYPE = 0x30;
const int KRUNSEL_VERSION = 0x100;

inline uint32_t ReadLE32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline uint32_t DecodedSize(const uint8_t* src) { return ReadLE32(src) >> 8; }

inline void WriteHeader(uint8_t* dst, uint8_t type, uint32_t size) {
    dst[0] = type;
    dst[1] = uint8_t(size);
    dst[2] = uint8_t(size >> 8);
    dst[3] = uint8_t(size >> 16);
}

// ---- LZ77 -------------------------------------------------------------------------------

const uint32_t kWindow = 4096;    // farthest distance
const uint32_t kMinDistance = 2;  // distance 1 is never produced
const uint32_t kMinMatch = 3;
const uint32_t kMaxMatch = 18;
const uint32_t kRingStepMask = kWindow - 1;
const uint32_t kLongKey = 6;    // key length of the second index
const int kShortHashBits = 13;  // queues of the three-byte index
const int kLongHashBits = 11;   // queues of the long index
const int32_t kNone = -1;
const uint32_t kProbes = 24;    // (a multiple of 8) candidates tried from the far end while the data repeats from there
const uint32_t kLongFirst = 4;  // busy searches served by the long index before it is walked first
const uint32_t kBusyWalk = 128;  // visits of the short index after which the long one is walked

inline uint64_t Load64(const uint8_t* p) {
    uint64_t v;
    memcpy(&v, p, 8);
    return v;
}

// The index of the first differing byte in a nonzero xor of two 8-byte loads.
inline uint32_t FirstDifference(uint64_t diff) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return uint32_t(__builtin_clzll(diff)) / 8;
#else
    return uint32_t(__builtin_ctzll(diff)) / 8;
#endif
}

// Clears the first byte, in memory order, of a nonzero mask of high bits of bytes.
inline uint64_t WithoutFirstByte(uint64_t highs) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return highs & ~(uint64_t(1) << (63 - __builtin_clzll(highs)));
#else
    return highs & (highs - 1);
#endif
}

// The number of leading bytes in which a and b agree, at most max.  Reads a[0..max) and
// b[0..max) only.
inline uint32_t MatchLength(const uint8_t* a, const uint8_t* b, uint32_t max) {
    uint32_t n = 0;
    if (max < 8) {
        while (n < max && a[n] == b[n])
            ++n;
        return n;
    }
    for (; n + 8 <= max; n += 8) {
        const uint64_t diff = Load64(a + n) ^ Load64(b + n);
        if (diff) return n + FirstDifference(diff);
    }
    if (n < max) {
        // The last 8 bytes, overlapping those already compared.
        const uint64_t diff = Load64(a + max - 8) ^ Load64(b + max - 8);
        if (diff) return max - 8 + FirstDifference(diff);
    }
    return max;
}

constexpr int HashBits(uint32_t key) { return key == kMinMatch ? kShortHashBits : kLongHashBits; }

// Hash of the kKey bytes at p; end bounds the bytes that may be read.
template <uint32_t kKey>
inline uint32_t HashKey(const uint8_t* p, const uint8_t* end) {
    uint64_t v = 0;
    if (end - p >= 8) {
        memcpy(&v, p, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        v >>= 64 - 8 * kKey;
#else
        v &= (uint64_t(1) << (8 * kKey)) - 1;
#endif
    } else {
        for (uint32_t i = 0; i < kKey; ++i)
            v |= uint64_t(p[i]) << (8 * i);
    }
    return uint32_t((v * 0x9E3779B97F4A7C15ull) >> (64 - HashBits(kKey)));
}

// The end of the run of c in s[from..limit), where s[0..from) are all c: the index of the
// first other byte, or limit.  Eight bytes at a time.
inline uint32_t RunLength(const uint8_t* s, uint8_t c, uint32_t from, uint32_t limit) {
    const uint64_t all = 0x0101010101010101ull * c;
    uint32_t n = from;
    for (; n + 8 <= limit; n += 8) {
        const uint64_t diff = Load64(s + n) ^ all;
        if (diff) return n + FirstDifference(diff);
    }
    while (n < limit && s[n] == c)
        ++n;
    return n;
}

// The positions of the window, queued by the hash of their first kKey bytes in ascending
// order, so that a walk meets the farthest candidate first.  Every position is queued and
// leaves its queue, in the same order, when it leaves the window: the one leaving is then
// the oldest of its queue, whose head moves one step on without a search.
//
// A queue holds the low 16 bits of its oldest and newest positions: all its positions lie
// in one window, so these and the window's start give the whole positions.  The newest
// position's step is 1 until the next one is queued, so that the queue left by its newest
// has oldest = newest + 1, which no queue of up to kWindow positions has: it is empty.
template <uint32_t kKey>
struct Index {
    struct Queue {
        uint16_t oldest;
        uint16_t newest;
        bool Empty() const { return uint16_t(oldest - newest) == 1; }
    };
    static const uint32_t kHashSize = 1u << HashBits(kKey);
    Queue queues[kHashSize];
    // Rings by position: the step to the next queued position of the same queue (the last
    // slot takes the steps written for empty queues), and the position's queue.
    uint16_t gap[kWindow + 1];
    uint16_t queueOf[kWindow];
    uint32_t inserted;  // positions below this are queued, or left the window unqueued
    uint32_t removed;   // positions below this have left their queues

    void Clear(uint32_t first) {
        for (uint32_t h = 0; h < kHashSize; ++h)
            queues[h] = Queue{1, 0};
        inserted = removed = first;
    }

    // Queues the positions below end (those whose key lies in src[0..size)) and removes
    // those below first, the window's start.  At most kWindow positions are queued at a
    // time: the one kWindow before a position leaves before it is queued, and its slots
    // of the rings are free again.
    void CatchUp(const uint8_t* src, uint32_t size, uint32_t first, uint32_t end) {
        if (inserted < first) Clear(first);  // everything queued has left the window
        const uint32_t keyEnd = size >= kKey ? size - kKey + 1 : 0;
        if (end > keyEnd) end = keyEnd;
        const uint32_t wideEnd = size >= 8 ? size - 7 : 0;  // 8 bytes readable from here on
        for (; inserted < end && inserted < wideEnd; ++inserted)
            Insert(HashKey<kKey>(src + inserted, src + inserted + 8), inserted);
        for (; inserted < end; ++inserted)
            Insert(HashKey<kKey>(src + inserted, src + size), inserted);
        for (; removed < first; ++removed)
            Remove(removed);
    }

    // Position e leaves, the oldest of its queue.
    void Remove(uint32_t e) {
        const uint32_t slot = e & kRingStepMask;
        queues[queueOf[slot]].oldest = uint16_t(e + gap[slot]);
    }

    // Queues q as the newest position of queue h.
    void Insert(uint32_t h, uint32_t q) {
        if (q >= removed + kWindow) Remove(removed++);
        Queue& queue = queues[h];
        const uint16_t last = queue.newest;
        const bool live = !queue.Empty();
        gap[live ? last & kRingStepMask : kWindow] = uint16_t(q - last);
        queue.oldest = live ? queue.oldest : uint16_t(q);
        queue.newest = uint16_t(q);
        gap[q & kRingStepMask] = 1;
        queueOf[q & kRingStepMask] = uint16_t(h);
    }

    // The oldest queued position in the window, which starts at first; kNone when there is
    // none.
    int32_t First(uint32_t h, uint32_t first) const {
        const Queue& queue = queues[h];
        return queue.Empty() ? kNone : int32_t(first + uint16_t(queue.oldest - first));
    }

    int32_t Next(uint32_t h, int32_t q) const {
        return uint16_t(q) == queues[h].newest ? kNone : q + gap[uint32_t(q) & kRingStepMask];
    }
};

// One match search at position p: the candidates come from the farthest, and one counts
// only when it matches more bytes than the best so far.
struct Search {
    const uint8_t* src;
    uint32_t p;
    uint32_t maxLen;
    uint32_t best;
    uint32_t* distance;
    uint32_t visits;

    // Compares candidate q; true when it reaches maxLen, so that no other can do better.
    bool Visit(uint32_t q) {
        ++visits;
        const uint8_t* cand = src + q;
        const uint8_t* cur = src + p;
        if (cand[best] != cur[best]) return false;
        const uint32_t n = MatchLength(cand, cur, maxLen);
        if (n <= best) return false;
        best = n;
        *distance = p - q;
        return best == maxLen;
    }
};

// The match finder.  An index by the first three bytes holds every candidate of the
// window.  Where a walk of its queue grows long (data of few distinct symbols), a second
// index by the first kLongKey bytes is walked as well: a match of kLongKey bytes or more is
// in its queue, and only when there is none does the rest of the short queue decide, its
// matches then shorter.  The long index catches up on the window (at most 4096 positions)
// only when a search needs it; while the long walks keep finding the matches, searches
// start there.  Every walk goes from the farthest candidate and keeps the first of each
// better length, which is the tie-break of the stream format: the longest match wins,
// among equal lengths the farthest.
//
// Data that repeats from the window's far end (runs, short periods) is served by trying
// the farthest kProbes distances first, as the format's own search order does: the first
// of them to match maxLen bytes is the answer.  While that succeeds the indexes are left
// behind, to catch up before their next walk.
struct MatchFinder {
    Index<kMinMatch> shortKeys;
    Index<kLongKey> longKeys;

    const uint8_t* src;
    uint32_t size;
    bool probing;       // the last match came from the window's far end
    uint32_t longHits;  // the last searches that walked the long index found their matches there

    void Init(const uint8_t* s, uint32_t n) {
        src = s;
        size = n;
        probing = true;
        longHits = 0;
        shortKeys.Clear(0);
        longKeys.Clear(0);
    }

    static uint32_t WindowStart(uint32_t p) { return p > kWindow ? p - kWindow : 0; }

    // The farthest of the kProbes farthest candidates that matches maxLen bytes.  Only the
    // candidates that begin with the current byte are compared, found eight at a time.
    bool Probe(uint32_t p, uint32_t maxLen, uint32_t* distance) const {
        const uint32_t first = WindowStart(p);
        const uint32_t last = p >= kMinDistance ? p - kMinDistance + 1 : 0;  // candidates below this
        const uint32_t end = first + kProbes < last ? first + kProbes : last;
        const uint8_t* cur = src + p;
        if (first + kProbes > size) {
            for (uint32_t q = first; q < end; ++q) {
                if (MatchLength(src + q, cur, maxLen) == maxLen) {
                    *distance = p - q;
                    return true;
                }
            }
            return false;
        }
        const uint64_t ones = 0x0101010101010101ull, highs = ones << 7;
        const uint64_t all = ones * cur[0];
        for (uint32_t w = first; w < end; w += 8) {
            const uint64_t x = Load64(src + w) ^ all;
            // The high bit of every zero byte of x, in places also of a byte after one.
            uint64_t equal = (x - ones) & ~x & highs;
            while (equal) {
                const uint32_t q = w + FirstDifference(equal);
                if (q >= end) return false;
                if (MatchLength(src + q, cur, maxLen) == maxLen) {
                    *distance = p - q;
                    return true;
                }
                equal = WithoutFirstByte(equal);
            }
        }
        return false;
    }

    // Walks one queue of index from q.
    template <uint32_t kKey>
    bool Walk(const Index<kKey>& index, uint32_t h, int32_t q, Search& s) const {
        for (; q != kNone; q = index.Next(h, q)) {
            if (s.Visit(uint32_t(q))) return true;
        }
        return false;
    }

    // Walks the short queue of c c c when the current bytes begin with s.maxLen c's: the
    // match of a candidate is the length of its own run of c.  A run of R c's at q is
    // passed over in one step: its later positions have shorter runs, so they lose to q.
    void WalkRuns(uint32_t h, int32_t q, Search& s) const {
        const uint8_t* cur = src + s.p;
        for (; q != kNone; q = shortKeys.Next(h, q)) {
            const uint32_t n = MatchLength(src + q, cur, s.maxLen);
            if (n > s.best) {
                s.best = n;
                *s.distance = s.p - uint32_t(q);
                if (n == s.maxLen) return;
            }
            if (n >= kMinMatch) {
                const uint32_t runLast = uint32_t(q) + n - kMinMatch;
                q = int32_t(runLast + kMinDistance <= s.p ? runLast : s.p - kMinDistance);
            }
        }
    }

    // Search at p where the current bytes begin with a run of r c's (3 <= r < maxLen)
    // followed by x.  A candidate that matches more than r bytes begins with r c's and x:
    // the three bytes c c x end its run, at position a + r - 2, which no candidate of the
    // window lies too close to p to have queued (there the bytes after r c's are c's).  If
    // there is none, the farthest candidate that matches r bytes, or else the longest run
    // of c, is found on the runs of c.
    uint32_t FindAfterRun(uint32_t p, uint32_t first, uint32_t r, Search& s) {
        const uint32_t h = HashKey<kMinMatch>(src + p + r - 2, src + size);
        s.best = r;
        for (int32_t t = shortKeys.First(h, first); t != kNone; t = shortKeys.Next(h, t)) {
            if (uint32_t(t) + 2 < first + r) continue;  // its run starts before the window
            if (s.Visit(uint32_t(t) + 2 - r)) break;
        }
        if (s.best > r) return s.best;
        s.best = kMinMatch - 1;
        s.maxLen = r;
        const uint32_t hRun = HashKey<kMinMatch>(src + p, src + size);
        WalkRuns(hRun, shortKeys.First(hRun, first), s);
        return s.best;
    }

    // Best match at p, whose length cannot exceed maxLen (3 to 18).  Returns its length
    // (below 3: none) and its distance.
    uint32_t Find(uint32_t p, uint32_t maxLen, uint32_t* distance) {
        if (probing && Probe(p, maxLen, distance)) return maxLen;
        const uint32_t first = WindowStart(p);
        const uint32_t end = p >= kMinDistance ? p - kMinDistance + 1 : 0;  // candidates: first to p - 2
        shortKeys.CatchUp(src, size, first, end);
        const uint8_t* cur = src + p;
        const uint32_t run = RunLength(cur, cur[0], 1, maxLen);
        Search search = {src, p, maxLen, kMinMatch - 1, distance, 0};
        const uint32_t h = HashKey<kMinMatch>(cur, src + size);
        if (run >= maxLen) {
            WalkRuns(h, shortKeys.First(h, first), search);
        } else if (run >= kMinMatch) {
            FindAfterRun(p, first, run, search);
        } else if (longHits >= kLongFirst && maxLen >= kLongKey) {
            // The last busy searches found their matches in the long index: so may this one.
            if (WalkLong(p, first, end, search) < kLongKey) {
                longHits = 0;
                search.best = kMinMatch - 1;
                search.maxLen = kLongKey - 1;
                Walk(shortKeys, h, shortKeys.First(h, first), search);
            }
        } else {
            int32_t q = shortKeys.First(h, first);
            const uint32_t budget = maxLen >= kLongKey ? kBusyWalk : ~0u;
            for (; q != kNone && search.visits < budget; q = shortKeys.Next(h, q)) {
                if (search.Visit(uint32_t(q))) return Found(p, first, maxLen, search);
            }
            if (q != kNone) {
                // A long queue: a match of kLongKey bytes or more is in the long index's
                // queue, and the farthest candidates of the short one, already walked,
                // keep their place if it has none that is longer.
                const uint32_t walked = search.best;
                if (WalkLong(p, first, end, search) >= kLongKey) {
                    ++longHits;
                } else {
                    longHits = 0;
                    // The longest is shorter: the rest of the short queue decides.
                    search.best = walked;
                    search.maxLen = kLongKey - 1;
                    if (walked < search.maxLen) Walk(shortKeys, h, q, search);
                }
            }
        }
        return Found(p, first, maxLen, search);
    }

    // Walks the long index's queue at p for a match longer than both kLongKey - 1 and the
    // best so far; returns the best length.
    uint32_t WalkLong(uint32_t p, uint32_t first, uint32_t end, Search& search) {
        longKeys.CatchUp(src, size, first, end);
        if (search.best < kLongKey - 1) search.best = kLongKey - 1;
        const uint32_t h = HashKey<kLongKey>(src + p, src + size);
        Walk(longKeys, h, longKeys.First(h, first), search);
        return search.best;
    }

    // Ends the search at p: the next one probes first when this one found maxLen bytes at
    // the window's far end.
    uint32_t Found(uint32_t p, uint32_t first, uint32_t maxLen, const Search& search) {
        probing = search.best == maxLen && p - *search.distance - first < kProbes;
        return search.best;
    }
};

}  // namespace

extern "C" {

int KRUNSEL_CALL KrunselVersion(void) { return KRUNSEL_VERSION; }

// Krunsel.h states the stack use.
static_assert(sizeof(MatchFinder) <= 72 * 1024 + 64, "the match finder's tables grew");

uint32_t KRUNSEL_CALL LZ77Comp(uint32_t size, const uint8_t* src, uint8_t* dst) {
    WriteHeader(dst, LZ77_TYPE, size);
    uint32_t out = 4;
    MatchFinder finder;
    finder.Init(src, size);
    uint32_t p = 0;
    while (p < size) {
        const uint32_t flagPos = out++;
        uint8_t flags = 0;
        for (int k = 0; k < 8 && p < size; ++k) {
            const uint32_t left = size - p;
            uint32_t len = 0, dist = 0;
            if (left >= kMinMatch) len = finder.Find(p, left < kMaxMatch ? left : kMaxMatch, &dist);
            if (len >= kMinMatch) {
                flags |= uint8_t(0x80 >> k);
                dst[out++] = uint8_t((len - kMinMatch) << 4 | (dist - 1) >> 8);
                dst[out++] = uint8_t(dist - 1);
                p += len;
            } else {
                dst[out++] = src[p++];
            }
        }
        dst[flagPos] = flags;
    }
    return out;
}

void KRUNSEL_CALL LZ77UnComp(const uint8_t* src, uint8_t* dst) {
    const uint32_t size = DecodedSize(src);
    uint32_t in = 4, out = 0;
    while (out < size) {
        uint8_t flags = src[in++];
        for (int k = 0; k < 8 && out < size; ++k, flags = uint8_t(flags << 1)) {
            if (!(flags & 0x80)) {
                dst[out++] = src[in++];
                continue;
            }
            const uint32_t b1 = src[in], b2 = src[in + 1];
            in += 2;
            uint32_t len = (b1 >> 4) + kMinMatch;
            const uint32_t dist = ((b1 & 0x0F) << 8 | b2) + 1;
            for (; len > 0 && out < size; --len, ++out)
                dst[out] = out >= dist ? dst[out - dist] : 0xFF;  // nothing before dst[0]
        }
    }
}

uint32_t KRUNSEL_CALL LZ77GetCompSize(const uint8_t* src) {
    int32_t remaining = int32_t(DecodedSize(src));
    uint32_t pos = 4;
    while (remaining > 0) {
        uint8_t flags = src[pos++];
        for (int k = 0; k < 8; ++k, flags = uint8_t(flags << 1)) {
            if (flags & 0x80) {
                remaining -= (src[pos] >> 4) + int32_t(kMinMatch);
                pos += 2;
            } else {
                remaining -= 1;
                pos += 1;
            }
            if (remaining <= 0) break;
        }
    }
    return pos;
}

// ---- Run length -------------------------------------------------------------------------

uint32_t KRUNSEL_CALL RLComp(uint32_t size, const uint8_t* src, uint8_t* dst) {
    const uint32_t kMaxLiterals = 128, kMinRun = 3, kMaxRun = 130;
    WriteHeader(dst, RL_TYPE, size);
    uint32_t out = 4;
    uint32_t litStart = 0, litCount = 0;
    const auto flushLiterals = [&] {
        if (litCount == 0) return;
        dst[out++] = uint8_t(litCount - 1);
        memcpy(dst + out, src + litStart, litCount);
        out += litCount;
        litCount = 0;
    };
    uint32_t p = 0;
    while (p < size) {
        const uint8_t c = src[p];
        uint32_t run = 1;
        while (run < kMinRun && p + run < size && src[p + run] == c)
            ++run;
        if (run < kMinRun) {
            if (litCount == 0) litStart = p;
            ++litCount;
            ++p;
            if (litCount == kMaxLiterals) flushLiterals();
            continue;
        }
        while (run < kMaxRun && p + run < size && src[p + run] == c)
            ++run;
        flushLiterals();
        dst[out++] = uint8_t(0x80 | (run - kMinRun));
        dst[out++] = c;
        p += run;
    }
    flushLiterals();
    return out;
}

void KRUNSEL_CALL RLUnComp(const uint8_t* src, uint8_t* dst) {
    const uint32_t size = DecodedSize(src);
    uint32_t in = 4, out = 0;
    while (out < size) {
        const uint8_t f = src[in++];
        if (f & 0x80) {
            const uint8_t v = src[in++];
            for (uint32_t n = (f & 0x7F) + 3u; n > 0 && out < size; --n)
                dst[out++] = v;
        } else {
            for (uint32_t n = (f & 0x7F) + 1u; n > 0 && out < size; --n)
                dst[out++] = src[in++];
        }
    }
}

uint32_t KRUNSEL_CALL RLGetCompSize(const uint8_t* src) {
    int32_t remaining = int32_t(DecodedSize(src));
    uint32_t pos = 4;
    while (remaining > 0) {
        const uint8_t f = src[pos++];
        if (f & 0x80) {
            remaining -= (f & 0x7F) + 3;
            pos += 1;
        } else {
            remaining -= (f & 0x7F) + 1;
            pos += (f & 0x7F) + 1u;
        }
    }
    return pos;
}

// ---- Huffman ----------------------------------------------------------------------------

void KRUNSEL_CALL HuffUnComp(const uint8_t* src, uint8_t* dst) {
    const uint32_t header = ReadLE32(src);
    const uint32_t size = header >> 8;
    const bool eightBit = (header & 0x0F) == 8;
    if (size == 0) return;
    const uint32_t rootPos = 5, rootPair = 6;
    const uint32_t tableEnd = 2u * src[4] + 6;  // the bit stream starts here
    const uint8_t* words = src + tableEnd;

    uint32_t word = 0;
    int bitsLeft = 0;
    uint32_t out = 0;
    uint32_t pending = 0;  // 4-bit mode: the first symbol of a pair
    bool havePending = false;
    uint8_t node = src[rootPos];
    uint32_t pair = rootPair;
    while (out < size) {
        if (pair + 1 >= tableEnd) {
            // The child pair lies past the tree table: nothing more can be decoded.
            memset(dst + out, 0, size - out);
            return;
        }
        if (bitsLeft == 0) {
            word = ReadLE32(words);
            words += 4;
            bitsLeft = 32;
        }
        --bitsLeft;
        const uint32_t bit = (word >> bitsLeft) & 1;
        const uint8_t child = src[pair + bit];
        const bool leaf = (node & (bit ? 0x40 : 0x80)) != 0;
        if (!leaf) {
            node = child;
            pair += 2u * ((child & 0x3Fu) + 1);
            continue;
        }
        if (eightBit) {
            dst[out++] = child;
        } else if (!havePending) {
            pending = child;
            havePending = true;
        } else {
            dst[out++] = uint8_t(pending | uint32_t(child) << 4);
            havePending = false;
        }
        node = src[rootPos];
        pair = rootPair;
    }
}

#if defined(KRUNSEL_DLL)
// The library's entry point: nothing to set up or tear down.
int __stdcall DllMain(void* instance, unsigned long reason, void* reserved) { return 1; }
#endif

}  // extern "C"
