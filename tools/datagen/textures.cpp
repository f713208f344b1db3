// Standard textures: pictures drawn per prototype, laid into a container of the
// prototype's layout and compressed with the library's LZ77 compressor.
//
// What is tuned, and how:
// - the stream sizes, through the fur detail of the body picture (prototype 76 is brought
//   to exactly 3244 bytes and prototype 104 to exactly 6162, the one stream above 6144);
// - how the streams end.  A container of 9 pictures (and the 8-bit one) ends in zero bytes,
//   which compress into back references; its detail is chosen so that its stream does not
//   end in a zero byte either.  A
//   container of 15 pictures holds other bytes than zero behind its string table; their
//   last bytes are chosen so that the stream ends in 1 to 3 zero bytes, which are not
//   stored, and so that for the chosen streams the bytes that decoding reads beyond the
//   stored length reach past the alignment gap into the next stream.
#include "textures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "Krunsel.h"
#include "byteorder.h"
#include "rng.h"

namespace {

void Fail(const char* what, int proto) {
    std::fprintf(stderr, "datagen: %s (prototype %d)\n", what, proto);
    std::exit(1);
}

const int kMinStored = 3244;  // prototype 76, the smallest
const int kMaxStored = 6162;  // prototype 104, the largest
const int kMaxOther = 6144;   // every other stream
const int kReachTarget = 75;  // streams whose over-read reaches the next stream

// Trailing zero bytes of a stream.
int TrailingZeros(const std::vector<unsigned char>& s) {
    int k = 0;
    while (k < static_cast<int>(s.size()) && s[s.size() - 1 - k] == 0)
        ++k;
    return k;
}

// True when decoding a stream stored with length n that reads k bytes past it, packed at
// a 4-byte boundary, reads into the next stream (past the 0..3 zero bytes of the gap).
bool Reaches(int n, int k) { return n + k > ((n + 3) & ~3); }

// Slot (0..7, the flag bit 7 - slot) of the last token of a stream, and whether its last
// three tokens are all literals.
void LastTokens(const std::vector<unsigned char>& s, int* slot, bool* literals) {
    size_t pos = 4;
    uint32_t remaining = GetLE32(s.data()) >> 8;
    int lastSlot = 0;
    int kinds[3] = {1, 1, 1};  // 0 literal, 1 reference, last three tokens
    while (remaining > 0) {
        unsigned flags = s[pos++];
        for (int k = 0; k < 8 && remaining > 0; ++k) {
            bool ref = flags & (0x80 >> k);
            uint32_t len = ref ? (s[pos] >> 4) + 3 : 1;
            pos += ref ? 2 : 1;
            remaining = len >= remaining ? 0 : remaining - len;
            kinds[0] = kinds[1];
            kinds[1] = kinds[2];
            kinds[2] = ref;
            lastSlot = k;
        }
    }
    *slot = lastSlot;
    *literals = !kinds[0] && !kinds[1] && !kinds[2];
}

struct Candidate {
    std::vector<unsigned char> stream;
    int stored;
};

Candidate Make(Layout layout, const ArtParams& a, const std::vector<unsigned char>& padding) {
    Candidate c;
    c.stream = Compress(BuildContainer(layout, MakeArt(a), padding));
    c.stored = static_cast<int>(c.stream.size()) - TrailingZeros(c.stream);
    return c;
}

// Fur detail (per mille) that brings the stream of a container near a size, from two
// samples: the stream grows about linearly with the detail.
int DetailFor(Layout layout, ArtParams a, int target) {
    a.detail = 0;
    int s0 = Make(layout, a, {}).stored;
    if (s0 >= target) return 0;
    a.detail = 100;
    int s1 = Make(layout, a, {}).stored;
    if (s1 <= s0) return 100;
    return std::min(1000, 100 * (target - s0) / (s1 - s0));
}

// Brings a container without padding to an exact stored size that its stream reaches
// without trailing zeros: the detail just below, then single speckles one by one.
Candidate ExactSize(Layout layout, ArtParams& a, int want, int proto) {
    for (a.look = 0; a.look < 400; ++a.look) {
        a.extra = 0;
        a.detail = DetailFor(layout, a, want);
        Candidate c = Make(layout, a, {});
        while (c.stored > want - 4 && a.detail > 0) {
            a.detail -= 1;
            c = Make(layout, a, {});
        }
        while (c.stored < want && a.extra < 100) {
            ++a.extra;
            c = Make(layout, a, {});
        }
        if (c.stored == want && c.stored == static_cast<int>(c.stream.size())) return c;
    }
    Fail("exact size not reached", proto);
    return {};
}

}  // namespace

std::vector<unsigned char> Compress(const std::vector<unsigned char>& container) {
    std::vector<unsigned char> out(4 + container.size() + container.size() / 8 + 1);
    uint32_t n = LZ77Comp(static_cast<uint32_t>(container.size()), container.data(), out.data());
    out.resize(n);
    return out;
}

