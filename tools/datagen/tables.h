// The invented tables of the data set: prototype names and species, prototype records
// and item names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ProtoInfo {
    std::string name;  // display name, capitalised, at most 8 characters
    int species;       // 0..32
};

struct ItemInfo {
    uint16_t code;
    std::string name;  // 8-bit text (bytes above 0x7F are ANSI letters)
};

extern const char* const kSpeciesWords[33];

// The 210 prototypes in index order.
std::vector<ProtoInfo> MakePrototypes();

// The 2338 item entries in ascending code order (without the terminator).
std::vector<ItemInfo> MakeItems();

// The 210 records of 408 bytes, one after the other.
std::vector<unsigned char> MakeRecords(const std::vector<ProtoInfo>& protos, const std::vector<ItemInfo>& items);
