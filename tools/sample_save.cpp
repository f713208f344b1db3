// Builds the synthetic save image; see sample_save.h.
#include "sample_save.h"

#include <cstdio>
#include <cstring>

#include "Krunsel.h"
#include "byteorder.h"
#include "npc_data.h"
#include "npcsave.h"

namespace sample {
namespace {

class Image {
public:
    // Fills the whole image with a fixed xorshift sequence, so the same size always gives the same
    // bytes. Each step shifts the state left 13, right 17 and left 5, and the byte kept is the
    // state's top 8 bits.
    explicit Image(std::size_t size) : bytes_(size) {
        // A fixed xorshift sequence: every uninterpreted byte has a known, non-zero-ish value.
        unsigned int x = 0x7A3C5E11u;
        for (unsigned char& b : bytes_) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            b = static_cast<unsigned char>(x >> 24);
        }
    }
    // Checks the range without adding offset and length, so the sum cannot wrap. For example, with
    // 16 bytes, offset 10 and length 6 pass, but length 7 fails.
    bool Has(std::size_t offset, std::size_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }
    // Fill, Copy, Byte and Be16 silently skip any write that does not fit the image, so a short
    // SIZE never writes out of bounds.
    void Fill(std::size_t offset, std::size_t length, unsigned char value) {
        if (Has(offset, length)) std::memset(&bytes_[offset], value, length);
    }
    void Copy(std::size_t offset, const unsigned char* data, std::size_t length) {
        if (Has(offset, length)) std::memcpy(&bytes_[offset], data, length);
    }
    void Byte(std::size_t offset, int value) {
        if (Has(offset, 1)) bytes_[offset] = static_cast<unsigned char>(value);
    }
    void Be16(std::size_t offset, int value) {
        if (Has(offset, 2)) SetBE16(&bytes_[offset], static_cast<uint16_t>(value));
    }
    // Text in a UTF-16BE slot of maxChars + 1 units: cleared, then at most maxChars characters.
    void Text(std::size_t offset, const std::string& text, int maxChars) {
        // Clears all maxChars + 1 units first, so the last unit is always a zero terminator. For
        // example, maxChars 3 with "Wisp" clears 8 bytes and writes only "Wis".
        Fill(offset, 2 * maxChars + 2, 0);
        // Each char is written as one big-endian unit with a zero high byte. A byte above 0x7F
        // becomes a unit from 0x0080 to 0x00FF.
        for (std::size_t i = 0; i < text.size() && i < static_cast<std::size_t>(maxChars); ++i)
            Be16(offset + 2 * i, static_cast<unsigned char>(text[i]));
    }
    // Moves the buffer out, leaving the Image empty, so it is called once after all writes.
    std::vector<unsigned char> Take() { return std::move(bytes_); }

private:
    std::vector<unsigned char> bytes_;
};

void PutNeighbor(Image& img, const Neighbor& n) {
    const std::size_t slot = NpcSlotOffset(n.slot);
    const std::size_t rec = slot + TEXTURE_BLOCK_SIZE;
    // Zeroes the whole texture block first. A shorter textureBlock then leaves zeros behind it,
    // and an empty one leaves the slot without a texture.
    img.Fill(slot, TEXTURE_BLOCK_SIZE, 0);
    if (!n.textureBlock.empty())
        img.Copy(slot, n.textureBlock.data(),
                 n.textureBlock.size() < std::size_t(TEXTURE_BLOCK_SIZE) ? n.textureBlock.size()
                                                                         : std::size_t(TEXTURE_BLOCK_SIZE));
    // A prototype record shorter than PROTOTYPE_RECORD_SIZE is ignored rather than partly copied.
    // The fields below are written after it and so override its head.
    if (n.prototypeRecord.size() >= std::size_t(PROTOTYPE_RECORD_SIZE))
        img.Copy(rec, n.prototypeRecord.data(), PROTOTYPE_RECORD_SIZE);

    img.Be16(rec + REC_PROTO_INDEX, n.protoIndex);
    img.Be16(rec + REC_DEFAULT_SHIRT, n.defaultShirt);
    img.Be16(rec + REC_DEFAULT_FLOORING, n.defaultFlooring);
    img.Be16(rec + REC_DEFAULT_WALLPAPER, n.defaultWallpaper);
    img.Be16(rec + REC_UMBRELLA, n.umbrella);
    for (int k = 0; k < FURNITURE_COUNT; ++k)
        img.Be16(rec + REC_FURNITURE + 2 * k, n.furniture[k]);
    img.Be16(rec + REC_MUSIC, n.music);
    for (int k = 0; k < NAME_SLOT_COUNT; ++k) {
        img.Text(rec + REC_NAMES + NAME_SLOT_SIZE * k, n.name, NAME_MAX_CHARS);
        // The copy area gets names only for slot indices below NAME_KOR.
        if (k < NAME_KOR) img.Text(rec + REC_NAMES_COPY + NAME_SLOT_SIZE * k, n.name, NAME_MAX_CHARS);
    }
    for (int k = 0; k < PHRASE_SLOT_COUNT; ++k)
        img.Text(rec + REC_PHRASES + PHRASE_SLOT_SIZE * k, n.phrase, PHRASE_MAX_CHARS);
    img.Byte(rec + REC_BIRTH_MONTH, n.birthMonth);
    img.Byte(rec + REC_BIRTH_DAY, n.birthDay);
    img.Byte(rec + REC_PERSONALITY, n.personality);
    img.Be16(rec + REC_CURRENT_SHIRT, n.currentShirt);
    for (int k = 0; k < SPECIAL_FURNITURE_COUNT; ++k)
        img.Be16(rec + REC_SPECIAL_FURNITURE + 2 * k, n.specialFurniture[k]);
    img.Be16(rec + REC_CURRENT_WALLPAPER, n.currentWallpaper);
    img.Be16(rec + REC_CURRENT_FLOORING, n.currentFlooring);
    img.Byte(rec + REC_STATE, n.state);
    img.Byte(rec + REC_STATE_INFO, n.stateInfo[0]);
    img.Byte(rec + REC_STATE_INFO + 1, n.stateInfo[1]);
}

Neighbor Make(int slot, const char* name, const char* phrase, int proto, unsigned char state, int personality,
              int month, int day) {
    // Every field not passed here keeps its default from Neighbor, such as the clothing, furniture
    // and stateInfo (1, 0).
    Neighbor n;
    n.slot = slot;
    n.name = name;
    n.phrase = phrase;
    n.protoIndex = proto;
    n.state = state;
    n.personality = personality;
    n.birthMonth = month;
    n.birthDay = day;
    return n;
}

// A prototype's standard texture block, as a prototype change installs it.
std::vector<unsigned char> StandardBlock(int proto) {
    std::vector<unsigned char> block(TEXTURE_BLOCK_SIZE);
    // The block is sized to TEXTURE_BLOCK_SIZE before GetStandardTexture fills it.
    GetStandardTexture(block.data(), proto);
    return block;
}

// A texture block as an import leaves it: the container with part of its body picture
// repainted, compressed anew, behind the slot's old signature.
std::vector<unsigned char> RepaintedBlock(int proto) {
    std::vector<unsigned char> block = StandardBlock(proto);
    // The size comes from the top 24 bits of the first little-endian word. For example, a word of
    // 0x00123410 gives 0x1234.
    const uint32_t size = GetLE32(block.data()) >> 8;  // the stream's decoded size
    std::vector<unsigned char> bres(size);
    LZ77UnComp(block.data(), bres.data());
    // The body picture follows the palette, which follows the index groups (0x120 bytes
    // of them in a container of 11 sections, 0x180 in one of 17).
    const std::size_t body = (GetBE16(&bres[0x0E]) == 11 ? 0x120 : 0x180) + 0x60 + 0x40;
    // Alters 0x200 bytes starting 0x400 into the body picture, so the result differs from the
    // standard texture.
    for (std::size_t k = 0; k < 0x200; ++k)
        bres[body + 0x400 + k] ^= 0x11;
    // The buffer is sized with LZ77_COMP_BOUND to hold the worst-case output of LZ77Comp.
    std::vector<unsigned char> packed(LZ77_COMP_BOUND(size));
    const uint32_t n = LZ77Comp(size, bres.data(), packed.data());
    // Only the texture area is cleared and refilled. The bytes after it, including the signature,
    // stay as in the standard block. Compressed output longer than the area is cut off.
    std::memset(block.data(), 0, TEXTURE_AREA_SIZE);
    std::memcpy(block.data(), packed.data(), n < uint32_t(TEXTURE_AREA_SIZE) ? n : uint32_t(TEXTURE_AREA_SIZE));
    return block;
}

// A neighbour made from a built-in prototype: its record with the prototype's defaults,
// house and birthday, wearing its default shirt, with its standard texture.
Neighbor FromPrototype(int slot, const char* name, const char* phrase, int proto, unsigned char state,
                       int personality) {
    const unsigned char* r = GetPrototypeRecord(proto);
    // The birthday, defaults, house and music all come from the prototype's own record. The
    // current clothing and house start equal to the defaults.
    Neighbor n = Make(slot, name, phrase, proto, state, personality, r[REC_BIRTH_MONTH], r[REC_BIRTH_DAY]);
    n.prototypeRecord.assign(r, r + PROTOTYPE_RECORD_SIZE);
    n.defaultShirt = n.currentShirt = GetBE16(r + REC_DEFAULT_SHIRT);
    n.defaultFlooring = n.currentFlooring = GetBE16(r + REC_DEFAULT_FLOORING);
    n.defaultWallpaper = n.currentWallpaper = GetBE16(r + REC_DEFAULT_WALLPAPER);
    n.umbrella = GetBE16(r + REC_UMBRELLA);
    n.music = GetBE16(r + REC_MUSIC);
    for (int k = 0; k < FURNITURE_COUNT; ++k)
        n.furniture[k] = GetBE16(r + REC_FURNITURE + 2 * k);
    n.textureBlock = StandardBlock(proto);
    return n;
}

}  // namespace