std::vector<StandardTextureOut> MakeTextures(const std::vector<ProtoInfo>& protos) {
    Rng rng(0x7E47E5);
    const int count = static_cast<int>(protos.size());
    std::vector<StandardTextureOut> out(count);

    // Layouts: prototype 15 alone has the 8-bit layout; 77 have 9 pictures (76, 104 and
    // the last prototype among them), the other 132 have 15.
    std::vector<int> pool;
    for (int i = 0; i < count; ++i)
        if (i != 15 && i != 76 && i != 104 && i != 209) pool.push_back(i);
    for (size_t i = pool.size(); i > 1; --i)
        std::swap(pool[i - 1], pool[rng.Below(static_cast<int>(i))]);
    std::set<int> nine(pool.begin(), pool.begin() + 74);
    nine.insert({76, 104, 209});
    for (int i = 0; i < count; ++i)
        out[i].layout = i == 15 ? Layout::EightBit : nine.count(i) ? Layout::Nine : Layout::Fifteen;

    std::set<std::array<unsigned char, 4>> sigs;
    int fifteenSeen = 0, fifteenTotal = count - 78, reached = 0;
    for (int i = 0; i < count; ++i) {
        StandardTextureOut& t = out[i];
        ArtParams& a = t.art;
        a.species = protos[i].species;
        a.variant = i;
        a.bodyHeight = t.layout == Layout::Fifteen ? 128 : 256;
        a.mouths = t.layout == Layout::Fifteen ? 6 : 0;
        a.plain = i == 76;
        // Sizes spread over the allowed range; 76 and 104 are brought to theirs exactly.
        int target = i == 76 ? kMinStored : i == 104 ? kMaxStored : rng.Range(kMinStored + 150, kMaxOther - 250);
        Candidate best;
        if (i == 76 || i == 104) {
            best = ExactSize(t.layout, a, target, i);
        } else if (t.layout != Layout::Fifteen) {
            // Zero padding: the stream must not end in a zero byte.
            for (a.detail = DetailFor(t.layout, a, target);; ++a.detail) {
                best = Make(t.layout, a, {});
                if (best.stored == static_cast<int>(best.stream.size())) break;
            }
        } else {
            a.detail = DetailFor(t.layout, a, target);
            // Which of the two ends is wanted: spread the reaching streams evenly.
            bool wantReach = reached * fifteenTotal < kReachTarget * (fifteenSeen + 1) && reached < kReachTarget;
            bool mustReach = kReachTarget - reached >= fifteenTotal - fifteenSeen;
            bool mustNot = reached >= kReachTarget;
            bool done = false;
            int padAt, padLength;
            PaddingArea(t.layout, &padAt, &padLength);
            for (int attempt = 0; attempt < 64 && !done; ++attempt) {
                // Padding: some zeros after the string table, then bytes that the
                // compressor can only copy as literals.
                int zeros = attempt % 16;
                Rng prng(0xBADull * 1000003 + i * 131 + attempt);
                std::vector<unsigned char> pad(padLength, 0);
                for (int k = zeros; k < padLength; ++k)
                    pad[k] = static_cast<unsigned char>(prng.Range(1, 255));
                Candidate probe = Make(t.layout, a, pad);
                int slot;
                bool literals;
                LastTokens(probe.stream, &slot, &literals);
                if (!literals || probe.stored != static_cast<int>(probe.stream.size())) continue;
                int n = static_cast<int>(probe.stream.size());
                // Zeroing the last byte, or the last two, leaves the tokens as they are:
                // the zeros are literals, and a group of one literal has flag byte 0.
                for (int zeroed = 1; zeroed <= 2 && !done; ++zeroed) {
                    int k = zeroed == 1 ? (slot == 0 ? 2 : 1) : (slot <= 1 ? 3 : 2);
                    bool reach = Reaches(n - k, k);
                    bool ok = mustReach ? reach : mustNot ? !reach : (reach == wantReach || attempt >= 48);
                    if (!ok || n - k < kMinStored + 1 || n - k > kMaxOther) continue;
                    std::vector<unsigned char> fin = pad;
                    for (int z = 1; z <= zeroed; ++z)
                        fin[padLength - z] = 0;
                    Candidate c = Make(t.layout, a, fin);
                    if (static_cast<int>(c.stream.size()) != n || TrailingZeros(c.stream) != k) continue;
                    best = c;
                    done = true;
                    if (reach) ++reached;
                }
            }
            if (!done) Fail("no padding gives the stream end wanted", i);
            ++fifteenSeen;
        }
        if (i != 76 && i != 104 && (best.stored <= kMinStored || best.stored > kMaxOther))
            Fail("stream size out of range", i);
        t.tail = static_cast<int>(best.stream.size()) - best.stored;
        t.stream.assign(best.stream.begin(), best.stream.begin() + best.stored);
        // A signature of its own, never zero.
        do {
            for (unsigned char& b : t.signature)
                b = static_cast<unsigned char>(rng.Below(256));
        } while (sigs.count(t.signature) || (t.signature[0] | t.signature[1] | t.signature[2] | t.signature[3]) == 0);
        sigs.insert(t.signature);
    }
    if (reached != kReachTarget) Fail("reaching streams miscounted", reached);
    int readingPast = 0;
    for (const StandardTextureOut& t : out)
        readingPast += t.tail > 0;
    std::fprintf(stderr,
                 "datagen: %d streams read 1 to 3 bytes past their stored length, %d of them into the next stream\n",
                 readingPast, reached);
    return out;
}
