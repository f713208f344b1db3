#include "npc_record.h"

namespace npc_record {

Bytes Slot(const std::string& text, std::size_t bytes) {
    Bytes s(bytes, 0);
    for (std::size_t i = 0; i < text.size() && 2 * i + 1 < bytes; ++i)
        s[2 * i + 1] = static_cast<unsigned char>(text[i]);
    return s;
}

Bytes SlotWithTail(const std::string& text, std::size_t bytes, const Bytes& tail) {
    Bytes s = Slot(text, bytes);
    for (std::size_t i = 0; i < tail.size(); ++i)
        s[bytes - tail.size() + i] = tail[i];
    return s;
}

void Put(Bytes& rec, std::size_t offset, const Bytes& slot) {
    for (std::size_t i = 0; i < slot.size(); ++i)
        rec[offset + i] = slot[i];
}

void PutBE16(Bytes& rec, std::size_t offset, unsigned value) {
    rec[offset] = static_cast<unsigned char>(value >> 8);
    rec[offset + 1] = static_cast<unsigned char>(value);
}

Bytes Filler(std::size_t n, unsigned seed) {
    Bytes b(n);
    unsigned x = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        b[i] = static_cast<unsigned char>((x >> 16) | 1);
    }
    return b;
}

Bytes BaseRecord() {
    Bytes r = Filler(kRecordSize, 7);
    PutBE16(r, kProtoIndex, 7);
    r[kState] = 0x00;
    r[kPersonality] = 2;
    r[kBirthMonth] = 3;
    r[kBirthDay] = 14;
    PutBE16(r, kCurrentShirt, 0xA520);
    PutBE16(r, kUmbrella, 0xAA94);

    const Bytes name = SlotWithTail(kBaseName, 18, {0x12, 0x34});
    for (int k : {0, 1, 6, 7})
        Put(r, Name(k), name);
    Put(r, Name(2), Slot("Bobby", 18));
    Put(r, Name(3), SlotWithTail(kBaseName, 18, {0x56, 0x78}));
    Put(r, Name(4), Slot("Rob", 18));
    Put(r, Name(5), Bytes{0x00, 0x42, 0x30, 0x42, 0x00, 0x00});
    for (int k = 0; k < 7; ++k)
        Put(r, Copy(k), Slot("Copy" + std::to_string(k), 18));

    const Bytes phrase = SlotWithTail(kBasePhrase, 22, {0x9A});
    for (int k : {0, 1, 2, 3, 9})
        Put(r, Phrase(k), phrase);
    Put(r, Phrase(4), Slot("Hola", 22));
    Put(r, Phrase(5), SlotWithTail(kBasePhrase, 22, {0xBC}));
    Put(r, Phrase(6), Slot("Salut", 22));
    Put(r, Phrase(7), Slot("Ciao", 22));
    Put(r, Phrase(8), Slot("Servus", 22));
    return r;
}

void NameWritten(Bytes& rec, const std::string& name) {
    for (int k : {0, 1, 6}) {
        Put(rec, Name(k), Slot(name, 18));
        Put(rec, Copy(k), Slot(name, 18));
    }
}

void PhraseWritten(Bytes& rec, const std::string& phrase) {
    for (int k : {0, 1, 2, 3})
        Put(rec, Phrase(k), Slot(phrase, 22));
}

}  // namespace npc_record