SaveSpec DefaultSpec() {
    SaveSpec s;
    s.town = "Rivermoor";
    // Each line of the town summary has a case: standard textures, one of another
    // prototype, an imported one, one under an unknown signature, a name without texture,
    // a texture without name, an unclean unused slot and an unknown state.
    Neighbor tansy = FromPrototype(4, "Tansy", "bloom", 42, NPC_STATE_NEWBORN, 3);
    // Tansy keeps prototype 42 but carries prototype 15's texture.
    tansy.textureBlock = StandardBlock(15);
    Neighbor marlow = FromPrototype(5, "Marlow", "ahoy-hoy", 63, NPC_STATE_ALIVE, 1);
    marlow.textureBlock = RepaintedBlock(63);
    // With no name and no prototype record, this record keeps Neighbor's defaults. Its stateInfo
    // (3, 4) matches what MakeSave writes for unused slots.
    Neighbor stray;  // no name, a texture, and the state bytes of an unused slot
    stray.slot = 7;
    stray.stateInfo[0] = 3;
    stray.stateInfo[1] = 4;
    stray.textureBlock = StandardBlock(100);
    // State 0x40 is none of the three named states.
    Neighbor wisp = FromPrototype(8, "Wisp", "whoosh", 120, 0x40, 4);
    wisp.stateInfo[0] = 1;
    wisp.stateInfo[1] = 2;
    Neighbor odalie = FromPrototype(19, "Odalie", "la-dee", 209, NPC_STATE_FROZEN, 3);
    // Flips one byte after the texture area, so Odalie's block no longer ends like the standard
    // one.
    odalie.textureBlock[TEXTURE_AREA_SIZE + 3] ^= 0xFF;
    s.neighbors = {
        FromPrototype(0, "Bramble", "hum-hum", 0, NPC_STATE_ALIVE, 0),
        FromPrototype(1, "Pipkin", "tiptoe", 7, NPC_STATE_ALIVE, 4),
        FromPrototype(2, "Quill", "scritch", 21, NPC_STATE_FROZEN, 2),
        tansy,
        marlow,
        stray,
        wisp,
        Make(10, "Juniper", "sprig", 105, NPC_STATE_ALIVE, 5, 12, 31),
        odalie,
    };
    return s;
}

