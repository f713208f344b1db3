// Builds the synthetic save image; see sample_save.h.
#include "sample_save.h"

#include <cstdio>
#include <cstring>

#include "npcsave.h"

namespace sample {
namespace {

class Image {
public:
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
    bool Has(std::size_t offset, std::size_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }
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
        Byte(offset, (value >> 8) & 0xFF);
        Byte(offset + 1, value & 0xFF);
    }
    // Text in a UTF-16BE slot of maxChars + 1 units: cleared, then at most maxChars characters.
    void Text(std::size_t offset, const std::string& text, int maxChars) {
        Fill(offset, 2 * maxChars + 2, 0);
        for (std::size_t i = 0; i < text.size() && i < static_cast<std::size_t>(maxChars); ++i)
            Be16(offset + 2 * i, static_cast<unsigned char>(text[i]));
    }
    std::vector<unsigned char> Take() { return std::move(bytes_); }

private:
    std::vector<unsigned char> bytes_;
};

void PutNeighbor(Image& img, const Neighbor& n) {
    const std::size_t slot = NpcSlotOffset(n.slot);
    const std::size_t rec = slot + TEXTURE_BLOCK_SIZE;
    img.Fill(slot, TEXTURE_BLOCK_SIZE, 0);
    if (!n.textureBlock.empty())
        img.Copy(slot, n.textureBlock.data(), n.textureBlock.size() < std::size_t(TEXTURE_BLOCK_SIZE)
                                                  ? n.textureBlock.size() : std::size_t(TEXTURE_BLOCK_SIZE));
    if (n.prototypeRecord.size() >= std::size_t(PROTOTYPE_RECORD_SIZE))
        img.Copy(rec, n.prototypeRecord.data(), PROTOTYPE_RECORD_SIZE);

    img.Be16(rec + REC_PROTO_INDEX, n.protoIndex);
    img.Be16(rec + REC_DEFAULT_SHIRT, n.defaultShirt);
    img.Be16(rec + REC_DEFAULT_FLOORING, n.defaultFlooring);
    img.Be16(rec + REC_DEFAULT_WALLPAPER, n.defaultWallpaper);
    img.Be16(rec + REC_UMBRELLA, n.umbrella);
    for (int k = 0; k < FURNITURE_COUNT; ++k) img.Be16(rec + REC_FURNITURE + 2 * k, n.furniture[k]);
    img.Be16(rec + REC_MUSIC, n.music);
    for (int k = 0; k < NAME_SLOT_COUNT; ++k) {
        img.Text(rec + REC_NAMES + NAME_SLOT_SIZE * k, n.name, NAME_MAX_CHARS);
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

Neighbor Make(int slot, const char* name, const char* phrase, int proto, unsigned char state,
              int personality, int month, int day) {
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

}  // namespace

SaveSpec DefaultSpec() {
    SaveSpec s;
    s.town = "Rivermoor";
    s.neighbors = {
        Make(0, "Bramble", "hum-hum", 0, NPC_STATE_ALIVE, 0, 3, 14),
        Make(1, "Pipkin", "tiptoe", 7, NPC_STATE_ALIVE, 4, 7, 2),
        Make(2, "Quill", "scritch", 21, NPC_STATE_FROZEN, 2, 11, 30),
        Make(4, "Tansy", "bloom", 42, NPC_STATE_NEWBORN, 3, 5, 9),
        Make(5, "Marlow", "ahoy-hoy", 63, NPC_STATE_ALIVE, 1, 1, 1),
        Make(10, "Juniper", "sprig", 105, NPC_STATE_ALIVE, 5, 12, 31),
        Make(19, "Odalie", "la-dee", 209, NPC_STATE_FROZEN, 3, 2, 29),
    };
    return s;
}

std::vector<unsigned char> MakeSave(const SaveSpec& spec) {
    Image img(spec.size);
    for (int i = 0; i < NPC_SLOT_COUNT; ++i) {  // unused slots
        img.Fill(NpcSlotOffset(i), NPC_SLOT_SIZE, 0);
        img.Byte(NpcSlotOffset(i) + TEXTURE_BLOCK_SIZE + REC_STATE_INFO, 3);
        img.Byte(NpcSlotOffset(i) + TEXTURE_BLOCK_SIZE + REC_STATE_INFO + 1, 4);
    }
    for (const Neighbor& n : spec.neighbors)
        if (n.slot >= 0 && n.slot < NPC_SLOT_COUNT) PutNeighbor(img, n);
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
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>* bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bytes->clear();
    unsigned char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes->insert(bytes->end(), buf, buf + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

}  // namespace sample
