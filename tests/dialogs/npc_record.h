// Crafted neighbour records for the editor tests, laid out by hand at the record offsets
// of the save format (names at 0x022 + 18k, copies at 0xA54 + 18k, phrases at 0x0B2 + 22k).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace npc_record {

using Bytes = std::vector<unsigned char>;

const std::size_t kRecordSize = 0x181C;

// Record offsets, written out as the save format gives them.
const std::size_t kProtoIndex = 0x000, kUmbrella = 0x008, kNames = 0x022, kPhrases = 0x0B2, kBirthMonth = 0x18F,
                  kBirthDay = 0x190, kNamesCopy = 0xA54, kPersonality = 0xAE6, kCurrentShirt = 0x17D6, kState = 0x180C;
inline std::size_t Name(int k) { return kNames + 18 * k; }  // JPN US ENG2 SPA FRA ITA GER KOR
inline std::size_t Copy(int k) { return kNamesCopy + 18 * k; }
inline std::size_t Phrase(int k) { return kPhrases + 22 * k; }  // JPN US US-es US-fr ENG2 SPA FRA ITA GER KOR

// File offset of slot i's record in a save image.
inline std::size_t RecordOffset(int i) { return 0x21B20 + 0x3040 * i + (i >= 10 ? 0x220 : 0) + 0x1824; }

// A slot of `bytes` bytes holding text as UTF-16BE (one 00 xx unit per character), the
// rest zero.
Bytes Slot(const std::string& text, std::size_t bytes);
// The same slot with the given bytes laid over its end, behind the terminating unit.
Bytes SlotWithTail(const std::string& text, std::size_t bytes, const Bytes& tail);
void Put(Bytes& rec, std::size_t offset, const Bytes& slot);
void PutBE16(Bytes& rec, std::size_t offset, unsigned value);

// Deterministic non-zero filler, so that a stray write shows.
Bytes Filler(std::size_t n, unsigned seed);

// The record most tests start from: prototype 7, alive, personality 2, born 3/14, shirt
// 0xA520, umbrella 0xAA94.  Names: JPN, US, GER and KOR hold the same 18 bytes ("Bob" with
// a tail behind its terminator); ENG2 "Bobby", SPA "Bob" with another tail, FRA "Rob", ITA
// with a 16-bit unit.  Copies all differ from their names.  Phrases: JPN, US English, US
// Spanish, US French and KOR hold the same 22 bytes ("Howdy" with a tail); ENG2 "Hola", SPA
// "Howdy" with another tail, FRA, ITA, GER others.
Bytes BaseRecord();
const char* const kBaseName = "Bob";
const char* const kBasePhrase = "Howdy";

// What an accepted name or phrase writes into a copy of BaseRecord(): the name into JPN,
// US and GER with their copies; the phrase into JPN, US English, US Spanish and US French.
void NameWritten(Bytes& rec, const std::string& name);
void PhraseWritten(Bytes& rec, const std::string& phrase);

}  // namespace npc_record