std::vector<unsigned char> MakeSave(const SaveSpec& spec) {
    Image img(spec.size);
    // Every slot first gets the unused pattern: all zero with stateInfo (3, 4). Listed neighbours
    // are then written over it, and slots outside 0..NPC_SLOT_COUNT-1 are dropped.
    for (int i = 0; i < NPC_SLOT_COUNT; ++i) {  // unused slots
        img.Fill(NpcSlotOffset(i), NPC_SLOT_SIZE, 0);
        img.Byte(NpcSlotOffset(i) + TEXTURE_BLOCK_SIZE + REC_STATE_INFO, 3);
        img.Byte(NpcSlotOffset(i) + TEXTURE_BLOCK_SIZE + REC_STATE_INFO + 1, 4);
    }
    // A duplicate slot number is written again, so the later entry wins wherever the two write the
    // same bytes.
    for (const Neighbor& n : spec.neighbors)
        if (n.slot >= 0 && n.slot < NPC_SLOT_COUNT) PutNeighbor(img, n);
    // The town name is written only when it and its zero terminator fit. Otherwise those bytes
    // keep the pattern. No length limit applies to it.
    if (img.Has(TOWN_NAME_OFFSET, 2 * spec.town.size() + 2)) {
        img.Fill(TOWN_NAME_OFFSET, 2 * spec.town.size() + 2, 0);
        for (std::size_t i = 0; i < spec.town.size(); ++i)
            img.Be16(TOWN_NAME_OFFSET + 2 * i, static_cast<unsigned char>(spec.town[i]));
    }
    return img.Take();
}

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // An empty vector skips fwrite and still creates an empty file.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered data is flushed at fclose, so a close failure also counts as a failed write.
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>* bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // The output is cleared only after the open succeeds, so an unopenable path leaves the
    // caller's vector unchanged.
    bytes->clear();
    unsigned char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes->insert(bytes->end(), buf, buf + n);
    // On a read error the function returns false, but the vector keeps the bytes read so far.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

std::vector<std::string> ReadTextLines(const std::string& path) {
    std::vector<unsigned char> text;
    std::vector<std::string> lines;
    if (!ReadFile(path, &text)) return lines;
    std::string line;
    for (unsigned char ch : text) {
        // Drops every CR, not only one before an LF.
        if (ch == '\r') continue;
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += (char)ch;
        }
    }
    // Keeps a last line that has no LF. A file ending in LF adds no empty line after it, while
    // empty lines in the middle are kept.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace sample
