// A synthetic save file for trying and testing Tovrel: the right size, a town name and a
// few named neighbours in each life state beside unused slots.  Every byte is a function of
// the description, so two runs give the same file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sample {

// One neighbour slot to fill.  A slot that the description does not name stays unused:
// all zero, with the state bytes 0x00 and stateInfo (3, 4).
struct Neighbor {
    int slot = 0;                // 0..19
    std::string name;            // US name, copied to the JPN..KOR name slots and their copies
    std::string phrase;          // catch phrase, copied to every phrase slot
    int protoIndex = 0;          // 0..209 (stored as u16, low byte read)
    unsigned char state = 0x00;  // 0x00 alive, 0x80 frozen, 0xC0 newborn
    unsigned char stateInfo[2] = {1, 0};
    int personality = 0;  // 0..5
    int birthMonth = 1, birthDay = 1;
    int defaultShirt = 0xA518, defaultFlooring = 0xA2C0, defaultWallpaper = 0x9FA0;
    int umbrella = 0xAA90, music = 0x94B0;
    int furniture[10] = {0x9960, 0x9964, 0x9968, 0xFFF1, 0xFFF1, 0xFFF1, 0xFFF1, 0xFFF1, 0xFFF1, 0xFFF1};
    int currentShirt = 0xA518, currentFlooring = 0xA2C0, currentWallpaper = 0x9FA0;
    int specialFurniture[4] = {0xFFF1, 0xFFF1, 0xFFF1, 0xFFF1};
    // Optional: 408 bytes laid over the head of the record (a built-in prototype record)
    // before the fields above that name, phrase, birthday and clothing are written.
    std::vector<unsigned char> prototypeRecord;
    // Optional: the slot's texture block (compressed texture, zero fill, 4-byte signature),
    // at most 0x1824 bytes; empty means the slot holds no texture.
    std::vector<unsigned char> textureBlock;
};

struct SaveSpec {
    std::size_t size = 0x400000;  // file length; at least 0x400000 for a save Tovrel accepts
    std::string town;             // written UTF-16BE at 0x68400 (when the file is long enough)
    std::vector<Neighbor> neighbors;
};

// The default sample town: neighbours alive, frozen and newborn, the rest unused.
SaveSpec DefaultSpec();

// The save image of a description.  Bytes that no field names hold a fixed pseudo-random
// pattern, so that a program that changes them is caught.
std::vector<unsigned char> MakeSave(const SaveSpec& spec);

// Writes bytes to path (binary, replacing the file); false on any failure.
bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes);

// Reads a whole file; false when it cannot be opened or read.
bool ReadFile(const std::string& path, std::vector<unsigned char>* bytes);

// The lines of a text file without their ends (CR LF or LF); a last line without its end
// counts too.  Nothing when the file cannot be read.
std::vector<std::string> ReadTextLines(const std::string& path);

}  // namespace sample
